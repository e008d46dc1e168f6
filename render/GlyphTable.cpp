/*
 * Draws a grid of consecutive glyphs from a FontxReader into the caller's bitmap, cell by cell,
 * and works out which code a kanji table begins at.
 */
#include "GlyphTable.h"

#include "fontx/CodeLookup.h"
#include "fontx/FontxReader.h"
#include "platform/Checked.h"

namespace dotbento {

void DrawGlyphTable(GlyphTableStyle& info) {
  FontxReader reader(info.fontPath);
  DrawGlyphTable(info, reader);
}

void DrawGlyphTable(GlyphTableStyle& info, FontxReader& reader) {
  const int xsize = reader.Info().xsize;
  const int ysize = reader.Info().ysize;
  Bitmap& bitmap = *info.bitmap;
  bitmap.SetSize(CheckedMul(info.cols, xsize), CheckedMul(info.rows, ysize));
  // Counted in 32 bits: cells whose code would pass 0xFFFF stay blank.
  std::uint32_t code = info.code;
  for (std::int32_t r = 0; r < info.rows; ++r) {
    for (std::int32_t c = 0; c < info.cols; ++c, ++code) {
      if (code <= 0xFFFF) {
        bitmap.CopyFrom(reader.GetGlyph(static_cast<std::uint16_t>(code)), c * xsize, r * ysize);
      }
      // This 16-bit counter wraps while the local one does not: a 16x4 table from 0xFFF0 draws 16
      // glyphs and leaves info.code at 0x0030.
      ++info.code;
    }
  }
}

std::uint16_t KanjiTableStart(const std::string& fontPath, std::uint16_t sjisStart,
                              std::optional<CodeTable> table) {
  // The font is opened only when the caller gave no code table.
  if (!table) table = DetectCodeTable(FontxReader(fontPath));
  return GlyphTableStart(*table, sjisStart);
}

}  // namespace dotbento
