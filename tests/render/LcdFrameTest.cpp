/*
 * Checks how the LCD picture is composed from a text bitmap: frame outlines laid over it, optional
 * inversion, and a view that may be larger or smaller than the bitmap. Ring and Union describe the
 * expected outlines as sets of coordinates, and ExpectOutlines compares a whole picture with such
 * a set. Other tests compare two ways of composing with each other: plain with inverted, in place
 * with beside, one area with the whole. The last ones cover the boxes drawn round single cells and
 * the order of the frame rectangles.
 */
#include "render/LcdFrame.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace dotbento {
namespace {

// Pixels hold red in the high byte and blue in the low one, while frame colours are 0x00BBGGRR.
// The 0xFF0000 passed to ComposeLcd therefore shows up as this value.
constexpr Pixel kBlue = 0x0000FF;

using Outline = std::set<std::pair<int, int>>;

// The ring of a rectangle (x1,y1)-(x2,y2): columns x1 and x2-1, rows y1 and y2-1.
Outline Ring(int x2, int y2) {
  // The top left corner is fixed at (0, 0). Sizes are the panel's plus 2: Ring(130, 66) marks
  // columns 0 and 129 and rows 0 and 65, leaving 128x64 pixels inside.
  Outline o;
  for (int x = 0; x < x2; ++x) o.insert({x, 0}), o.insert({x, y2 - 1});
  for (int y = 0; y < y2; ++y) o.insert({0, y}), o.insert({x2 - 1, y});
  return o;
}

Outline Union(std::initializer_list<Outline> parts) {
  Outline all;
  // The rings share row 0 and column 0; a set keeps each shared point once.
  for (const auto& p : parts) all.insert(p.begin(), p.end());
  return all;
}

// The plain picture of a white LCD: the pen colour on the outlines, white elsewhere.
void ExpectOutlines(const Bitmap& pic, const Outline& outline, Pixel pen) {
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x)
      ASSERT_EQ(pic.At(x, y), outline.count({x, y}) ? pen : kWhite) << x << "," << y;
}

TEST(ComposeLcd, EachModeShowsTheUnionOfItsOutlines) {
  const Outline r320 = Ring(322, 242), r128x160 = Ring(130, 162), r160x128 = Ring(162, 130),
                r128 = Ring(130, 130), r64 = Ring(130, 66);
  const std::pair<int, Outline> rows[] = {
      {kFrameAll, Union({r320, r128x160, r160x128, r128, r64})},
      {kFrameNone, {}},
      {kFrame128x64, r64},
      {kFrame128x128, r128},
      {kFrame128x160, r128x160},
      {kFrame160x128, r160x128},
      {kFrame320x240, r320},
      {kFrame128x64And128x128, Union({r128, r64})},
      {8, {}},
      {255, {}},
  };
  // The 400x300 view used below holds even the 322x242 ring, so nothing is clipped in this test.
  // Modes 8 and 255 name no frame and must draw none.
  const Bitmap lcd(600, 600);
  Bitmap pic;
  for (const auto& [mode, outline] : rows) {
    SCOPED_TRACE(mode);
    ComposeLcd(lcd, 400, 300, static_cast<std::uint8_t>(mode), 0xFF0000, false, pic);
    ExpectOutlines(pic, outline, kBlue);
  }
}

TEST(ComposeLcd, InvertedIsTheExactComplementOfPlain) {
  Bitmap lcd(600, 600);
  for (int i = 0; i < 600; i += 7) lcd.FillRect(i, (i * 3) % 600, 5, 40, kBlack);
  for (std::uint8_t mode : {0, 1, 2, 6, 7, 9}) {
    for (std::uint32_t color : {0xFF0000u, 0x000000u, 0xFFFFFFu, 0x12ABCDu}) {
      Bitmap plain, inverted;
      // The view is larger than the 600x600 bitmap, so the strip beyond it is compared too: white
      // in the plain picture, black in the inverted one.
      ComposeLcd(lcd, 640, 620, mode, color, false, plain);
      ComposeLcd(lcd, 640, 620, mode, color, true, inverted);
      ASSERT_EQ(plain.Width(), 640);
      for (int y = 0; y < 620; ++y)
        for (int x = 0; x < 640; ++x)
          ASSERT_EQ(inverted.At(x, y), ~plain.At(x, y) & 0x00FFFFFF) << x << "," << y;
    }
  }
}

