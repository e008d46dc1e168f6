#include "render/LcdView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "render/LcdFrame.h"
#include "render/PanelFit.h"
#include "render/PanelPicture.h"
#include "render/TextLayout.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

// Rects are compared as this text, so a failed check prints both of them: {1, 1, 5, 5} reads "1,1
// 5x5".
std::string Str(const Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
         std::to_string(r.h);
}

// An empty rect lies within anything, wherever its origin is. This matters because a random rect
// of zero width may be converted to {}, which has lost its position.
bool Contains(const Rect& outer, const Rect& inner) {
  return inner.Empty() ||
         (outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
          outer.y + outer.h >= inner.y + inner.h);
}

TEST(LcdViewScale, StepsAndDevicePixelsStayWhole) {
  struct Step {
    int scale, step, want;
  };
  // Only the sign of the step counts, so 5 moves one up and -9 one down. The result stays between
  // 1 and 8.
  for (const Step& s : {Step{1, -1, 1}, Step{1, 1, 2}, Step{7, 1, 8}, Step{8, 1, 8}, Step{3, -1, 2},
                        Step{5, 0, 5}, Step{1, 5, 2}, Step{8, -9, 7}})
    EXPECT_EQ(StepViewScale(s.scale, s.step), s.want) << s.scale << " " << s.step;

  struct Dots {
    int scale;
    double ratio;
    int want;
  };
  // The product is rounded to the nearest whole number, halves upward, and kept between 1 and 16:
  // 2 x 1.25 = 2.5 gives 3, 1 x 0.5 gives 1, and 8 x 3 = 24 gives 16.
  const Dots table[] = {
      {1, 1.0, 1},  {4, 1.0, 4}, {8, 1.0, 8}, {1, 2.0, 2}, {8, 2.0, 16}, {1, 1.25, 1},
      {2, 1.25, 3}, {3, 1.5, 5}, {1, 0.5, 1}, {1, 0.0, 1}, {8, 3.0, 16},  // the scaler's most
  };
  for (const Dots& d : table)
    EXPECT_EQ(DotPixels(d.scale, d.ratio), d.want) << d.scale << " at " << d.ratio;
}

TEST(LcdViewScale, TheViewOffersTheWholeLcdAndThePanelsRing) {
  // The view is a square of at least 600. A panel's ring needs its longer side plus two, so 296
  // changes nothing while 599 asks for 601.
  EXPECT_EQ(ViewDots(std::nullopt), 600);
  EXPECT_EQ(ViewDots(PanelSize{296, 128}), 600);
  EXPECT_EQ(ViewDots(PanelSize{599, 10}), 601);
  EXPECT_EQ(ViewDots(PanelSize{10, 599}), 601);
}

