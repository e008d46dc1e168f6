#include "LcdView.h"

#include <algorithm>
#include <cmath>

#include "render/LcdFrame.h"
#include "render/PanelPicture.h"

namespace dotbento {
namespace {

int Clamp(double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); }

// [a, b) scaled by f, outward.
Rect Scaled(const Rect& r, double f) {
  if (r.Empty()) return {};
  const int x0 = Clamp(std::floor(r.x * f)), y0 = Clamp(std::floor(r.y * f));
  const int x1 = Clamp(std::ceil((static_cast<double>(r.x) + r.w) * f));
  const int y1 = Clamp(std::ceil((static_cast<double>(r.y) + r.h) * f));
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

int StepViewScale(int scale, int step) {
  return ClampViewScale(scale + (step > 0 ? 1 : step < 0 ? -1 : 0));
}

int DotPixels(int scale, double devicePixelRatio) {
  const double n = std::round(scale * (devicePixelRatio > 0 ? devicePixelRatio : 1.0));
  return std::clamp(static_cast<int>(std::clamp(n, 1.0, 1e6)), 1, kMaxPanelScale);
}

int ViewDots(const std::optional<PanelSize>& panel) {
  return panel ? std::max({kLcdSide, panel->width + 2, panel->height + 2}) : kLcdSide;
}

Rect DeviceRect(const Rect& logical, double devicePixelRatio) {
  return Scaled(logical, devicePixelRatio);
}

Rect LogicalRect(const Rect& device, double devicePixelRatio) {
  return Scaled(device, 1.0 / devicePixelRatio);
}

Rect DotsOf(const Rect& device, int dotPixels) { return Scaled(device, 1.0 / dotPixels); }

Rect DevicePixelsOf(const Rect& dots, int dotPixels) { return Scaled(dots, dotPixels); }

LcdViewPart PaintLcdView(const Bitmap& lcd, int viewWidth, int viewHeight,
                         const LcdViewStyle& style, int dotPixels, const Rect& area,
                         Bitmap& composed, Bitmap& scaled) {
  // Within the view: beyond it a scaled picture would be white even when inverted.
  const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
  const int x1 = static_cast<int>(
      std::min<long long>(static_cast<long long>(area.x) + std::max(area.w, 0), viewWidth));
  const int y1 = static_cast<int>(
      std::min<long long>(static_cast<long long>(area.y) + std::max(area.h, 0), viewHeight));
  const Rect part{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  ComposeLcd(lcd, viewWidth, viewHeight, style.frameMode, style.frameColor, style.invert,
             style.panel, composed, part);
  if (style.cells) OutlineCells(composed, *style.cells, style.frameColor, style.invert, part);
  const bool grid = GridShows(style.grid, style.scale);
  // One to one, the composed picture is the view's own: no copy.
  if (dotPixels == 1 && !grid) return {&composed, part, part};
  ScalePicture(composed, part, dotPixels, grid, scaled);
  return {&scaled, Rect{0, 0, scaled.Width(), scaled.Height()}, part};
}

}  // namespace dotbento
