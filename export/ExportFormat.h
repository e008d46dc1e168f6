#pragma once
// The formats fonts are written in for firmware, behind one interface: a
// format reads the fonts of a request and writes its file into a sink, which
// replaces the target file atomically or goes to standard output. Formats are
// listed in the registry (ExportFormats), each in a file of its own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fontx/CodeTable.h"
#include "fontx/FontxValidate.h"
#include "render/TextCoverage.h"
#include "render/TextLayout.h"

namespace dotbento {

// Which fonts a format is made from.
enum class ExportFonts : std::uint8_t {
  kAnk,         // an ANK font
  kKanji,       // a kanji font
  kAnkOrKanji,  // one font of either kind, as it is
  kBoth,        // an ANK font, a kanji font or both, merged into one
};

// raw: how a glyph's pixels are laid into bytes.
enum class RawLayout : std::uint8_t {
  kRows,     // rows, each of whole bytes
  kColumns,  // 8-row pages of one byte per column (SSD1306, ST7565)
};
enum class BitOrder : std::uint8_t { kMsbFirst, kLsbFirst };

struct ExportRequest {
  std::string ankFontPath;              // empty: none
  std::string kanjiFontPath;            // empty: none
  std::optional<CodeTable> kanjiCodes;  // nothing: as the kanji font's blocks show
  // Only the characters of these lines; null: every glyph of the fonts.
  const std::vector<TextLine>* text = nullptr;
  std::string symbol;    // a C identifier (IsCIdentifier); empty: from the font's file name
  bool progmem = false;  // fontx-c: the array in AVR program memory
  RawLayout rawLayout = RawLayout::kRows;
  std::optional<BitOrder> bitOrder;  // raw; nothing: the layout's usual (rows msb, columns lsb)
};

struct ExportResult {
  // Each font read, with what validation found; a font with errors is not exported.
  std::vector<std::pair<std::string, FontxReport>> fonts;
  std::vector<MissingChar> missing;  // characters of the text the fonts lack
  std::size_t glyphs = 0;            // glyphs written
  bool written = false;              // false: a font had errors, the sink holds nothing
  bool Sound() const;
};

// Where an export goes: everything is gathered first, so a failure before
// Commit leaves the target as it was.
class OutputSink {
 public:
  // "-": standard output.
  explicit OutputSink(std::string path) : path_(std::move(path)) {}
  void Write(std::string_view bytes) { data_.append(bytes); }
  std::string& Data() { return data_; }
  const std::string& Path() const { return path_; }
  bool IsStandardOutput() const { return path_ == "-"; }
  // Writes the file atomically (WriteFileAtomic), or the bytes to standard
  // output and flushes them; FileCreateError when that fails.
  void Commit();

 private:
  std::string path_;
  std::string data_;
};

class ExportFormat {
 public:
  virtual ~ExportFormat() = default;
  // As --format takes it: "u8g2".
  virtual std::string_view Name() const = 0;
  // A few words for a save dialog's filter: "u8g2 font".
  virtual std::string_view Title() const = 0;
  // What it writes, for --format's help: "an LVGL 8 or 9 font (C file)".
  virtual std::string_view Help() const = 0;
  // File name extensions without the dot, the usual one first.
  virtual std::vector<std::string_view> Extensions() const = 0;
  virtual ExportFonts Fonts() const = 0;
  // Why it takes only those fonts, for the message that refuses others; may be empty.
  virtual std::string_view FontsNote() const { return {}; }
  // Reads the fonts and writes the file into out (not committed). Writes
  // nothing when a font has errors. Throws what the readers throw, and Error
  // (kUsage) for a request the format cannot take.
  virtual ExportResult Write(const ExportRequest& request, OutputSink& out) const = 0;
};

// Every format, in the order a list shows them.
const std::vector<const ExportFormat*>& ExportFormats();
// The format of that name, or null.
const ExportFormat* FindExportFormat(std::string_view name);

// format.Write into a sink for outPath ("-": standard output), committed when written.
ExportResult Export(const ExportFormat& format, const ExportRequest& request,
                    const std::string& outPath);

}  // namespace dotbento