TEST(ComposeLcd, IntoTheTextBitmapItselfIsThePictureComposedBeside) {
  Bitmap text(600, 600);
  for (int i = 0; i < 600; i += 7) text.FillRect(i, (i * 3) % 600, 5, 40, kBlack);
  struct Case {
    int w, h;
    std::uint8_t mode;
    bool invert;
    std::optional<PanelSize> panel;
  };
  // The cases keep, enlarge and shrink the bitmap. In place, the text is source and target at
  // once, so resizing or writing must not destroy pixels still to be read.
  for (const Case& c :
       {Case{600, 600, kFrameAll, false, {}}, Case{600, 600, kFrame320x240, true, {}},
        Case{600, 600, kFrameNone, false, PanelSize{200, 100}},
        Case{640, 620, kFrame128x64, false, PanelSize{96, 64}},
        Case{300, 200, kFrameAll, true, {}}}) {
    // inPlace is a copy, so text stays intact as the source for every case.
    Bitmap beside, inPlace = text;
    ComposeLcd(text, c.w, c.h, c.mode, 0x12ABCD, c.invert, c.panel, beside);
    ComposeLcd(inPlace, c.w, c.h, c.mode, 0x12ABCD, c.invert, c.panel, inPlace);
    EXPECT_TRUE(inPlace == beside) << c.w << "x" << c.h << " mode " << int{c.mode};
  }
}

TEST(ComposeLcd, GlyphPixelsUnderAnOutlineAndColoursThatVanish) {
  Bitmap lcd(600, 600);
  lcd.SetPixel(0, 0, kBlack);    // under the outline
  lcd.SetPixel(10, 10, kBlack);  // inside
  Bitmap pic;
  ComposeLcd(lcd, 600, 600, kFrame128x64, 0xFF0000, false, pic);
  // The pen is combined with the pixel by bitwise AND: black stays black under an outline, and
  // white takes the pen colour.
  EXPECT_EQ(pic.At(0, 0), kBlack);
  EXPECT_EQ(pic.At(1, 0), kBlue);
  EXPECT_EQ(pic.At(10, 10), kBlack);
  ComposeLcd(lcd, 600, 600, kFrame128x64, 0xFF0000, true, pic);
  EXPECT_EQ(pic.At(0, 0), kWhite);
  // Inversion comes after the outline is drawn: 0x0000FF complemented is 0xFFFF00.
  EXPECT_EQ(pic.At(1, 0), 0xFFFF00u);  // yellow over the dark background
  EXPECT_EQ(pic.At(10, 10), kWhite);
  EXPECT_EQ(pic.At(10, 11), kBlack);

  // White AND white is white, so this pen leaves no trace.
  ComposeLcd(Bitmap(600, 600), 200, 100, kFrame128x64, 0xFFFFFF, false, pic);
  ExpectOutlines(pic, {}, kWhite);  // white frames cannot be seen
  ComposeLcd(Bitmap(600, 600), 200, 100, kFrame128x64, 0xFF000000u, false, pic);
  ExpectOutlines(pic, Ring(130, 66), kBlack);  // only the low three bytes are a colour
}

TEST(ComposeLcd, TheViewClipsFramesAndIsWhiteBeyondTheBitmap) {
  Bitmap lcd(600, 600);
  lcd.Fill(kBlack);
  Bitmap pic;
  // 200 tall: no bottom edge of the 320x240 frame; 300 wide: no right edge.
  ComposeLcd(Bitmap(600, 600), 300, 200, kFrame320x240, 0xFF0000, false, pic);
  // The ring's right column is 321 and its bottom row 241, both outside a 300x200 view, which
  // leaves parts of row 0 and column 0.
  Outline visible;
  for (const auto& p : Ring(322, 242))
    if (p.first < 300 && p.second < 200) visible.insert(p);
  ExpectOutlines(pic, visible, kBlue);

  ComposeLcd(lcd, 650, 610, kFrameNone, 0xFF0000, false, pic);
  // The bitmap is all black, so (599, 599) is its last ink and any white further out comes from
  // the view.
  EXPECT_EQ(pic.At(599, 599), kBlack);
  EXPECT_EQ(pic.At(600, 0), kWhite);
  EXPECT_EQ(pic.At(0, 600), kWhite);
  EXPECT_EQ(pic.At(649, 609), kWhite);
  ComposeLcd(lcd, 650, 610, kFrameNone, 0xFF0000, true, pic);
  EXPECT_EQ(pic.At(599, 599), kWhite);
  EXPECT_EQ(pic.At(600, 0), kBlack);

  // A zero or negative view size gives an empty picture instead of an error.
  ComposeLcd(lcd, 0, -4, kFrameAll, 0, false, pic);
  EXPECT_TRUE(pic.Empty());
}

