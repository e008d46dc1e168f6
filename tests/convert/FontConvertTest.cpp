#include "convert/FontConvert.h"
#include "convert/FontIntake.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/BdfBuilder.h"
#include "support/FontBuilder.h"
#include "support/MessageLanguage.h"
#include "support/TrueTypeBuilder.h"
#include "support/WrittenFont.h"

namespace dotbento {
namespace {

using test::BdfBytes;
using test::BdfFont;
using test::BdfGlyph;
using test::Rows;
using test::TempDir;

// The cell of code as the viewer reads it from the written file.
Rows CellOf(const Converted& c, std::uint16_t code) { return test::WrittenFont(c.font).Cell(code); }

// The fixed file name matters: with no name in the options the font is called TEST after it.
Converted Convert(const BdfFont& f, const ConvertOptions& o = {}) {
  return ConvertFontData(BdfBytes(f), "test.bdf", o);
}

// ISO 8859-1, ascent 6 and descent 2: a 6x8 cell, the baseline under row 5.
BdfFont LatinFont() {
  BdfFont f;
  f.glyphs = {
      {0x20, 6, 0, 0, {}},
      {0x41, 6, 0, 0, {"..#..", ".#.#.", "#...#", "#####", "#...#", "#...#"}},
      {0x67, 6, 1, -2, {".###", "#..#", ".###", "...#", "###."}},  // below the baseline
      {0x69, 3, 1, 0, {"#", ".", "#", "#", "#"}},                  // proportional
      {0x57, 6, -1, -2, Rows(9, "########")},                      // a pixel beyond every edge
      {0x7E, 6, 5, -2, {"#"}},                                     // the last pixel of the cell
      {0x100, 6, 0, 0, {"#"}},                                     // no single-byte code
  };
  return f;
}

TEST(ConvertBdf, AnkCellsPixelForPixel) {
  const Converted c = Convert(LatinFont());
  EXPECT_EQ(c.kind, FontKind::kAnk);
  EXPECT_EQ(c.font.kind, FontKind::kAnk);
  EXPECT_EQ(c.font.xsize, 6);  // the most common advance; the 3 of 'i' does not count
  EXPECT_EQ(c.font.ysize, 8);
  EXPECT_EQ(c.font.name, "TEST");
  EXPECT_EQ(c.glyphs, 6u);
  EXPECT_EQ(c.warnings, (std::vector<std::string>{
                            "1 code above 255 skipped",
                            "no half-width katakana 0xA1–0xDF in the source: 63 codes blank",
                            "24 pixels of 1 glyph fell outside the 6x8 cell: code 0x57",
                        }));
  const std::string blank = "......";
  struct Case {
    std::uint16_t code;
    Rows cell;
  };
  const Case cases[] = {
      {0x20, Rows(8, blank)},
      {0x41, {"..#...", ".#.#..", "#...#.", "#####.", "#...#.", "#...#.", blank, blank}},
      {0x67, {blank, blank, blank, "..###.", ".#..#.", "..###.", "....#.", ".###.."}},
      {0x69, {blank, ".#....", blank, ".#....", ".#....", ".#....", blank, blank}},
      {0x57, Rows(8, "######")},
      {0x7E, {blank, blank, blank, blank, blank, blank, blank, ".....#"}},
      {0x42, Rows(8, blank)},  // absent codes are blank
      {0x00, Rows(8, blank)},
  };
  for (const Case& k : cases) EXPECT_EQ(CellOf(c, k.code), k.cell) << std::hex << k.code;
}

TEST(ConvertBdf, CellOptionKeepsThePlacement) {
  ConvertOptions o;
  o.cellWidth = 8;
  o.cellHeight = 10;
  o.name = "MY FONT";
  const Converted c = Convert(LatinFont(), o);
  EXPECT_EQ(c.font.xsize, 8);
  EXPECT_EQ(c.font.ysize, 10);
  EXPECT_EQ(c.font.name, "MY FONT");
  EXPECT_EQ(c.warnings.back(), "16 pixels of 1 glyph fell outside the 8x10 cell: code 0x57");
  const std::string blank = "........";
  EXPECT_EQ(CellOf(c, 0x41), (Rows{"..#.....", ".#.#....", "#...#...", "#####...", "#...#...",
                                   "#...#...", blank, blank, blank, blank}));
  EXPECT_EQ(CellOf(c, 0x57), (Rows{"#######.", "#######.", "#######.", "#######.", "#######.",
                                   "#######.", "#######.", "#######.", blank, blank}));
}

// The warning names the first glyphs that lost ink, so that they can be looked at.
TEST(ConvertBdf, InkOutsideTheCellNamesTheFirstGlyphs) {
  BdfFont f;
  for (std::uint32_t code : {0x44, 0x41, 0x43, 0x42}) f.glyphs.push_back({code, 6, -1, 0, {"##"}});
  f.glyphs.push_back({0x45, 6, 0, 0, {"##"}});  // inside
  EXPECT_EQ(Convert(f).warnings.back(),
            "4 pixels of 4 glyphs fell outside the 6x8 cell: codes 0x41, 0x42, 0x43, ...");
  f.glyphs.resize(2);
  EXPECT_EQ(Convert(f).warnings.back(),
            "2 pixels of 2 glyphs fell outside the 6x8 cell: codes 0x41, 0x44");
}

TEST(ConvertBdf, InkCrossesByteEdgesOfWideCells) {
  BdfFont f;
  f.glyphs = {{0x41, 12, 2, 0, {"#.#.#.#.#", "#########"}},  // two bytes a row, shifted by 2
              {0x42, 12, 7, 0, {"#####"}}};                  // from column 7 into the next byte
  const Converted c = Convert(f);
  ASSERT_EQ(c.font.xsize, 12);
  const std::string blank = "............";
  EXPECT_EQ(CellOf(c, 0x41),
            (Rows{blank, blank, blank, blank, "..#.#.#.#.#.", "..#########.", blank, blank}));
  EXPECT_EQ(CellOf(c, 0x42),
            (Rows{blank, blank, blank, blank, blank, ".......#####", blank, blank}));
  EXPECT_EQ(
      c.warnings,
      (std::vector<std::string>{"no half-width katakana 0xA1–0xDF in the source: 63 codes blank"}));
}

// An ANK font is laid out as the viewer reads it: ASCII at 0x20..0x7E, the
// half-width katakana U+FF61..U+FF9F at 0xA1..0xDF, whatever the charset
// keeps where. ISO 8859-1's ± (0xB1) and é (0xE9) have no ANK code.
TEST(ConvertBdf, AnkFontsAreLaidOutAsTheViewerReadsThem) {
  const Rows mark = {"#"};
  BdfFont latin;
  latin.glyphs = {{0x41, 6, 0, 0, mark}, {0xB1, 6, 1, 0, mark}, {0xE9, 6, 2, 0, mark}};
  BdfFont jis = latin;
  jis.registry = "JISX0201.1976";
  jis.encoding = "0";
  BdfFont unicode = latin;  // U+FF71 is ｱ
  unicode.registry = "ISO10646";
  unicode.glyphs = {{0x41, 6, 0, 0, mark}, {0xFF71, 6, 1, 0, mark}, {0xB1, 6, 2, 0, mark}};
  ConvertOptions ank;
  ank.kind = FontKind::kAnk;
  const Converted l = Convert(latin), j = Convert(jis), u = Convert(unicode, ank);
  const auto ink = [](const Converted& c, std::uint16_t code) {
    for (const std::string& row : CellOf(c, code))
      if (row.find('#') != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(ink(l, 0x41));
  EXPECT_FALSE(ink(l, 0xB1));
  EXPECT_FALSE(ink(l, 0xE9));
  EXPECT_EQ(l.glyphs, 1u);
  EXPECT_EQ(l.warnings, (std::vector<std::string>{
                            "2 glyphs without an ANK code left out",
                            "no half-width katakana 0xA1–0xDF in the source: 63 codes blank"}));
  EXPECT_TRUE(ink(j, 0xB1));
  EXPECT_EQ(j.glyphs, 3u);  // JIS X 0201's order is the viewer's: its bytes stay
  EXPECT_EQ(j.warnings, (std::vector<std::string>{"62 of the half-width katakana 0xA1–0xDF not in "
                                                  "the source: blank"}));
  EXPECT_TRUE(ink(u, 0xB1));
  EXPECT_EQ(u.glyphs, 2u);
}

TEST(ConvertBdf, GlyphWithoutBitmapLinesIsBlank) {
  BdfFont f;
  f.glyphs = {{0x41, 6, 0, 0, {"#####", "#####"}}, {0x42, 6, 0, 0, {"#"}}};
  std::string bdf = BdfBytes(f);
  // The first BITMAP belongs to 0x41, as glyphs are written in order, and the search for ENDCHAR
  // starts there so that it finds the end of the same glyph.
  const std::size_t from = bdf.find("BITMAP\n"), to = bdf.find("ENDCHAR", from);
  bdf.erase(from, to - from);  // the glyph of 0x41 keeps its BBX 5 2, without rows
  const Converted c = ConvertFontData(bdf, "test.bdf", {});
  EXPECT_EQ(CellOf(c, 0x41), Rows(8, "......"));
  // The second glyph must still be read properly after the damaged one. Its single row stands on
  // the baseline, which is row 5.
  EXPECT_EQ(CellOf(c, 0x42)[5], "#.....");
}

// One pixel at (i % 8, i / 8) of an 8x8 bitmap for the i-th code, so that a
// glyph under the wrong code shows.
BdfGlyph Marked(std::uint32_t code, int i) {
  // i must lie in 0 to 63, or the pixel falls outside the bitmap.
  Rows rows(8, "........");
  rows[static_cast<std::size_t>(i / 8)][static_cast<std::size_t>(i % 8)] = '#';
  // The offset of -1 makes the 8 rows fill a cell of ascent 7 and descent 1 exactly, so the pixel
  // keeps its row and column in the converted cell.
  return {code, 8, 0, -1, rows};
}

TEST(ConvertBdf, JisCodesAtRowAndCellEdges) {
  BdfFont f;
  f.registry = "JISX0208.1983";
  f.encoding = "0";
  f.ascent = 7;
  f.descent = 1;
  const std::pair<std::uint32_t, std::uint16_t> codes[] = {
      {0x215F, 0x817E}, {0x2160, 0x8180}, {0x217E, 0x819E}, {0x2221, 0x819F}, {0x227E, 0x81FC},
      {0x5E21, 0x9F9F}, {0x5F21, 0xE040}, {0x5F7E, 0xE09E}, {0x7E7E, 0xEFFC},
  };
  for (std::size_t i = 0; i < std::size(codes); ++i)
    f.glyphs.push_back(Marked(codes[i].first, static_cast<int>(i)));
  f.glyphs.push_back({0x2121, 8, 2, 1, {"###", "#.#"}});
  for (std::uint32_t outside : {0x2120u, 0x217Fu, 0x7F21u}) f.glyphs.push_back(Marked(outside, 63));

  const Converted c = Convert(f);
  EXPECT_EQ(c.kind, FontKind::kKanji);
  EXPECT_EQ(c.font.kind, FontKind::kKanji);
  EXPECT_EQ(c.font.xsize, 8);
  EXPECT_EQ(c.font.ysize, 8);
  EXPECT_EQ(c.glyphs, 10u);
  EXPECT_EQ(c.warnings,
            std::vector<std::string>{"3 codes outside the 94x94 JIS X 0208 square skipped"});
  EXPECT_EQ(c.font.blocks, (std::vector<FontxBlock>{{0x8140, 0x8140},
                                                    {0x817E, 0x817E},
                                                    {0x8180, 0x8180},
                                                    {0x819E, 0x819F},
                                                    {0x81FC, 0x81FC},
                                                    {0x9F9F, 0x9F9F},
                                                    {0xE040, 0xE040},
                                                    {0xE09E, 0xE09E},
                                                    {0xEFFC, 0xEFFC}}));
  for (std::size_t i = 0; i < std::size(codes); ++i) {
    Rows want(8, "........");
    want[i / 8][i % 8] = '#';
    EXPECT_EQ(CellOf(c, codes[i].second), want) << std::hex << codes[i].second;
  }
  // Ascent 7 less the top of a 2-row bitmap raised 1: rows 4 and 5.
  const std::string blank = "........";
  EXPECT_EQ(CellOf(c, 0x8140),
            (Rows{blank, blank, blank, blank, "..###...", "..#.#...", blank, blank}));
}

BdfFont UnicodeFont() {
  BdfFont f;
  f.registry = "ISO10646";
  f.ascent = 7;
  f.descent = 1;
  // The position in this list is the mark, so the tests below name a glyph by it: MarkedCell(2) is
  // U+3042 and MarkedCell(4) is U+301C.
  const std::uint32_t cps[] = {0x0041, 0xFF71, 0x3042, 0x4E00, 0x301C, 0x00A7};
  for (std::size_t i = 0; i < std::size(cps); ++i)
    f.glyphs.push_back(Marked(cps[i], static_cast<int>(i)));
  return f;
}

// The counterpart of Marked: the cell expected for mark i, provided that the font has ascent 7,
// descent 1 and an 8-pixel advance.
Rows MarkedCell(int i) {
  Rows want(8, "........");
  want[static_cast<std::size_t>(i / 8)][static_cast<std::size_t>(i % 8)] = '#';
  return want;
}

TEST(ConvertBdf, UnicodeFontByCp932) {
  // Kana make it a kanji font; U+301C serves 0x8160, which decodes to U+FF5E.
  const Converted kanji = Convert(UnicodeFont());
  EXPECT_EQ(kanji.kind, FontKind::kKanji);
  EXPECT_EQ(kanji.font.blocks,
            (std::vector<FontxBlock>{
                {0x8160, 0x8160}, {0x8198, 0x8198}, {0x82A0, 0x82A0}, {0x88EA, 0x88EA}}));
  EXPECT_EQ(CellOf(kanji, 0x82A0), MarkedCell(2));
  EXPECT_EQ(CellOf(kanji, 0x88EA), MarkedCell(3));
  EXPECT_EQ(CellOf(kanji, 0x8160), MarkedCell(4));
  EXPECT_EQ(CellOf(kanji, 0x8198), MarkedCell(5));

  ConvertOptions ank;
  ank.kind = FontKind::kAnk;
  const Converted a = Convert(UnicodeFont(), ank);
  EXPECT_EQ(a.font.kind, FontKind::kAnk);
  EXPECT_EQ(a.glyphs, 2u);
  EXPECT_EQ(CellOf(a, 0x41), MarkedCell(0));
  EXPECT_EQ(CellOf(a, 0xB1), MarkedCell(1));

  // The Unicode table: the same glyphs under the code points of their codes.
  ConvertOptions unicode;
  unicode.codes = CodeTable::kUnicode;
  const Converted u = Convert(UnicodeFont(), unicode);
  EXPECT_EQ(u.codes, CodeTable::kUnicode);
  EXPECT_EQ(u.font.blocks,
            (std::vector<FontxBlock>{
                {0x00A7, 0x00A7}, {0x3042, 0x3042}, {0x4E00, 0x4E00}, {0xFF5E, 0xFF5E}}));
  EXPECT_EQ(CellOf(u, 0x3042), MarkedCell(2));
  EXPECT_EQ(CellOf(u, 0xFF5E), MarkedCell(4));

  // Symbols, Greek and Cyrillic that Shift-JIS holds do not make a kanji font.
  BdfFont latin;
  latin.registry = "ISO10646";
  latin.ascent = 7;
  latin.descent = 1;
  latin.glyphs = {Marked(0x41, 0), Marked(0x03B1, 1), Marked(0x0436, 2), Marked(0x00A7, 3)};
  const Converted l = Convert(latin);
  EXPECT_EQ(l.kind, FontKind::kAnk);
  EXPECT_EQ(l.glyphs, 1u);
}

TEST(ConvertBdf, UnicodeTableOfAJisFontLeavesOutCodesWithoutACodePoint) {
  BdfFont f;
  f.registry = "JISX0208.1990";
  f.ascent = 7;
  f.descent = 1;
  // 0x2D21 is NEC's circled 1 in CP932; JIS row 85 has no CP932 code point.
  f.glyphs = {Marked(0x2422, 0), Marked(0x2D21, 1), Marked(0x7521, 2)};
  ConvertOptions unicode;
  unicode.codes = CodeTable::kUnicode;
  const Converted u = Convert(f, unicode);
  // The order is by code point and not by source code: 0x2D21 comes after 0x2422 in JIS, yet
  // U+2460 comes before U+3042. The glyphs have to be reordered along with their codes, which the
  // mark at 0x2460 shows.
  EXPECT_EQ(u.font.blocks, (std::vector<FontxBlock>{{0x2460, 0x2460}, {0x3042, 0x3042}}));
  EXPECT_EQ(u.glyphs, 2u);
  EXPECT_EQ(u.warnings, std::vector<std::string>{"1 glyph without a Unicode code point left out"});
  EXPECT_EQ(CellOf(u, 0x2460), MarkedCell(1));
}

TEST(ConvertBdf, RefusalsNameTheInputAndTheReason) {
  BdfFont koi = LatinFont();
  koi.registry = "KOI8";
  koi.encoding = "R";
  BdfFont none = LatinFont();
  none.registry = "";
  BdfFont outsideOnly;
  outsideOnly.registry = "JISX0208.1983";
  outsideOnly.glyphs = {Marked(0x2120, 0)};
  // 250 + 10 = 260 rows, more than the 255 that a one-byte height can hold.
  BdfFont tall = LatinFont();
  tall.ascent = 250;
  tall.descent = 10;
  const std::string latin = BdfBytes(LatinFont());
  ConvertOptions kanji, size12, unicode, badSize, badCell, badName;
  kanji.kind = FontKind::kKanji;
  size12.size = 12;
  unicode.codes = CodeTable::kUnicode;
  badSize.size = 256;
  badCell.cellWidth = 256;
  badCell.cellHeight = 8;
  badName.name = "TOOLONGNAME";
  struct Case {
    const char* what;
    std::string data;
    ConvertOptions options;
    ConvertFailure failure;
    const char* reason;
  };
  // The size, cell and name rows use a font that converts well otherwise, so only the option can
  // be the cause. The strike of 8 px in the size message is the ascent of 6 plus the descent of 2.
  const Case cases[] = {
      {"empty", "", {}, ConvertFailure::kNotAFont, "is empty"},
      {"junk", "hello, world\n", {}, ConvertFailure::kNotAFont, "is not a font FreeType opens"},
      {"truncated",
       latin.substr(0, latin.size() / 2),
       {},
       ConvertFailure::kNotAFont,
       "is not a font FreeType opens"},
      {"unknown charset",
       BdfBytes(koi),
       {},
       ConvertFailure::kUnknownCharset,
       "has charset KOI8-R, which has no known code mapping"},
      {"no charset",
       BdfBytes(none),
       {},
       ConvertFailure::kUnknownCharset,
       "names no charset (CHARSET_REGISTRY)"},
      {"no usable code",
       BdfBytes(outsideOnly),
       {},
       ConvertFailure::kNoGlyphs,
       "holds no glyph with a usable code"},
      {"cell too tall",
       BdfBytes(tall),
       {},
       ConvertFailure::kCellTooLarge,
       "its cell 6x260 does not fit FONTX2 (1x1 to 255x255)"},
      {"kind against the charset", latin, kanji, ConvertFailure::kUsage,
       "is an ANK font by its charset: --kind does not apply"},
      {"no such strike", latin, size12, ConvertFailure::kUsage, "has no 12 px size (it has 8)"},
      {"Unicode table of an ANK font", latin, unicode, ConvertFailure::kUsage,
       "an ANK font keeps its single-byte codes: --codes unicode makes kanji fonts"},
      {"size", latin, badSize, ConvertFailure::kUsage, "size 256 is outside 1..255"},
      {"cell", latin, badCell, ConvertFailure::kUsage, "cell 256x8 is outside 1x1..255x255"},
      {"name", latin, badName, ConvertFailure::kUsage,
       "name \"TOOLONGNAME\" is not at most 8 printable ASCII characters"},
  };
  // The line after the call is reached only when nothing was thrown, and it records that as a
  // failure. The text is compared whole, so the input's name and the separator are part of what is
  // promised.
  for (const Case& k : cases) {
    try {
      ConvertFontData(k.data, "in.bdf", k.options);
      ADD_FAILURE() << k.what << ": converted";
    } catch (const ConvertError& e) {
      EXPECT_EQ(e.Failure(), k.failure) << k.what;
      EXPECT_EQ(std::string(e.what()), std::string("in.bdf: ") + k.reason) << k.what;
    }
  }

  // A too-tall font converts with a cell given.
  ConvertOptions cell;
  // The limit applies to the cell that is finally used, not to the font's own metrics, so giving a
  // smaller one is a way to convert this font.
  cell.cellWidth = 6;
  cell.cellHeight = 8;
  EXPECT_EQ(Convert(tall, cell).font.ysize, 8);
}

// In a Japanese window the same refusals are Japanese, their values filled in.
TEST(ConvertBdf, RefusalsInJapanese) {
  // Declared first so that the language is in force for each conversion and each message read
  // below.
  test::ScopedMessageLanguage japanese(Language::kJapanese);
  BdfFont koi = LatinFont();
  koi.registry = "KOI8";
  koi.encoding = "R";
  ConvertOptions size12;
  size12.size = 12;
  const struct {
    std::string data;
    ConvertOptions options;
    const char* reason;
  } cases[] = {
      {"", {}, "空のファイルです"},
      {BdfBytes(koi), {}, "文字セット KOI8-R のコードの対応がわかりません"},
      {BdfBytes(LatinFont()), size12, "12 px のサイズがありません (あるのは 8)"},
  };
  for (const auto& k : cases) {
    try {
      ConvertFontData(k.data, "in.bdf", k.options);
      ADD_FAILURE() << k.reason << ": converted";
    } catch (const ConvertError& e) {
      // Only the reason is translated; the input's name and the separator stay the same as in
      // English.
      EXPECT_EQ(std::string(e.what()), std::string("in.bdf: ") + k.reason);
    }
  }
}

TEST(ConvertFile, UnreadableInputs) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  // Opening a FIFO for reading normally blocks until a writer appears. With none here, the refusal
  // has to come from the file's type, or the test would hang.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {dir / "missing.bdf", "no such file"},
      {dir / "folder", "is a folder"},
      {dir / "fifo", "is not a regular file"},
  };
  for (const Case& k : cases) {
    try {
      ConvertFont(k.path, {});
      ADD_FAILURE() << k.path;
    } catch (const ConvertError& e) {
      // All three give the same failure kind, so a caller that needs the difference finds it only
      // in the text.
      EXPECT_EQ(e.Failure(), ConvertFailure::kUnreadable);
      EXPECT_EQ(std::string(e.what()), k.path + ": " + k.reason);
    }
  }
  // The default name comes from the file's name.
  const std::string path = test::WriteFile(dir / "latin8.font.bdf", BdfBytes(LatinFont()));
  // The name stops at the first dot: latin8.font.bdf gives LATIN8, with no trace of the middle
  // part.
  EXPECT_EQ(ConvertFont(path, {}).font.name, "LATIN8");
}

}  // namespace
}  // namespace dotbento

