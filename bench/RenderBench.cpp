// One full LCD render: an 8x16 ANK and a 16x16 kanji font, lines of mixed
// text to both layout limits. Against the floor (clearing the bitmap and
// copying the same pre-expanded cells to places known beforehand), the literal
// one-open-per-glyph layout, and FreeType laying out the same text in the same
// glyph sizes from PCF fonts: warm (glyph bitmaps kept) and cold (each glyph
// loaded and rendered again).
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Ratios.h"
#include "fontx/CodeLookup.h"
#include "fontx/FontxReader.h"
#include "fontx/FontxWriter.h"
#include "platform/SjisCodec.h"
#include "render/LcdFrame.h"
#include "render/TextLayout.h"
#include "support/FontBuilder.h"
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

// A cell's copy: its pixels, rows contiguous, to a place in the picture.
struct Copy {
  const Pixel* src;
  int w, h;
  Pixel* dst;
};

// Rows copied with memcpy; a width known when compiling makes each a few moves.
template <int W>
void CopyRows(const Copy& c, std::size_t stride) {
  for (int r = 0; r < c.h; ++r) std::memcpy(c.dst + r * stride, c.src + r * W, W * sizeof(Pixel));
}
void CopyCell(const Copy& c, std::size_t stride) {
  switch (c.w) {
    case 8:
      return CopyRows<8>(c, stride);
    case 16:
      return CopyRows<16>(c, stride);
    default:
      for (int r = 0; r < c.h; ++r)
        std::memcpy(c.dst + r * stride, c.src + r * c.w, c.w * sizeof(Pixel));
  }
}

// The cells of the full text with their pre-expanded pixels, in lcd.
std::vector<Copy> Copies(Bitmap& lcd) {
  static const auto glyphs = [] {
    std::map<std::pair<bool, std::uint16_t>, Bitmap> g;
    FontxReader ank(kAnk), kanji(kKanji);
    for (const Cell& c : Cells(Text()))
      g[{c.kanji, c.code}] = (c.kanji ? kanji : ank).GetGlyph(c.code);
    return g;
  }();
  std::vector<Copy> copies;
  for (const Cell& c : Cells(Text())) {
    const Bitmap& g = glyphs.at({c.kanji, c.code});
    copies.push_back({g.Data(), g.Width(), g.Height(), lcd.Row(c.y) + c.x});
  }
  return copies;
}

// The floor: the bitmap cleared, then each cell's pre-expanded 32-bit pixels
// copied row by row, with the cells' places known beforehand.
void BM_Floor(benchmark::State& state) {
  Bitmap lcd(600, 600);
  const std::vector<Copy> copies = Copies(lcd);
  const std::size_t stride = static_cast<std::size_t>(lcd.Width());
  for (auto _ : state) {
    lcd.Fill(kWhite);
    for (const Copy& c : copies) CopyCell(c, stride);
    benchmark::DoNotOptimize(lcd.Data());
  }
  state.counters["cells"] = static_cast<double>(copies.size());
}

// Lower still: every pixel written once, white only where no cell lies.
void BM_FloorEachPixelOnce(benchmark::State& state) {
  Bitmap lcd(600, 600);
  const std::vector<Copy> copies = Copies(lcd);
  const std::size_t stride = static_cast<std::size_t>(lcd.Width());
  // The white runs of each row: what no cell covers.
  std::vector<std::pair<Pixel*, std::size_t>> white;
  for (int y = 0; y < lcd.Height(); ++y) {
    std::vector<bool> covered(static_cast<std::size_t>(lcd.Width()));
    for (const Copy& c : copies) {
      const auto top = static_cast<int>((c.dst - lcd.Data()) / lcd.Width());
      const auto left = static_cast<int>((c.dst - lcd.Data()) % lcd.Width());
      if (y >= top && y < top + c.h)
        for (int x = left; x < left + c.w; ++x) covered[x] = true;
    }
    for (int x = 0; x < lcd.Width();) {
      int end = x;
      while (end < lcd.Width() && !covered[end]) ++end;
      if (end > x) white.emplace_back(lcd.Row(y) + x, end - x);
      for (x = end; x < lcd.Width() && covered[x];) ++x;
    }
  }
  for (auto _ : state) {
    for (auto [p, n] : white) std::wmemset(reinterpret_cast<wchar_t*>(p), kWhite, n);
    for (const Copy& c : copies) CopyCell(c, stride);
    benchmark::DoNotOptimize(lcd.Data());
  }
  state.counters["cells"] = static_cast<double>(copies.size());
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
    ComposeLcd(lcd, 600, 600, kFrame320x240, 0xFF0000, false, view);
    benchmark::DoNotOptimize(view.Data());
  }
}

