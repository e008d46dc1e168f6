#include "render/GlyphTable.h"

#include <gtest/gtest.h>

#include "fontx/FontxReader.h"
#include "platform/Errors.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

// The table worked out cell by cell from fresh readers.
Bitmap ExpectedTable(const std::string& font, int cols, int rows, std::uint32_t first) {
  FontxReader f(font);
  const int w = f.Info().xsize, h = f.Info().ysize;
  Bitmap b(cols * w, rows * h);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const std::uint32_t code = first + r * cols + c;
      FontxReader fresh(font);
      if (code <= 0xFFFF)
        b.CopyFrom(fresh.GetGlyph(static_cast<std::uint16_t>(code)), c * w, r * h);
    }
  return b;
}

// Whether the cell at (x0, y0) of a table shows the glyph.
::testing::AssertionResult CellShows(const Bitmap& table, int x0, int y0, const Bitmap& glyph) {
  for (int y = 0; y < glyph.Height(); ++y)
    for (int x = 0; x < glyph.Width(); ++x)
      if (table.At(x0 + x, y0 + y) != glyph.At(x, y))
        return ::testing::AssertionFailure() << "differs at (" << x0 + x << "," << y0 + y << ")";
  return ::testing::AssertionSuccess();
}

TEST(DrawGlyphTable, AnkTableHoldsAllCodesInOrder) {
  TempDir dir;
  const std::string font = WriteFile(dir / "a.fnt", test::AnkFontBytes(8, 16));
  Bitmap bmp(3, 3);
  GlyphTableStyle info{font, &bmp, 32, 8, 0};
  DrawGlyphTable(info);
  EXPECT_EQ(bmp.Width(), 256);
  EXPECT_EQ(bmp.Height(), 128);
  EXPECT_EQ(info.code, 256);
  EXPECT_EQ(bmp, ExpectedTable(font, 32, 8, 0));
  // The glyph of 65 lies at (8, 32): column 1 of row 2.
  FontxReader f(font);
  EXPECT_TRUE(CellShows(bmp, 8, 32, f.GetGlyph(65)));
}

TEST(DrawGlyphTable, KanjiTableCountsStraightThroughGaps) {
  TempDir dir;
  const std::string font =
      WriteFile(dir / "k.fnt", test::KanjiFontBytes(16, 16, {{0x8B40, 0x8B7E}, {0x8B80, 0x8BFC}}));
  Bitmap bmp;
  GlyphTableStyle info{font, &bmp, 16, 4, 0x8B40};
  DrawGlyphTable(info);
  EXPECT_EQ(bmp.Width(), 256);
  EXPECT_EQ(bmp.Height(), 64);
  EXPECT_EQ(info.code, 0x8B80);
  EXPECT_EQ(bmp, ExpectedTable(font, 16, 4, 0x8B40));
  // The last cell, 0x8B7F, is in the gap: blank, not the glyph before it.
  FontxReader f(font);
  EXPECT_TRUE(CellShows(bmp, 224, 48, f.GetGlyph(0x8B7E)));
  EXPECT_TRUE(CellShows(bmp, 240, 48, Bitmap(16, 16)));
}

// Worked out from the bytes, not from a reader: a reader that kept the bytes
// of the glyph before would fill the cut cells.
TEST(DrawGlyphTable, WhatTheFileLacksIsWhite) {
  TempDir dir;
  const std::string full = test::AnkFontBytes(
      8, 8, [](std::uint16_t, int fb) { return std::vector<std::uint8_t>(fb, 0xFF); });
  const std::string font = WriteFile(dir / "cut.fnt", full.substr(0, 17 + 2 * 8 + 3));
  Bitmap bmp;
  GlyphTableStyle info{font, &bmp, 32, 8, 0};
  DrawGlyphTable(info);
  Bitmap expected(256, 64);
  expected.FillRect(0, 0, 16, 8, kBlack);  // codes 0 and 1 whole
  expected.FillRect(16, 0, 8, 3, kBlack);  // three rows of code 2
  EXPECT_EQ(bmp, expected);

  const std::string kanji = WriteFile(
      dir / "k.fnt",
      test::KanjiFontBytes(8, 8, {{0x8140, 0x8141}, {0x8143, 0x8143}}, [](std::uint16_t, int fb) {
        return std::vector<std::uint8_t>(fb, 0xFF);
      }));
  GlyphTableStyle gap{kanji, &bmp, 4, 1, 0x8140};
  DrawGlyphTable(gap);
  Bitmap cells(32, 8);
  cells.FillRect(0, 0, 16, 8, kBlack);
  cells.FillRect(24, 0, 8, 8, kBlack);  // 0x8142 between the blocks stays white
  EXPECT_EQ(bmp, cells);
}

TEST(DrawGlyphTable, CodesPastFFFFAreBlankCells) {
  TempDir dir;
  const std::string font = WriteFile(dir / "k.fnt", test::KanjiFontBytes(8, 8, {{0xFF00, 0xFFFF}}));
  for (std::uint16_t start : {0xFFC0, 0xFFF0, 0xFFFF}) {
    Bitmap bmp;
    GlyphTableStyle info{font, &bmp, 16, 4, start};
    DrawGlyphTable(info);
    EXPECT_EQ(info.code, static_cast<std::uint16_t>(start + 64));
    EXPECT_EQ(bmp, ExpectedTable(font, 16, 4, start)) << std::hex << start;
    // The cell after 0xFFFF is white, not the glyph of code 0.
    const int cell = 0x10000 - start;
    if (cell < 64) {
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          ASSERT_EQ(bmp.At((cell % 16) * 8 + x, (cell / 16) * 8 + y), kWhite);
    }
  }
}

TEST(DrawGlyphTable, ZeroSizedGlyphsAndUnopenableFiles) {
  TempDir dir;
  Bitmap bmp(5, 5);
  GlyphTableStyle info{WriteFile(dir / "z.fnt", test::AnkFontBytes(0, 16)), &bmp, 32, 8, 0};
  DrawGlyphTable(info);
  EXPECT_TRUE(bmp.Empty());
  EXPECT_EQ(info.code, 256);

  Bitmap kept(5, 5);
  kept.Fill(kBlack);
  GlyphTableStyle missing{dir / "gone.fnt", &kept, 32, 8, 7};
  EXPECT_THROW(DrawGlyphTable(missing), FileOpenError);
  EXPECT_EQ(missing.code, 7);
  EXPECT_EQ(kept.Width(), 5);
}

TEST(DrawGlyphTable, AFullShiftJisTableAcrossLeadBytes) {
  TempDir dir;
  const std::string font =
      WriteFile(dir / "k16.fnt", test::KanjiFontBytes(16, 16, test::FullKanjiBlocks()));
  for (std::uint16_t start : {0x8B40, 0x9FC0, 0xEFC0}) {
    Bitmap bmp;
    GlyphTableStyle info{font, &bmp, 16, 4, start};
    DrawGlyphTable(info);
    EXPECT_EQ(bmp, ExpectedTable(font, 16, 4, start)) << std::hex << start;
  }
}

}  // namespace
}  // namespace dotbento
