/*
 * Checks the pictures made from the LCD bitmap against pixels worked out independently in the
 * tests. Three stages are covered: cutting a panel out of the LCD, enlarging an area into blocks
 * with an optional grid, and composing the on-screen view with frames and a panel outline. They
 * share one geometry: LCD pixel (1,1) is a panel's first pixel, and its outline runs along column
 * and row 0 and one past its far edges. Ink comes from seeded random bitmaps, so a failure repeats
 * with the same pixels.
 */
#include "render/PanelPicture.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>

#include "fontx/FontxReader.h"
#include "render/LcdFrame.h"
#include "render/TextLayout.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

// The outline seen when the frame colour is passed as 0xFF0000: the outer two bytes change places
// between that argument and a Pixel. 0x00FF00 reads the same both ways.
constexpr Pixel kBlue = 0x0000FF;

// About one pixel in three is black. The same size and seed give the same picture, since mt19937's
// sequence is fixed by the standard.
Bitmap RandomInk(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rng() % 3 == 0) b.SetPixel(x, y, kBlack);
  return b;
}

// The pixel a panel picture shows at (X, Y), worked from the LCD alone.
Pixel PanelPixel(const Bitmap& lcd, int X, int Y, int scale, bool invert, bool grid) {
  // The grid takes the last column and row of each block, and only from scale 3: at scale 5, X of
  // 4, 9 and 14 are grey. It is tested first because inversion does not touch it.
  if (grid && scale >= 3 && (X % scale == scale - 1 || Y % scale == scale - 1)) return kGridGrey;
  // The added 1 skips the LCD's column and row 0. At scale 5, X = 7 falls in panel column 1, which
  // is LCD column 2.
  const bool ink = lcd.At(1 + X / scale, 1 + Y / scale) != kWhite;
  return ink != invert ? kBlack : kWhite;
}

// Returns void because the ASSERT macros need it. The size is checked first, so the loops below
// read only pixels the expected panel has.
void ExpectPanel(const Bitmap& pic, const Bitmap& lcd, PanelSize panel, int scale, bool invert,
                 bool grid) {
  ASSERT_EQ(pic.Width(), panel.width * scale);
  ASSERT_EQ(pic.Height(), panel.height * scale);
  for (int Y = 0; Y < pic.Height(); ++Y)
    for (int X = 0; X < pic.Width(); ++X)
      ASSERT_EQ(pic.At(X, Y), PanelPixel(lcd, X, Y, scale, invert, grid)) << X << "," << Y;
}

TEST(PanelPicture, IsTheLcdFromOneOneAtEveryScale) {
  const Bitmap lcd = RandomInk(600, 600, 7);
  // 599 is the largest side accepted: from LCD pixel 1 it ends at 599, the last one of a 600-pixel
  // LCD.
  const PanelSize panels[] = {{128, 32}, {296, 128}, {1, 1}, {599, 599}, {37, 5}};
  // 2 and 3 lie either side of the grid's threshold, and 16 is the largest scale accepted.
  const int scales[] = {1, 2, 3, 5, 16};
  for (PanelSize panel : panels) {
    for (int scale : scales) {
      // Only the width is tested: 599 runs up to scale 3 (1797 pixels) and 296 up to 5 (1480),
      // while 128 still runs at 16 (2048).
      if (panel.width * scale > 2400) continue;  // the 599 panel only at small scales
      for (bool invert : {false, true}) {
        for (bool grid : {false, true}) {
          SCOPED_TRACE(PanelName(panel) + " scale " + std::to_string(scale) +
                       (invert ? " inverted" : "") + (grid ? " grid" : ""));
          ExpectPanel(PanelPicture(lcd, panel, invert, scale, grid), lcd, panel, scale, invert,
                      grid);
        }
      }
    }
  }
}

TEST(PanelPicture, ShowsTheLaidOutTextWithoutFrames) {
  test::TempDir dir;
  LayoutParams p;
  p.ankFontPath = test::WriteFile(dir / "a.fnt", test::AnkFontBytes(8, 16));
  p.kanjiFontPath =
      test::WriteFile(dir / "k.fnt", test::KanjiFontBytes(16, 16, {{0x889F, 0x88FC}}));
  Bitmap lcd(600, 600);
  const std::vector<std::string_view> lines = {"Hello \x88\x9F\x88\xA0", "\tpanel"};
  DrawText(lines, p, lcd);
  const Bitmap pic = PanelPicture(lcd, {128, 64}, false, 1, false);
  ExpectPanel(pic, lcd, {128, 64}, 1, false, false);
  // The first glyph's cell starts at the picture's top-left pixel.
  FontxReader ank(p.ankFontPath);
  // Layout starts at LCD (1,1), which the picture moves to (0,0), so the glyph's pixels must match
  // with no offset.
  const Bitmap& h = ank.GetGlyph('H');
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(pic.At(x, y), h.At(x, y)) << x << "," << y;
}

