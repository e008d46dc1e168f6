/*
 * Allocates picture memory, fills and copies pixels with clipping, and finds where two bitmaps
 * differ. Coordinates may lie outside the bitmap: fills, copies and comparisons first cut them
 * down to it, and only then touch rows. DiffBounds and Union work together in a redraw, which
 * compares the old and new pictures only within the area that either of them covered.
 */
#include "Bitmap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "Errors.h"

namespace dotbento {
namespace {
constexpr std::size_t kHugePage = 2u << 20;
// From half a huge page on, the rounding up costs less than the faults it saves.
constexpr std::size_t kHugeFrom = kHugePage / 2;
// Rounds up to whole huge pages, as aligned_alloc wants a multiple of the alignment: 3 MiB becomes
// 4 MiB.
std::size_t Rounded(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }
}  // namespace

void* AllocatePicture(std::size_t bytes) {
  if (bytes < kHugeFrom) return ::operator new(bytes);
  void* p = std::aligned_alloc(kHugePage, Rounded(bytes));
  if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  ::madvise(p, Rounded(bytes), MADV_HUGEPAGE);  // advice only: small pages otherwise
#endif
  return p;
}

// bytes must be the count given to AllocatePicture, since it alone decides which release matches
// the allocation.
void FreePicture(void* p, std::size_t bytes) noexcept {
  if (bytes < kHugeFrom)
    ::operator delete(p);
  else
    std::free(p);
}

void Bitmap::SetSize(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("negative bitmap size");
  try {
    // Each side is widened before multiplying, so the product is not formed in int.
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    throw PictureMemoryError(width, height);
  }
  // The size changes only once the memory is there, so a failed allocation leaves the old width
  // and height standing.
  width_ = width;
  height_ = height;
  Fill(kWhite);
}

void InkBitmap::SetSize(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("negative bitmap size");
  try {
    // Zero means no ink; ToBitmap turns it white and any other value black.
    ink_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  } catch (const std::bad_alloc&) {
    throw PictureMemoryError(width, height);
  }
  width_ = width;
  height_ = height;
}

Bitmap InkBitmap::ToBitmap() const {
  Bitmap out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* in = Row(y);
    Pixel* row = out.Row(y);
    for (int x = 0; x < width_; ++x) row[x] = in[x] ? kBlack : kWhite;
  }
  return out;
}

void Bitmap::Fill(Pixel p) { FillPixels(pixels_.data(), pixels_.size(), p); }

// The part outside the bitmap is dropped: x = -5 with w = 20 fills columns 0 to 14.
void Bitmap::FillRect(int x, int y, int w, int h, Pixel p) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // Computed in 64 bits so that a rectangle reaching past INT_MAX still clips.
  const int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(x) + w, width_));
  const int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(y) + h, height_));
  // Only the width needs this test. An empty height ends the loop by itself, but a negative width
  // cast to size_t would become a huge count.
  if (x1 <= x0) return;
  for (int yy = y0; yy < y1; ++yy) FillPixels(Row(yy) + x0, static_cast<std::size_t>(x1 - x0), p);
}

namespace {
// Rows of W pixels: a width known when compiling makes each copy a few moves
// instead of a call (glyph cells are mostly 8, 16, 24 or 32 wide).
template <int W>
void CopyRows(const Pixel* src, int rows, Pixel* dst, std::size_t stride) {
  for (int r = 0; r < rows; ++r, src += W, dst += stride) std::memcpy(dst, src, W * sizeof(Pixel));
}
}  // namespace

// src holds h rows of w pixels without padding and must not overlap the rows written here.
void Bitmap::CopyPixels(const Pixel* src, int w, int h, int x, int y) {
  // The s bounds count in source pixels: a 16 wide cell at x = -4 copies its columns 4 to 15 to
  // columns 0 to 11. 64 bits keep -x from overflowing at INT_MIN.
  const long long sx0 = std::max(0LL, -static_cast<long long>(x));
  const long long sy0 = std::max(0LL, -static_cast<long long>(y));
  const long long sx1 = std::min<long long>(w, static_cast<long long>(width_) - x);
  const long long sy1 = std::min<long long>(h, static_cast<long long>(height_) - y);
  if (sx0 >= sx1 || sy0 >= sy1) return;
  const int rows = static_cast<int>(sy1 - sy0);
  const std::size_t stride = static_cast<std::size_t>(width_);
  Pixel* dst = Row(static_cast<int>(sy0 + y)) + (sx0 + x);
  src += sy0 * w + sx0;
  // CopyRows steps the source by the width it copies, so it fits only cells with no column
  // clipped. Other widths leave the switch for the general loop.
  if (sx1 - sx0 == w) {
    switch (w) {
      case 8:
        return CopyRows<8>(src, rows, dst, stride);
      case 16:
        return CopyRows<16>(src, rows, dst, stride);
      case 24:
        return CopyRows<24>(src, rows, dst, stride);
      case 32:
        return CopyRows<32>(src, rows, dst, stride);
    }
  }
  const std::size_t n = static_cast<std::size_t>(sx1 - sx0) * sizeof(Pixel);
  for (int r = 0; r < rows; ++r, src += w, dst += stride) std::memcpy(dst, src, n);
}

Rect DiffBounds(const Bitmap& a, const Bitmap& b) {
  // Bitmaps of different sizes count as changed all over, up to the larger width and height.
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return {0, 0, std::max(a.Width(), b.Width()), std::max(a.Height(), b.Height())};
  return DiffBounds(a, b, Rect{0, 0, a.Width(), a.Height()});
}

Rect DiffBounds(const Bitmap& a, const Bitmap& b, const Rect& area) {
  // The area is clipped to a alone, so b must have the same size; UpdateLcd sees to that before it
  // calls.
  const int ax = std::max(area.x, 0), ay = std::max(area.y, 0);
  const int ax1 = static_cast<int>(
      std::min<long long>(a.Width(), static_cast<long long>(area.x) + std::max(area.w, 0)));
  const int ay1 = static_cast<int>(
      std::min<long long>(a.Height(), static_cast<long long>(area.y) + std::max(area.h, 0)));
  if (ax >= ax1 || ay >= ay1) return {};
  const std::size_t rowBytes = static_cast<std::size_t>(ax1 - ax) * sizeof(Pixel);
  int top = -1, bottom = -1, left = ax1, right = -1;
  for (int y = ay; y < ay1; ++y) {
    const Pixel *pa = a.Row(y), *pb = b.Row(y);
    if (std::memcmp(pa + ax, pb + ax, rowBytes) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
    // memcmp found a difference in this span, so both scans stop inside it without a bounds test.
    int l = ax, r = ax1 - 1;
    while (pa[l] == pb[l]) ++l;
    while (pa[r] == pb[r]) --r;
    left = std::min(left, l);
    right = std::max(right, r);
  }
  if (top < 0) return {};
  // The right and bottom edges are inclusive until here: differences in columns 3 to 9 and rows 2
  // to 5 give {3, 2, 7, 4}.
  return {left, top, right - left + 1, bottom - top + 1};
}

Rect Union(const Rect& a, const Rect& b) {
  // An empty rectangle must not take part, or its corner would stretch the result: {0, 0, 0, 0}
  // would pull {50, 50, 10, 10} out to the origin.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace dotbento
