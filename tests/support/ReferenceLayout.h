#pragma once
// The text layout done the slow, literal way: the font's existence tested and
// a new reader opened for every glyph drawn. Tests compare the real layout
// with it; the benchmark shows what opening once per render gains.
#include <algorithm>
#include <string_view>
#include <vector>

#include "fontx/FontxReader.h"
#include "platform/FileIO.h"
#include "render/TextLayout.h"

namespace dotbento::test {

inline void ReferenceDrawText(const std::vector<std::string_view>& lines, const LayoutParams& p,
                              Bitmap& target) {
  target.Fill(kWhite);
  long long H = 0, y = 1;
  auto clampi = [](long long v) {
    return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30));
  };
  for (std::string_view line : lines) {
    long long x = 1;
    y += p.gapY + H;
    std::size_t i = 0;
    while (i < line.size() && y <= p.limitY && x <= p.limitX) {
      const auto b = static_cast<unsigned char>(line[i]);
      if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
        if (i + 1 >= line.size()) break;
        const auto t = static_cast<unsigned char>(line[i + 1]);
        i += 2;
        if (!IsRegularFile(p.kanjiFontPath)) continue;
        FontxReader font(p.kanjiFontPath);
        target.CopyFrom(font.GetGlyph(static_cast<std::uint16_t>(b << 8 | t)), clampi(x),
                        clampi(y));
        x += font.Info().xsize + p.gapX;
        H = std::max<long long>(H, font.Info().ysize);
        continue;
      }
      ++i;
      const long long times = b == '\t' ? p.tabCount : 1;
      for (long long k = 0; k < times; ++k) {
        if (!IsRegularFile(p.ankFontPath)) break;
        FontxReader font(p.ankFontPath);
        const long long ysize = font.Info().ysize;
        const long long d = ysize < H ? H - ysize : 0;
        target.CopyFrom(font.GetGlyph(b == '\t' ? ' ' : b), clampi(x), clampi(y + d));
        x += font.Info().xsize + p.gapX;
        H = std::max(H, ysize);
        if (x > p.limitX) break;
      }
    }
  }
}

}  // namespace dotbento::test
