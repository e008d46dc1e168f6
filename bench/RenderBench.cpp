// One full LCD render: an 8x16 ANK and a 16x16 kanji font, lines of mixed
// text to both layout limits. Against the floor (clearing the bitmap and
// copying the same glyph cells from memory), the literal one-open-per-glyph
// layout, and FreeType rendering the same glyph sizes from PCF fonts.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "fontx/fontx.h"
#include "render/LcdFrame.h"
#include "render/TextLayout.h"
#include "support/ReferenceLayout.h"

namespace dotbento {
namespace {

const std::string kFixtures = DOTBENTO_FIXTURE_DIR;
const std::string kAnk = kFixtures + "/ILGH16XB.FNT";
const std::string kKanji = kFixtures + "/ILGZ16XB.FNT";
const char* const kPcfAnk = "/usr/share/fonts/X11/misc/shnm8x16a.pcf.gz";
const char* const kPcfKanji = "/usr/share/fonts/X11/misc/shnmk16.pcf.gz";

// A glyph cell of the layout: where it goes and which code it shows.
struct Cell {
  int x, y;
  bool kanji;
  std::uint16_t code;
};

// 19 lines (tops 1..289 under limit 300) that each run past x = 360: two kanji
// (JIS rows 16 to 47) for every ASCII letter, about 200 distinct glyphs.
std::vector<std::string> FullText() {
  std::vector<std::string> lines;
  for (int i = 0; i < 19; ++i) {
    std::string line;
    for (int j = 0, x = 1; x <= 360 + 16; ++j) {
      if ((i + j) % 3 == 0) {
        line += static_cast<char>('A' + (i * 7 + j) % 26);
        x += 8;
      } else {
        const int k = (i * 31 + j * 7) % 94;
        line += static_cast<char>(0x89 + i % 8);
        line += static_cast<char>(k < 63 ? 0x40 + k : 0x80 + (k - 63));
        x += 16;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<Cell> Cells(const std::vector<std::string>& lines) {
  std::vector<Cell> cells;
  int y = 1 - 16;
  for (const std::string& line : lines) {
    int x = 1;
    y += 16;
    for (std::size_t i = 0; i < line.size() && x <= 360 && y <= 300;) {
      const auto b = static_cast<unsigned char>(line[i]);
      if (b >= 0x80) {
        cells.push_back(
            {x, y, true,
             static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(line[i + 1]))});
        x += 16;
        i += 2;
      } else {
        cells.push_back({x, y, false, b});
        x += 8;
        ++i;
      }
    }
  }
  return cells;
}

const std::vector<std::string>& Text() {
  static const std::vector<std::string> text = FullText();
  return text;
}
std::vector<std::string_view> Views() { return {Text().begin(), Text().end()}; }

LayoutParams Params() {
  LayoutParams p;
  p.ankFontPath = kAnk;
  p.kanjiFontPath = kKanji;
  return p;
}

void BM_Floor(benchmark::State& state) {
  const std::vector<Cell> cells = Cells(Text());
  std::map<std::pair<bool, std::uint16_t>, Bitmap> glyphs;
  TFONTX_FILE ank(kAnk), kanji(kKanji);
  for (const Cell& c : cells) glyphs[{c.kanji, c.code}] = (c.kanji ? kanji : ank).GetGlyph(c.code);
  std::vector<const Bitmap*> byCell;
  for (const Cell& c : cells) byCell.push_back(&glyphs[{c.kanji, c.code}]);
  Bitmap lcd(600, 600);
  for (auto _ : state) {
    lcd.Fill(kWhite);
    for (std::size_t i = 0; i < cells.size(); ++i) lcd.CopyFrom(*byCell[i], cells[i].x, cells[i].y);
    benchmark::DoNotOptimize(lcd.Data());
  }
  state.counters["cells"] = static_cast<double>(cells.size());
}

void BM_Layout(benchmark::State& state) {
  const auto lines = Views();
  const LayoutParams p = Params();
  Bitmap lcd(600, 600);
  for (auto _ : state) {
    DrawText(lines, p, lcd);
    benchmark::DoNotOptimize(lcd.Data());
  }
}

void BM_LayoutAndComposition(benchmark::State& state) {
  const auto lines = Views();
  const LayoutParams p = Params();
  Bitmap lcd(600, 600), view;
  for (auto _ : state) {
    DrawText(lines, p, lcd);
    ComposeLcd(lcd, 600, 600, wk320x240, 0xFF0000, false, view);
    benchmark::DoNotOptimize(view.Data());
  }
}

// A memo of 10,000 lines: only those above the limit can draw, so this must
// cost what the short text costs.
void BM_Layout10000Lines(benchmark::State& state) {
  std::vector<std::string> many;
  while (many.size() < 10000) many.insert(many.end(), Text().begin(), Text().end());
  many.resize(10000);
  const std::vector<std::string_view> lines(many.begin(), many.end());
  const LayoutParams p = Params();
  Bitmap lcd(600, 600);
  for (auto _ : state) {
    DrawText(lines, p, lcd);
    benchmark::DoNotOptimize(lcd.Data());
  }
}

void BM_LayoutOpenPerGlyph(benchmark::State& state) {
  const auto lines = Views();
  const LayoutParams p = Params();
  Bitmap lcd(600, 600);
  for (auto _ : state) {
    test::ReferenceDrawText(lines, p, lcd);
    benchmark::DoNotOptimize(lcd.Data());
  }
}

// Shift-JIS to the JIS X 0208 code the PCF font is indexed by.
std::uint32_t SjisToJis(std::uint16_t sjis) {
  unsigned hi = sjis >> 8, lo = sjis & 0xFF;
  hi = (hi - (hi >= 0xE0 ? 0xB0 : 0x70)) * 2;
  if (lo >= 0x9F) {
    lo -= 0x7E;
  } else {
    --hi;
    lo -= lo >= 0x80 ? 0x20 : 0x1F;
  }
  return hi << 8 | lo;
}

// The peer reads plain PCF files: decompressing .pcf.gz on every glyph load
// would make it look slower than it is.
std::string Unpacked(const char* gz) {
  const std::string out = std::filesystem::temp_directory_path() /
                          std::filesystem::path(gz).stem();  // "x.pcf.gz" -> "x.pcf"
  const std::string cmd = std::string("gzip -dc ") + gz + " > " + out + " 2>/dev/null";
  return std::system(cmd.c_str()) == 0 ? out : std::string();
}

void BM_FreeTypePeer(benchmark::State& state) {
  static const std::string ankPcf = Unpacked(kPcfAnk), kanjiPcf = Unpacked(kPcfKanji);
  FT_Library lib;
  FT_Face ank, kanji;
  if (FT_Init_FreeType(&lib) || FT_New_Face(lib, ankPcf.c_str(), 0, &ank) ||
      FT_New_Face(lib, kanjiPcf.c_str(), 0, &kanji)) {
    state.SkipWithError("xfonts-shinonome is not installed");
    return;
  }
  for (FT_Face f : {ank, kanji}) {
    FT_Set_Charmap(f, f->charmaps[0]);
    FT_Set_Pixel_Sizes(f, 0, 16);
  }
  const std::vector<Cell> cells = Cells(Text());
  Bitmap lcd(600, 600);
  for (auto _ : state) {
    lcd.Fill(kWhite);
    for (const Cell& c : cells) {
      FT_Face f = c.kanji ? kanji : ank;
      if (FT_Load_Char(f, c.kanji ? SjisToJis(c.code) : c.code,
                       FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO))
        continue;
      const FT_Bitmap& bm = f->glyph->bitmap;
      for (unsigned y = 0; y < bm.rows; ++y) {
        const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
        Pixel* out = lcd.Row(c.y + static_cast<int>(y)) + c.x;
        for (unsigned x = 0; x < bm.width; ++x)
          out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? kBlack : kWhite;
      }
    }
    benchmark::DoNotOptimize(lcd.Data());
  }
  FT_Done_Face(ank);
  FT_Done_Face(kanji);
  FT_Done_FreeType(lib);
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutAndComposition)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout10000Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutOpenPerGlyph)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeTypePeer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dotbento

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!std::filesystem::is_directory(dotbento::kFixtures)) {
    std::fprintf(stderr, "no fixture fonts at %s\n", dotbento::kFixtures.c_str());
    return 1;
  }
  dotbento::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
