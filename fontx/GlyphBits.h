#pragma once
// A glyph's pixels in its FONTX2 bits (rows of whole bytes, most significant
// bit leftmost): one pixel read or set, and the whole-glyph changes of the
// editor. Padding bits of a row's last byte come out 0. Coordinates outside
// the cell are ignored; nothing throws.
#include <cstdint>
#include <vector>

namespace dotbento {

bool GlyphInk(const std::vector<std::uint8_t>& bits, int xsize, int ysize, int x, int y);
void SetGlyphInk(std::vector<std::uint8_t>& bits, int xsize, int ysize, int x, int y, bool ink);

enum class GlyphChange : std::uint8_t {
  kClear,
  kInvert,
  kShiftLeft,  // by one pixel; what leaves the cell is lost, paper comes in
  kShiftRight,
  kShiftUp,
  kShiftDown,
  kFlipHorizontal,  // mirrored left to right
  kFlipVertical,    // upside down
};

std::vector<std::uint8_t> ChangeGlyph(const std::vector<std::uint8_t>& bits, int xsize, int ysize,
                                      GlyphChange change);

}  // namespace dotbento
