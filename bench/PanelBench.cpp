// The LCD view's scaled picture: the whole 600x600 LCD at 2x, 4x and 8x (with
// and without the pixel grid) made by the core, against Qt's own
// nearest-pixel scaling (QPainter::drawImage with smoothing off into a reused
// target, and QImage::scaled) and against the floor, filling a reused output
// of the same size.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <random>

#include "guishared/BitmapImage.h"
#include "render/PanelPicture.h"

namespace dotbento {
namespace {

Bitmap Lcd() {
  std::mt19937 rng(1);
  Bitmap b(600, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x)
      if (rng() % 4 == 0) b.SetPixel(x, y, kBlack);
  return b;
}

void Pixels(benchmark::State& state, int scale) {
  state.SetItemsProcessed(state.iterations() * 600LL * 600 * scale * scale);
}

void BM_ScalePicture(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const bool grid = state.range(1) != 0;
  const Bitmap lcd = Lcd();
  Bitmap out;
  for (auto _ : state) {
    ScalePicture(lcd, Rect{0, 0, 600, 600}, scale, grid, out);
    benchmark::DoNotOptimize(out.Data());
  }
  Pixels(state, scale);
}
BENCHMARK(BM_ScalePicture)->ArgsProduct({{2, 4, 8}, {0, 1}});

void BM_QPainterDrawImage(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const Bitmap lcd = Lcd();
  const QImage src = BitmapImage(lcd);
  QImage target(600 * scale, 600 * scale, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&target);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(0, 0, 600 * scale, 600 * scale), src);
    p.end();
    benchmark::DoNotOptimize(target.constBits());
  }
  Pixels(state, scale);
}
BENCHMARK(BM_QPainterDrawImage)->Arg(2)->Arg(4)->Arg(8);

void BM_QImageScaled(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const Bitmap lcd = Lcd();
  const QImage src = BitmapImage(lcd);
  for (auto _ : state) {
    QImage big =
        src.scaled(600 * scale, 600 * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    benchmark::DoNotOptimize(big.constBits());
  }
  Pixels(state, scale);
}
BENCHMARK(BM_QImageScaled)->Arg(2)->Arg(4)->Arg(8);

void BM_FillFloor(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  Bitmap out(600 * scale, 600 * scale);
  for (auto _ : state) {
    out.Fill(kBlack);
    benchmark::DoNotOptimize(out.Data());
  }
  Pixels(state, scale);
}
BENCHMARK(BM_FillFloor)->Arg(2)->Arg(4)->Arg(8);

}  // namespace
}  // namespace dotbento
