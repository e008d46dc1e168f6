// A BDF font (or whatever FreeType makes of the bytes) through the converter:
// its code mapping, cell and placement under a few option sets, each result
// checked to be a font the writer takes and the reader addresses.
#include <cstdint>
#include <string>

#include "convert/FontConvert.h"
#include "fontx/FontxWriter.h"

using namespace dotbento;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void ConvertAndCheck(const std::string& bdf, const ConvertOptions& o) {
  Converted c;
  try {
    c = ConvertFontData(bdf, "fuzz.bdf", o);
  } catch (const ConvertError&) {
    return;  // a refusal is a normal outcome
  }
  // What the converter makes must be a font the format holds: FontxBytes
  // throws for blocks out of order or glyph bytes that do not match them.
  const std::string bytes = FontxBytes(c.font);
  Check(c.font.xsize >= 1 && c.font.ysize >= 1);
  Check(c.glyphs >= 1 && c.glyphs <= c.font.GlyphCount());
  Check(c.font.kind == c.kind);
  Check(c.font.blocks.size() <= 255);
  Check(bytes.size() == 17 + (c.font.kind == FontKind::kKanji ? 1 + 4 * c.font.blocks.size() : 0) +
                            c.font.GlyphCount() * c.font.GlyphBytes());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bdf(reinterpret_cast<const char*>(data), size);
  ConvertAndCheck(bdf, {});
  ConvertOptions unicode;
  unicode.codes = CodeTable::kUnicode;
  ConvertAndCheck(bdf, unicode);
  // A cell and a kind from the last bytes, so clipping on every edge is reached.
  if (size >= 2) {
    ConvertOptions o;
    o.cellWidth = 1 + data[size - 1] % 24;
    o.cellHeight = 1 + data[size - 2] % 24;
    o.kind = data[size - 1] & 0x80 ? FontKind::kKanji : FontKind::kAnk;
    o.size = 1 + data[size - 2] % 32;  // the strike, or an outline's size
    ConvertAndCheck(bdf, o);
  }
  return 0;
}
