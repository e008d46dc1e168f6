/*
 * Checks the helpers that turn JIS codes into Shift-JIS, group sorted codes into FONTX2 blocks and
 * make font names. Fixed rows pin the edge cases of each helper, and a sweep of the whole 94 x 94
 * square backs up the hand-picked JIS codes. The tests share no state and touch no files: the
 * paths among the names are only strings.
 */
#include "convert/CodeMapping.h"

#include <gtest/gtest.h>

#include "fontx/CodeTable.h"

namespace dotbento {
namespace {

TEST(JisToSjis, RowAndCellEdges) {
  struct Row {
    std::uint32_t jis;
    int sjis;  // -1: outside the 94 x 94 square
  };
  // Two JIS rows share one lead byte, so 0x217E and 0x2221 land side by side. 0x12121 must not be
  // cut to 16 bits and pass as 0x2121, nor 0xA1A1 lose its high bits and do the same.
  const Row rows[] = {
      {0x2121, 0x8140}, {0x215F, 0x817E},  // odd row: cell + 0x1F
      {0x2160, 0x8180},                    // ... skipping 0x7F
      {0x217E, 0x819E}, {0x2221, 0x819F},  // even row: cell + 0x7E
      {0x227E, 0x81FC}, {0x3021, 0x889F},  // the first kanji
      {0x5E21, 0x9F9F}, {0x5E7E, 0x9FFC},  // the last row of the lower lead bytes
      {0x5F21, 0xE040}, {0x5F7E, 0xE09E},  // the first row of the upper ones
      {0x7426, 0xEAA4}, {0x7E7E, 0xEFFC},  //
      {0x2120, -1},     {0x217F, -1},     {0x2021, -1}, {0x7F21, -1},
      {0x0041, -1},     {0x12121, -1},    {0xA1A1, -1},
  };
  for (const Row& row : rows) {
    const auto got = JisToSjis(row.jis);
    if (row.sjis < 0)
      EXPECT_FALSE(got) << std::hex << row.jis;
    else
      EXPECT_EQ(got, std::optional<std::uint16_t>(static_cast<std::uint16_t>(row.sjis)))
          << std::hex << row.jis;
  }
}

TEST(JisToSjis, TheSquareLandsOnDistinctTwoByteCodes) {
  std::vector<bool> seen(0x10000, false);
  for (std::uint32_t j1 = 0x21; j1 <= 0x7E; ++j1)
    for (std::uint32_t j2 = 0x21; j2 <= 0x7E; ++j2) {
      const auto s = JisToSjis(j1 << 8 | j2);
      // Fatal checks, since the lines below dereference the result and use it as an index.
      ASSERT_TRUE(s);
      ASSERT_TRUE(IsSjisDoubleByteCode(*s)) << std::hex << *s;
      ASSERT_FALSE(seen[*s]) << std::hex << *s;
      seen[*s] = true;
    }
}

TEST(BuildBlocks, RunsAndTheMergingOfSmallestGaps) {
  using Codes = std::vector<std::uint16_t>;
  using Blocks = std::vector<FontxBlock>;
  struct Row {
    const char* what;
    Codes codes;
    std::size_t max;
    Blocks blocks;
  };
  // Codes are in ascending order. With at most 2 blocks, the runs 1-2, 4 and 9-10 have gaps of one
  // and four codes; closing the first gives 1-4, which now covers the absent code 3.
  const Row rows[] = {
      {"none", {}, 255, {}},
      {"one run", {5, 6, 7}, 255, {{5, 7}}},
      {"runs broken by gaps", {1, 2, 4, 9, 10}, 255, {{1, 2}, {4, 4}, {9, 10}}},
      {"the smallest gap closes", {1, 2, 4, 9, 10}, 2, {{1, 4}, {9, 10}}},
      {"equal gaps: the lowest first", {1, 3, 5, 7}, 3, {{1, 3}, {5, 5}, {7, 7}}},
      {"down to one", {1, 3, 5, 0xFFFF}, 1, {{1, 0xFFFF}}},
      {"the code space's ends", {0, 0xFFFF}, 255, {{0, 0}, {0xFFFF, 0xFFFF}}},
  };
  for (const Row& row : rows) EXPECT_EQ(BuildBlocks(row.codes, row.max), row.blocks) << row.what;

  // 300 single codes two apart, then 200 apart: the 45 narrow gaps close first.
  Codes codes;
  for (int i = 0; i < 300; ++i)
    codes.push_back(static_cast<std::uint16_t>(i < 100 ? 2 * i : 200 * i));
  // The default limit is 255, so 300 runs need 45 merges. Among equal gaps the lowest go first,
  // joining the 46 codes 0, 2, ... 90 and leaving 92 alone.
  const Blocks blocks = BuildBlocks(codes);
  ASSERT_EQ(blocks.size(), 255u);
  EXPECT_EQ(blocks[0], (FontxBlock{0, 90}));
  EXPECT_EQ(blocks[1], (FontxBlock{92, 92}));
  for (std::size_t i = 1; i < blocks.size(); ++i) EXPECT_GT(blocks[i].start, blocks[i - 1].end);
}

TEST(FontName, DefaultFromTheFileNameAndWhatTheFieldHolds) {
  // The folder is ignored, the file name ends at its first dot, and at most 8 characters remain,
  // in upper case.
  const std::pair<const char*, const char*> rows[] = {
      {"/usr/share/fonts/X11/misc/shnmk16.pcf.gz", "SHNMK16"},
      {"ipag.ttf", "IPAG"},
      {"dir.with.dots/Mplus12-Regular.bdf", "MPLUS12-"},
      {"\xE6\xBC\xA2"
       "font.otb",
       "FONT"},  // non-ASCII dropped
      {".hidden.bdf", ""},
      {"noext", "NOEXT"},
  };
  for (auto [path, name] : rows) EXPECT_EQ(DefaultFontName(path), name) << path;
  // A family's name, where a file's name may be an alias (fonts-japanese-gothic.ttf).
  const struct {
    // The height stays whole and the family gives way: IPAGOTHIC keeps 6 letters before 16,
    // DEJAVUSANS 7 before 9. With no usable letter the name is empty, not a bare 16.
    const char* family;
    int height;
    const char* name;
  } families[] = {{"IPAGothic", 16, "IPAGOT16"},
                  {"Gothic", 16, "GOTHIC16"},
                  {"DejaVu Sans", 9, "DEJAVUS9"},
                  {"M+ 1p", 120, "M1P120"},
                  {"\xE6\xBC\xA2", 16, ""}};
  for (const auto& f : families) EXPECT_EQ(FamilyFontName(f.family, f.height), f.name) << f.family;
  // Empty must be valid, as both default names can come out empty.
  EXPECT_TRUE(IsValidFontName(""));
  EXPECT_TRUE(IsValidFontName("AB cd~!8"));
  EXPECT_FALSE(IsValidFontName("NINECHARS"));
  // Three bytes, so it is refused for its non-ASCII content and not for its length.
  EXPECT_FALSE(IsValidFontName("\xE6\xBC\xA2"));
  EXPECT_FALSE(IsValidFontName("A\tB"));
}

}  // namespace
}  // namespace dotbento