// A view repaints only what changed: composing an area writes exactly the
// pixels of the whole picture there and leaves every other pixel alone.
TEST(ComposeLcd, AnAreaIsComposedAsTheWholePictureWould) {
  Bitmap lcd(600, 600);
  for (int i = 0; i < 600; i += 9) lcd.FillRect(i, (i * 7) % 600, 6, 30, kBlack);
  // Chosen to go past the view, cross the 128x64 outline, start at negative coordinates, take in
  // the bottom right corner of the 322x242 ring, span the bitmap's edge at 600, and have no width.
  const Rect areas[] = {{0, 0, 700, 650},  {120, 60, 30, 20},    {-5, -5, 10, 10},
                        {320, 230, 5, 40}, {590, 590, 100, 100}, {5, 5, 0, 9}};
  for (bool invert : {false, true}) {
    Bitmap whole;
    ComposeLcd(lcd, 640, 620, kFrameAll, 0x3366CC, invert, whole);
    for (const Rect& area : areas) {
      Bitmap part(640, 620);
      // A filler value that marks untouched pixels. The target already has the view's size before
      // an area is composed into it.
      part.Fill(0x00123456);
      ComposeLcd(lcd, 640, 620, kFrameAll, 0x3366CC, invert, part, area);
      for (int y = 0; y < 620; ++y)
        for (int x = 0; x < 640; ++x) {
          const bool inside =
              x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
          ASSERT_EQ(part.At(x, y), inside ? whole.At(x, y) : 0x00123456u) << x << "," << y;
        }
    }
  }
}

TEST(OutlineCells, AHollowBoxOfEachCellInTheFrameColourAsAFrameWouldBe) {
  Bitmap lcd(12, 8);
  lcd.FillRect(3, 2, 2, 2, kBlack);  // ink under a box stays black
  const std::vector<Rect> cells = {{1, 1, 4, 3}, {9, 5, 5, 5}, {6, 6, 1, 1}, {0, 0, 0, 4}};
  // Worked out by hand for the cells above: the first covers columns 1 to 4 and rows 1 to 3, so
  // only (2, 2) and (3, 2) are its hollow inside.
  Outline boxes = {{6, 6}};  // a 1x1 cell is its one pixel; the empty one marks nothing
  for (int x = 1; x < 5; ++x) boxes.insert({x, 1}), boxes.insert({x, 3});
  boxes.insert({1, 2}), boxes.insert({4, 2});
  for (int x = 9; x < 12; ++x) boxes.insert({x, 5});  // clipped by the picture's edges
  for (int y = 6; y < 8; ++y) boxes.insert({9, y});
  const std::uint32_t color = 0x40FF20;  // 0x00BBGGRR
  for (const bool invert : {false, true}) {
    SCOPED_TRACE(invert ? "inverted" : "plain");
    Bitmap pic;
    ComposeLcd(lcd, 12, 8, kFrameNone, color, invert, pic);
    // Boxes go onto the finished picture, which is already inverted in the second round, so
    // OutlineCells needs the same invert flag as ComposeLcd.
    OutlineCells(pic, cells, color, invert, {0, 0, 12, 8});
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 12; ++x) {
        Pixel want = lcd.At(x, y);
        // The pen is applied before the inversion, as for frames; swapping these two steps would
        // give other colours.
        if (boxes.count({x, y})) want &= ColorToPixel(color);
        if (invert) want = ~want & 0x00FFFFFF;
        ASSERT_EQ(pic.At(x, y), want) << x << "," << y;
      }
  }
  // Outside the area nothing changes.
  Bitmap pic(12, 8);
  OutlineCells(pic, cells, color, false, {0, 0, 3, 8});
  EXPECT_EQ(pic.At(1, 1), ColorToPixel(color));
  // (3, 1) is on the first box but outside the area, whose columns end at 2.
  EXPECT_EQ(pic.At(3, 1), kWhite);
}

// The order is part of what is checked: 320x240, 128x160, 160x128 and, last, 128x64. Each far edge
// is the panel's size plus 2.
TEST(FrameRects, DrawingOrder) {
  auto rects = FrameRects(kFrameAll);
  ASSERT_EQ(rects.size(), 5u);
  EXPECT_EQ(rects[0].x2, 322);
  EXPECT_EQ(rects[1].y2, 162);
  EXPECT_EQ(rects[2].x2, 162);
  EXPECT_EQ(rects[4].y2, 66);
  EXPECT_TRUE(FrameRects(kFrameNone).empty());
  EXPECT_TRUE(FrameRects(200).empty());
  ASSERT_EQ(FrameRects(kFrame128x64And128x128).size(), 2u);
  // The 128x128 frame comes before the 128x64 one here as well.
  EXPECT_EQ(FrameRects(kFrame128x64And128x128)[0].y2, 130);
}

}  // namespace
}  // namespace dotbento