TEST(PanelPicture, AnyPixelThatIsNotWhiteIsInk) {
  Bitmap lcd(600, 600);
  lcd.SetPixel(1, 1, 0x0000FF);
  lcd.SetPixel(2, 1, 0xFFFFFE);
  lcd.SetPixel(0, 0, kBlack);  // outside the panel
  const Bitmap pic = PanelPicture(lcd, {3, 1}, false, 1, false);
  EXPECT_EQ(pic.At(0, 0), kBlack);
  EXPECT_EQ(pic.At(1, 0), kBlack);
  EXPECT_EQ(pic.At(2, 0), kWhite);
  // The same white pixel turns black once inverted.
  EXPECT_EQ(PanelPicture(lcd, {3, 1}, true, 1, false).At(2, 0), kBlack);
}

TEST(PanelPicture, RefusesSizesAndScalesOutOfRange) {
  const Bitmap lcd(600, 600);
  for (PanelSize bad : {PanelSize{0, 10}, PanelSize{10, 0}, PanelSize{600, 10}, PanelSize{10, 600},
                        PanelSize{-1, -1}})
    EXPECT_THROW(PanelPicture(lcd, bad, false, 1, false), std::invalid_argument) << PanelName(bad);
  for (int scale : {0, -1, 17})
    EXPECT_THROW(PanelPicture(lcd, {10, 10}, false, scale, false), std::invalid_argument) << scale;
}

TEST(ScalePicture, EachPixelBecomesABlockOfItself) {
  const Bitmap src = RandomInk(20, 10, 3);
  Bitmap out;
  for (int scale : {1, 2, 3, 8}) {
    for (bool grid : {false, true}) {
      SCOPED_TRACE(std::to_string(scale) + (grid ? " grid" : ""));
      // An area partly beyond the source: white there.
      const Rect area{-2, 4, 25, 9};
      // A picture of the right size is reused: none of its old pixels may stay.
      out.SetSize(25 * scale, 9 * scale);
      // The fill is a colour found neither in the source nor in the white around it, so a pixel
      // left unwritten fails the comparison.
      out.Fill(0x123456);
      ScalePicture(src, area, scale, grid, out);
      ASSERT_EQ(out.Width(), 25 * scale);
      ASSERT_EQ(out.Height(), 9 * scale);
      for (int Y = 0; Y < out.Height(); ++Y) {
        for (int X = 0; X < out.Width(); ++X) {
          // The area covers source columns -2 to 22 and rows 4 to 12 of a 20x10 picture, so two
          // columns on the left, three on the right and three rows below are white. sy starts at 4
          // and needs no lower check.
          const int sx = area.x + X / scale, sy = area.y + Y / scale;
          Pixel want = sx >= 0 && sx < 20 && sy < 10 ? src.At(sx, sy) : kWhite;
          if (grid && scale >= 3 && (X % scale == scale - 1 || Y % scale == scale - 1))
            want = kGridGrey;
          ASSERT_EQ(out.At(X, Y), want) << X << "," << Y;
        }
      }
    }
  }
  // An empty area must also clear the picture left in out by the loop above.
  ScalePicture(src, Rect{0, 0, 0, 5}, 4, true, out);
  EXPECT_TRUE(out.Empty());
  ScalePicture(src, Rect{30, -40, 3, 2}, 2, false, out);  // wholly beyond the source
  EXPECT_EQ(out, Bitmap(6, 4));
  // Each side would be 8388608 pixels, so the product is far beyond a 32-bit int.
  EXPECT_THROW(ScalePicture(src, Rect{0, 0, 1 << 20, 1 << 20}, 8, false, out),
               std::invalid_argument);
}

// The ring of a panel: columns 0 and w+1, rows 0 and h+1, within the view.
std::set<std::pair<int, int>> Ring(int w, int h) {
  // For a 1x1 panel this gives the eight pixels around (1,1); the set absorbs the corners, which
  // both loops insert.
  std::set<std::pair<int, int>> o;
  for (int x = 0; x < w + 2; ++x) o.insert({x, 0}), o.insert({x, h + 1});
  for (int y = 0; y < h + 2; ++y) o.insert({0, y}), o.insert({w + 1, y});
  return o;
}

