#pragma once
// Test support: FONTX2 files made from a few bytes, and temporary folders.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dotbento::test {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dotbento-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Glyph bytes of a code: by default a pattern unique to the code and row, so a
// glyph read from the wrong place shows.
using GlyphFn = std::function<std::vector<std::uint8_t>(std::uint16_t code, int fontbytes)>;

inline std::vector<std::uint8_t> PatternGlyph(std::uint16_t code, int fontbytes) {
  std::vector<std::uint8_t> g(static_cast<std::size_t>(fontbytes));
  for (int i = 0; i < fontbytes; ++i)
    g[i] = static_cast<std::uint8_t>((code * 37u + (code >> 8) * 11u + i * 13u + 1u) & 0xFF);
  return g;
}

// Glyphs that fill most of their cell, so that a misplaced glyph shows.
inline std::vector<std::uint8_t> DenseGlyph(std::uint16_t code, int fontbytes) {
  std::vector<std::uint8_t> g = PatternGlyph(code, fontbytes);
  for (auto& b : g) b |= 0x5A;
  return g;
}

inline int RowBytes(int xsize) { return (xsize - 1) / 8 + 1; }

// A glyph drawn as rows of '#' (ink) and '.', each row xsize characters.
inline std::vector<std::uint8_t> ArtGlyph(int xsize, const std::vector<std::string>& rows) {
  const int stride = RowBytes(xsize);
  std::vector<std::uint8_t> g(rows.size() * stride, 0);
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (int x = 0; x < xsize && x < static_cast<int>(rows[y].size()); ++x)
      if (rows[y][x] == '#') g[y * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  return g;
}

inline std::string Header(const std::string& name, int xsize, int ysize, int codetype) {
  std::string h = "FONTX2";
  std::string n = name.substr(0, 8);
  n.resize(8, ' ');
  h += n;
  h += static_cast<char>(xsize);
  h += static_cast<char>(ysize);
  h += static_cast<char>(codetype);
  return h;
}

inline void Append(std::string& out, const std::vector<std::uint8_t>& bytes) {
  out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

inline std::string AnkFontBytes(int xsize, int ysize, const GlyphFn& glyph = PatternGlyph,
                                const std::string& name = "TESTANK") {
  std::string out = Header(name, xsize, ysize, 0);
  const int fb = RowBytes(xsize) * ysize;
  for (int c = 0; c < 256; ++c) Append(out, glyph(static_cast<std::uint16_t>(c), fb));
  return out;
}

using Blocks = std::vector<std::pair<std::uint16_t, std::uint16_t>>;

// The block table of a full Shift-JIS kanji font as DOS/V fonts have it: two
// blocks for each lead byte 0x81..0x9F and 0xE0..0xEF, 94 in all.
inline Blocks FullKanjiBlocks() {
  Blocks b;
  for (int lead = 0x81; lead <= 0xEF; ++lead) {
    if (lead == 0xA0) lead = 0xE0;
    const auto hi = static_cast<std::uint16_t>(lead << 8);
    b.emplace_back(hi | 0x40, hi | 0x7E);
    b.emplace_back(hi | 0x80, hi | 0xFC);
  }
  return b;
}

inline std::string KanjiFontBytes(int xsize, int ysize, const Blocks& blocks,
                                  const GlyphFn& glyph = PatternGlyph,
                                  const std::string& name = "TESTKNJ") {
  std::string out = Header(name, xsize, ysize, 1);
  out += static_cast<char>(blocks.size());
  for (auto [s, e] : blocks) {
    out += static_cast<char>(s & 0xFF);
    out += static_cast<char>(s >> 8);
    out += static_cast<char>(e & 0xFF);
    out += static_cast<char>(e >> 8);
  }
  const int fb = RowBytes(xsize) * ysize;
  for (auto [s, e] : blocks)
    for (int c = s; c <= e; ++c) Append(out, glyph(static_cast<std::uint16_t>(c), fb));
  return out;
}

// Rows of a glyph's art as one text, each row ended by '\n'.
inline std::vector<std::string> ArtRows(const std::string& art) {
  std::vector<std::string> rows;
  for (std::size_t start = 0, end; (end = art.find('\n', start)) != std::string::npos;
       start = end + 1)
    rows.push_back(art.substr(start, end - start));
  return rows;
}

// PatternGlyph, but the glyph drawn by art (ArtRows form) for one code.
inline GlyphFn WithArt(std::uint16_t code, int xsize, const std::string& art) {
  return [=](std::uint16_t c, int fontbytes) {
    return c == code ? ArtGlyph(xsize, ArtRows(art)) : PatternGlyph(c, fontbytes);
  };
}

}  // namespace dotbento::test
