#include "GlyphInk.h"

#include <algorithm>
#include <vector>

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

namespace {

// An outline's pixel box this many times the cell's area, or more, is not
// rendered whole.
constexpr std::int64_t kWholeUpTo = 4;

std::int64_t Floor(FT_Pos v) { return static_cast<std::int64_t>(v) >> 6; }
std::int64_t Ceil(FT_Pos v) { return (static_cast<std::int64_t>(v) + 63) >> 6; }

}  // namespace

std::optional<std::size_t> RenderIntoCell(FT_GlyphSlot slot, int baseline, int width, int height,
                                          std::uint8_t* cell) {
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    const std::int64_t x0 = Floor(box.xMin), x1 = Ceil(box.xMax);
    const std::int64_t y0 = Floor(box.yMin), y1 = Ceil(box.yMax);
    const std::int64_t area = (x1 - x0) * (y1 - y0);
    if (area > kWholeUpTo * width * height + 4096) {
      // The cell's rows from the top: row r covers [baseline-1-r, baseline-r)
      // in pixels above the baseline, where FreeType's bitmap would put it.
      const std::size_t stride = static_cast<std::size_t>((width + 7) / 8);
      std::vector<unsigned char> rows(stride * static_cast<std::size_t>(height), 0);
      FT_Bitmap target{};
      target.rows = static_cast<unsigned>(height);
      target.width = static_cast<unsigned>(width);
      target.pitch = static_cast<int>(stride);
      target.buffer = rows.data();
      target.num_grays = 2;
      target.pixel_mode = FT_PIXEL_MODE_MONO;
      const FT_Pos shift = static_cast<FT_Pos>(height - baseline) * 64;
      FT_Outline_Translate(&slot->outline, 0, shift);
      const FT_Error e = FT_Outline_Get_Bitmap(slot->library, &slot->outline, &target);
      FT_Outline_Translate(&slot->outline, 0, -shift);
      if (e != 0) return std::nullopt;
      for (std::size_t i = 0; i < rows.size(); ++i) cell[i] |= rows[i];
      // The box's pixels outside the cell: they may hold ink, and are not looked at.
      const std::int64_t top = baseline - y1, bottom = baseline - y0;
      const std::int64_t inW = std::max<std::int64_t>(
          0, std::min<std::int64_t>(x1, width) - std::max<std::int64_t>(x0, 0));
      const std::int64_t inH = std::max<std::int64_t>(
          0, std::min<std::int64_t>(bottom, height) - std::max<std::int64_t>(top, 0));
      return static_cast<std::size_t>(area - inW * inH);
    }
  }
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
    return std::nullopt;
  return PlaceGlyph(slot, baseline, width, height, cell);
}

}  // namespace dotbento
