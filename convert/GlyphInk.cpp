#include "GlyphInk.h"

namespace dotbento {
namespace {

bool Inked(const FT_Bitmap& b, const unsigned char* row, int x) {
  if (b.pixel_mode == FT_PIXEL_MODE_MONO) return row[x / 8] & (0x80 >> (x % 8));
  return row[x] >= (b.num_grays + 1) / 2;
}

}  // namespace

std::size_t PlaceGlyph(const FT_GlyphSlot slot, int baseline, int width, int height,
                       std::uint8_t* cell) {
  const FT_Bitmap& b = slot->bitmap;
  if (b.pixel_mode != FT_PIXEL_MODE_MONO && b.pixel_mode != FT_PIXEL_MODE_GRAY) return 0;
  // A BDF glyph without BITMAP lines comes with a size but no buffer.
  if (b.buffer == nullptr) return 0;
  const int w = static_cast<int>(b.width), rows = static_cast<int>(b.rows);
  const int left = slot->bitmap_left, top = baseline - slot->bitmap_top;
  const std::size_t stride = static_cast<std::size_t>((width + 7) / 8);
  const int pitch = b.pitch < 0 ? -b.pitch : b.pitch;
  // A negative pitch keeps the bottom row first.
  const auto rowOf = [&](int y) {
    return b.buffer + static_cast<std::ptrdiff_t>(pitch) * (b.pitch < 0 ? rows - 1 - y : y);
  };
  const bool inside = left >= 0 && left + w <= width && top >= 0 && top + rows <= height;
  if (inside && b.pixel_mode == FT_PIXEL_MODE_MONO) {
    // Every glyph of a sound bitmap font: whole bytes shifted into place.
    const int bytes = (w + 7) / 8, shift = left % 8;
    const auto lastMask = static_cast<std::uint8_t>(0xFF << ((8 - w % 8) % 8));
    for (int y = 0; y < rows; ++y) {
      const unsigned char* src = rowOf(y);
      std::uint8_t* dst = cell + stride * static_cast<std::size_t>(top + y) + left / 8;
      for (int k = 0; k < bytes; ++k) {
        // Padding past the bitmap's width is not ink.
        const auto v = static_cast<std::uint8_t>(k == bytes - 1 ? src[k] & lastMask : src[k]);
        if (v == 0) continue;
        dst[k] |= static_cast<std::uint8_t>(v >> shift);
        // Ink carried over lies left of the glyph's width, so inside the row.
        const auto carry = static_cast<std::uint8_t>(shift ? v << (8 - shift) : 0);
        if (carry) dst[k + 1] |= carry;
      }
    }
    return 0;
  }
  std::size_t outside = 0;
  for (int y = 0; y < rows; ++y) {
    const unsigned char* src = rowOf(y);
    const int cy = top + y;
    for (int x = 0; x < w; ++x) {
      if (!Inked(b, src, x)) continue;
      const int cx = left + x;
      if (cx < 0 || cx >= width || cy < 0 || cy >= height) {
        ++outside;
        continue;
      }
      cell[stride * static_cast<std::size_t>(cy) + static_cast<std::size_t>(cx / 8)] |=
          static_cast<std::uint8_t>(0x80 >> (cx % 8));
    }
  }
  return outside;
}

}  // namespace dotbento
