#pragma once
// A picture of width x height pixels, 32-bit 0x00RRGGBB, rows contiguous and
// top-down. A bitmap is all white when made or resized; negative sizes are
// refused with std::invalid_argument. Every drawing call clips to the picture.
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <new>
#include <utility>
#include <vector>

namespace dotbento {

// Memory for pictures: a large one lies in whole huge pages where the system
// offers them, so that drawing it the first time takes one page fault, not
// hundreds. Throws std::bad_alloc.
void* AllocatePicture(std::size_t bytes);
void FreePicture(void* p, std::size_t bytes) noexcept;

// Elements made by a resize are left unset: every caller fills them at once.
template <class T>
struct PictureAllocator {
  using value_type = T;
  PictureAllocator() = default;
  template <class U>
  PictureAllocator(const PictureAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocatePicture(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FreePicture(p, n * sizeof(T)); }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const PictureAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const PictureAllocator<U>&) const {
    return false;
  }
};

using Pixel = std::uint32_t;
constexpr Pixel kWhite = 0x00FFFFFFu;
constexpr Pixel kBlack = 0x00000000u;

// n pixels from at set to p. wmemset: the C library's vectorised 32-bit fill,
// fast at every optimisation level.
static_assert(sizeof(wchar_t) == sizeof(Pixel), "wchar_t is 32 bits here");
inline void FillPixels(Pixel* at, std::size_t n, Pixel p) {
  if (n != 0) std::wmemset(reinterpret_cast<wchar_t*>(at), static_cast<wchar_t>(p), n);
}

// Colours are stored as 0x00BBGGRR (red lowest); pixels are 0x00RRGGBB.
constexpr Pixel ColorToPixel(std::uint32_t color) {
  return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}
constexpr std::uint32_t PixelToColor(Pixel p) { return ColorToPixel(p); }

// A rectangle of pixels: columns x..x+w-1, rows y..y+h-1.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height) { SetSize(width, height); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Resizes and makes every pixel white.
  void SetSize(int width, int height);
  void Fill(Pixel p);
  void FillRect(int x, int y, int w, int h, Pixel p);

  Pixel At(int x, int y) const { return pixels_[Index(x, y)]; }
  void SetPixel(int x, int y, Pixel p) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[Index(x, y)] = p;
  }

  // Opaque one-to-one copy of the whole of src with its top-left at (x, y).
  void CopyFrom(const Bitmap& src, int x, int y) {
    CopyPixels(src.Data(), src.Width(), src.Height(), x, y);
  }
  // The same from w x h pixels, rows contiguous.
  void CopyPixels(const Pixel* src, int w, int h, int x, int y);

  Pixel* Row(int y) { return pixels_.data() + Index(0, y); }
  const Pixel* Row(int y) const { return pixels_.data() + Index(0, y); }
  Pixel* Data() { return pixels_.data(); }
  const Pixel* Data() const { return pixels_.data(); }

  bool operator==(const Bitmap& o) const {
    return width_ == o.width_ && height_ == o.height_ && pixels_ == o.pixels_;
  }
  bool operator!=(const Bitmap& o) const { return !(*this == o); }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel, PictureAllocator<Pixel>> pixels_;
};

// Black ink on white paper in one byte per pixel (1: ink, 0: paper), rows
// contiguous, all paper when made or resized: a render of text in a quarter
// of a Bitmap's memory. Negative sizes are refused as Bitmap refuses them.
class InkBitmap {
 public:
  InkBitmap() = default;
  InkBitmap(int width, int height) { SetSize(width, height); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  void SetSize(int width, int height);

  std::uint8_t At(int x, int y) const { return Row(y)[x]; }
  std::uint8_t* Row(int y) { return ink_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint8_t* Row(int y) const {
    return ink_.data() + static_cast<std::size_t>(y) * width_;
  }
  // The same picture in black and white pixels.
  Bitmap ToBitmap() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> ink_;
};

// The smallest rectangle holding every pixel in which a and b differ; all of
// the larger one when their sizes differ.
Rect DiffBounds(const Bitmap& a, const Bitmap& b);
// The same where only pixels within area can differ (equal-sized bitmaps).
Rect DiffBounds(const Bitmap& a, const Bitmap& b, const Rect& area);
// The smallest rectangle holding both.
Rect Union(const Rect& a, const Rect& b);

}  // namespace dotbento
