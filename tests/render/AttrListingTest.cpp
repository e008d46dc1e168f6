/*
 * Pins the exact text of a FONTX2 attribute listing, down to column padding, since the expected
 * strings are compared whole. One test formats hand-made block entries directly; the others write
 * generated fonts to a temporary directory and list them by path, so header fields, block table
 * and computed offsets are checked together.
 */
#include "render/AttrListing.h"

#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;
using Lines = std::vector<std::string>;

TEST(AttrListing, BlockLinesPadWithSpaces) {
  // Widths are minimums: codes and offsets are hex padded to four places, counts decimal padded to
  // three, and longer values widen the line. The count is end - start + 1, so 8140/84BE gives
  // 0x37E + 1 = 895 and a reversed 8250/8240 gives -15. A negative offset prints as its 32-bit
  // pattern.
  const std::pair<FontxBlockEntry, const char*> rows[] = {
      {{0x8140, 0x84BE, 0x182}, "  0:8140/84BE[ 182/895]"},
      {{0x8140, 0x817E, 0x1A2B4}, "  0:8140/817E[1A2B4/ 63]"},
      {{0x0000, 0x007F, 0x1E}, "  0:   0/  7F[  1E/128]"},
      {{0x8250, 0x8240, -100}, "  0:8250/8240[FFFFFF9C/-15]"},
      {{0xFFFF, 0x0000, 0}, "  0:FFFF/   0[   0/-65534]"},
  };
  for (const auto& [block, expected] : rows) EXPECT_EQ(AttrBlockLine(0, block), expected);
  EXPECT_EQ(AttrBlockLine(7, {0x8140, 0x8140, 26}), "  7:8140/8140[  1A/  1]");
  EXPECT_EQ(AttrBlockLine(93, {0xEF80, 0xEFFC, 0x45000}), " 93:EF80/EFFC[45000/125]");
  EXPECT_EQ(AttrBlockLine(254, {1, 2, 3}), "254:   1/   2[   3/  2]");
}

TEST(AttrListing, SingleByteFontHasSixLines) {
  TempDir dir;
  const std::string path =
      WriteFile(dir / "a.fnt", test::AnkFontBytes(12, 24, test::PatternGlyph, "MYFONT"));
  // A row of 12 dots takes 2 whole bytes, so 24 rows make 48.
  EXPECT_EQ(FontAttrListing(path),
            (Lines{"id      :[FONTX2]", "name    :[MYFONT  ]", "xsize   :[12]", "ysize   :[24]",
                   "codetype:[0]", "fontbytes:[48]"}));
  // A vanished file reads as an empty single-byte header.
  EXPECT_EQ(FontAttrListing(dir / "gone.fnt"),
            (Lines{"id      :[]", "name    :[]", "xsize   :[0]", "ysize   :[0]", "codetype:[0]",
                   "fontbytes:[0]"}));
}

TEST(AttrListing, DoubleByteFontListsItsBlocks) {
  TempDir dir;
  const std::string path = WriteFile(
      dir / "k.fnt",
      test::KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81FC}, {0x8240, 0x8240}}));
  // The first glyph follows 18 header bytes and 4 per block: 18 + 3 * 4 = 30 = 1E. Each later
  // offset adds the glyphs before it: 30 + 63 * 32 = 2046 = 7FE.
  EXPECT_EQ(FontAttrListing(path),
            (Lines{"id      :[FONTX2]", "name    :[TESTKNJ ]", "xsize   :[16]", "ysize   :[16]",
                   "codetype:[1]", "fontbytes:[32]", "tnum     :[3]", "  0:8140/817E[  1E/ 63]",
                   "  1:8180/81FC[ 7FE/125]", "  2:8240/8240[179E/  1]"}));
}

TEST(AttrListing, AFullShiftJisTable) {
  test::TempDir dir;
  const Lines lines = FontAttrListing(test::WriteFile(
      dir / "k16.fnt",
      test::KanjiFontBytes(16, 16, test::FullKanjiBlocks(), test::PatternGlyph, "TKNJ16")));
  // Seven header lines come first, so block n is at lines[7 + n].
  ASSERT_EQ(lines.size(), 7u + 94u);
  EXPECT_EQ(lines[1], "name    :[TKNJ16  ]");
  EXPECT_EQ(lines[6], "tnum     :[94]");
  EXPECT_EQ(lines[7], "  0:8140/817E[ 18A/ 63]");
  EXPECT_EQ(lines[8], "  1:8180/81FC[ 96A/125]");
  EXPECT_EQ(lines[100], " 93:EF80/EFFC[4426A/125]");
}

}  // namespace
}  // namespace dotbento
