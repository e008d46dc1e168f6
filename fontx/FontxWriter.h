#pragma once
// A whole FONTX2 font in memory and its file form. FontxBytes and
// WriteFontxFile throw Error for a font that the format cannot hold as it
// stands; WriteFontxFile replaces its target atomically (FileCreateError).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fontx/FontKind.h"

namespace dotbento {

struct FontxBlock {
  std::uint16_t start = 0;
  std::uint16_t end = 0;  // inclusive
  bool operator==(const FontxBlock& o) const { return start == o.start && end == o.end; }
};

struct FontxFont {
  std::string name;  // at most 8 bytes, written padded with spaces
  std::uint8_t xsize = 0;
  std::uint8_t ysize = 0;
  FontKind kind = FontKind::kAnk;   // ANK: 256 glyphs; kanji: the blocks' glyphs
  std::vector<FontxBlock> blocks;   // kanji: ascending, never overlapping
  std::vector<std::uint8_t> glyph;  // GlyphBytes() per glyph, in code order

  std::size_t GlyphBytes() const;  // bytes per glyph, as the reader computes them
  std::size_t GlyphCount() const;  // the glyphs the header promises
  // The bytes of glyph index i (0 <= i < GlyphCount(), glyph sized to match).
  std::uint8_t* Glyph(std::size_t i) { return glyph.data() + i * GlyphBytes(); }
  const std::uint8_t* Glyph(std::size_t i) const { return glyph.data() + i * GlyphBytes(); }
};

// The blocks of ascending, distinct codes: each run of consecutive codes one
// block; beyond maxBlocks runs the smallest gaps are closed (lowest codes
// first among equal gaps) until maxBlocks remain.
std::vector<FontxBlock> BuildBlocks(const std::vector<std::uint16_t>& codes,
                                    std::size_t maxBlocks = 255);

// The file's bytes: header, name, cell, code type, block table, glyphs.
std::string FontxBytes(const FontxFont& font);

// FontxBytes written to path through a temporary file beside it; a failed
// write leaves path as it was.
void WriteFontxFile(const std::string& path, const FontxFont& font);

// Every glyph of a FONTX2 file as stored; the bytes a file lacks read as 0.
// Throws FileOpenError, or Error when the file is no FONTX2 font of either kind.
FontxFont LoadFontx(const std::string& path);

}  // namespace dotbento
