/*
 * Reads, sets and rearranges single pixels in a packed glyph, with one bounds test shared by
 * reader and writer. ChangeGlyph works backwards: for each target pixel it picks the source pixel
 * to show, so a source coordinate off the cell simply yields paper.
 */
#include "GlyphBits.h"

namespace dotbento {
namespace {

// Whole bytes per row, rounded up: 8 pixels take 1 byte, 9 take 2.
int Stride(int xsize) { return (xsize - 1) / 8 + 1; }

// The size test comes last, once x and y are known not to be negative, and covers a vector shorter
// than the cell.
bool Inside(const std::vector<std::uint8_t>& bits, int xsize, int ysize, int x, int y) {
  return x >= 0 && y >= 0 && x < xsize && y < ysize &&
         static_cast<std::size_t>(y * Stride(xsize) + x / 8) < bits.size();
}

}  // namespace

bool GlyphInk(const std::vector<std::uint8_t>& bits, int xsize, int ysize, int x, int y) {
  if (!Inside(bits, xsize, ysize, x, y)) return false;
  return bits[static_cast<std::size_t>(y * Stride(xsize) + x / 8)] & (0x80 >> (x % 8));
}

void SetGlyphInk(std::vector<std::uint8_t>& bits, int xsize, int ysize, int x, int y, bool ink) {
  if (!Inside(bits, xsize, ysize, x, y)) return;
  std::uint8_t& b = bits[static_cast<std::size_t>(y * Stride(xsize) + x / 8)];
  const auto mask = static_cast<std::uint8_t>(0x80 >> (x % 8));
  b = static_cast<std::uint8_t>(ink ? b | mask : b & ~mask);
}

std::vector<std::uint8_t> ChangeGlyph(const std::vector<std::uint8_t>& bits, int xsize, int ysize,
                                      GlyphChange change) {
  // A separate buffer keeps the source intact while neighbours are still to be read; starting from
  // 0 leaves padding bits clear.
  std::vector<std::uint8_t> out(bits.size(), 0);
  for (int y = 0; y < ysize; ++y)
    for (int x = 0; x < xsize; ++x) {
      // The source pixel of (x, y); outside the cell: paper.
      int sx = x, sy = y;
      switch (change) {
        case GlyphChange::kClear:
          // Column -1 lies outside the cell, so each pixel reads as paper.
          sx = -1;
          break;
        case GlyphChange::kInvert:
          break;
        case GlyphChange::kShiftLeft:
          sx = x + 1;
          break;
        case GlyphChange::kShiftRight:
          sx = x - 1;
          break;
        case GlyphChange::kShiftUp:
          sy = y + 1;
          break;
        case GlyphChange::kShiftDown:
          sy = y - 1;
          break;
        case GlyphChange::kFlipHorizontal:
          sx = xsize - 1 - x;
          break;
        case GlyphChange::kFlipVertical:
          sy = ysize - 1 - y;
          break;
      }
      const bool ink = GlyphInk(bits, xsize, ysize, sx, sy);
      SetGlyphInk(out, xsize, ysize, x, y, change == GlyphChange::kInvert ? !ink : ink);
    }
  return out;
}

}  // namespace dotbento
