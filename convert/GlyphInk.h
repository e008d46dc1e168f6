#pragma once
// A rendered glyph's placement in a FONTX2 cell. Internal to the converter.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>

namespace dotbento {

// ORs the slot's bitmap (mono, or grey with ink from half on) into a width x
// height cell of FONTX2 rows, its left column at bitmap_left and its top row
// at baseline - bitmap_top; returns the pixels of ink that fell outside.
std::size_t PlaceGlyph(const FT_GlyphSlot slot, int baseline, int width, int height,
                       std::uint8_t* cell);

}  // namespace dotbento