// The kanji font re-indexed by Unicode code point, as code-point libraries
// ship it: each glyph under the code point its Shift-JIS code decodes to.
const std::string& UnicodeKanji() {
  static const test::TempDir dir;
  static const std::string path = [] {
    const FontxFont sjis = LoadFontx(kKanji);
    std::map<std::uint16_t, const std::uint8_t*> byPoint;
    std::size_t i = 0;
    for (const FontxBlock& b : sjis.blocks)
      for (std::uint32_t c = b.start; c <= b.end; ++c, ++i)
        if (const char32_t cp = Cp932CodePoint(static_cast<std::uint16_t>(c)); cp <= 0xFFFF)
          byPoint.emplace(static_cast<std::uint16_t>(cp), sjis.Glyph(i));
    FontxFont u = sjis;
    std::vector<std::uint16_t> codes;
    for (const auto& [cp, glyph] : byPoint) codes.push_back(cp);
    u.blocks = BuildUnicodeBlocks(codes);
    u.glyph.assign(u.GlyphCount() * u.GlyphBytes(), 0);
    std::size_t k = 0;
    for (const FontxBlock& b : u.blocks)
      for (std::uint32_t c = b.start; c <= b.end; ++c, ++k)
        if (auto it = byPoint.find(static_cast<std::uint16_t>(c)); it != byPoint.end())
          std::copy_n(it->second, u.GlyphBytes(), u.Glyph(k));
    const std::string out = dir / "unicode.fnt";
    WriteFontxFile(out, u);
    // The glyph cache keeps a font once its last change is two seconds old, as
    // a user's fonts are: timed before that, every render would read it afresh.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    return out;
  }();
  return path;
}

// The text as the memo hands it over: each line's bytes with its characters.
struct CharLines {
  CharLines() {
    for (const std::string& l : Text()) utf8.push_back(SjisToUtf8(l).utf8);
    for (std::size_t i = 0; i < Text().size(); ++i) lines.emplace_back(Text()[i], utf8[i]);
  }
  std::vector<std::string> utf8;
  std::vector<TextLine> lines;
};

