#pragma once
// The LCD view at a scale: each LCD pixel is a whole number of device pixels
// (so it stays crisp on any screen), which LCD pixels a part of the view
// shows, and their picture. Rects are in pixels of the unit each name says
// (logical, device, LCD); rounding is always outward, so a repaint never
// misses a pixel. Nothing throws but what ComposeLcd and ScalePicture throw.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Bitmap.h"
#include "render/LcdFrame.h"
#include "render/PanelPicture.h"
#include "render/Panels.h"

namespace dotbento {

// How the view shows the LCD; the window makes it from its settings
// (ViewStyleOf in settings/Settings.h).
struct LcdViewStyle {
  std::uint8_t frameMode = 0;
  std::uint32_t frameColor = 0;  // 0x00BBGGRR
  bool invert = false;
  std::optional<PanelSize> panel;
  int scale = 1;      // the user's, 1..kMaxViewScale
  bool grid = false;  // asked for; drawn from kGridMinScale (GridShows)
  // Cells outlined on the frames (OutlineCells), in LCD pixels; none: nothing.
  const std::vector<Rect>* cells = nullptr;

  bool operator==(const LcdViewStyle& o) const {
    return frameMode == o.frameMode && frameColor == o.frameColor && invert == o.invert &&
           panel == o.panel && scale == o.scale &&
           GridShows(grid, scale) == GridShows(o.grid, o.scale) && cells == o.cells;
  }
  bool operator!=(const LcdViewStyle& o) const { return !(*this == o); }
};

// The scale one step up (+1) or down (-1), within 1..kMaxViewScale.
int StepViewScale(int scale, int step);

// Device pixels per LCD pixel: scale x devicePixelRatio to the nearest whole
// number, at least 1 and at most kMaxPanelScale.
int DotPixels(int scale, double devicePixelRatio);

// LCD pixels the view offers each way: the whole LCD and the panel's ring.
int ViewDots(const std::optional<PanelSize>& panel);

// Logical to device pixels and back, outward.
Rect DeviceRect(const Rect& logical, double devicePixelRatio);
Rect LogicalRect(const Rect& device, double devicePixelRatio);
// The LCD pixels that device pixels show in part or whole, and back.
Rect DotsOf(const Rect& device, int dotPixels);
Rect DevicePixelsOf(const Rect& dots, int dotPixels);

// The composed view in one byte per pixel: whether ink (a pixel of the LCD
// bitmap that is not white) and a frame (an outline, the panel's ring, a
// cell's box) lie there. The style's colours are given only where painted.
class LcdMarks {
 public:
  static constexpr std::uint8_t kInk = 1, kFrame = 2;
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Resizes with nothing marked.
  void SetSize(int width, int height);
  std::uint8_t At(int x, int y) const { return Row(y)[x]; }
  std::uint8_t* Row(int y) { return marks_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint8_t* Row(int y) const {
    return marks_.data() + static_cast<std::size_t>(y) * width_;
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> marks_;
};

// What ComposeLcd and OutlineCells of the style make of each mark: white,
// ink, frame and both as pixels, inverted with the style.
struct LcdColours {
  Pixel of[4];
};
LcdColours ColoursOf(const LcdViewStyle& style);

// The marks of the view's pixels within area (within the view), as
// ComposeLcd of lcd's picture with the style's panel and OutlineCells of its
// cells draw them;
// out is resized to the view first (unmarked) when its size differs.
void MarkLcdView(const InkBitmap& lcd, int viewWidth, int viewHeight, const LcdViewStyle& style,
                 const Rect& area, LcdMarks& out);

// Rows of device pixels of the view, rows contiguous, drawn with their
// top-left at device pixel (x, y).
struct LcdBand {
  const Pixel* pixels = nullptr;
  int width = 0, height = 0;
  int x = 0, y = 0;
};
// The device pixels one band holds at most, unless one LCD row needs more.
constexpr int kLcdBandPixels = 32 * 1024;

// Paints the LCD pixels area of a view viewWidth x viewHeight LCD pixels,
// dotPixels device pixels each: ComposeLcd of the style with its cells
// outlined (kept in composed), then ScalePicture with the grid from
// kGridMinScale of the user's scale, handed to draw in bands of whole LCD
// rows expanded in band, top to bottom. Returns the LCD pixels painted: area
// within the view.
template <class Draw>
Rect PaintLcdView(const InkBitmap& lcd, int viewWidth, int viewHeight, const LcdViewStyle& style,
                  int dotPixels, const Rect& area, LcdMarks& composed, std::vector<Pixel>& band,
                  Draw&& draw);

// The view's part within area, and one band of it: its rows [row, row + rows)
// of LCD pixels expanded to device pixels in band.
Rect ClipToView(int viewWidth, int viewHeight, const Rect& area);
LcdBand ExpandLcdRows(const LcdMarks& composed, const Rect& part, int row, int rows,
                      const LcdColours& colours, int dotPixels, bool grid,
                      std::vector<Pixel>& band);
// How many LCD rows of part a band holds.
int LcdBandRows(const Rect& part, int dotPixels);

template <class Draw>
Rect PaintLcdView(const InkBitmap& lcd, int viewWidth, int viewHeight, const LcdViewStyle& style,
                  int dotPixels, const Rect& area, LcdMarks& composed, std::vector<Pixel>& band,
                  Draw&& draw) {
  const Rect part = ClipToView(viewWidth, viewHeight, area);
  MarkLcdView(lcd, viewWidth, viewHeight, style, part, composed);
  if (part.Empty()) return part;
  const LcdColours colours = ColoursOf(style);
  const bool grid = GridShows(style.grid, style.scale);
  const int step = LcdBandRows(part, dotPixels);
  for (int row = 0; row < part.h; row += step)
    draw(ExpandLcdRows(composed, part, row, std::min(step, part.h - row), colours, dotPixels, grid,
                       band));
  return part;
}

}  // namespace dotbento
