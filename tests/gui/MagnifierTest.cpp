// The zoom window: hidden and square, the magnified capture in blocks that
// differ by one pixel at most, and the capture around the pointer.
#include <QPainter>

#include "magnifier/Magnifier.h"
#include "magnifier/Magnify.h"
#include "support/WindowTest.h"

namespace dotbento::test {
namespace {

// 32x32, pixel (x, y) dark when x + y is odd, so every neighbour differs.
QImage Checker() {
  QImage img(32, 32, QImage::Format_RGB32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) img.setPixel(x, y, (x + y) % 2 ? 0xFF102030u : 0xFFF0E0D0u);
  return img;
}

// Starts of the runs of equal pixels along one row (or column) of img.
QList<int> RunStarts(const QImage& img, bool alongX) {
  QList<int> starts{0};
  const int n = alongX ? img.width() : img.height();
  for (int i = 1; i < n; ++i) {
    const QRgb prev = alongX ? img.pixel(i - 1, 0) : img.pixel(0, i - 1);
    const QRgb cur = alongX ? img.pixel(i, 0) : img.pixel(0, i);
    if (prev != cur) starts.append(i);
  }
  return starts;
}

// A window whose painted surface (green) differs from its palette background
// (red), with a blue child at (40, 40) inside a plain container at (10, 0).
class ColourWindow : public QWidget {
 public:
  ColourWindow() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::red);
    setPalette(pal);
    resize(100, 100);
    auto* container = new QWidget(this);
    container->setGeometry(10, 0, 90, 100);
    child = new QWidget(container);
    child->setGeometry(30, 40, 30, 30);
    QPalette cp = child->palette();
    cp.setColor(QPalette::Window, Qt::blue);
    child->setPalette(cp);
    child->setAutoFillBackground(true);
  }
  QWidget* child;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::green); }
};

