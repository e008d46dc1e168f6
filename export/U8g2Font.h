#pragma once
// Glyphs as a u8g2 font, in the layout u8g2's font reader takes: a 23-byte
// header, the glyphs of codes below 256 (one code byte, a size byte, then
// the run-length coded bits), two zero bytes, a lookup table over every 101
// glyphs above, those glyphs (two code bytes, a size byte, the bits) and a
// zero code. Each glyph is its ink box in its cell: width, height, the box's
// left from the pen and its bottom above the baseline, the advance (the
// cell's width), then the box's pixels row by row as runs of blank and inked
// pixels, a repeated pair marked by a 1 bit. The run fields' widths are
// chosen for the fewest bytes.
#include <cstdint>
#include <string>

#include "export/GlyphSet.h"

namespace dotbento {

struct U8g2Font {
  std::string bytes;
  std::size_t glyphs = 0;  // those of code points u8g2 can ask for (U+0001-U+FFFD)
  int bitsPerZeros = 0;    // the run-length fields' widths chosen
  int bitsPerOnes = 0;
};

// Throws Error when a cell is over 127 pixels either way, or a glyph needs
// more than the 254 bytes a glyph's size byte allows whatever the widths.
U8g2Font MakeU8g2Font(const GlyphSet& set);

}  // namespace dotbento
