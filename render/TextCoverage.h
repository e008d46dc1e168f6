#pragma once
// Which characters of a text the fonts cannot draw, read with the layout's own
// character decoder and placed by its own walk: each character once, in the
// order of its first appearance, glyphs without ink, and where a panel cuts
// the text. Plain data; a font that cannot be used is reported in failures
// and draws nothing, as in the layout. Throws nothing of its own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontx/FontxSubset.h"
#include "platform/Bitmap.h"
#include "render/Panels.h"
#include "render/TextLayout.h"

namespace dotbento {

enum class MissingReason : std::uint8_t {
  kNotInFont,   // outside every block of the kanji font, or past the end of the font file
  kNoFont,      // no font of its kind is given, or it cannot be used
  kNoSjisCode,  // a character Shift-JIS lacks, for a Shift-JIS kanji font
  kBlank,       // its glyph has no ink, and it is no space: the panel shows nothing
};

// Characters that draw no ink by design: Unicode's White_Space, the controls,
// and the invisible zero-width space and byte-order mark. kNoCodePoint is none.
bool DrawsNoInk(char32_t cp);

// A character of the text, with where it first stands.
struct TextChar {
  std::uint16_t code = 0;    // Shift-JIS: the byte, or lead << 8 | trail
  bool hasSjisCode = true;   // false: a character of a UTF-8 text that Shift-JIS lacks
  bool twoByte = false;      // drawn from the kanji font
  std::string utf8;          // the character; empty when it has no Unicode form
  char32_t codePoint = 0;    // when utf8 is not empty
  std::uint32_t count = 0;   // times in the text
  std::uint32_t line = 0;    // of the first appearance, from 1
  std::uint32_t column = 0;  // characters from the line's start, from 1
};

struct MissingChar : TextChar {
  MissingReason reason = MissingReason::kNotInFont;
};

// A line that does not fit the panel: its first afterColumn characters do
// (0: none of it), the rest is outside or not drawn at all.
struct PanelCutLine {
  std::uint32_t line = 0;  // from 1
  std::uint32_t afterColumn = 0;
  // A line the panel's bottom edge crosses: its top rowsShown of rows pixel
  // rows show; 0 for both when it is not cut so.
  std::uint32_t rowsShown = 0, rows = 0;
  bool operator==(const PanelCutLine& o) const {
    return line == o.line && afterColumn == o.afterColumn && rowsShown == o.rowsShown &&
           rows == o.rows;
  }
};

// A byte of a Shift-JIS text that is no character: a lead byte that ends its
// line, its trail byte lost. It draws nothing.
struct BrokenByte {
  std::uint32_t line = 0, column = 0;  // from 1; the column it would take
  std::uint8_t byte = 0;
  bool operator==(const BrokenByte& o) const {
    return line == o.line && column == o.column && byte == o.byte;
  }
};

struct CoverageReport {
  std::vector<MissingChar> missing;   // in the order of first appearance
  std::vector<BrokenByte> broken;     // in the text's order
  std::vector<PanelCutLine> cuts;     // with a panel only
  std::vector<FontFailure> failures;  // fonts that could not be used
  std::uint64_t characters = 0;       // in the text
  // Nothing missing, broken or cut: the text shows whole.
  bool Sound() const { return missing.empty() && broken.empty() && cuts.empty(); }
};

// Every line of the text is read, also those the layout would not reach.
// With a panel, cells are checked against it: panel.width x panel.height LCD
// pixels from (1,1), as the panel picture shows them. A kanji font indexed by
// Unicode (params.kanjiCodes, else as its blocks show) lacks a character when
// it has neither its code point nor its CP932 twin; lines that carry their
// characters are read from them, as the layout reads them.
CoverageReport CheckCoverage(const std::vector<TextLine>& lines, const LayoutParams& params,
                             std::optional<PanelSize> panel = std::nullopt);
inline CoverageReport CheckCoverage(const std::vector<std::string_view>& lines,
                                    const LayoutParams& params,
                                    std::optional<PanelSize> panel = std::nullopt) {
  return CheckCoverage(std::vector<TextLine>(lines.begin(), lines.end()), params, panel);
}

// The layout's cells (on a width x height LCD) of the characters the fonts
// lack: the blank cells a kanji font draws for codes outside its blocks.
// Characters without a font take no room and have no cell.
std::vector<Rect> MissingCells(const std::vector<TextLine>& lines, const LayoutParams& params,
                               int width, int height);
inline std::vector<Rect> MissingCells(const std::vector<std::string_view>& lines,
                                      const LayoutParams& params, int width, int height) {
  return MissingCells(std::vector<TextLine>(lines.begin(), lines.end()), params, width, height);
}

// The kanji font reduced to the codes of the text's two-byte characters, in
// the font's own table (table, else as its blocks show; SubsetFontx), with
// the text's two-byte characters it lacks, as CheckCoverage lists them.
struct TextSubset {
  FontxSubset subset;
  std::vector<MissingChar> missing;
};
TextSubset SubsetForText(const std::vector<TextLine>& lines, const std::string& kanjiFontPath,
                         std::optional<CodeTable> table = std::nullopt);
inline TextSubset SubsetForText(const std::vector<std::string_view>& lines,
                                const std::string& kanjiFontPath) {
  return SubsetForText(std::vector<TextLine>(lines.begin(), lines.end()), kanjiFontPath);
}

// SubsetForText written to outPath atomically. An empty subset (the font has
// none of the text's characters) is not written: written is false. Throws
// what the reader and the writer throw.
struct TextSubsetWritten {
  std::vector<MissingChar> missing;
  std::size_t glyphs = 0, blocks = 0;
  bool written = false;
};
TextSubsetWritten WriteSubsetForText(const std::vector<TextLine>& lines,
                                     const std::string& kanjiFontPath, const std::string& outPath);
inline TextSubsetWritten WriteSubsetForText(const std::vector<std::string_view>& lines,
                                            const std::string& kanjiFontPath,
                                            const std::string& outPath) {
  return WriteSubsetForText(std::vector<TextLine>(lines.begin(), lines.end()), kanjiFontPath,
                            outPath);
}

}  // namespace dotbento
