#pragma once
// Soundness of a FONTX2 file, as data: the header, the block table and the
// file's size against the glyphs the header promises. ValidateFontx throws
// FileOpenError (or FileReadError) only when the file cannot be read; all
// that is wrong inside it comes back as findings.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fontx/CodeTable.h"
#include "fontx/FontxReader.h"

namespace dotbento {

struct FontxFont;

enum class FontxProblem : std::uint8_t {
  kNotFontx,     // error: the first five bytes are not "FONTX" in any case
  kSignature,    // warning: taken as FONTX2, but not spelt "FONTX2" (text)
  kHeaderCut,    // error: the file ends inside the header (count: bytes there)
  kCodeType,     // error: code type neither 0 nor 1 (code: the value)
  kEmptyCell,    // error: the cell is 0 pixels wide or high
  kNoBlocks,     // error: a kanji font with tnum 0, so no glyph at all
  kTableCut,     // error: the block table ends early (count: blocks there)
  kInverted,     // error: block's start lies above its end
  kUnordered,    // error: block starts below the block before it (other)
  kOverlapping,  // error: block starts inside the block before it (other)
  kBadCode,      // error: count blocks start or end at codes outside the
                 // table, the first of them block, at code
  kGlyphsCut,    // error: count glyphs cut off by the file's end, from code
  kExtraBytes,   // warning: count bytes after the last glyph
};

struct FontxFinding {
  FontxProblem problem;
  bool error = true;  // false: a warning, the font is still sound
  int block = -1;     // index in the block table, where one is concerned
  int other = -1;     // the block it clashes with
  std::uint32_t code = 0;
  std::int64_t count = 0;
  std::string text;  // kSignature: the signature as found
};

struct FontxReport {
  FontxHeader info;
  CodeTable table = CodeTable::kShiftJis;  // kanji fonts only
  std::int64_t fileSize = 0;
  std::int64_t glyphs = 0;              // that the header promises: 256, or the blocks' codes
  std::int64_t inked = 0;               // of those the file holds, the glyphs with ink (counted)
  std::vector<FontxBlockEntry> blocks;  // as far as the file holds the table
  std::vector<FontxFinding> findings;

  bool Sound() const;
  bool IsKanji() const { return info.Kind() == FontKind::kKanji; }
  // Whether the header is whole and of code type 0 or 1, so its fields count.
  bool HasHeader() const;
};

// Whether ValidateFontx reads every glyph to count those with ink (inked), or
// leaves inked 0: the findings are the same.
enum class InkCount : std::uint8_t { kCounted, kSkipped };

// table: the code table to check the blocks against; by default the one the
// file is indexed by.
FontxReport ValidateFontx(const std::string& path, std::optional<CodeTable> table = {},
                          InkCount ink = InkCount::kCounted);

// One line of English saying what a finding means, without the file name.
std::string DescribeFinding(const FontxReport& report, const FontxFinding& finding);

// What every command says of a font, the same figures in the same words:
// "kanji 16x16, Shift-JIS, 6,879 codes in 88 blocks, 6,878 glyphs with ink,
// 220,339 bytes"; "ANK 8x16, single-byte, 256 codes, 95 glyphs with ink, 4,113 bytes".
struct FontFigures {
  bool kanji = false;
  int xsize = 0, ysize = 0;
  CodeTable table = CodeTable::kShiftJis;
  std::int64_t codes = 0;  // in the code table: 256, or the blocks' codes
  std::size_t blocks = 0;  // kanji fonts only
  std::int64_t inked = 0;  // glyphs with ink
  std::int64_t bytes = 0;  // the file's size
};
std::string DescribeFigures(const FontFigures& figures);
// The figures of a font in memory, as the file written from it holds them.
FontFigures FiguresOf(const FontxFont& font, CodeTable table, std::int64_t bytes);

// "ok, " and DescribeFigures for a sound font; for one with errors the same
// without "ok, ".
std::string DescribeFont(const FontxReport& report);

// code as "0x81FB", with at least digits hex digits.
std::string HexCode(std::uint32_t code, int digits);

// 220339 as "220,339".
std::string GroupedNumber(std::int64_t n);

}  // namespace dotbento
