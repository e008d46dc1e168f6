#pragma once
// The glyph-table preview: cols x rows glyphs of one font, from a first code,
// touching one another, into a bitmap owned by the caller.
#include <cstdint>
#include <optional>
#include <string>

#include "fontx/CodeTable.h"

#include "platform/Bitmap.h"

namespace dotbento {

class FontxReader;

struct GlyphTableStyle {
  std::string fontPath;
  Bitmap* bitmap = nullptr;  // the target; not owned
  std::int32_t cols = 0;
  std::int32_t rows = 0;
  std::uint16_t code = 0;  // first code; advanced by one per cell drawn
};

// Redraws *info.bitmap as the table (cols * xsize by rows * ysize pixels).
// Cells whose code would pass 0xFFFF are blank. Throws what opening the font
// throws (FileOpenError); the caller has checked that the file exists.
void DrawGlyphTable(GlyphTableStyle& info);
// The same from a font already open (info.fontPath is not read).
void DrawGlyphTable(GlyphTableStyle& info, FontxReader& reader);

// The first code of a kanji font's table for the Shift-JIS start code: its
// code point in a font indexed by Unicode (table: as given, else the one the
// block table shows). Throws what opening the font throws.
std::uint16_t KanjiTableStart(const std::string& fontPath, std::uint16_t sjisStart,
                              std::optional<CodeTable> table = std::nullopt);

}  // namespace dotbento
