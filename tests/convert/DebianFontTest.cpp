// Fonts that the setup script installs from Debian: a missing one fails.
#include <gtest/gtest.h>

#include <algorithm>

#include "convert/FontConvert.h"
#include "support/WrittenFont.h"

namespace dotbento {
namespace {

using test::Rows;

const std::string kMisc = "/usr/share/fonts/X11/misc/";
const std::string kIpaGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// The converted font written and read back as the viewer reads it.
struct Written : test::WrittenFont {
  explicit Written(const Converted& c) : WrittenFont(c.font) {}
};

// First and last rows with ink, or -1 -1 for a blank cell.
std::pair<int, int> InkRows(const Rows& cell) {
  int first = -1, last = -1;
  for (int y = 0; y < static_cast<int>(cell.size()); ++y)
    if (cell[static_cast<std::size_t>(y)].find('#') != std::string::npos) {
      if (first < 0) first = y;
      last = y;
    }
  return {first, last};
}

TEST(DebianFonts, ShinonomeKanji16) {
  const Converted c = ConvertFont(kMisc + "shnmk16.pcf.gz", {});
  EXPECT_EQ(c.kind, FontKind::kKanji);
  EXPECT_EQ(c.font.name, "GOTHIC16");  // its family, Gothic, at 16 pixels
  EXPECT_EQ(c.font.xsize, 16);
  EXPECT_EQ(c.font.ysize, 16);
  EXPECT_EQ(c.glyphs, 6879u);
  ASSERT_EQ(c.font.blocks.size(), 88u);
  EXPECT_EQ(c.font.blocks.front(), (FontxBlock{0x8140, 0x817E}));
  EXPECT_EQ(c.font.blocks.back(), (FontxBlock{0xEA80, 0xEAA4}));  // ends at 熙, JIS 0x7426
  EXPECT_TRUE(c.warnings.empty());
  Written w(c);
  // 漢
  EXPECT_EQ(w.Cell(0x8ABF),
            (Rows{"...#....#...#...", "....#...#...#...", "....############", "........#...#...",
                  ".#..............", "..#...#########.", "..#...#...#...#.", "......#...#...#.",
                  "....#.#########.", "....#.....#.....", "...#..########..", "...#......#.....",
                  "..#..###########", "..#......#.#....", ".#.....##...##..", ".#...##.......##"}));
  EXPECT_EQ(InkRows(w.Cell(0x8140)), std::make_pair(-1, -1));  // the ideographic space
  EXPECT_NE(InkRows(w.Cell(0x82A0)).first, -1);                // あ
}

TEST(DebianFonts, ShinonomeAnkByCharset) {
  // JIS X 0201 holds the yen sign and katakana where ISO 8859-1 holds the
  // backslash and the plus-minus sign.
  const Converted jis = ConvertFont(kMisc + "shnm8x16r.pcf.gz", {});
  const Converted latin = ConvertFont(kMisc + "shnm8x16a.pcf.gz", {});
  for (const Converted* c : {&jis, &latin}) {
    EXPECT_EQ(c->kind, FontKind::kAnk);
    EXPECT_EQ(c->font.xsize, 8);
    EXPECT_EQ(c->font.ysize, 16);
  }
  Written wj(jis), wl(latin);
  const Rows yen = {"#.....#.", "#.....#.", ".#...#..", ".#...#..", ".#...#..", "..#.#...",
                    "..#.#...", "#######.", "...#....", "#######.", "...#....", "...#....",
                    "...#....", "...#....", "........", "........"};
  EXPECT_EQ(wj.Cell(0x5C), yen);
  EXPECT_NE(wl.Cell(0x5C), yen);
  EXPECT_EQ(wj.Cell(0x41), wl.Cell(0x41));
  // Both laid out as the viewer reads them: ｱ at 0xB1, never ISO 8859-1's ±.
  EXPECT_NE(InkRows(wj.Cell(0xB1)).first, -1);
  EXPECT_EQ(InkRows(wl.Cell(0xB1)), std::make_pair(-1, -1));
  EXPECT_TRUE(jis.warnings.empty());
  EXPECT_NE(std::find(latin.warnings.begin(), latin.warnings.end(),
                      "no half-width katakana 0xA1–0xDF in the source: 63 codes blank"),
            latin.warnings.end());
}

TEST(DebianFonts, IpaGothicOutlinesAt16) {
  ConvertOptions o;
  o.size = 16;
  const Converted k = ConvertFont(kIpaGothic, o);
  EXPECT_EQ(k.kind, FontKind::kKanji);
  EXPECT_EQ(k.font.xsize, 16);
  EXPECT_EQ(k.font.ysize, 16);
  EXPECT_GT(k.glyphs, 7000u);
  EXPECT_LE(k.font.blocks.size(), 255u);
  Written wk(k);
  // With the baseline at round(16 x 1802 / 2048) = 14, 漢 fills rows 1..15; at
  // FreeType's scaled ascender (15) its last row would fall out of the cell.
  EXPECT_EQ(InkRows(wk.Cell(0x8ABF)), std::make_pair(1, 15));
  EXPECT_EQ(InkRows(wk.Cell(0x8140)), std::make_pair(-1, -1));
  EXPECT_NE(InkRows(wk.Cell(0x8160)).first, -1);  // ～

  o.kind = FontKind::kAnk;
  const Converted a = ConvertFont(kIpaGothic, o);
  EXPECT_EQ(a.font.xsize, 8);
  EXPECT_EQ(a.font.ysize, 16);
  Written wa(a);
  EXPECT_EQ(InkRows(wa.Cell(0x41)), std::make_pair(2, 12));
  EXPECT_EQ(InkRows(wa.Cell(0x20)), std::make_pair(-1, -1));
  EXPECT_NE(InkRows(wa.Cell(0xB1)).first, -1);  // ｱ

  try {
    ConvertFont(kIpaGothic, {});
    ADD_FAILURE() << "converted without a size";
  } catch (const ConvertError& e) {
    EXPECT_EQ(e.Failure(), ConvertFailure::kUsage);
    EXPECT_EQ(std::string(e.what()), kIpaGothic + ": an outline font needs --size");
  }
}

TEST(DebianFonts, TerminusBitmapStrikesInOpenType) {
  const std::string otb = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";
  const FontFaceSizes sizes = ProbeFontSizes(otb);
  EXPECT_FALSE(sizes.outline);
  EXPECT_EQ(sizes.strikes, (std::vector<int>{12, 14, 16, 18, 20, 22, 24, 28, 32}));
  ConvertOptions o;
  for (int size : {0, 15}) {
    o.size = size;
    try {
      ConvertFont(otb, o);
      ADD_FAILURE() << "converted at " << size;
    } catch (const ConvertError& e) {
      EXPECT_EQ(e.Failure(), ConvertFailure::kUsage);
      EXPECT_NE(e.Reason().find("12, 14, 16, 18, 20, 22, 24, 28, 32"), std::string::npos)
          << e.what();
    }
  }
  o.size = 16;
  const Converted c = ConvertFont(otb, o);
  EXPECT_EQ(c.kind, FontKind::kAnk);  // a Latin font, though it holds Greek and box drawing
  EXPECT_EQ(c.font.xsize, 8);
  EXPECT_EQ(c.font.ysize, 16);
  EXPECT_EQ(c.warnings, (std::vector<std::string>{"no half-width katakana 0xA1–0xDF in the "
                                                  "source: 63 codes blank"}));
  Written w(c);
  EXPECT_EQ(w.Cell(0x41),
            (Rows{"........", "........", "..####..", ".#....#.", ".#....#.", ".#....#.",
                  ".#....#.", ".######.", ".#....#.", ".#....#.", ".#....#.", ".#....#.",
                  "........", "........", "........", "........"}));
}

}  // namespace
}  // namespace dotbento
