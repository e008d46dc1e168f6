// A whole-font u8g2 export of Debian's Shinonome 16-dot fonts (shnmk16 and
// shnm8x16r, converted first), run as a process the way a user runs it,
// beside u8g2's own converter, bdfconv, making a u8g2 font of the same
// glyphs: a BDF file of exactly the glyphs the export holds, each cell placed
// as the export places it, converted in bdfconv's most compact mode. Targets:
// at most a quarter of bdfconv's time, and no more bytes. bdfconv is taken
// from DOTBENTO_BDFCONV in the environment, else from the path the build was
// configured with; without it only the export is timed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Ratios.h"
#include "RunQuiet.h"
#include "convert/FontConvert.h"
#include "export/ExportFormat.h"
#include "export/GlyphSet.h"
#include "export/U8g2Font.h"
#include "fontx/FontxWriter.h"
#include "platform/FileIO.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

const std::string kBin = DOTBENTO_BIN_DIR;
const char* const kKanjiPcf = "/usr/share/fonts/X11/misc/shnmk16.pcf.gz";
const char* const kAnkPcf = "/usr/share/fonts/X11/misc/shnm8x16r.pcf.gz";

std::string Bdfconv() {
  if (const char* env = std::getenv("DOTBENTO_BDFCONV"); env && *env) return env;
  return DOTBENTO_BDFCONV;
}

std::string Hex(unsigned v, int digits) {
  char b[16];
  std::snprintf(b, sizeof b, "%0*X", digits, v);
  return b;
}

// The glyphs as a BDF font: each cell's box hangs from the line's top, as
// the export places it; bdfconv crops it to the ink itself.
std::string Bdf(const GlyphSet& set) {
  int maxWidth = 0;
  for (const FirmwareGlyph& g : set.glyphs) maxWidth = std::max<int>(maxWidth, g.width);
  const std::string h = std::to_string(set.lineHeight);
  std::string out =
      "STARTFONT 2.1\nFONT -misc-same-medium-r-normal--" + h + "-" + h + "0-75-75-c-" +
      std::to_string(maxWidth * 10) + "-iso10646-1\nSIZE " + h + " 75 75\nFONTBOUNDINGBOX " +
      std::to_string(maxWidth) + " " + h + " 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT " + h +
      "\nFONT_DESCENT 0\nENDPROPERTIES\nCHARS " + std::to_string(set.glyphs.size()) + "\n";
  for (const FirmwareGlyph& g : set.glyphs) {
    const std::string w = std::to_string(g.width);
    out += "STARTCHAR u" + Hex(g.codePoint, 4) + "\nENCODING " + std::to_string(g.codePoint) +
           "\nSWIDTH 1000 0\nDWIDTH " + w + " 0\nBBX " + w + " " + std::to_string(g.height) +
           " 0 " + std::to_string(set.lineHeight - g.height) + "\nBITMAP\n";
    const int rowBytes = GlyphSet::RowBytes(g);
    for (int y = 0; y < g.height; ++y) {
      for (int b = 0; b < rowBytes; ++b) out += Hex(set.bits[g.bits + y * rowBytes + b], 2);
      out += '\n';
    }
    out += "ENDCHAR\n";
  }
  return out + "ENDFONT\n";
}

// N of "NAME[N]" in a C file, 0 when it is not there.
std::size_t ArraySize(const std::string& path, const std::string& name) {
  const std::string c = test::ReadFile(path);
  const std::size_t at = c.find(name + "[");
  return at == std::string::npos ? 0 : std::strtoul(c.c_str() + at + name.size() + 1, nullptr, 10);
}

struct Files {
  test::TempDir dir;
  std::string kanji = dir / "shnmk16.fnt", ank = dir / "shnm8x16r.fnt";
  std::string ours = dir / "ours.c", bdf = dir / "same.bdf", peer = dir / "peer.c";
  std::size_t glyphs = 0;
  bool ready = false;
  Files() {
    if (!IsRegularFile(kKanjiPcf) || !IsRegularFile(kAnkPcf)) return;
    WriteFileAtomic(kanji, FontxBytes(ConvertFont(kKanjiPcf, {}).font));
    WriteFileAtomic(ank, FontxBytes(ConvertFont(kAnkPcf, {}).font));
    ExportRequest r;
    r.ankFontPath = ank;
    r.kanjiFontPath = kanji;
    const GlyphSet set = GatherGlyphs(r);
    glyphs = set.glyphs.size();
    WriteFileAtomic(bdf, Bdf(set));
    ready = true;
  }
  std::vector<std::string> OurCommand() const {
    return {kBin + "/dotbento-cli",
            "export",
            "--format",
            "u8g2",
            "--ank",
            ank,
            "--kanji",
            kanji,
            "--symbol",
            "font",
            "-o",
            ours};
  }
  std::vector<std::string> PeerCommand() const {
    return {Bdfconv(), "-f", "1", "-b", "0", "-m", "32-65535", "-n", "font", "-o", peer, bdf};
  }
};

Files& TheFiles() {
  static Files files;
  return files;
}

void BM_ExportU8g2(benchmark::State& state) {
  const Files& f = TheFiles();
  if (!f.ready) return state.SkipWithError("shnmk16 or shnm8x16r is not installed");
  for (auto _ : state)
    if (!bench::RunQuiet(f.OurCommand())) return state.SkipWithError("dotbento-cli export failed");
  state.counters["glyphs"] = static_cast<double>(f.glyphs);
  state.counters["font_bytes"] = static_cast<double>(ArraySize(f.ours, "font"));
}
BENCHMARK(BM_ExportU8g2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Bdfconv(benchmark::State& state) {
  const Files& f = TheFiles();
  if (!f.ready) return state.SkipWithError("shnmk16 or shnm8x16r is not installed");
  if (!IsRegularFile(Bdfconv())) return state.SkipWithError("no bdfconv: set DOTBENTO_BDFCONV");
  for (auto _ : state)
    if (!bench::RunQuiet(f.PeerCommand())) return state.SkipWithError("bdfconv failed");
  state.counters["font_bytes"] = static_cast<double>(ArraySize(f.peer, "font"));
}
BENCHMARK(BM_Bdfconv)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace dotbento

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  dotbento::bench::RatioReporter reporter(
      {{"u8g2 export / bdfconv, same glyphs (time)", "BM_ExportU8g2", "BM_Bdfconv", 0.25}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const dotbento::Files& f = dotbento::TheFiles();
  const std::size_t ours = dotbento::ArraySize(f.ours, "font");
  const std::size_t peer = dotbento::ArraySize(f.peer, "font");
  if (ours > 0 && peer > 0)
    std::printf("%-52s %8.3f %s%7.2f %s   (%zu / %zu bytes)\n",
                "u8g2 export / bdfconv, same glyphs (bytes)",
                static_cast<double>(ours) / static_cast<double>(peer), "<=", 1.0,
                ours <= peer ? "met" : "MISSED", ours, peer);
  else
    std::printf("%-52s %8s\n", "u8g2 export / bdfconv, same glyphs (bytes)", "not run");
  benchmark::Shutdown();
  return 0;
}
