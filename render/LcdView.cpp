/*
 * Shows the LCD picture enlarged, without ever holding the whole enlarged picture. MarkLcdView
 * stores one byte per dot, with a bit for ink and a bit for frame, and ColoursOf gives the colour
 * for each of the four values. ExpandLcdRows then turns some rows of marks into device pixels in a
 * reusable band, whose height LcdBandRows can supply. The marks must cover the part before it is
 * expanded. The rectangle helpers convert between logical units, device pixels and dots, rounding
 * outward so that a repaint misses no edge.
 */
#include "LcdView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "render/LcdFrame.h"
#include "render/PanelPicture.h"

namespace dotbento {
namespace {

// Casting a double outside the range of int is undefined. With both ends held to 1e9, the
// difference of two of them, at most 2e9, still fits an int.
int Clamp(double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); }

// [a, b) scaled by f, outward.
Rect Scaled(const Rect& r, double f) {
  if (r.Empty()) return {};
  // Left and top round down, right and bottom round up: x 1 with width 1 at 1.5 covers 1.5 to 3
  // and becomes x 1 with width 2.
  const int x0 = Clamp(std::floor(r.x * f)), y0 = Clamp(std::floor(r.y * f));
  const int x1 = Clamp(std::ceil((static_cast<double>(r.x) + r.w) * f));
  const int y1 = Clamp(std::ceil((static_cast<double>(r.y) + r.h) * f));
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

int StepViewScale(int scale, int step) {
  // Only the sign of step counts, so 5 moves the scale as far as 1 does.
  return ClampViewScale(scale + (step > 0 ? 1 : step < 0 ? -1 : 0));
}

int DotPixels(int scale, double devicePixelRatio) {
  // A ratio of zero or less counts as 1. Scale 3 at ratio 1.5 gives 4.5 and rounds to 5, before
  // the limit below.
  const double n = std::round(scale * (devicePixelRatio > 0 ? devicePixelRatio : 1.0));
  // The inner clamp keeps the cast within int; the outer one keeps the result a scale
  // ExpandLcdRows accepts.
  return std::clamp(static_cast<int>(std::clamp(n, 1.0, 1e6)), 1, kMaxPanelScale);
}

int ViewDots(const std::optional<PanelSize>& panel) {
  // One side length serves both directions. The 2 is room for the panel's ring: a panel 700 wide
  // needs 702 dots, while one of 598 still fits in 600.
  return panel ? std::max({kLcdSide, panel->width + 2, panel->height + 2}) : kLcdSide;
}

Rect DeviceRect(const Rect& logical, double devicePixelRatio) {
  return Scaled(logical, devicePixelRatio);
}

Rect LogicalRect(const Rect& device, double devicePixelRatio) {
  // Divides by the ratio, so it must not be zero. Rounding is outward again, so a rectangle sent
  // to device pixels and back may return larger.
  return Scaled(device, 1.0 / devicePixelRatio);
}

// A dot touched in part counts whole: device pixels 5 and 6 at 4 pixels a dot give dot 1.
Rect DotsOf(const Rect& device, int dotPixels) { return Scaled(device, 1.0 / dotPixels); }

Rect DevicePixelsOf(const Rect& dots, int dotPixels) { return Scaled(dots, dotPixels); }

void LcdMarks::SetSize(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("negative picture size");
  marks_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  width_ = width;
  height_ = height;
}

// The place in the table is the mark itself: 0 paper, 1 ink, 2 frame, 3 ink with a frame over it.
// The last equals ink, because black AND the pen is black.
LcdColours ColoursOf(const LcdViewStyle& style) {
  // P AND F with P white or black and F white or the pen; inverted, its complement.
  const Pixel pen = ColorToPixel(style.frameColor & 0x00FFFFFFu);
  const Pixel flip = style.invert ? kWhite : 0;
  return {{kWhite ^ flip, kBlack ^ flip, pen ^ flip, kBlack ^ flip}};
}

void MarkLcdView(const InkBitmap& lcd, int viewWidth, int viewHeight, const LcdViewStyle& style,
                 const Rect& area, LcdMarks& out) {
  viewWidth = std::max(viewWidth, 0);
  viewHeight = std::max(viewHeight, 0);
  // A resize clears every mark, but only area is filled below, so after a change of view size the
  // rest stays blank paper until it is marked too.
  if (out.Width() != viewWidth || out.Height() != viewHeight) out.SetSize(viewWidth, viewHeight);
  const Rect part = ClipToView(viewWidth, viewHeight, area);
  if (part.Empty()) return;
  const int x0 = part.x, y0 = part.y, x1 = part.x + part.w, y1 = part.y + part.h;
  constexpr std::uint8_t kFrame = LcdMarks::kFrame;
  static_assert(LcdMarks::kInk == 1, "ink is the ink bitmap's own value");
  // Never less than x0, so an area right of the ink copies nothing: with ink 600 wide and x0 at
  // 650, inkEnd is 650.
  const int inkEnd = std::max(std::min(x1, lcd.Width()), x0);
  for (int y = y0; y < y1; ++y) {
    std::uint8_t* row = out.Row(y);
    int x = x0;
    if (y < lcd.Height()) {
      // Copying and filling overwrite the old bytes, which also removes frame marks left by an
      // earlier call. The frames must therefore be added afterwards.
      std::memcpy(row + x0, lcd.Row(y) + x0, static_cast<std::size_t>(inkEnd - x0));
      x = inkEnd;
    }
    std::fill(row + x, row + x1, std::uint8_t{0});
    const FrameRow frame = FrameRowPixels(style.frameMode, y, x0, x1);
    // OR keeps the ink bit, so ink under a frame becomes 3.
    for (const std::uint16_t* f = frame.first; f != frame.last; ++f) row[*f] |= kFrame;
  }
  const auto mark = [&](long long x, long long y) {
    if (x >= x0 && x < x1 && y >= y0 && y < y1) out.Row(static_cast<int>(y))[x] |= kFrame;
  };
  // Runs of marks along a row or a column, clipped first: a long edge costs its part in view.
  const auto across = [&](long long y, long long from, long long to) {
    if (y < y0 || y >= y1) return;
    for (long long x = std::max<long long>(from, x0); x < std::min<long long>(to, x1); ++x)
      mark(x, y);
  };
  const auto down = [&](long long x, long long from, long long to) {
    if (x < x0 || x >= x1) return;
    for (long long y = std::max<long long>(from, y0); y < std::min<long long>(to, y1); ++y)
      mark(x, y);
  };
  if (style.panel && style.panel->width > 0 && style.panel->height > 0) {
    const long long right = style.panel->width + 1LL, bottom = style.panel->height + 1LL;
    // The ends are exclusive, hence right + 1. The two rows take the corners and the columns run
    // between them.
    across(0, 0, right + 1), across(bottom, 0, right + 1);
    down(0, 1, bottom), down(right, 1, bottom);
  }
  if (style.cells) {
    for (const Rect& c : *style.cells) {
      if (c.Empty()) continue;
      const long long left = c.x, top = c.y;
      const long long right = left + c.w - 1, bottom = top + c.h - 1;
      // Cell boxes set the same bit as the frames and so take the same colour; where they cross,
      // nothing changes.
      across(top, left, right + 1), across(bottom, left, right + 1);
      down(left, top + 1, bottom), down(right, top + 1, bottom);
    }
  }
}

// A negative size counts as empty, and the result's width and height are never negative. In a view
// 600 wide, x -10 with width 50 becomes x 0 with width 40.
Rect ClipToView(int viewWidth, int viewHeight, const Rect& area) {
  // Within the view: beyond it a scaled picture would be white even when inverted.
  const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
  const int x1 = static_cast<int>(
      std::min<long long>(static_cast<long long>(area.x) + std::max(area.w, 0), viewWidth));
  const int y1 = static_cast<int>(
      std::min<long long>(static_cast<long long>(area.y) + std::max(area.h, 0), viewHeight));
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

int LcdBandRows(const Rect& part, int dotPixels) {
  // One row of dots costs its width times the scale squared: 600 dots at 4 make 9600 pixels. The
  // minimum of 1 avoids dividing by zero for an empty part.
  const long long perRow = std::max(1LL, static_cast<long long>(part.w) * dotPixels * dotPixels);
  // At least one row, even when it alone exceeds the budget, so that a caller going band by band
  // moves on.
  return static_cast<int>(std::clamp<long long>(kLcdBandPixels / perRow, 1, std::max(part.h, 1)));
}

namespace {

// Rows of marks as S device pixels per mark each way, the last of each grey
// with the grid; each LCD row's first device row is made and then copied.
// One to one, a select the compiler turns into vector code; else each pair
// of marks is its 2S pixels made once and copied whole.
template <int S, bool Grid>
void ExpandRows(const LcdMarks& composed, const Rect& part, int row, int rows, const LcdColours& c,
                Pixel* band) {
  const std::size_t width = static_cast<std::size_t>(part.w) * S;
  Pixel pairs[S == 1 ? 1 : 16][2 * S];
  if constexpr (S > 1) {
    for (int m = 0; m < 16; ++m) {
      // The low two bits are the left mark and the high two the right: 6 is a frame on the left
      // and ink on the right.
      for (int k = 0; k < S; ++k) pairs[m][k] = c.of[m & 3], pairs[m][S + k] = c.of[m >> 2];
      if (Grid) pairs[m][S - 1] = pairs[m][2 * S - 1] = kGridGrey;
    }
  }
  // With the grid the last device row of a dot is grey: at S 4 the first row is made, two are
  // copied and the fourth is filled.
  constexpr int fill = Grid ? S - 1 : S;
  for (int r = 0; r < rows; ++r) {
    const std::uint8_t* in = composed.Row(part.y + row + r) + part.x;
    const int n = part.w;
    Pixel* first = band + static_cast<std::size_t>(r) * S * width;
    Pixel* out = first;
    if constexpr (S == 1) {
      const Pixel paper = c.of[0], ink = c.of[1], frame = c.of[2];
      for (int i = 0; i < n; ++i) {
        // Subtracting 1 from 0 sets every bit, so each mask is all ones or all zeros. Ink is
        // chosen ahead of frame, which gives mark 3 the colour ColoursOf has for it.
        const Pixel inkMask = 0u - static_cast<Pixel>(in[i] & 1u);
        const Pixel frameMask = 0u - static_cast<Pixel>((in[i] >> 1) & 1u);
        out[i] = (inkMask & ink) | (~inkMask & ((frameMask & frame) | (~frameMask & paper)));
      }
    } else {
      int i = 0;
      for (; i + 1 < n; i += 2, out += 2 * S)
        std::memcpy(out, pairs[(in[i] & 3) | (in[i + 1] & 3) << 2], sizeof pairs[0]);
      // An odd last mark is looked up with paper on its right, and only the left half is copied,
      // so nothing is written past the row.
      if (i < n) std::memcpy(out, pairs[in[i] & 3], S * sizeof(Pixel));
    }
    for (int k = 1; k < fill; ++k) std::memcpy(first + k * width, first, width * sizeof(Pixel));
    if (Grid) FillPixels(first + static_cast<std::size_t>(fill) * width, width, kGridGrey);
  }
}

using RowsExpander = void (*)(const LcdMarks&, const Rect&, int, int, const LcdColours&, Pixel*);

template <int... S>
constexpr std::array<RowsExpander, sizeof...(S)> Expanders(bool grid,
                                                           std::integer_sequence<int, S...>) {
  // The sequence starts at 0, so place i holds the expander for scale i + 1.
  return grid ? std::array<RowsExpander, sizeof...(S)>{&ExpandRows<S + 1, true>...}
              : std::array<RowsExpander, sizeof...(S)>{&ExpandRows<S + 1, false>...};
}

}  // namespace

LcdBand ExpandLcdRows(const LcdMarks& composed, const Rect& part, int row, int rows,
                      const LcdColours& colours, int dotPixels, bool grid,
                      std::vector<Pixel>& band) {
  // The scale picks a table entry below, so a value out of range must stop here.
  if (dotPixels < 1 || dotPixels > kMaxPanelScale)
    throw std::invalid_argument("scale outside 1.." + std::to_string(kMaxPanelScale));
  static constexpr auto plain = Expanders(false, std::make_integer_sequence<int, kMaxPanelScale>());
  static constexpr auto lined = Expanders(true, std::make_integer_sequence<int, kMaxPanelScale>());
  const bool lines = grid && dotPixels >= kGridMinScale;
  const std::size_t width = static_cast<std::size_t>(part.w) * dotPixels;
  const std::size_t height = static_cast<std::size_t>(rows) * dotPixels;
  // The band only grows and is reused between calls. The result points into it, so it holds until
  // the band is next written or resized.
  if (band.size() < width * height) band.resize(width * height);
  (lines ? lined : plain)[static_cast<std::size_t>(dotPixels - 1)](composed, part, row, rows,
                                                                   colours, band.data());
  // The last two values place the band in the view in device pixels: part.y 20, row 5 and scale 4
  // give 100.
  return {band.data(), static_cast<int>(width), static_cast<int>(height), part.x * dotPixels,
          (part.y + row) * dotPixels};
}

}  // namespace dotbento
