// Converting Debian's 16-dot Shinonome kanji PCF and IPA Gothic at 16 px,
// beside the floor of the same work in FreeType alone: open the face, load
// and render every glyph the conversion takes, keep nothing.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "convert/FontConvert.h"
#include "fontx/CodeTable.h"
#include "platform/FileIO.h"
#include "platform/SjisCodec.h"

namespace {

const char* const kShinonome = "/usr/share/fonts/X11/misc/shnmk16.pcf.gz";
const char* const kIpaGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr int kPixels = 16;

dotbento::ConvertOptions Options(bool outline) {
  dotbento::ConvertOptions o;
  if (outline) o.size = kPixels;
  return o;
}

void BM_Convert(benchmark::State& state, const char* path, bool outline) {
  if (!dotbento::IsRegularFile(path)) return state.SkipWithError("font not installed");
  std::size_t bytes = 0;
  for (auto _ : state) {
    const dotbento::Converted c = dotbento::ConvertFont(path, Options(outline));
    bytes = dotbento::FontxBytes(c.font).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

// The glyphs the conversion renders: every encoded glyph of the PCF, and the
// glyph of each two-byte CP932 code (or its twin) of the outline font.
std::vector<FT_UInt> ConvertedGlyphs(FT_Face face, bool outline) {
  std::vector<FT_UInt> glyphs;
  if (!outline) {
    FT_Set_Charmap(face, face->charmaps[0]);
    FT_UInt g = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &g); g != 0; c = FT_Get_Next_Char(face, c, &g))
      glyphs.push_back(g);
    return glyphs;
  }
  for (std::uint32_t code = 0x8140; code <= 0xFCFC; ++code) {
    if (!dotbento::IsSjisDoubleByteCode(static_cast<std::uint16_t>(code))) continue;
    const char32_t cp = dotbento::Cp932CodePoint(static_cast<std::uint16_t>(code));
    if (cp == dotbento::kNoCodePoint) continue;
    FT_UInt g = FT_Get_Char_Index(face, cp);
    const char32_t twin = g ? dotbento::kNoCodePoint : dotbento::Cp932Twin(code);
    if (twin != dotbento::kNoCodePoint) g = FT_Get_Char_Index(face, twin);
    if (g) glyphs.push_back(g);
  }
  return glyphs;
}

void BM_FreeTypeFloor(benchmark::State& state, const char* path, bool outline) {
  if (!dotbento::IsRegularFile(path)) return state.SkipWithError("font not installed");
  FT_Library lib;
  FT_Init_FreeType(&lib);
  FT_Face face;
  FT_New_Face(lib, path, 0, &face);
  const std::vector<FT_UInt> glyphs = ConvertedGlyphs(face, outline);
  FT_Done_Face(face);
  for (auto _ : state) {
    FT_New_Face(lib, path, 0, &face);
    if (outline)
      FT_Set_Pixel_Sizes(face, 0, kPixels);
    else
      FT_Select_Size(face, 0);
    for (FT_UInt g : glyphs) {
      FT_Load_Glyph(face, g, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
      benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
    }
    FT_Done_Face(face);
  }
  state.counters["glyphs"] = static_cast<double>(glyphs.size());
  FT_Done_FreeType(lib);
}

BENCHMARK_CAPTURE(BM_Convert, shnmk16, kShinonome, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FreeTypeFloor, shnmk16, kShinonome, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Convert, ipag16, kIpaGothic, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FreeTypeFloor, ipag16, kIpaGothic, true)->Unit(benchmark::kMillisecond);

}  // namespace
