#pragma once
// The LCD view at a scale: each LCD pixel is a whole number of device pixels
// (so it stays crisp on any screen), which LCD pixels a part of the view
// shows, and their picture. Rects are in pixels of the unit each name says
// (logical, device, LCD); rounding is always outward, so a repaint never
// misses a pixel. Nothing throws but what ComposeLcd and ScalePicture throw.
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

// The picture of the LCD pixels area of a view viewWidth x viewHeight LCD
// pixels, dotPixels device pixels each: ComposeLcd of the style into
// composed with its cells outlined, then ScalePicture into scaled, with the grid from kGridMinScale
// of the user's scale. Draw source of bitmap with its top-left at device
// pixel DevicePixelsOf(dots).x, .y. bitmap is composed or scaled.
struct LcdViewPart {
  const Bitmap* bitmap = nullptr;
  Rect source;
  Rect dots;  // the LCD pixels it shows: area within the view
};
LcdViewPart PaintLcdView(const Bitmap& lcd, int viewWidth, int viewHeight,
                         const LcdViewStyle& style, int dotPixels, const Rect& area,
                         Bitmap& composed, Bitmap& scaled);

}  // namespace dotbento
