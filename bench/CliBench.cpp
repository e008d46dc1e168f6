// The command-line render of a full LCD to a PNG file, run as a process the
// way a user runs it, against the plainest Qt program writing the same
// picture as an 8-bit palette PNG (bench_png_peer, given the picture's
// indices). Both outputs are decoded and compared before timing.
#include <benchmark/benchmark.h>

#include <QColorSpace>
#include <QImage>
#include <QString>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Ratios.h"
#include "RunQuiet.h"
#include "platform/FileIO.h"
#include "render/LcdFrame.h"
#include "render/TextLayout.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

const std::string kBin = DOTBENTO_BIN_DIR;
const std::string kAnk = std::string(DOTBENTO_FIXTURE_DIR) + "/ILGH16XB.FNT";
const std::string kKanji = std::string(DOTBENTO_FIXTURE_DIR) + "/ILGZ16XB.FNT";

// The text (40 lines past both layout limits), the peer's input made from the
// core's picture of it, and the two outputs.
struct Files {
  test::TempDir dir;
  std::string text = dir / "text.txt", picture = dir / "picture.raw";
  std::string cliPng = dir / "cli.png", peerPng = dir / "peer.png";
  Files() {
    const std::string line =
        "\x89\xb7\x93\x78"
        "23.8\x81\x8e\x8a\xbf\x8e\x9a";
    std::string bytes;
    for (int i = 0; i < 40; ++i) bytes += line + line + line + line + "\r\n";
    test::WriteFile(text, bytes);

    LayoutParams p;
    p.ankFontPath = kAnk;
    p.kanjiFontPath = kKanji;
    Bitmap lcd(600, 600), view;
    DrawText(SplitLines(bytes), p, lcd);
    ComposeLcd(lcd, 600, 600, kFrame320x240, 0xFF0000, false, view);
    std::vector<Pixel> colours;
    std::string indices;
    for (int y = 0; y < view.Height(); ++y)
      for (int x = 0; x < view.Width(); ++x) {
        std::size_t i = 0;
        while (i < colours.size() && colours[i] != view.At(x, y)) ++i;
        if (i == colours.size()) colours.push_back(view.At(x, y));
        indices += static_cast<char>(i);
      }
    const std::uint32_t head[3] = {600, 600, static_cast<std::uint32_t>(colours.size())};
    std::string raw(reinterpret_cast<const char*>(head), sizeof head);
    raw.append(reinterpret_cast<const char*>(colours.data()), colours.size() * sizeof(Pixel));
    test::WriteFile(picture, raw + indices);
  }
  std::vector<std::string> Cli() const {
    return {kBin + "/dotbento-cli",
            "render",
            "--text",
            text,
            "--ank",
            kAnk,
            "--kanji",
            kKanji,
            "-o",
            cliPng};
  }
  std::vector<std::string> Peer() const { return {kBin + "/bench_png_peer", picture, peerPng}; }
  // Both programs once: the same pixels, each a palette PNG.
  std::string Check() const {
    if (!bench::RunQuiet(Cli()) || !bench::RunQuiet(Peer())) return "a program failed";
    const QImage a(QString::fromStdString(cliPng)), b(QString::fromStdString(peerPng));
    if (a.format() != QImage::Format_Indexed8 || b.format() != QImage::Format_Indexed8)
      return "not a palette PNG";
    // The pixels alone: the command line's PNG says its colours are sRGB.
    QImage ra = a.convertToFormat(QImage::Format_RGB32),
           rb = b.convertToFormat(QImage::Format_RGB32);
    ra.setColorSpace(QColorSpace());
    rb.setColorSpace(QColorSpace());
    if (ra != rb) return "the pictures differ";
    return {};
  }
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

// Runs the other program before each timed run, so that both figures see the
// same load of a shared machine.
void RunTimed(benchmark::State& state, const std::vector<std::string>& timed,
              const std::vector<std::string>& other) {
  if (!IsRegularFile(kAnk)) return state.SkipWithError("no fixture fonts");
  if (const std::string e = TheFiles().Check(); !e.empty()) return state.SkipWithError(e.c_str());
  for (auto _ : state) {
    if (!bench::RunQuiet(other)) return state.SkipWithError("a program failed");
    const auto start = std::chrono::steady_clock::now();
    if (!bench::RunQuiet(timed)) return state.SkipWithError("a program failed");
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void BM_CliRenderPng(benchmark::State& state) {
  RunTimed(state, TheFiles().Cli(), TheFiles().Peer());
}
BENCHMARK(BM_CliRenderPng)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_QtPngPeer(benchmark::State& state) { RunTimed(state, TheFiles().Peer(), TheFiles().Cli()); }
BENCHMARK(BM_QtPngPeer)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace dotbento

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  dotbento::bench::RatioReporter reporter({
      {"CLI render to PNG / minimal Qt PNG writer", "BM_CliRenderPng", "BM_QtPngPeer", 1.05},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
