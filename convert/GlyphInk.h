#pragma once
// A rendered glyph's placement in a FONTX2 cell. Internal to the converter.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstddef>
#include <cstdint>
#include <optional>

namespace dotbento {

// ORs the slot's bitmap (mono, or grey with ink from half on) into a width x
// height cell of FONTX2 rows, its left column at bitmap_left and its top row
// at baseline - bitmap_top; returns the pixels of ink that fell outside.
std::size_t PlaceGlyph(const FT_GlyphSlot slot, int baseline, int width, int height,
                       std::uint8_t* cell);

// Renders the glyph loaded in slot (not yet rendered) in mono into the cell as
// PlaceGlyph places FreeType's bitmap, and returns the pixels that fell
// outside; nothing when FreeType cannot render it. The work is bounded by the
// cell: an outline reaching far past it (a glyph many ems wide, a font of a
// tiny unitsPerEm) is rendered clipped to the cell, and what lies outside is
// counted from its box, at most its ink.
std::optional<std::size_t> RenderIntoCell(FT_GlyphSlot slot, int baseline, int width, int height,
                                          std::uint8_t* cell);

}  // namespace dotbento
