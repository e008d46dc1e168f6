#pragma once
// Test support: a reader of u8g2 fonts written from the format's published
// description, not from the exporter, to hold the exporter to what u8g2
// draws. It finds a glyph as u8g2 does (a linear walk below code 256, from
// the header's 'A' and 'a' marks; above, the lookup table first) and draws
// its runs with the pen at (x, baseline).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Utf8.h"

namespace dotbento::test {

class U8g2Reader {
 public:
  explicit U8g2Reader(std::string font) : font_(std::move(font)) {}

  // Ink at (x, y) of a picture, rows of columns.
  using Picture = std::vector<std::vector<bool>>;

  int Byte(std::size_t at) const { return static_cast<unsigned char>(font_.at(at)); }
  int Word(std::size_t at) const { return Byte(at) << 8 | Byte(at + 1); }
  int LineHeight() const { return Byte(10); }

  // Where the glyph's bit fields start, or 0 when the font lacks it.
  std::size_t Find(char32_t code) const {
    std::size_t p = kGlyphs;
    if (code < 256) {
      if (code >= 'a')
        p += static_cast<std::size_t>(Word(19));
      else if (code >= 'A')
        p += static_cast<std::size_t>(Word(17));
      for (; Byte(p + 1) != 0; p += static_cast<std::size_t>(Byte(p + 1)))
        if (static_cast<char32_t>(Byte(p)) == code) return p + 2;
      return 0;
    }
    p += static_cast<std::size_t>(Word(21));
    std::size_t table = p;
    for (;;) {
      p += static_cast<std::size_t>(Word(table));
      const int last = Word(table + 2);
      table += 4;
      if (static_cast<char32_t>(last) >= code) break;
    }
    for (; Word(p) != 0; p += static_cast<std::size_t>(Byte(p + 2)))
      if (static_cast<char32_t>(Word(p)) == code) return p + 3;
    return 0;
  }

  // Draws the glyph of code with the pen at (x, baseline); returns the advance
  // (0 for a code the font lacks, as u8g2 moves on by nothing).
  int DrawGlyph(char32_t code, int x, int baseline, Picture& pic) const {
    const std::size_t at = Find(code);
    if (at == 0) return 0;
    Bits bits{font_, at};
    const int w = bits.Unsigned(Byte(4)), h = bits.Unsigned(Byte(5));
    const int dx = bits.Signed(Byte(6)), dy = bits.Signed(Byte(7));
    const int advance = bits.Signed(Byte(8));
    if (w == 0) return advance;
    const int left = x + dx, top = baseline - (h + dy);
    int n = 0;  // pixels of the box done
    while (n < w * h) {
      const int zeros = bits.Unsigned(Byte(2)), ones = bits.Unsigned(Byte(3));
      do {
        n += zeros;
        for (int i = 0; i < ones; ++i, ++n) Set(pic, left + n % w, top + n / w);
      } while (bits.Unsigned(1) == 1);
    }
    return advance;
  }

  // Draws a UTF-8 string from (x, baseline); returns the pen's end.
  int Draw(std::string_view utf8, int x, int baseline, Picture& pic) const {
    for (std::size_t i = 0; i < utf8.size();) {
      char32_t cp = 0;
      const std::size_t n = DecodeUtf8(utf8, i, cp);
      i += n == 0 ? 1 : n;
      if (n != 0) x += DrawGlyph(cp, x, baseline, pic);
    }
    return x;
  }

 private:
  static constexpr std::size_t kGlyphs = 23;

  // Fields packed from each byte's least significant bit up.
  struct Bits {
    const std::string& data;
    std::size_t byte;
    int bit = 0;
    int Unsigned(int count) {
      int v = 0;
      for (int i = 0; i < count; ++i) {
        v |= ((static_cast<unsigned char>(data.at(byte)) >> bit) & 1) << i;
        if (++bit == 8) {
          bit = 0;
          ++byte;
        }
      }
      return v;
    }
    int Signed(int count) { return Unsigned(count) - (1 << (count - 1)); }
  };

  static void Set(Picture& pic, int x, int y) {
    if (y >= 0 && y < static_cast<int>(pic.size()) && x >= 0 &&
        x < static_cast<int>(pic[static_cast<std::size_t>(y)].size()))
      pic[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
  }

  std::string font_;
};

}  // namespace dotbento::test
