/*
 * Copies placed glyph cells onto a Bitmap or an InkBitmap through one set of templates, where the
 * PutRow overloads choose between copying pixels and turning them into ink flags. A full draw
 * finds for each row a run that cells cover whole, clears what lies outside those runs, then
 * copies the cells in order. A partial draw clears its area and copies just the parts of cells
 * that reach into it. Cells and sources are parallel vectors, so both need the same order and
 * length.
 */
#include "CellDraw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace dotbento {
namespace {

void White(Pixel* p, std::size_t n) { FillPixels(p, n, kWhite); }
// An empty picture's row is a null pointer, which memset must not be given.
void White(std::uint8_t* p, std::size_t n) {
  if (n != 0) std::memset(p, 0, n);
}

// n pixels of a cell's row as ink (1) where not white.
inline void InkRow(const Pixel* src, std::size_t n, std::uint8_t* to) {
  for (std::size_t i = 0; i < n; ++i) to[i] = static_cast<std::uint8_t>(src[i] != kWhite);
}

// A cell's row of n pixels into a target's row: as they are, or as ink.
inline void PutRow(const Pixel* src, std::size_t n, Pixel* to) {
  std::memcpy(to, src, n * sizeof(Pixel));
}
inline void PutRow(const Pixel* src, std::size_t n, std::uint8_t* to) { InkRow(src, n, to); }

// n pixels of each row y0..y1-1 from src, stride apart, to column x of
// target: the common glyph widths with their size known, inline rather than
// a call per row.
template <std::size_t N, class Target>
void PutFixed(const Pixel* src, int stride, int y0, int y1, int x, Target& target) {
  // src steps by stride, the cell's full width, and not by N, so the columns cut off by clipping
  // are skipped on each row.
  for (int y = y0; y < y1; ++y, src += stride) PutRow(src, N, target.Row(y) + x);
}
template <class Target>
void CopyRows(const Pixel* src, int stride, std::size_t n, int y0, int y1, int x, Target& target) {
  // Each case hands PutFixed a constant size, which lets the compiler expand the row copy in
  // place. Other sizes, such as a 16-pixel cell clipped to 12, take the loop at the end.
  switch (n) {
    case 8:
      return PutFixed<8>(src, stride, y0, y1, x, target);
    case 16:
      return PutFixed<16>(src, stride, y0, y1, x, target);
    case 24:
      return PutFixed<24>(src, stride, y0, y1, x, target);
    case 32:
      return PutFixed<32>(src, stride, y0, y1, x, target);
  }
  for (int y = y0; y < y1; ++y, src += stride) PutRow(src, n, target.Row(y) + x);
}

// A whole cell of w x h pixels with its top-left at (x, y), clipped to target.
void CopyCell(const Pixel* src, int w, int h, int x, int y, Bitmap& target) {
  target.CopyPixels(src, w, h, x, y);
}
void CopyCell(const Pixel* src, int w, int h, int x, int y, InkBitmap& target) {
  // The sums are taken in long long because x + w could overflow int for a cell placed far out.
  const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
  const long long x1 = std::min<long long>(x + 0LL + w, target.Width());
  const long long y1 = std::min<long long>(y + 0LL + h, target.Height());
  if (x0 >= x1 || y0 >= y1) return;
  // The source starts past the rows and columns cut off at the top and left: a 16-wide cell at
  // (-4, -2) starts at pixel 2 * 16 + 4 = 36 and gives 12 pixels a row.
  CopyRows(src + (y0 - y) * w + (x0 - x), w, static_cast<std::size_t>(x1 - x0),
           static_cast<int>(y0), static_cast<int>(y1), static_cast<int>(x0), target);
}

// White except where a row is covered whole by cells side by side (one such
// run kept per row), then the cells in order.
template <class Target>
void ClearAroundAndCopy(const std::vector<PlacedCell>& cells,
                        const std::vector<const Pixel*>& sources, Target& target) {
  const int width = target.Width(), height = target.Height();
  // Each entry is a half-open column range [a, b) of its row; {0, 0} means that no run is kept, so
  // the row is cleared in full.
  std::vector<std::pair<int, int>> kept(static_cast<std::size_t>(height), {0, 0});
  for (std::size_t i = 0; i < cells.size();) {
    const PlacedCell& c = cells[i];
    long long right = c.x + 0LL + c.width;
    std::size_t j = i + 1;
    // A cell joins the run only with the same top and height and when it begins exactly where the
    // last one ended, so the run is a rectangle without gaps.
    while (j < cells.size() && cells[j].y == c.y && cells[j].height == c.height &&
           cells[j].x == right && cells[j].width > 0)
      right += cells[j++].width;
    i = j;
    const int x0 = std::max(c.x, 0), x1 = static_cast<int>(std::min<long long>(right, width));
    if (c.width <= 0 || x0 >= x1) continue;
    const int y1 = static_cast<int>(std::min<long long>(c.y + 0LL + c.height, height));
    for (int y = std::max(c.y, 0); y < y1; ++y) {
      // Of two runs that do not touch, the wider is kept. Passing one over costs a needless clear,
      // since its cells are copied later anyway, whereas a kept pixel that no cell covers would go
      // on showing old content.
      auto& [a, b] = kept[static_cast<std::size_t>(y)];
      if (a < b && x0 <= b && x1 >= a)  // touching runs make one
        a = std::min(a, x0), b = std::max(b, x1);
      else if (x1 - x0 > b - a)
        a = x0, b = x1;
    }
  }
  // What lies between two kept runs is one stretch of memory.
  auto* const data = target.Row(0);
  std::size_t from = 0;
  for (int y = 0; y < height; ++y) {
    const auto [a, b] = kept[static_cast<std::size_t>(y)];
    if (a >= b) continue;
    const std::size_t start = static_cast<std::size_t>(y) * width;
    // from still points at the end of the last kept run, so one call clears the tail of that row
    // and the head of this one. With width 100 and a run 10..50 on rows 0 and 1, the calls clear
    // 10 pixels, then 100 + 10 - 50 = 60.
    White(data + from, start + a - from);
    from = start + b;
  }
  // This clears the rest after the last run, or the whole picture when no row kept one.
  White(data + from, static_cast<std::size_t>(width) * height - from);
  for (std::size_t i = 0; i < cells.size(); ++i)
    CopyCell(sources[i], cells[i].width, cells[i].height, cells[i].x, cells[i].y, target);
}

template <class Target>
Rect CellRectOn(const PlacedCell& c, const Target& target) {
  const long long x0 = std::max(c.x, 0), y0 = std::max(c.y, 0);
  const long long x1 = std::min<long long>(c.x + 0LL + c.width, target.Width());
  const long long y1 = std::min<long long>(c.y + 0LL + c.height, target.Height());
  // A cell wholly outside the target, or one without width or height, ends here, so no negative
  // size is returned.
  if (x0 >= x1 || y0 >= y1) return {};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
          static_cast<int>(y1 - y0)};
}

