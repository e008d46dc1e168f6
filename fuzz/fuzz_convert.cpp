// Any font file (TrueType, OpenType, BDF, PCF ...) through the converter at a
// size and kind the input picks. A conversion takes time in proportion to its
// glyphs times its cell, whatever the outlines: scripts/fuzz.sh gives each
// input a time limit, and a glyph walked pixel by pixel over its own bitmap
// (thousands of ems wide, or a tiny unitsPerEm) passes it.
#include <cstdint>
#include <string>

#include "convert/FontConvert.h"
#include "fontx/FontxWriter.h"

using namespace dotbento;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string font(reinterpret_cast<const char*>(data), size);
  ConvertOptions o;
  o.size = 1 + data[size - 1] % 48;  // an outline's size, or the strike
  o.kind = data[size - 2] & 1 ? FontKind::kKanji : FontKind::kAnk;
  if (data[size - 2] & 2) o.codes = CodeTable::kUnicode;
  try {
    const Converted c = ConvertFontData(font, "fuzz.ttf", o);
    if (c.glyphs > c.font.GlyphCount()) __builtin_trap();
    FontxBytes(c.font);  // blocks and glyph bytes that agree
  } catch (const ConvertError&) {
    // a refusal is a normal outcome
  }
  return 0;
}
