// Coverage of a 1 MB Shift-JIS text with a 16-dot kanji font and an ANK font,
// as `check --text` does it (read, split, decode, look up), against the floor
// (reading the file and walking its characters into a table of counts: what
// any coverage must do) and against reading and decoding the text to Unicode
// with iconv, as the viewer does to show it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Ratios.h"
#include "platform/FileIO.h"
#include "platform/SjisCodec.h"
#include "render/TextCoverage.h"
#include "settings/MemoText.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

const std::string kFixtures = DOTBENTO_FIXTURE_DIR;
const std::string kAnk = kFixtures + "/ILGH16XB.FNT";
const std::string kKanji = kFixtures + "/ILGZ16XB.FNT";

// About 1 MB of lines of 40 characters: JIS level 1 kanji, hiragana and
// ASCII, and now and then an IBM extension kanji the font lacks.
std::string MegabyteText() {
  std::string text;
  unsigned seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  while (text.size() < (1u << 20)) {
    for (int k = 0; k < 40; ++k) {
      const unsigned r = next() % 100;
      if (r < 45) {
        text += static_cast<char>(0x88 + next() % 0x10);
        text += static_cast<char>(0x9F + next() % 0x5E);
      } else if (r < 75) {
        text += '\x82';
        text += static_cast<char>(0x9F + next() % 0x53);
      } else if (r < 99) {
        text += static_cast<char>('A' + next() % 26);
      } else {
        text += '\xFA';
        text += static_cast<char>(0x40 + next() % 0x3F);
      }
    }
    text += "\r\n";
  }
  return text;
}

const std::string& TextFile() {
  static test::TempDir dir;
  static const std::string path = test::WriteFile(dir / "megabyte.txt", MegabyteText());
  return path;
}

void BM_Floor(benchmark::State& state) {
  std::vector<std::uint32_t> counts(0x10000);
  for (auto _ : state) {
    const std::string bytes = ReadFileBytes(TextFile(), kMaxTextFileBytes);
    std::fill(counts.begin(), counts.end(), 0);
    const std::string_view text(bytes);
    for (std::size_t i = 0; i < text.size();) {
      const SjisChar c = NextSjisChar(text, i);
      i += c.size;
      ++counts[c.code];
    }
    benchmark::DoNotOptimize(counts.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (1 << 20));
}

void BM_ReadAndDecode(benchmark::State& state) {
  for (auto _ : state) {
    const std::string bytes = ReadFileBytes(TextFile(), kMaxTextFileBytes);
    benchmark::DoNotOptimize(SjisToUtf8(bytes));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (1 << 20));
}

void Coverage(benchmark::State& state, std::optional<PanelSize> panel) {
  LayoutParams p;
  p.ankFontPath = kAnk;
  p.kanjiFontPath = kKanji;
  std::size_t missing = 0;
  for (auto _ : state) {
    const std::string bytes = ReadFileBytes(TextFile(), kMaxTextFileBytes);
    const CoverageReport r = CheckCoverage(SplitLines(bytes), p, panel);
    missing = r.missing.size();
    benchmark::DoNotOptimize(missing);
  }
  state.counters["missing"] = static_cast<double>(missing);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (1 << 20));
}

void BM_Coverage(benchmark::State& state) { Coverage(state, std::nullopt); }
void BM_CoverageAndPanelCuts(benchmark::State& state) { Coverage(state, PanelSize{128, 64}); }

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Coverage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoverageAndPanelCuts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dotbento

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!std::filesystem::is_regular_file(dotbento::kKanji)) {
    std::fprintf(stderr, "no fixture font at %s\n", dotbento::kKanji.c_str());
    return 1;
  }
  dotbento::bench::RatioReporter reporter({
      {"coverage / reading and decoding", "BM_Coverage", "BM_ReadAndDecode", 2},
      {"coverage / the character walk (floor)", "BM_Coverage", "BM_Floor", 2},
      {"coverage and panel cuts / the character walk", "BM_CoverageAndPanelCuts", "BM_Floor", 2},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