TEST(ComposeLcdPanel, OutlineIsAddedToTheFramesOfEveryMode) {
  const Bitmap lcd(600, 600);
  Bitmap withPanel, frames;
  const PanelSize panels[] = {{296, 128}, {100, 40}, {128, 64}, {1, 1}};
  const std::uint8_t modes[] = {kFrameAll, kFrameNone, kFrame128x64, kFrame320x240, 200};
  for (std::uint8_t mode : modes) {
    for (PanelSize panel : panels) {
      SCOPED_TRACE(std::to_string(mode) + " " + PanelName(panel));
      // The picture without a panel serves as the expected background, so the test need not know
      // what each mode draws.
      ComposeLcd(lcd, 400, 300, mode, 0xFF0000, false, frames);
      ComposeLcd(lcd, 400, 300, mode, 0xFF0000, false, panel, withPanel);
      const auto ring = Ring(panel.width, panel.height);
      for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
          const Pixel want = ring.count({x, y}) ? kBlue : frames.At(x, y);
          ASSERT_EQ(withPanel.At(x, y), want) << x << "," << y;
        }
      }
    }
  }
}

TEST(ComposeLcdPanel, NoPanelIsTheFramesAloneAndInkStaysBlack) {
  const Bitmap lcd = RandomInk(600, 600, 11);
  Bitmap a, b;
  for (bool invert : {false, true}) {
    ComposeLcd(lcd, 610, 620, kFrameAll, 0x00FF00, invert, a);
    ComposeLcd(lcd, 610, 620, kFrameAll, 0x00FF00, invert, std::nullopt, b);
    EXPECT_EQ(a, b);
  }
  // Plain: pen over white, black over ink; inverted: the exact complement.
  ComposeLcd(lcd, 610, 620, kFrameNone, 0x00FF00, false, PanelSize{250, 122}, a);
  ComposeLcd(lcd, 610, 620, kFrameNone, 0x00FF00, true, PanelSize{250, 122}, b);
  const auto ring = Ring(250, 122);
  for (int y = 0; y < 620; ++y) {
    for (int x = 0; x < 610; ++x) {
      const Pixel p = x < 600 && y < 600 ? lcd.At(x, y) : kWhite;
      // Masking with the pen's colour leaves it as it is over white and gives black over ink, so
      // the outline never hides text.
      const Pixel want = ring.count({x, y}) ? (p & 0x00FF00u) : p;
      ASSERT_EQ(a.At(x, y), want) << x << "," << y;
      ASSERT_EQ(b.At(x, y), want ^ 0xFFFFFFu) << x << "," << y;
    }
  }
}

TEST(ComposeLcdPanel, AreaRepaintAndClippingMatchTheWholePicture) {
  const Bitmap lcd = RandomInk(600, 600, 5);
  Bitmap whole, part;
  // The 599x599 ring's far edges lie at column and row 600, beyond the LCD.
  ComposeLcd(lcd, 605, 605, kFrame128x64And128x128, 0xFF0000, false, PanelSize{599, 599}, whole);
  // For a 599 panel the far edge is at 599 + 1 = 600, and 601 is already outside it.
  EXPECT_EQ(whole.At(600, 300), kBlue);
  EXPECT_EQ(whole.At(300, 600), kBlue);
  EXPECT_EQ(whole.At(601, 300), kWhite);
  part = whole;
  const Rect area{590, 100, 15, 505};
  // Spoils exactly the area to be repainted, which holds parts of the right and bottom edges.
  // Equality then shows that the repaint covers all of it and disturbs nothing outside.
  part.FillRect(area.x, area.y, area.w, area.h, 0x123456);
  ComposeLcd(lcd, 605, 605, kFrame128x64And128x128, 0xFF0000, false, PanelSize{599, 599}, part,
             area);
  EXPECT_EQ(part, whole);
  // A view smaller than the panel shows the part of the ring within it.
  ComposeLcd(lcd, 200, 100, kFrameNone, 0xFF0000, false, PanelSize{599, 599}, part);
  for (int x = 0; x < 200; ++x) EXPECT_EQ(part.At(x, 0), kBlue & lcd.At(x, 0)) << x;
  for (int y = 1; y < 100; ++y) EXPECT_EQ(part.At(0, y), kBlue & lcd.At(0, y)) << y;
  // Sizes no selector offers neither crash nor draw past the view.
  ComposeLcd(lcd, 50, 50, kFrameNone, 0xFF0000, false, PanelSize{2147483647, 2147483647}, part);
  // One past the far edge of this panel does not fit in a 32-bit int; the near edge must still
  // reach the view's last column.
  EXPECT_EQ(part.At(49, 0), kBlue & lcd.At(49, 0));
  ComposeLcd(lcd, 50, 50, kFrameNone, 0xFF0000, false, PanelSize{0, 0}, part);
  ComposeLcd(lcd, 50, 50, kFrameNone, 0xFF0000, false, whole);
  // A panel of size zero gets no outline at all, not even the ring's corner.
  EXPECT_EQ(part, whole);
}

}  // namespace
}  // namespace dotbento