TEST(ZoomTest, CreatedHiddenOnTopAt120) {
  Magnifier zoom;
  EXPECT_EQ(zoom.objectName(), QStringLiteral("fmZoom"));
  EXPECT_EQ(zoom.windowTitle(), QStringLiteral("拡大鏡"));
  EXPECT_TRUE(zoom.isWindow());
  EXPECT_TRUE(zoom.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(zoom.isVisible());
  EXPECT_EQ(zoom.size(), QSize(120, 120));
  EXPECT_EQ(zoom.palette().color(QPalette::Window), zoom.palette().color(QPalette::Button));
}

TEST(ZoomTest, SquareOnShowAndClick) {
  struct Row {
    const char* what;
    QSize before;
    const char* action;  // "show", or a click with the "left" or "right" button
    QSize after;
  };
  const Row rows[] = {
      {"show wide", {200, 100}, "show", {200, 200}},
      {"show tall", {80, 150}, "show", {80, 80}},
      {"left click", {200, 100}, "left", {200, 200}},
      {"right click", {200, 100}, "right", {200, 100}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string action = r.action;
    Magnifier zoom;
    if (action == "show") {
      zoom.resize(r.before);
      zoom.show();
    } else {
      ASSERT_TRUE(ShowAndWait(zoom));
      zoom.resize(r.before);
      ASSERT_TRUE(WaitUntil([&] { return zoom.size() == r.before; }));
      QTest::mouseClick(&zoom, action == "left" ? Qt::LeftButton : Qt::RightButton, {},
                        QPoint(10, 10));
    }
    EXPECT_TRUE(WaitUntil([&] { return zoom.size() == r.after; }))
        << zoom.width() << "x" << zoom.height();
  }
}

TEST(ZoomTest, MagnifyBlocksAt120) {
  const QImage big = MagnifyNearest(Checker(), QSize(120, 120));
  ASSERT_EQ(big.size(), QSize(120, 120));
  const QList<int> xs = RunStarts(big, true);
  EXPECT_EQ(xs, RunStarts(big, false));
  ASSERT_EQ(xs.size(), 32);
  // Blocks of 4, 4, 4, 3 repeat; the pointer's pixel (16) starts at 60.
  EXPECT_EQ(xs.mid(0, 9), (QList<int>{0, 4, 8, 12, 15, 19, 23, 27, 30}));
  EXPECT_EQ(xs[16], 60);
  EXPECT_EQ(xs[31], 117);
  // Every block is solid and holds its source pixel.
  const QImage src = Checker();
  for (int by = 0; by < 32; ++by) {
    for (int bx = 0; bx < 32; ++bx) {
      const int x1 = bx + 1 < 32 ? xs[bx + 1] : 120, y1 = by + 1 < 32 ? xs[by + 1] : 120;
      for (int y = xs[by]; y < y1; ++y)
        for (int x = xs[bx]; x < x1; ++x)
          ASSERT_EQ(big.pixel(x, y), src.pixel(bx, by))
              << "pixel " << x << "," << y << " of block " << bx << "," << by;
    }
  }
}

TEST(ZoomTest, MagnifyUnevenSizes) {
  const QSize sizes[] = {{200, 100}, {32, 32}, {33, 95}};  // 32x32: one to one
  for (const QSize size : sizes) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    const QImage big = MagnifyNearest(Checker(), size);
    ASSERT_EQ(big.size(), size);
    for (bool alongX : {true, false}) {
      const QList<int> starts = RunStarts(big, alongX);
      const int n = alongX ? size.width() : size.height();
      const int blocks = 32;
      ASSERT_EQ(starts.size(), blocks);
      int lo = n, hi = 0;
      for (int i = 0; i < blocks; ++i) {
        const int len = (i + 1 < blocks ? starts[i + 1] : n) - starts[i];
        lo = qMin(lo, len);
        hi = qMax(hi, len);
      }
      EXPECT_LE(hi - lo, 1) << "blocks of " << lo << " to " << hi;
    }
    EXPECT_TRUE(MagnifyNearest(QImage(), size).isNull());
  }
}

TEST(ZoomTest, ShowMagnifiedPaintsAndKeepsCapture) {
  Magnifier zoom;
  const QRgb face = zoom.palette().color(QPalette::Button).rgb();
  // Captured while hidden, then shown: the last capture is on screen at once.
  zoom.ShowMagnified(Checker());
  ASSERT_TRUE(ShowAndWait(zoom));
  EXPECT_EQ(zoom.grab().toImage().convertToFormat(QImage::Format_RGB32),
            MagnifyNearest(Checker(), QSize(120, 120)));
  // A resize draws the same capture at the new block size.
  zoom.resize(64, 64);
  ASSERT_TRUE(WaitUntil([&] { return zoom.size() == QSize(64, 64); }));
  EXPECT_EQ(zoom.grab().toImage().convertToFormat(QImage::Format_RGB32),
            MagnifyNearest(Checker(), QSize(64, 64)));
  // Nothing captured yet: the button face.
  Magnifier fresh;
  ASSERT_TRUE(ShowAndWait(fresh));
  EXPECT_EQ(fresh.grab().toImage().pixel(60, 60), face);
}

TEST(ZoomTest, CaptureRect) {
  const struct {
    const char* what;
    QPoint pos;
    QRect rect;
  } rows[] = {
      {"origin", {0, 0}, {-16, -16, 32, 32}},
      {"pointer at 16", {16, 16}, {0, 0, 32, 32}},
      {"inside", {100, 37}, {84, 21, 32, 32}},
  };
  for (const auto& r : rows) EXPECT_EQ(CaptureRect(r.pos), r.rect) << r.what;
}

TEST(ZoomTest, GrabAroundChildCorner) {
  ColourWindow w;
  ASSERT_TRUE(ShowAndWait(w));
  // Pointer on the child's top-left pixel: the child fills only the bottom-right quarter.
  const QImage cap = GrabCapture(&w, w.child, QPoint(0, 0));
  ASSERT_EQ(cap.size(), QSize(32, 32));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const QRgb want = (x >= 16 && y >= 16) ? qRgb(0, 0, 255) : qRgb(0, 255, 0);
      ASSERT_EQ(cap.pixel(x, y), want) << "pixel " << x << "," << y;
    }
}

TEST(ZoomTest, GrabOutsideWindowIsBackground) {
  ColourWindow w;
  ASSERT_TRUE(ShowAndWait(w));
  // Pointer at window (5, 95): the square reaches 11 pixels left of and 11 below the window.
  const QImage cap = GrabCapture(&w, &w, QPoint(5, 95));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool outside = x < 11 || y >= 21;
      const QRgb want = outside ? qRgb(255, 0, 0) : qRgb(0, 255, 0);
      ASSERT_EQ(cap.pixel(x, y), want) << "pixel " << x << "," << y;
    }
  // Wholly outside: all background.
  const QImage away = GrabCapture(&w, w.child, QPoint(500, 500));
  EXPECT_EQ(away.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(away.pixel(31, 31), qRgb(255, 0, 0));
}

TEST(ZoomTest, DoesNotKeepProgramRunning) {
  // Closing the main window ends the loop although the zoom window is still open.
  QWidget main;
  Magnifier zoom;
  main.show();
  ASSERT_TRUE(ShowAndWait(zoom));
  EXPECT_TRUE(LoopEndsWhenMainCloses(main)) << "the loop kept running after the main window closed";
}

}  // namespace
}  // namespace dotbento::test
