#pragma once
// Test support: the Unicode-indexed twin of a Shift-JIS kanji font, each glyph
// stored under the code point its code decodes to, as code-point libraries
// index their fonts.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/SjisCodec.h"
#include "support/FontBuilder.h"

namespace dotbento::test {

// The runs of ascending, distinct codes as blocks.
inline Blocks RunsOf(std::vector<std::uint16_t> codes) {
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  Blocks b;
  for (std::uint16_t c : codes)
    if (!b.empty() && b.back().second + 1 == c)
      b.back().second = c;
    else
      b.emplace_back(c, c);
  return b;
}

// The font of the same cell whose glyph at a code point is glyph(the code
// that character is written with): what `KanjiFontBytes(x, y, sjisBlocks,
// glyph)` shows for every code that decodes to a character of its own.
inline std::string UnicodeTwinFontBytes(int xsize, int ysize, const Blocks& sjisBlocks,
                                        const GlyphFn& glyph = PatternGlyph) {
  std::vector<std::uint16_t> points;
  for (auto [s, e] : sjisBlocks)
    for (int c = s; c <= e; ++c)
      if (const char32_t cp = Cp932CodePoint(static_cast<std::uint16_t>(c)); cp <= 0xFFFF)
        points.push_back(static_cast<std::uint16_t>(cp));
  const GlyphFn byCodePoint = [glyph](std::uint16_t cp, int fb) {
    return glyph(static_cast<std::uint16_t>(Cp932Code(cp)), fb);
  };
  const Blocks blocks = RunsOf(points);
  if (blocks.size() > 255) throw std::length_error("more blocks than a font holds");
  return KanjiFontBytes(xsize, ysize, blocks, byCodePoint, "UNICODE");
}

}  // namespace dotbento::test