namespace dotbento {
namespace {

// An outline far larger than its cell (a glyph of thousands of ems, from a
// font of unitsPerEm 16) is drawn clipped to the cell, in work the cell
// bounds: FreeType's whole bitmap of it passes 32767 pixels and could not be
// made (the glyph came out blank), and smaller ones were walked pixel by pixel.
TEST(ConvertOutline, AGlyphFarLargerThanItsCellIsDrawnClippedToIt) {
  test::TrueTypeRect huge;
  huge.unitsPerEm = 16;
  huge.ascender = 14;
  huge.descender = -2;
  huge.x0 = 0, huge.y0 = -16000, huge.x1 = 32000, huge.y1 = 32000;
  huge.first = 0x4E00, huge.last = 0x4E09;  // 一 .. 三, all in Shift-JIS
  // (Past 262,144 pixels FreeType takes no outline at all: such a glyph is blank.)
  for (const int size : {2, 16, 64, 128}) {
    SCOPED_TRACE(size);
    ConvertOptions o;
    o.size = size;
    o.kind = FontKind::kKanji;
    const Converted c = ConvertFontData(test::TrueTypeBytes(huge), "huge.ttf", o);
    EXPECT_EQ(c.glyphs, 6u);              // those of U+4E00 .. U+4E09 with a Shift-JIS code
    const Rows cell = CellOf(c, 0x88EA);  // 一
    ASSERT_EQ(cell.size(), static_cast<std::size_t>(size));
    for (const std::string& row : cell) EXPECT_EQ(row, std::string(size, '#'));
    ASSERT_EQ(c.warnings.size(), 1u);
    EXPECT_NE(c.warnings[0].find("fell outside"), std::string::npos) << c.warnings[0];
  }
}

// A glyph that fits is placed as FreeType's own bitmap of it.
TEST(ConvertOutline, AGlyphWithinItsCellIsPlacedAsFreeTypeRendersIt) {
  test::TrueTypeRect r;  // 500 x 700 of 1000 units, ascent 800
  r.first = r.last = 'A';
  ConvertOptions o;
  o.size = 20;
  const Converted c = ConvertFontData(test::TrueTypeBytes(r), "rect.ttf", o);
  const Rows cell = CellOf(c, 'A');
  ASSERT_EQ(cell.size(), 20u);
  // 10 x 14 pixels, the baseline under row 15 (16 of 20 above it).
  for (std::size_t y = 0; y < cell.size(); ++y)
    EXPECT_EQ(cell[y], y >= 2 && y < 16 ? std::string(10, '#') : std::string(10, '.')) << y;
  EXPECT_TRUE(c.warnings.empty() || c.warnings[0].find("fell outside") == std::string::npos);
}

}  // namespace
}  // namespace dotbento

namespace dotbento {
namespace {

// A cancel stops the conversion within a glyph, and the intake keeps nothing.
TEST(ConvertCancel, ACancelledConversionThrowsAndWritesNothing) {
  const std::atomic<bool> cancel{true};
  ConvertOptions o;
  o.cancel = &cancel;
  try {
    ConvertFontData(BdfBytes(LatinFont()), "test.bdf", o);
    ADD_FAILURE() << "converted all the same";
  } catch (const ConvertError& e) {
    EXPECT_EQ(e.Failure(), ConvertFailure::kCancelled);
  }
  TempDir dir;
  const std::string source = test::WriteFile(dir / "latin.bdf", BdfBytes(LatinFont()));
  IntakeOptions intake;
  intake.cancel = &cancel;
  EXPECT_THROW(ConvertForIntake(source, dir / "fonts", intake), ConvertError);
  EXPECT_FALSE(std::filesystem::exists(dir / "fonts"));
}

}  // namespace
}  // namespace dotbento