TEST(LcdViewScale, RectsRoundOutward) {
  struct Case {
    const char* what;
    Rect got, want;
  };
  // The near edge is rounded down and the far edge up, and the size is what lies between. At ratio
  // 1.5 the span 1 to 4 becomes 1.5 to 6, so it starts at 1 and is 5 wide. At 4 dots the span 5 to
  // 15 touches LCD pixels 1 to 3.
  const Case cases[] = {
      {"logical to device at 1.5", DeviceRect({1, 1, 3, 3}, 1.5), {1, 1, 5, 5}},
      {"device to logical at 1.5", LogicalRect({1, 1, 5, 5}, 1.5), {0, 0, 4, 4}},
      {"logical to device at 2", DeviceRect({3, 4, 5, 6}, 2), {6, 8, 10, 12}},
      {"device to LCD at 4", DotsOf({5, 5, 10, 3}, 4), {1, 1, 3, 1}},
      {"device to LCD at 1", DotsOf({5, 6, 7, 8}, 1), {5, 6, 7, 8}},
      {"LCD to device at 4", DevicePixelsOf({1, 2, 3, 4}, 4), {4, 8, 12, 16}},
      {"empty stays empty", DotsOf({5, 5, 0, 3}, 4), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Str(c.got), Str(c.want)) << c.what;

  // Any device rect lies within the LCD pixels said to cover it, and any
  // logical rect within the device pixels said to cover it, and back.
  std::mt19937 rng(3);
  for (int i = 0; i < 2000; ++i) {
    const Rect r{static_cast<int>(rng() % 900), static_cast<int>(rng() % 900),
                 static_cast<int>(rng() % 300), static_cast<int>(rng() % 300)};
    const int dots = 1 + static_cast<int>(rng() % 16);
    // This gives ratios from 0.5 to 2.25 in quarter steps, so both shrinking and uneven growth are
    // tried.
    const double ratio = 0.5 + (rng() % 8) * 0.25;
    SCOPED_TRACE(Str(r) + " dots " + std::to_string(dots) + " ratio " + std::to_string(ratio));
    ASSERT_TRUE(Contains(DevicePixelsOf(DotsOf(r, dots), dots), r));
    ASSERT_TRUE(Contains(LogicalRect(DeviceRect(r, ratio), ratio), r));
    ASSERT_TRUE(Contains(DeviceRect(LogicalRect(r, ratio), ratio), r));
  }
}

InkBitmap RandomInk(unsigned seed) {
  std::mt19937 rng(seed);
  InkBitmap b(600, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x) b.Row(y)[x] = rng() % 3 == 0;
  return b;
}

// What PaintLcdView hands to draw, put together as one picture of the view's
// device pixels (white where nothing was drawn); over canvas when given.
struct Painted {
  Bitmap canvas;
  Rect dots;
};
Painted Paint(const InkBitmap& lcd, int viewW, int viewH, const LcdViewStyle& style, int dots,
              const Rect& area, LcdMarks& composed, std::vector<Pixel>& band, Bitmap canvas = {}) {
  if (canvas.Empty()) canvas.SetSize(viewW * dots, viewH * dots);
  int bands = 0, nextRow = -1;
  const Rect part =
      PaintLcdView(lcd, viewW, viewH, style, dots, area, composed, band, [&](const LcdBand& b) {
        // Bands follow each other down the part, none larger than its bound
        // unless one LCD row needs more.
        EXPECT_TRUE(nextRow < 0 || b.y == nextRow);
        EXPECT_TRUE(b.width * b.height <= kLcdBandPixels || b.height == dots);
        nextRow = b.y + b.height;
        ++bands;
        canvas.CopyPixels(b.pixels, b.width, b.height, b.x, b.y);
      });
  if (!part.Empty()) {
    EXPECT_GE(bands, 1);
  }
  return {std::move(canvas), part};
}

// The view's device pixel (X, Y), worked from the whole composed view.
Pixel ViewPixel(const Bitmap& view, int X, int Y, int dots, bool grid) {
  // The grid takes the last column and row of each scaled dot: with 4 dots, columns 3, 7, 11 and
  // so on. With 1 dot that would be every pixel, so grid has to be false there.
  if (grid && (X % dots == dots - 1 || Y % dots == dots - 1)) return kGridGrey;
  return view.At(X / dots, Y / dots);
}

TEST(LcdViewScale, APartOfTheViewIsItsComposedPixelsEachScaledAndGridded) {
  const InkBitmap lcd = RandomInk(5);
  struct Case {
    int scale;
    double ratio;
    bool grid;       // asked for
    bool gridDrawn;  // from 3x of the user's scale
    bool invert;
    std::optional<PanelSize> panel;
  };
  const Case cases[] = {
      {1, 1.0, false, false, false, std::nullopt},
      {1, 1.0, true, false, true, PanelSize{296, 128}},
      {2, 1.0, true, false, false, PanelSize{128, 32}},
      {3, 1.0, true, true, false, std::nullopt},
      {4, 1.0, false, false, true, PanelSize{599, 599}},
      {2, 2.0, true, false, false, std::nullopt},
      {4, 2.0, true, true, true, PanelSize{250, 122}},
      {8, 2.0, true, true, false, std::nullopt},
  };
  const int viewW = 610, viewH = 605;  // a view larger than the LCD
  for (const Case& c : cases) {
    const int dots = DotPixels(c.scale, c.ratio);
    // Boxes at missing characters on some, one of them across the view's edge.
    const std::vector<Rect> cells{{5, 5, 16, 16}, {600, 598, 16, 16}};
    const bool marks = c.scale % 2 == 0;
    const LcdViewStyle style{kFrame128x64And128x128,  0x00FF00, c.invert, c.panel, c.scale, c.grid,
                             marks ? &cells : nullptr};
    Bitmap view;
    ComposeLcd(lcd.ToBitmap(), viewW, viewH, style.frameMode, style.frameColor, style.invert,
               style.panel, view);
    if (marks) OutlineCells(view, cells, style.frameColor, style.invert, {0, 0, viewW, viewH});
    // A part well inside, one along the view's far edges, one that reaches past them.
    for (const Rect area : {Rect{10, 20, 30, 12}, Rect{590, 597, 20, 8}, Rect{600, 0, 40, 3}}) {
      SCOPED_TRACE("scale " + std::to_string(c.scale) + " ratio " + std::to_string(c.ratio) +
                   " area " + Str(area));
      LcdMarks composed;
      std::vector<Pixel> band;
      const Painted part = Paint(lcd, viewW, viewH, style, dots, area, composed, band);
      const Rect within{area.x, area.y, std::min(area.x + area.w, viewW) - area.x,
                        std::min(area.y + area.h, viewH) - area.y};
      ASSERT_EQ(Str(part.dots), Str(within));
      for (int Y = within.y * dots; Y < (within.y + within.h) * dots; ++Y)
        for (int X = within.x * dots; X < (within.x + within.w) * dots; ++X)
          ASSERT_EQ(part.canvas.At(X, Y), ViewPixel(view, X, Y, dots, c.gridDrawn))
              << X << "," << Y;
    }
  }
}

// A part painted over the last paint, with the marks kept from it, shows
// what a whole paint of the new picture shows: at every scale, gridded or
// not, plain or inverted.
TEST(LcdViewScale, APartPaintedOverTheLastPaintEqualsAWholePaint) {
  const int viewW = 140, viewH = 110;  // larger than the LCD below, smaller than its frames
  const std::vector<Rect> cells{{20, 30, 8, 16}, {125, 95, 16, 16}};
  std::mt19937 rng(11);
  for (int scale = 1; scale <= kMaxViewScale; ++scale) {
    for (bool grid : {false, true}) {
      const bool invert = scale % 3 == 0;
      SCOPED_TRACE("scale " + std::to_string(scale) + (grid ? ", grid" : "") +
                   (invert ? ", inverted" : ""));
      const LcdViewStyle style{kFrame128x64And128x128,      0x0080FF, invert,
                               PanelSize{100, 60},          scale,    grid,
                               scale % 2 ? &cells : nullptr};
      InkBitmap lcd(130, 100);
      LcdMarks composed;
      std::vector<Pixel> band;
      const Rect whole{0, 0, viewW, viewH};
      Painted shown = Paint(lcd, viewW, viewH, style, scale, whole, composed, band);
      for (int edit = 0; edit < 4; ++edit) {
        // New ink in one part, as a render changes it, and that part painted.
        const Rect changed{static_cast<int>(rng() % 120), static_cast<int>(rng() % 90),
                           1 + static_cast<int>(rng() % 40), 1 + static_cast<int>(rng() % 30)};
        for (int y = changed.y; y < changed.y + changed.h; ++y)
          for (int x = changed.x; x < changed.x + changed.w; ++x)
            if (x < lcd.Width() && y < lcd.Height()) lcd.Row(y)[x] = rng() % 2;
        shown = Paint(lcd, viewW, viewH, style, scale, changed, composed, band,
                      std::move(shown.canvas));
        LcdMarks fresh;
        std::vector<Pixel> freshBand;
        const Painted want = Paint(lcd, viewW, viewH, style, scale, whole, fresh, freshBand);
        ASSERT_TRUE(shown.canvas == want.canvas) << "after edit " << edit << " at " << Str(changed);
      }
    }
  }
}

LayoutParams Fonts(const std::string& ank, const std::string& kanji) {
  LayoutParams p;
  p.ankFontPath = ank;
  p.kanjiFontPath = kanji;
  return p;
}

TEST(PanelReadout, CountsWithTheFontsTheRenderDrewWith) {
  test::TempDir dir;
  const std::string ank = test::WriteFile(dir / "a.fnt", test::AnkFontBytes(8, 16));
  const std::string kanji =
      test::WriteFile(dir / "k.fnt", test::KanjiFontBytes(16, 16, {{0x8140, 0x84BE}}));
  // A kanji font whose header reads but whose blocks point past 2 GB: the
  // render leaves it out, and so must the count.
  std::string far = test::Header("FAR", 255, 255, 1) + '\x05';
  // Each block spans all 65536 codes, and a 255x255 glyph takes 32 x 255 = 8160 bytes. Four blocks
  // stay just below 2^31 bytes and the fifth goes past it. The length 4 is needed because the
  // literal starts with null bytes, where a plain string would end.
  for (int i = 0; i < 5; ++i) far += std::string("\x00\x00\xFF\xFF", 4);
  const std::string broken = test::WriteFile(dir / "far.fnt", far);
  const std::string gone = dir / "gone.fnt";
  const PanelSize panel{296, 128};
  // Forty characters of 8 pixels need 320, more than the panel's 296, so the line is cut after 37.
  const std::string wide(40, 'A');

  struct Case {
    const char* what;
    std::string kanji;
    std::vector<std::string_view> lines;
    const char* want;
  };
  // The counts are whole cells: 296 / 8 = 37 ANK, 296 / 16 = 18 kanji with half a cell left over,
  // and 128 / 16 = 8 lines.
  const Case cases[] = {
      {"both fonts", kanji, {"AB", "\x81\x40"}, "296x128: 37 ANK / 18 kanji x 8 lines"},
      {"a line cut",
       kanji,
       {"AB", wide},
       "296x128: 37 ANK / 18 kanji x 8 lines; line 2 is cut "
       "after 37 characters"},
      {"a kanji font that fails", broken, {"AB\x81\x40"}, "296x128: 37 ANK x 8 lines"},
      {"no kanji font file", gone, {"AB"}, "296x128: 37 ANK x 8 lines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LayoutParams params = Fonts(ank, c.kanji);
    Bitmap lcd(600, 600);
    const DrawReport report = DrawTextReport(c.lines, params, lcd);
    EXPECT_EQ(PanelReadout(panel, params, report), c.want);
  }

  // A font gone since the render, or a folder in its place, takes no room and throws nothing.
  const LayoutParams params = Fonts(ank, kanji);
  Bitmap lcd(600, 600);
  const DrawReport report = DrawTextReport(std::vector<std::string_view>{"AB"}, params, lcd);
  std::filesystem::remove(kanji);
  std::filesystem::create_directory(kanji + ".d");
  std::filesystem::rename(kanji + ".d", kanji);
  // The report still comes from a render that had both fonts, yet the kanji count is gone, so the
  // readout depends on what the path holds now.
  EXPECT_EQ(PanelReadout(panel, params, report), "296x128: 37 ANK x 8 lines");
  std::filesystem::remove(ank);
  // With neither font left there is no cell size to count with, so the line count goes too.
  EXPECT_EQ(PanelReadout(panel, params, report), "296x128: no font");
}

}  // namespace
}  // namespace dotbento