// The same text from lines that carry their characters, with the Shift-JIS
// font (which draws their bytes) and with its Unicode twin (which draws their
// characters); the picture is that of BM_Layout.
void BM_LayoutLinesWithCharacters(benchmark::State& state) {
  const CharLines text;
  LayoutParams p = Params();
  if (state.range(0)) p.kanjiFontPath = UnicodeKanji();
  Bitmap lcd(600, 600), expected(600, 600);
  DrawText(Views(), Params(), expected);
  DrawText(text.lines, p, lcd);
  if (lcd != expected) return state.SkipWithError("the Unicode font draws another picture");
  for (auto _ : state) {
    DrawText(text.lines, p, lcd);
    benchmark::DoNotOptimize(lcd.Data());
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

// The eight pixels of each byte of 1-bit glyph rows, most significant bit leftmost.
struct Expansion {
  Pixel px[256][8];
  Expansion() {
    for (int b = 0; b < 256; ++b)
      for (int i = 0; i < 8; ++i) px[b][i] = (b & (0x80 >> i)) ? kBlack : kWhite;
  }
};
const Expansion kExpand;

// A glyph as FreeType renders it: 1 bit per pixel, rows pitch bytes apart.
struct MonoGlyph {
  const unsigned char* bits = nullptr;
  int width = 0, rows = 0, pitch = 0, left = 0, top = 0, advance = 0;
};

// The rows of a 1-bit glyph, eight pixels per source byte; a width known
// when compiling (W > 0) unrolls the bytes of a row.
template <int W>
void BlitRows(const MonoGlyph& g, const unsigned char* src, Pixel* out, int rows,
              std::size_t stride) {
  const int width = W > 0 ? W : g.width, whole = width / 8, rest = width % 8;
  for (int r = 0; r < rows; ++r, src += g.pitch, out += stride) {
    for (int k = 0; k < whole; ++k) std::memcpy(out + 8 * k, kExpand.px[src[k]], 8 * sizeof(Pixel));
    if (rest) std::memcpy(out + 8 * whole, kExpand.px[src[whole]], rest * sizeof(Pixel));
  }
}

// Copies a 1-bit glyph into the picture with its top-left at (x, y), clipped
// to the picture's rows.
void Blit(const MonoGlyph& g, int x, int y, Bitmap& lcd) {
  if (x < 0 || x + g.width > lcd.Width()) return;  // whole cells only in this text
  const int r0 = std::max(0, -y), r1 = std::min(g.rows, lcd.Height() - y);
  if (r0 >= r1) return;
  const std::size_t stride = static_cast<std::size_t>(lcd.Width());
  const unsigned char* src = g.bits + r0 * g.pitch;
  Pixel* out = lcd.Row(y + r0) + x;
  switch (g.width) {
    case 8:
      return BlitRows<8>(g, src, out, r1 - r0, stride);
    case 16:
      return BlitRows<16>(g, src, out, r1 - r0, stride);
    default:
      return BlitRows<0>(g, src, out, r1 - r0, stride);
  }
}

// The two PCF fonts, faces opened once at their one bitmap size.
class FreeTypeFonts {
 public:
  FreeTypeFonts() {
    static const std::string ankPcf = Unpacked(kPcfAnk), kanjiPcf = Unpacked(kPcfKanji);
    ok_ = !FT_Init_FreeType(&lib_) && !FT_New_Face(lib_, ankPcf.c_str(), 0, &faces_[0]) &&
          !FT_New_Face(lib_, kanjiPcf.c_str(), 0, &faces_[1]);
    for (FT_Face f : faces_)
      if (ok_) ok_ = !FT_Set_Charmap(f, f->charmaps[0]) && !FT_Select_Size(f, 0);
  }
  ~FreeTypeFonts() {
    for (FT_Face f : faces_)
      if (f) FT_Done_Face(f);
    if (lib_) FT_Done_FreeType(lib_);
  }
  bool Ok() const { return ok_; }
  int LineHeight() const { return static_cast<int>(faces_[1]->size->metrics.height >> 6); }
  int Ascender() const { return static_cast<int>(faces_[1]->size->metrics.ascender >> 6); }

  // Loads and renders the glyph of a text code; valid until the next call.
  bool Render(bool kanji, std::uint16_t code, MonoGlyph& g) {
    const FT_Face f = faces_[kanji];
    if (FT_Load_Char(f, kanji ? SjisToJis(code) : code,
                     FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO))
      return false;
    const FT_GlyphSlot s = f->glyph;
    g = {s->bitmap.buffer,
         static_cast<int>(s->bitmap.width),
         static_cast<int>(s->bitmap.rows),
         s->bitmap.pitch,
         s->bitmap_left,
         s->bitmap_top,
         static_cast<int>(s->advance.x >> 6)};
    return true;
  }

 private:
  FT_Library lib_ = nullptr;
  FT_Face faces_[2] = {nullptr, nullptr};
  bool ok_ = false;
};

// The peer's own layout of the same text: lines one line height apart, glyphs
// advancing from x = 1 while they start at or before the limits, each drawn
// with its bearings from the pen. glyph(kanji, code) gives the MonoGlyph or
// null. Returns the number of glyphs drawn.
template <class GlyphFor>
int PeerText(const std::vector<std::string>& lines, int lineHeight, int ascender, GlyphFor&& glyph,
             Bitmap& lcd) {
  lcd.Fill(kWhite);
  int drawn = 0;
  int y = 1 - lineHeight;
  for (const std::string& line : lines) {
    y += lineHeight;
    if (y > 300) break;
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    const auto* end = p + line.size();
    for (int x = 1; p < end && x <= 360;) {
      const bool kanji = *p >= 0x80 && p + 1 < end;
      const std::uint16_t code = kanji ? static_cast<std::uint16_t>(p[0] << 8 | p[1]) : p[0];
      p += kanji ? 2 : 1;
      if (const MonoGlyph* g = glyph(kanji, code)) {
        Blit(*g, x + g->left, y + ascender - g->top, lcd);
        x += g->advance;
        ++drawn;
      }
    }
  }
  return drawn;
}

// The user's real alternative at its best: faces loaded once and every glyph
// bitmap kept after its first render, found by its code in a flat table.
void BM_FreeTypeWarm(benchmark::State& state) {
  FreeTypeFonts ft;
  if (!ft.Ok()) return state.SkipWithError("xfonts-shinonome is not installed");
  struct Slot {
    bool tried = false, ok = false;
    MonoGlyph g;
    std::vector<unsigned char> bits;
  };
  std::vector<Slot> slots(2 * 65536);
  auto glyph = [&](bool kanji, std::uint16_t code) -> const MonoGlyph* {
    Slot& s = slots[kanji * 65536 + code];
    if (!s.tried) {
      s.tried = true;
      s.ok = ft.Render(kanji, code, s.g);
      if (s.ok) {
        s.bits.assign(s.g.bits, s.g.bits + s.g.rows * s.g.pitch);
        s.g.bits = s.bits.data();
      }
    }
    return s.ok ? &s.g : nullptr;
  };
  Bitmap lcd(600, 600);
  // The first layout warms the cache.
  state.counters["cells"] = PeerText(Text(), ft.LineHeight(), ft.Ascender(), glyph, lcd);
  for (auto _ : state) {
    PeerText(Text(), ft.LineHeight(), ft.Ascender(), glyph, lcd);
    benchmark::DoNotOptimize(lcd.Data());
  }
}

// The same with every glyph loaded and rendered again each time.
void BM_FreeTypeCold(benchmark::State& state) {
  FreeTypeFonts ft;
  if (!ft.Ok()) return state.SkipWithError("xfonts-shinonome is not installed");
  MonoGlyph g;
  auto glyph = [&](bool kanji, std::uint16_t code) -> const MonoGlyph* {
    return ft.Render(kanji, code, g) ? &g : nullptr;
  };
  Bitmap lcd(600, 600);
  for (auto _ : state) {
    state.counters["cells"] = PeerText(Text(), ft.LineHeight(), ft.Ascender(), glyph, lcd);
    benchmark::DoNotOptimize(lcd.Data());
  }
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorEachPixelOnce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutAndComposition)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout10000Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutLinesWithCharacters)
    ->ArgName("unicode")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutOpenPerGlyph)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeTypeWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeTypeCold)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dotbento

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!std::filesystem::is_directory(dotbento::kFixtures)) {
    std::fprintf(stderr, "no fixture fonts at %s\n", dotbento::kFixtures.c_str());
    return 1;
  }
  dotbento::bench::RatioReporter reporter({
      {"render / warm FreeType", "BM_Layout", "BM_FreeTypeWarm", 0.9, true},
      {"render / cold FreeType", "BM_Layout", "BM_FreeTypeCold"},
      {"render / floor", "BM_Layout", "BM_Floor", 1.25},
      {"render / floor, each pixel written once", "BM_Layout", "BM_FloorEachPixelOnce", 1.25},
      {"warm FreeType / floor", "BM_FreeTypeWarm", "BM_Floor"},
      {"render and composition / floor", "BM_LayoutAndComposition", "BM_Floor"},
      {"render of 10,000 lines / render", "BM_Layout10000Lines", "BM_Layout"},
      {"lines with characters, Shift-JIS font / render", "BM_LayoutLinesWithCharacters/unicode:0",
       "BM_Layout", 1.1},
      {"lines with characters, Unicode font / floor", "BM_LayoutLinesWithCharacters/unicode:1",
       "BM_Floor", 1.5},
      {"lines with characters, Unicode font / render", "BM_LayoutLinesWithCharacters/unicode:1",
       "BM_Layout"},
      {"one open per glyph / render", "BM_LayoutOpenPerGlyph", "BM_Layout"},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
