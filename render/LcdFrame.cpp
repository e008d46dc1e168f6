/*
 * Lays panel outlines over the rendered text and inverts the result if asked. The rectangles of a
 * mode become a list of visible outline pixels, which is sorted into rows and cached once per
 * mode; FrameRowPixels then hands out a slice of a row. ComposeLcd fills the area with text and
 * white, ANDs the pen in along those slices and the panel ring, and inverts last. OutlineCells
 * works on a picture already composed, so it must be told whether that picture was inverted.
 */
#include "LcdFrame.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

namespace dotbento {
namespace {

// Each rectangle is two larger than its panel each way, so the one-pixel outline lies around the
// panel area: here columns 0 and 321 and rows 0 and 241 enclose 320 by 240 pixels.
constexpr FrameRect k320x240{0, 0, 322, 242};
constexpr FrameRect k128x160{0, 0, 130, 162};
constexpr FrameRect k160x128{0, 0, 162, 130};
constexpr FrameRect k128x128{0, 0, 130, 130};
constexpr FrameRect k128x64{0, 0, 130, 66};

struct Point {
  std::uint16_t x, y;
};

// The outline pixels that remain after drawing a mode's rectangles in order,
// each an outline over a white inside: a rectangle wipes what lay in its area.
// Worked out from the edges alone, so a short-lived program pays next to nothing.
std::vector<Point> OutlinePixels(std::uint8_t mode) {
  std::vector<Point> points;
  // Enough for the largest mode even before wiping: kFrameAll adds 1124 + 580 + 580 + 516 + 388 =
  // 3188 points.
  points.reserve(4096);
  auto add = [&](int x, int y) {
    points.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
  };
  for (const FrameRect& r : FrameRects(mode)) {
    // Wiping comes before this rectangle's own edges are added, or it would erase them. In
    // kFrameAll the right edge of 128x160, column 129, survives only in rows 130 to 161, because
    // 160x128 covers the rows above.
    points.erase(std::remove_if(points.begin(), points.end(),
                                [&](Point p) {
                                  return p.x >= r.x1 && p.x < r.x2 && p.y >= r.y1 && p.y < r.y2;
                                }),
                 points.end());
    if (r.x1 >= r.x2 || r.y1 >= r.y2) continue;
    for (int x = r.x1; x < r.x2; ++x) {
      add(x, r.y1);
      // A rectangle one row high has the same top and bottom, and the columns below skip the
      // corners, so no pixel is listed twice.
      if (r.y2 - 1 > r.y1) add(x, r.y2 - 1);
    }
    for (int y = r.y1 + 1; y < r.y2 - 1; ++y) {
      add(r.x1, y);
      if (r.x2 - 1 > r.x1) add(r.x2 - 1, y);
    }
  }
  return points;
}

// Each mode's outline, row by row: the x of its pixels in row y ascending,
// from x[start[y]] to x[start[y + 1]]; worked out when first drawn.
struct OutlineRows {
  std::vector<std::uint16_t> x;
  std::vector<std::uint32_t> start;
};

OutlineRows ByRow(std::vector<Point> points) {
  std::sort(points.begin(), points.end(),
            [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  OutlineRows rows;
  const int height = points.empty() ? 0 : points.back().y + 1;
  // One entry more than there are rows, so the last row has an end too. With no points this is a
  // single 0, which FrameRowPixels takes as no rows at all.
  rows.start.assign(static_cast<std::size_t>(height) + 1, 0);
  rows.x.reserve(points.size());
  for (const Point& p : points) {
    rows.x.push_back(p.x);
    // Counts go one place up, so that the running sum below turns them into starts: rows of 3 and
    // 2 pixels give 0, 3, 2 and then 0, 3, 5.
    ++rows.start[p.y + 1u];
  }
  for (int y = 0; y < height; ++y) rows.start[y + 1u] += rows.start[static_cast<std::size_t>(y)];
  return rows;
}

const OutlineRows& CachedOutline(std::uint8_t mode) {
  static const OutlineRows none;
  if (mode >= 8) return none;
  // Static storage keeps the pointers in a FrameRow valid after the call, and the flag for each
  // mode lets threads ask for the same outline at once while it is built a single time.
  static OutlineRows outlines[8];
  static std::once_flag once[8];
  std::call_once(once[mode], [mode] { outlines[mode] = ByRow(OutlinePixels(mode)); });
  return outlines[mode];
}

}  // namespace

FrameRow FrameRowPixels(std::uint8_t mode, int y, int x0, int x1) {
  const OutlineRows& rows = CachedOutline(mode);
  // Also covers the empty outlines, whose start holds one entry or none. Both pointers of the
  // result are then null, and a loop from first to last does nothing.
  if (y < 0 || static_cast<std::size_t>(y) + 1 >= rows.start.size() || x0 >= x1) return {};
  const std::uint16_t* first = rows.x.data() + rows.start[static_cast<std::size_t>(y)];
  const std::uint16_t* last = rows.x.data() + rows.start[y + 1u];
  const auto bound = [](int x) { return static_cast<std::uint16_t>(std::clamp(x, 0, 0xFFFF)); };
  first = std::lower_bound(first, last, bound(x0));
  // Past 0xFFFF the bound would be clamped to 0xFFFF and wrongly shut out that column, so the
  // row's own end stands.
  if (x1 <= 0xFFFF) last = std::lower_bound(first, last, bound(x1));
  return {first, last};
}

std::vector<FrameRect> FrameRects(std::uint8_t mode) {
  switch (mode) {
    case kFrameAll:
      // The order decides what stays visible, since a later rectangle wipes the earlier ones
      // inside it.
      return {k320x240, k128x160, k160x128, k128x128, k128x64};
    case kFrame128x64:
      return {k128x64};
    case kFrame128x128:
      return {k128x128};
    case kFrame128x160:
      return {k128x160};
    case kFrame160x128:
      return {k160x128};
    case kFrame320x240:
      return {k320x240};
    case kFrame128x64And128x128:
      // The smaller one comes last: the other way round, the inside of 128x128 would wipe most of
      // the 128x64 outline.
      return {k128x128, k128x64};
    default:  // kFrameNone, and values no menu offers
      return {};
  }
}

void ComposeLcd(const Bitmap& lcd, int viewWidth, int viewHeight, std::uint8_t frameMode,
                std::uint32_t frameColor, bool invert, Bitmap& out) {
  ComposeLcd(lcd, viewWidth, viewHeight, frameMode, frameColor, invert, std::nullopt, out);
}

void ComposeLcd(const Bitmap& lcd, int viewWidth, int viewHeight, std::uint8_t frameMode,
                std::uint32_t frameColor, bool invert, Bitmap& out, const Rect& area) {
  ComposeLcd(lcd, viewWidth, viewHeight, frameMode, frameColor, invert, std::nullopt, out, area);
}

void ComposeLcd(const Bitmap& lcd, int viewWidth, int viewHeight, std::uint8_t frameMode,
                std::uint32_t frameColor, bool invert, const std::optional<PanelSize>& panel,
                Bitmap& out) {
  ComposeLcd(lcd, viewWidth, viewHeight, frameMode, frameColor, invert, panel, out,
             Rect{0, 0, std::max(viewWidth, 0), std::max(viewHeight, 0)});
}

void ComposeLcd(const Bitmap& lcd, int viewWidth, int viewHeight, std::uint8_t frameMode,
                std::uint32_t frameColor, bool invert, const std::optional<PanelSize>& panel,
                Bitmap& out, const Rect& area) {
  viewWidth = std::max(viewWidth, 0);
  viewHeight = std::max(viewHeight, 0);
  const bool inPlace = &out == &lcd;
  // Resizing out would destroy the text when both are one bitmap, so the text is copied first and
  // the call repeated with two separate bitmaps.
  if (inPlace && (viewWidth != lcd.Width() || viewHeight != lcd.Height())) {
    const Bitmap text = lcd;
    return ComposeLcd(text, viewWidth, viewHeight, frameMode, frameColor, invert, panel, out, area);
  }
  if (out.Width() != viewWidth || out.Height() != viewHeight) out.SetSize(viewWidth, viewHeight);
  const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
  // Summed in 64 bits, so an area with a huge width or height cannot overflow before the view's
  // edge cuts it.
  const int x1 =
      static_cast<int>(std::min<long long>(static_cast<long long>(area.x) + area.w, viewWidth));
  const int y1 =
      static_cast<int>(std::min<long long>(static_cast<long long>(area.y) + area.h, viewHeight));
  if (x0 >= x1 || y0 >= y1) return;
  // P: the text bitmap from (0,0), white beyond it.
  const int copyEnd = std::min(x1, lcd.Width());
  for (int y = y0; y < y1 && !inPlace; ++y) {
    Pixel* row = out.Row(y);
    int from = x0;
    // The second test matters when the area begins right of the text: the difference would be
    // negative and turn into a huge byte count.
    if (y < lcd.Height() && x0 < copyEnd) {
      std::memcpy(row + x0, lcd.Row(y) + x0,
                  static_cast<std::size_t>(copyEnd - x0) * sizeof(Pixel));
      from = copyEnd;
    }
    std::fill(row + from, row + x1, kWhite);
  }
  // P AND F: F is white (all ones) except on the outlines.
  const Pixel pen = ColorToPixel(frameColor & 0x00FFFFFFu);
  for (int y = y0; y < y1; ++y) {
    const FrameRow r = FrameRowPixels(frameMode, y, x0, x1);
    // AND leaves black text black and turns white into the pen colour, so text stays readable
    // where an outline crosses it.
    for (const std::uint16_t* x = r.first; x != r.last; ++x) out.Row(y)[*x] &= pen;
  }
  if (panel && panel->width > 0 && panel->height > 0) {
    // The ring's far edges, in 64 bits so that no width can wrap them.
    const long long right = panel->width + 1LL, bottom = panel->height + 1LL;
    const auto row = [&](long long y) {
      if (y < y0 || y >= y1) return;
      for (int x = x0; x < std::min<long long>(x1, right + 1); ++x) out.Row(y)[x] &= pen;
    };
    const auto column = [&](long long x) {
      if (x < x0 || x >= x1) return;
      // Rows 0 and bottom already include the corners. For a 128x64 panel the ring takes columns 0
      // and 129 and rows 0 and 65.
      for (int y = std::max(y0, 1); y < std::min<long long>(y1, bottom); ++y) out.Row(y)[x] &= pen;
    };
    row(0), row(bottom), column(0), column(right);
  }
  // Last, so that outlines are inverted with the text. In place, the result replaces the text, so
  // a second inverting call over the same area would flip it back.
  if (invert) {
    for (int y = y0; y < y1; ++y) {
      Pixel* row = out.Row(y);
      for (int x = x0; x < x1; ++x) row[x] ^= 0x00FFFFFFu;
    }
  }
}

void OutlineCells(Bitmap& picture, const std::vector<Rect>& cells, std::uint32_t frameColor,
                  bool invert, const Rect& area) {
  // P AND F with F holding the box too; inverted, the complement of that.
  const Pixel pen = ColorToPixel(frameColor & 0x00FFFFFFu);
  const long long x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
  const long long x1 =
      std::min<long long>(static_cast<long long>(area.x) + area.w, picture.Width());
  const long long y1 =
      std::min<long long>(static_cast<long long>(area.y) + area.h, picture.Height());
  const auto mark = [&](long long x, long long y) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return;
    Pixel& p = picture.Row(static_cast<int>(y))[x];
    // An inverted pixel already holds the complement of P, and the complement of P AND pen is that
    // value OR the complement of pen. With pen 0x0000FF, inverted white paper 0x000000 becomes
    // 0xFFFF00.
    p = invert ? p | (~pen & 0x00FFFFFFu) : p & pen;
  };
  for (const Rect& c : cells) {
    if (c.Empty()) continue;
    const long long left = c.x, top = c.y;
    const long long right = left + c.w - 1, bottom = top + c.h - 1;
    // The loop is clipped in x only, to save work on long edges; mark still has to reject a top or
    // bottom row outside the area. In a cell one pixel high both marks hit the same pixel, which
    // changes nothing the second time.
    for (long long x = std::max(left, x0); x <= std::min(right, x1 - 1); ++x)
      mark(x, top), mark(x, bottom);
    for (long long y = std::max(top + 1, y0); y <= std::min(bottom - 1, y1 - 1); ++y)
      mark(left, y), mark(right, y);
  }
}

}  // namespace dotbento
