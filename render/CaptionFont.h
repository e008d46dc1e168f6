#pragma once
// A built-in 5x7 ASCII font in 6x8 cells for the captions of pictures the
// core makes, so that no caption depends on the fonts being compared. A byte
// outside 0x20..0x7E shows as '?', a UTF-8 sequence as one '?'.
#include <string_view>

#include "platform/Bitmap.h"

namespace dotbento {

constexpr int kCaptionCellWidth = 6;
constexpr int kCaptionCellHeight = 8;

// Pixels text takes at zoom (each font pixel zoom x zoom).
int CaptionWidth(std::string_view text, int zoom);
// Draws the ink of text with its first cell's top-left at (x, y), clipped to
// target; the cells' other pixels are left as they are.
void DrawCaption(Bitmap& target, int x, int y, std::string_view text, int zoom, Pixel ink);

}  // namespace dotbento
