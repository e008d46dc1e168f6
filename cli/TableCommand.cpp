// table: a font's glyph table as the viewer shows it, as PNG.
#include "CliArgs.h"
#include "CliCommon.h"
#include "Commands.h"
#include "fontx/CodeLookup.h"
#include "fontx/FontxReader.h"
#include "platform/Errors.h"
#include "render/GlyphTable.h"
#include "settings/Settings.h"

namespace dotbento::cli {
namespace {

constexpr const char* kName = "table";

// The start comes from the stored settings unless --start replaces it. It is kept wide here and
// narrowed to 16 bits only in RunTable.
struct TableArgs {
  std::string font, out;
  long long start = StoredSettings().kCodeStart;
  std::optional<CodeTable> codes;
};

// Built on the first call and shared by RunTable, which parses with it, and TableCommand, which
// takes its option list from it.
const Rules<TableArgs>& TableRules() {
  using A = TableArgs;
  static const Rules<A> rules = {
      {Operand("FONT", "a FONTX2 font: 32 x 8 glyphs of an ANK font, 16 x 4 of a kanji font"),
       [](A& a, const std::string& v) {
         // A second operand finds the field filled and is refused, so the first font is not
         // silently dropped.
         if (!a.font.empty()) throw UsageError("table: one font only");
         a.font = ExistingFile("FONT", v);
       }},
      {ValueOption("--start", "CODE",
                   "the kanji font's first code, a Shift-JIS code, decimal or 0x hexadecimal "
                   "(default 0x8B40); a Unicode font's table starts at its code point"),
       [](A& a, const std::string& v) { a.start = OptionNumber("--start", v, 0, 0xFFFF); }},
      {ValueOption("--codes", "sjis|unicode",
                   "the kanji font's code table (default: as its block table shows)"),
       [](A& a, const std::string& v) { a.codes = OptionCodes("--codes", v); }},
      {ValueOption("-o", "OUT.png", "the picture to write").Required(),
       [](A& a, const std::string& v) { a.out = v; }},
  };
  return rules;
}

int RunTable(const std::vector<std::string>& args) {
  NeedPictures(kName);
  const TableArgs a = ParseArguments(kName, TableRules(), args);
  if (a.font.empty()) throw UsageError("table: FONT is required");
  if (a.out.empty()) throw UsageError("table: -o OUT.png is required");
  RefuseOutputOverInput("table", a.out, {{a.font, "font"}});

  // No kind means that the file is not a FONTX font. This must be ruled out first: an empty
  // optional compares unequal to kAnk, so it would pass for a kanji font below.
  const std::optional<FontKind> kind = FontxKind(a.font);
  if (!kind) throw Error(a.font + ": " + kNotFontx);
  Bitmap table;
  const auto first = static_cast<std::uint16_t>(a.start);
  const bool ank = kind == FontKind::kAnk;
  // An ANK font shows all of its 32 x 8 = 256 codes from code 0, so --start and --codes have no
  // effect on it. A kanji font shows 16 x 4 = 64 codes from the start that KanjiTableStart gives.
  // The style holds a pointer to table, which therefore has to live until the drawing is done.
  GlyphTableStyle info{a.font, &table, ank ? 32 : 16, ank ? 8 : 4,
                       ank ? std::uint16_t{0} : KanjiTableStart(a.font, first, a.codes)};
  DrawGlyphTable(info);
  // DrawGlyphTable returns nothing, so an empty bitmap is the sign that there was nothing to draw.
  // It is tested before WritePng so that no picture file is made.
  if (table.Empty()) throw Error(a.font + ": the table has no pixels (a glyph size is 0)");
  WritePng(table, a.out);
  return 0;
}

}  // namespace

Command TableCommand() {
  return {kName, "Draws a font's glyph table as the viewer shows it and writes it as PNG.",
          OptionsOf(TableRules()), RunTable};
}

}  // namespace dotbento::cli
