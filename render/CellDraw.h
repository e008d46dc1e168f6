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

// The same within area alone (clipped to target): white there, then the
// cells reaching into it, in order; the rest of target stays as it is.
void DrawCellsWithin(const std::vector<PlacedCell>& cells, const std::vector<const Pixel*>& sources,
                     const Rect& area, Bitmap& target);

// The same onto black ink on white paper.
Rect DrawCells(const std::vector<PlacedCell>& cells, const std::vector<const Pixel*>& sources,
               InkBitmap& target);
void DrawCellsWithin(const std::vector<PlacedCell>& cells, const std::vector<const Pixel*>& sources,
                     const Rect& area, InkBitmap& target);

// What DrawCells returns: the part of target the cells cover.
Rect CellsBounds(const std::vector<PlacedCell>& cells, const Bitmap& target);
Rect CellsBounds(const std::vector<PlacedCell>& cells, const InkBitmap& target);

// The part of target a cell covers.
Rect CellRect(const PlacedCell& c, const Bitmap& target);
Rect CellRect(const PlacedCell& c, const InkBitmap& target);

}  // namespace dotbento
