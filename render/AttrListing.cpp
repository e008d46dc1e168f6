/*
 * Turns a font's header and block table into the text lines of its attribute listing. The overload
 * taking a path reads the header by itself first and constructs a FontxReader only for a
 * double-byte font; the header lines are all that any other kind gets.
 */
#include "AttrListing.h"

#include <cstdio>

namespace dotbento {
namespace {

std::string Format(const char* fmt, long long a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, a);
  return buf;
}

}  // namespace

std::vector<std::string> AttrHeaderLines(const FontxHeader& info) {
  return {
      "id      :[" + info.id + "]",
      "name    :[" + info.name + "]",
      Format("xsize   :[%lld]", info.xsize),
      Format("ysize   :[%lld]", info.ysize),
      Format("codetype:[%lld]", info.codetype),
      Format("fontbytes:[%lld]", info.fontbytes),
  };
}

std::string AttrTnumLine(std::uint8_t tnum) { return Format("tnum     :[%lld]", tnum); }

std::string AttrBlockLine(int index, const FontxBlockEntry& block) {
  // Widths pad with spaces, never zeros; a negative offset shows its 32 bits.
  char buf[96];
  // Both ends belong to the block, hence the added one: 0x8140 to 0x817E counts 0x3E + 1 = 63
  // codes.
  const int codes = static_cast<int>(block.endCode) - block.startCode + 1;
  std::snprintf(buf, sizeof buf, "%3d:%4X/%4X[%4X/%3d]", index, block.startCode, block.endCode,
                static_cast<unsigned>(block.offset), codes);
  return buf;
}

std::vector<std::string> FontAttrListing(const std::string& path) {
  FontxHeader info;
  ReadFontxInfo(path, info);
  if (info.Kind() != FontKind::kKanji) return AttrHeaderLines(info);
  return FontAttrListing(FontxReader(path));
}

std::vector<std::string> FontAttrListing(const FontxReader& font) {
  const FontxHeader& info = font.Info();
  std::vector<std::string> lines = AttrHeaderLines(info);
  if (info.Kind() != FontKind::kKanji) return lines;
  lines.push_back(AttrTnumLine(info.tnum));
  FontxBlockEntry block;
  // Blocks are listed in table order, numbered from 0; with a tnum of 0 the listing ends at the
  // tnum line.
  for (int i = 0; i < info.tnum; ++i) {
    font.GetTable(static_cast<std::uint16_t>(i), block);
    lines.push_back(AttrBlockLine(i, block));
  }
  return lines;
}

}  // namespace dotbento