template <class Target>
void DrawCellsWithinOn(const std::vector<PlacedCell>& cells,
                       const std::vector<const Pixel*>& sources, const Rect& area, Target& target) {
  const int ax0 = std::max(area.x, 0), ay0 = std::max(area.y, 0);
  const int ax1 = std::min<long long>(area.x + 0LL + area.w, target.Width());
  const int ay1 = std::min<long long>(area.y + 0LL + area.h, target.Height());
  if (ax0 >= ax1 || ay0 >= ay1) return;
  for (int y = ay0; y < ay1; ++y) White(target.Row(y) + ax0, static_cast<std::size_t>(ax1 - ax0));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const PlacedCell& c = cells[i];
    // Most cells lie on other rows: those are passed over first.
    if (c.y >= ay1 || c.y + 0LL + c.height <= ay0) continue;
    const long long x0 = std::max<long long>(c.x, ax0), y0 = std::max<long long>(c.y, ay0);
    const long long x1 = std::min<long long>(c.x + 0LL + c.width, ax1);
    const long long y1 = std::min<long long>(c.y + 0LL + c.height, ay1);
    if (x0 >= x1 || y0 >= y1) continue;
    // Skips the cell's rows above the area, each c.width pixels long, then its columns left of the
    // area.
    const Pixel* src = sources[i] + (y0 - c.y) * c.width + (x0 - c.x);
    CopyRows(src, c.width, static_cast<std::size_t>(x1 - x0), static_cast<int>(y0),
             static_cast<int>(y1), static_cast<int>(x0), target);
  }
}

template <class Target>
Rect CellsBoundsOn(const std::vector<PlacedCell>& cells, const Target& target) {
  // The box starts inside out, so an empty cell list leaves x0 >= x1 and takes the early return
  // below.
  long long x0 = target.Width(), y0 = target.Height(), x1 = 0, y1 = 0;
  for (const PlacedCell& c : cells) {
    x0 = std::min<long long>(x0, c.x), y0 = std::min<long long>(y0, c.y);
    x1 = std::max<long long>(x1, c.x + 0LL + c.width);
    y1 = std::max<long long>(y1, c.y + 0LL + c.height);
  }
  x0 = std::max(x0, 0LL), y0 = std::max(y0, 0LL);
  x1 = std::min<long long>(x1, target.Width()), y1 = std::min<long long>(y1, target.Height());
  if (x0 >= x1 || y0 >= y1) return {};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
          static_cast<int>(y1 - y0)};
}

template <class Target>
Rect DrawCellsOn(const std::vector<PlacedCell>& cells, const std::vector<const Pixel*>& sources,
                 Target& target) {
  // The bounds come from the cells alone and not from the copying, so CellsBounds gives the same
  // Rect without drawing.
  ClearAroundAndCopy(cells, sources, target);
  return CellsBoundsOn(cells, target);
}

}  // namespace

Rect CellRect(const PlacedCell& c, const Bitmap& target) { return CellRectOn(c, target); }
Rect CellRect(const PlacedCell& c, const InkBitmap& target) { return CellRectOn(c, target); }
void DrawCellsWithin(const std::vector<PlacedCell>& cells, const std::vector<const Pixel*>& sources,
                     const Rect& area, Bitmap& target) {
  DrawCellsWithinOn(cells, sources, area, target);
}
void DrawCellsWithin(const std::vector<PlacedCell>& cells, const std::vector<const Pixel*>& sources,
                     const Rect& area, InkBitmap& target) {
  DrawCellsWithinOn(cells, sources, area, target);
}
Rect CellsBounds(const std::vector<PlacedCell>& cells, const Bitmap& target) {
  return CellsBoundsOn(cells, target);
}
Rect CellsBounds(const std::vector<PlacedCell>& cells, const InkBitmap& target) {
  return CellsBoundsOn(cells, target);
}
Rect DrawCells(const std::vector<PlacedCell>& cells, const std::vector<const Pixel*>& sources,
               Bitmap& target) {
  return DrawCellsOn(cells, sources, target);
}
Rect DrawCells(const std::vector<PlacedCell>& cells, const std::vector<const Pixel*>& sources,
               InkBitmap& target) {
  return DrawCellsOn(cells, sources, target);
}

}  // namespace dotbento
