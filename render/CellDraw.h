#pragma once
// Glyph cells onto a picture: what a render writes once the layout has placed
// them. sources[i] holds cells[i].width x height pixels, rows contiguous.
#include <cstddef>
#include <vector>

#include "platform/Bitmap.h"
#include "render/TextLayout.h"

namespace dotbento {

// Makes target white and copies the cells onto it in order, a later cell
// covering an earlier one, clipped to target. Where cells lie side by side,
// the pixels under them are not cleared first. Returns the part of target the
// cells cover.
Rect DrawCells(const std::vector<PlacedCell>& cells, const std::vector<const Pixel*>& sources,
               Bitmap& target);

}  // namespace dotbento
