#pragma once
// The glyphs a firmware font is made of, keyed by code point as firmware
// strings (UTF-8) name them, and placed as the layout places them: each
// character's cell with its left at the pen and its top ascent rows above the
// baseline, the pen moving on by the cell's width. So a line drawn from them
// at (x, baseline) is the panel picture of that line. ANK codes 0x20-0x7E and
// 0xA1-0xDF are U+0020-U+007E and U+FF61-U+FF9F; kanji codes go through CP932
// as a UTF-8 text's characters do; a Unicode font's codes are code points.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "export/ExportFormat.h"
#include "render/TextLayout.h"

namespace dotbento {

struct FirmwareGlyph {
  char32_t codePoint = 0;
  FontSlot font = FontSlot::kAnk;
  std::uint16_t code = 0;              // in its font
  std::uint8_t width = 0, height = 0;  // the cell; width is the advance too
  // Rows from the cell's top down to the baseline: the line height, for every
  // cell hangs from the line's top, as the panel draws a line that starts with
  // it. (The panel lowers a shorter ANK cell onto the baseline once a taller
  // cell came before it; a font places each glyph one way only.)
  std::uint8_t ascent = 0;
  std::size_t bits = 0;  // where its rows start in GlyphSet::bits
};

struct GlyphSet {
  std::vector<std::pair<std::string, FontxReport>> fonts;  // as validated, ANK first
  std::vector<MissingChar> missing;                        // with a text: as check lists them
  int lineHeight = 0;                                      // the taller font's cell height
  std::vector<FirmwareGlyph> glyphs;                       // ascending code points, each once
  // Every glyph's rows, top first, (width + 7) / 8 bytes each, the most
  // significant bit leftmost, as FONTX2 stores them.
  std::vector<std::uint8_t> bits;

  bool Sound() const;
  static int RowBytes(const FirmwareGlyph& g) { return (g.width + 7) / 8; }
  bool Ink(const FirmwareGlyph& g, int x, int y) const {
    return (bits[g.bits + static_cast<std::size_t>(y * RowBytes(g) + x / 8)] & (0x80 >> (x % 8))) !=
           0;
  }
};

// The request's fonts validated, then (when all are sound) their glyphs: every
// character they draw, or those of request.text only, with the characters it
// has that they lack; those the layout still gives a kanji cell are blank
// glyphs of that cell, so that the line keeps its picture. Control
// characters are none. Throws what the font readers throw.
GlyphSet GatherGlyphs(const ExportRequest& request);

// U+0020-U+007E and U+FF61-U+FF9F for their ANK codes; kNoCodePoint otherwise.
char32_t AnkCodePoint(std::uint8_t code);

}  // namespace dotbento
