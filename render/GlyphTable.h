#pragma once
// The glyph-table preview: cols x rows glyphs of one font, from a first code,
// touching one another, into a bitmap owned by the caller.
#include <cstdint>
#include <string>

#include "platform/Bitmap.h"

namespace dotbento {

struct TPAINT_INFO {
  std::string fontPath;
  Bitmap* bitmap = nullptr;  // the target; not owned
  std::int32_t cols = 0;
  std::int32_t rows = 0;
  std::uint16_t code = 0;  // first code; advanced by one per cell drawn
};

// Redraws *info.bitmap as the table (cols * xsize by rows * ysize pixels).
// Cells whose code would pass 0xFFFF are blank. Throws what opening the font
// throws (FileOpenError); the caller has checked that the file exists.
void DrawGlyphTable(TPAINT_INFO& info);

}  // namespace dotbento
