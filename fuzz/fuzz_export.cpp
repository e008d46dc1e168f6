// A font file through every export format that takes its kind: the whole
// font, and the characters of a short text the input's last bytes choose.
#include <cstdint>

#include "FuzzFile.h"
#include "export/ExportFormat.h"
#include "fontx/FontxReader.h"
#include "platform/Errors.h"
#include "settings/MemoText.h"

using namespace dotbento;

namespace {

bool Takes(ExportFonts fonts, FontKind kind) {
  switch (fonts) {
    case ExportFonts::kAnk:
      return kind == FontKind::kAnk;
    case ExportFonts::kKanji:
      return kind == FontKind::kKanji;
    case ExportFonts::kAnkOrKanji:
    case ExportFonts::kBoth:
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = fuzz::WriteInput("font.fnt", data, size);
  const std::optional<FontKind> kind = FontxKind(path);
  if (!kind) return 0;  // the command line refuses it before any format sees it
  // A line of text: fixed characters, then the input's last bytes as Shift-JIS.
  std::string text = "A\xB1\x81\x40\x88\x9F\n";
  for (std::size_t i = 0; i < 8 && i < size; ++i) text += static_cast<char>(data[size - 1 - i]);
  const LayoutText read = ReadLayoutText(text, TextEncoding::kShiftJis);
  const std::vector<TextLine> lines = read.Lines();
  for (const ExportFormat* format : ExportFormats()) {
    if (!Takes(format->Fonts(), *kind)) continue;
    for (const bool withText : {false, true}) {
      ExportRequest r;
      (*kind == FontKind::kAnk ? r.ankFontPath : r.kanjiFontPath) = path;
      if (withText) r.text = &lines;
      // The first byte picks the kanji font's code table and raw's layout and bit order.
      const std::uint8_t pick = data[0];
      if (pick & 1) r.kanjiCodes = (pick & 2) ? CodeTable::kUnicode : CodeTable::kShiftJis;
      r.rawLayout = (pick & 4) ? RawLayout::kColumns : RawLayout::kRows;
      if (pick & 8) r.bitOrder = (pick & 16) ? BitOrder::kLsbFirst : BitOrder::kMsbFirst;
      OutputSink sink(path + ".out");  // never committed
      try {
        format->Write(r, sink);
      } catch (const Error&) {
        // A format's refusal (a cell too large, a request it cannot take) is a normal outcome.
      }
    }
  }
  return 0;
}
