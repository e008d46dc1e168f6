#pragma once
// Test support: a TrueType font made from bytes, of one glyph, a rectangle,
// mapped for a range of code points (a many-to-one cmap, format 13). Small
// and hostile as a test needs: unitsPerEm and coordinates are the caller's.
#include <cstdint>
#include <map>
#include <string>

namespace dotbento::test {

struct TrueTypeRect {
  int unitsPerEm = 1000;
  int ascender = 800, descender = -200;
  int x0 = 0, y0 = 0, x1 = 500, y1 = 700;   // the glyph's rectangle in font units
  std::uint32_t first = 0x41, last = 0x41;  // the code points it stands for
};

namespace ttf {
inline void U16(std::string& s, unsigned v) {
  s += static_cast<char>((v >> 8) & 0xFF);
  s += static_cast<char>(v & 0xFF);
}
inline void U32(std::string& s, std::uint32_t v) {
  U16(s, v >> 16);
  U16(s, v & 0xFFFF);
}
}  // namespace ttf

inline std::string TrueTypeBytes(const TrueTypeRect& r) {
  using ttf::U16;
  using ttf::U32;
  std::map<std::string, std::string> t;  // by tag, as the directory orders them
  std::string& head = t["head"];
  U32(head, 0x00010000);
  U32(head, 0x00010000);
  U32(head, 0);  // checkSumAdjustment: FreeType does not check it
  U32(head, 0x5F0F3CF5);
  U16(head, 0);
  U16(head, static_cast<unsigned>(r.unitsPerEm));
  head += std::string(16, '\0');  // created, modified
  for (int v : {r.x0, r.y0, r.x1, r.y1}) U16(head, static_cast<unsigned>(v));
  U16(head, 0);
  U16(head, 8);
  U16(head, 2);
  U16(head, 1);  // long loca offsets
  U16(head, 0);

  std::string& hhea = t["hhea"];
  U32(hhea, 0x00010000);
  for (int v : {r.ascender, r.descender, 0}) U16(hhea, static_cast<unsigned>(v));
  U16(hhea, static_cast<unsigned>(r.x1));
  for (int v : {r.x0, 0, r.x1, 1, 0, 0, 0, 0, 0, 0, 0}) U16(hhea, static_cast<unsigned>(v));
  U16(hhea, 2);  // numberOfHMetrics

  std::string& maxp = t["maxp"];
  U32(maxp, 0x00010000);
  for (unsigned v : {2u, 4u, 1u, 0u, 0u, 2u, 0u, 0u, 0u, 0u, 64u, 0u, 0u, 0u}) U16(maxp, v);

  std::string& cmap = t["cmap"];
  U16(cmap, 0);
  U16(cmap, 1);
  U16(cmap, 3);
  U16(cmap, 10);
  U32(cmap, 12);
  U16(cmap, 13);
  U16(cmap, 0);
  U32(cmap, 28);  // length: 16 and one group
  U32(cmap, 0);
  U32(cmap, 1);
  U32(cmap, r.first);
  U32(cmap, r.last);
  U32(cmap, 1);  // every code point: glyph 1

  std::string& glyf = t["glyf"];
  U16(glyf, 1);  // one contour
  for (int v : {r.x0, r.y0, r.x1, r.y1}) U16(glyf, static_cast<unsigned>(v));
  U16(glyf, 3);                    // its last point
  U16(glyf, 0);                    // no instructions
  glyf += std::string(4, '\x01');  // four points on the curve, coordinates as words
  for (int v : {r.x0, 0, r.x1 - r.x0, 0}) U16(glyf, static_cast<unsigned>(v));
  for (int v : {r.y0, r.y1 - r.y0, 0, r.y0 - r.y1}) U16(glyf, static_cast<unsigned>(v));
  while (glyf.size() % 4) glyf += '\0';

  std::string& loca = t["loca"];
  U32(loca, 0);
  U32(loca, 0);  // glyph 0 is empty
  U32(loca, static_cast<std::uint32_t>(glyf.size()));

  std::string& hmtx = t["hmtx"];
  U16(hmtx, static_cast<unsigned>(r.unitsPerEm / 2));
  U16(hmtx, 0);
  U16(hmtx, static_cast<unsigned>(r.x1));
  U16(hmtx, static_cast<unsigned>(r.x0));

  std::string out;
  U32(out, 0x00010000);
  U16(out, static_cast<unsigned>(t.size()));
  U16(out, 64);  // searchRange for 7 tables: 4 * 16
  U16(out, 2);
  U16(out, static_cast<unsigned>(t.size() * 16 - 64));
  std::uint32_t offset = static_cast<std::uint32_t>(12 + 16 * t.size());
  std::string body;
  for (auto& [tag, data] : t) {
    out += tag;
    U32(out, 0);  // checksum: not checked
    U32(out, offset + static_cast<std::uint32_t>(body.size()));
    U32(out, static_cast<std::uint32_t>(data.size()));
    body += data;
    while (body.size() % 4) body += '\0';
  }
  return out + body;
}

}  // namespace dotbento::test
