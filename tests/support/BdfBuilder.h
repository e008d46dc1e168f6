/*
 * Builds the text of a BDF font in memory. A caller fills a BdfFont with BdfGlyph entries and
 * passes it to BdfBytes, which writes the header, the properties and then one record per glyph in
 * the order given. The result depends on that argument alone.
 */
#pragma once
// Test support: BDF fonts written from a few glyphs drawn as '#' and '.'.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace dotbento::test {

struct BdfGlyph {
  std::uint32_t encoding;
  int dwidth;
  int xoff, yoff;                 // the BBX offsets: left column and bottom row
  std::vector<std::string> rows;  // top to bottom, all of one width
};

struct BdfFont {
  std::string registry = "ISO8859", encoding = "1";  // empty registry: no charset properties
  int ascent = 6, descent = 2;
  std::vector<BdfGlyph> glyphs;
};

inline std::string BdfBytes(const BdfFont& f) {
  const int pixels = f.ascent + f.descent;
  std::string s = "STARTFONT 2.1\nFONT -test-fixed-medium-r-normal--" + std::to_string(pixels) +
                  "-" + std::to_string(pixels * 10) + "-75-75-c-80-" +
                  (f.registry.empty() ? "x-x" : f.registry + "-" + f.encoding) + "\n";
  s += "SIZE " + std::to_string(pixels) + " 75 75\n";
  s += "FONTBOUNDINGBOX " + std::to_string(pixels) + " " + std::to_string(pixels) + " 0 -" +
       std::to_string(f.descent) + "\n";
  // The number must match the property lines that follow: the pixel size, ascent and descent make
  // 3, and the two charset lines make it 5.
  s += "STARTPROPERTIES " + std::to_string(f.registry.empty() ? 3 : 5) + "\n";
  s += "PIXEL_SIZE " + std::to_string(pixels) + "\n";
  if (!f.registry.empty())
    s += "CHARSET_REGISTRY \"" + f.registry + "\"\nCHARSET_ENCODING \"" + f.encoding + "\"\n";
  s += "FONT_ASCENT " + std::to_string(f.ascent) + "\nFONT_DESCENT " + std::to_string(f.descent) +
       "\nENDPROPERTIES\n";
  s += "CHARS " + std::to_string(f.glyphs.size()) + "\n";
  for (const BdfGlyph& g : f.glyphs) {
    // The first row sets the width for the whole glyph, so no other row may be shorter. A glyph
    // without rows gets a 0 by 0 box.
    const int w = g.rows.empty() ? 0 : static_cast<int>(g.rows[0].size());
    const int h = static_cast<int>(g.rows.size());
    s += "STARTCHAR c" + std::to_string(g.encoding) + "\nENCODING " + std::to_string(g.encoding) +
         "\nSWIDTH 500 0\nDWIDTH " + std::to_string(g.dwidth) + " 0\nBBX " + std::to_string(w) +
         " " + std::to_string(h) + " " + std::to_string(g.xoff) + " " + std::to_string(g.yoff) +
         "\nBITMAP\n";
    for (const std::string& row : g.rows) {
      // Each row is padded to whole bytes, with the leftmost pixel in the highest bit. A row nine
      // wide with '#' at both ends takes two bytes and is written as 8080.
      std::vector<unsigned> bytes(static_cast<std::size_t>((w + 7) / 8), 0);
      for (int x = 0; x < w; ++x)
        if (row[static_cast<std::size_t>(x)] == '#') bytes[x / 8] |= 0x80u >> (x % 8);
      for (unsigned b : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", b);
        s += hex;
      }
      s += "\n";
    }
    s += "ENDCHAR\n";
  }
  return s + "ENDFONT\n";
}

}  // namespace dotbento::test
