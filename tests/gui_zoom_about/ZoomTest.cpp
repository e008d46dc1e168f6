/*
 * Checks the zoom window and the functions that feed it: finding the 32x32 square around the
 * pointer, grabbing it from a window, and enlarging it without blending pixels. A checkerboard
 * makes each enlarged pixel's edges detectable, and a window with three distinct colours shows
 * which surface each captured pixel came from. The window tests show a real TfmZoom and wait for
 * exposure or for a new size before they compare, since the window system may act later. What the
 * window paints is compared with the output of MagnifyNearest at the same size.
 */
#include <QPainter>
#include <QTest>
#include <QTimer>

#include "LoopSupport.h"
#include "fzoom/Magnify.h"
#include "fzoom/Zoom.h"

using dotbento::CaptureRect;
using dotbento::GrabCapture;
using dotbento::MagnifyNearest;
using dotbento::TfmZoom;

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
  // The first run has no colour change before it, so 0 is entered by hand. Blocks of 4, 4 and 3
  // pixels then give 0, 4, 8.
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
  // The child's position adds up through the container: 10 + 30 = 40 across and 0 + 40 = 40 down.
  // The container does not fill its background, so the green shows through it.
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
    // A plain child widget does not paint its palette background unless this is set; without it
    // the child would not show blue.
    child->setAutoFillBackground(true);
  }
  QWidget* child;

 protected:
  // Green covers the whole window, so red in a capture can come only from the fill used outside
  // the window.
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::green); }
};

}  // namespace

class ZoomTest : public QObject {
  Q_OBJECT

 private slots:
  void createdHiddenOnTopAt120();
  void squareOnShowAndClick_data();
  void squareOnShowAndClick();
  void magnifyBlocksAt120();
  void magnifyUnevenSizes_data();
  void magnifyUnevenSizes();
  void showMagnifiedPaintsAndKeepsCapture();
  void captureRect_data();
  void captureRect();
  void grabAroundChildCorner();
  void grabOutsideWindowIsBackground();
  void doesNotKeepProgramRunning();
};

void ZoomTest::createdHiddenOnTopAt120() {
  TfmZoom zoom;
  QCOMPARE(zoom.objectName(), QStringLiteral("fmZoom"));
  QCOMPARE(zoom.windowTitle(), QStringLiteral("Zoom"));
  QVERIFY(zoom.isWindow());
  QVERIFY(zoom.windowFlags() & Qt::WindowStaysOnTopHint);
  QVERIFY(!zoom.isVisible());
  QCOMPARE(zoom.size(), QSize(120, 120));
  QCOMPARE(zoom.palette().color(QPalette::Window), zoom.palette().color(QPalette::Button));
}

// The width decides the side of the square, even when the height is larger: 80x150 becomes 80x80.
void ZoomTest::squareOnShowAndClick_data() {
  QTest::addColumn<QSize>("before");
  QTest::addColumn<QString>("action");
  QTest::addColumn<QSize>("after");
  QTest::newRow("show wide") << QSize(200, 100) << QStringLiteral("show") << QSize(200, 200);
  QTest::newRow("show tall") << QSize(80, 150) << QStringLiteral("show") << QSize(80, 80);
  QTest::newRow("left click") << QSize(200, 100) << QStringLiteral("left") << QSize(200, 200);
  QTest::newRow("right click") << QSize(200, 100) << QStringLiteral("right") << QSize(200, 100);
}

void ZoomTest::squareOnShowAndClick() {
  QFETCH(QSize, before);
  QFETCH(QString, action);
  QFETCH(QSize, after);
  TfmZoom zoom;
  if (action == u"show") {
    zoom.resize(before);
    zoom.show();
  } else {
    zoom.show();
    QVERIFY(QTest::qWaitForWindowExposed(&zoom));
    // Showing has already made the window square, so the uneven size is set afterwards. Waiting
    // for it ensures that the click meets a 200x100 window.
    zoom.resize(before);
    QTRY_COMPARE(zoom.size(), before);
    QTest::mouseClick(&zoom, action == u"left" ? Qt::LeftButton : Qt::RightButton, {},
                      QPoint(10, 10));
  }
  QTRY_COMPARE(zoom.size(), after);
}

void ZoomTest::magnifyBlocksAt120() {
  const QImage big = MagnifyNearest(Checker(), QSize(120, 120));
  QCOMPARE(big.size(), QSize(120, 120));
  const QList<int> xs = RunStarts(big, true);
  // Once rows and columns are known to split alike, xs can serve for both directions below.
  QCOMPARE(xs, RunStarts(big, false));
  QCOMPARE(xs.size(), 32);
  // Blocks of 4, 4, 4, 3 repeat; the pointer's pixel (16) starts at 60.
  QCOMPARE(xs.mid(0, 9), (QList<int>{0, 4, 8, 12, 15, 19, 23, 27, 30}));
  QCOMPARE(xs[16], 60);
  QCOMPARE(xs[31], 117);
  // Every block is solid and holds its source pixel.
  const QImage src = Checker();
  for (int by = 0; by < 32; ++by) {
    for (int bx = 0; bx < 32; ++bx) {
      // The last block has no following start, so the image edge closes it: 117 to 119.
      const int x1 = bx + 1 < 32 ? xs[bx + 1] : 120, y1 = by + 1 < 32 ? xs[by + 1] : 120;
      for (int y = xs[by]; y < y1; ++y)
        for (int x = xs[bx]; x < x1; ++x)
          if (big.pixel(x, y) != src.pixel(bx, by))
            QFAIL(qPrintable(
                QStringLiteral("pixel %1,%2 of block %3,%4").arg(x).arg(y).arg(bx).arg(by)));
    }
  }
}

// The sizes give fractional, whole and barely enlarged blocks: 200 / 32 = 6.25 allows 6 or 7
// pixels, and 33 / 32 allows 1 or 2.
void ZoomTest::magnifyUnevenSizes_data() {
  QTest::addColumn<QSize>("size");
  QTest::newRow("200x100") << QSize(200, 100);
  QTest::newRow("32x32 one to one") << QSize(32, 32);
  QTest::newRow("33x95") << QSize(33, 95);
}

void ZoomTest::magnifyUnevenSizes() {
  QFETCH(QSize, size);
  const QImage big = MagnifyNearest(Checker(), size);
  QCOMPARE(big.size(), size);
  for (bool alongX : {true, false}) {
    const QList<int> starts = RunStarts(big, alongX);
    const int n = alongX ? size.width() : size.height();
    const int blocks = 32;
    // All 32 source pixels must survive the scaling, and the loop below indexes starts on that
    // basis.
    QCOMPARE(starts.size(), blocks);
    // Starting lo at the full length and hi at 0 lets the first block set both.
    int lo = n, hi = 0;
    for (int i = 0; i < blocks; ++i) {
      const int len = (i + 1 < blocks ? starts[i + 1] : n) - starts[i];
      lo = qMin(lo, len);
      hi = qMax(hi, len);
    }
    QVERIFY2(hi - lo <= 1, qPrintable(QStringLiteral("blocks of %1 to %2").arg(lo).arg(hi)));
  }
  // A null source must give a null image even though a valid size is asked for.
  QVERIFY(MagnifyNearest(QImage(), size).isNull());
}

void ZoomTest::showMagnifiedPaintsAndKeepsCapture() {
  TfmZoom zoom;
  const QRgb face = zoom.palette().color(QPalette::Button).rgb();
  // Captured while hidden, then shown: the last capture is on screen at once.
  zoom.ShowMagnified(Checker());
  zoom.show();
  QVERIFY(QTest::qWaitForWindowExposed(&zoom));
  // QImage equality also compares the format, so the grab is converted to the format of the
  // checkerboard first.
  QCOMPARE(zoom.grab().toImage().convertToFormat(QImage::Format_RGB32),
           MagnifyNearest(Checker(), QSize(120, 120)));
  // A resize draws the same capture at the new block size.
  zoom.resize(64, 64);
  QTRY_COMPARE(zoom.size(), QSize(64, 64));
  QCOMPARE(zoom.grab().toImage().convertToFormat(QImage::Format_RGB32),
           MagnifyNearest(Checker(), QSize(64, 64)));
  // Nothing captured yet: the button face.
  TfmZoom fresh;
  fresh.show();
  QVERIFY(QTest::qWaitForWindowExposed(&fresh));
  QCOMPARE(fresh.grab().toImage().pixel(60, 60), face);
}

// The pointer sits at offset 16 in the square, so 100 - 16 = 84 and 37 - 16 = 21. Near the origin
// the square goes negative instead of being moved inside.
void ZoomTest::captureRect_data() {
  QTest::addColumn<QPoint>("pos");
  QTest::addColumn<QRect>("rect");
  QTest::newRow("origin") << QPoint(0, 0) << QRect(-16, -16, 32, 32);
  QTest::newRow("pointer at 16") << QPoint(16, 16) << QRect(0, 0, 32, 32);
  QTest::newRow("inside") << QPoint(100, 37) << QRect(84, 21, 32, 32);
}

void ZoomTest::captureRect() {
  QFETCH(QPoint, pos);
  QFETCH(QRect, rect);
  QCOMPARE(CaptureRect(pos), rect);
}

void ZoomTest::grabAroundChildCorner() {
  ColourWindow w;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  // Pointer on the child's top-left pixel: the child fills only the bottom-right quarter.
  const QImage cap = GrabCapture(&w, w.child, QPoint(0, 0));
  QCOMPARE(cap.size(), QSize(32, 32));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The child starts at window (40, 40), so the square starts at (24, 24) and capture pixel
      // (16, 16) is the child's first. The square ends at 55 and the child at 69, so blue reaches
      // both far edges.
      const QRgb want = (x >= 16 && y >= 16) ? qRgb(0, 0, 255) : qRgb(0, 255, 0);
      if (cap.pixel(x, y) != want) QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }
}

void ZoomTest::grabOutsideWindowIsBackground() {
  ColourWindow w;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  // Pointer at window (5, 95): the square reaches 11 pixels left of and 11 below the window.
  const QImage cap = GrabCapture(&w, &w, QPoint(5, 95));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The square starts at window (-11, 79). Column 11 is therefore window x = 0, and row 21 is
      // y = 100, the first row below the window.
      const bool outside = x < 11 || y >= 21;
      const QRgb want = outside ? qRgb(255, 0, 0) : qRgb(0, 255, 0);
      if (cap.pixel(x, y) != want) QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }
  // Wholly outside: all background.
  const QImage away = GrabCapture(&w, w.child, QPoint(500, 500));
  // The point is relative to the child, so it lies at window (540, 540) and the square starts at
  // 524, far beyond the 100-pixel window.
  QCOMPARE(away.pixel(0, 0), qRgb(255, 0, 0));
  QCOMPARE(away.pixel(31, 31), qRgb(255, 0, 0));
}

void ZoomTest::doesNotKeepProgramRunning() {
  // Closing the main window ends the loop although the zoom window is still open.
  QWidget main;
  TfmZoom zoom;
  main.show();
  zoom.show();
  // Waiting here makes sure the zoom window is open while the main one closes; otherwise the loop
  // could end simply because no window is left.
  QVERIFY(QTest::qWaitForWindowExposed(&zoom));
  QVERIFY2(dotbento::test::LoopEndsWhenMainCloses(main),
           "the loop kept running after the main window closed");
}

QTEST_MAIN(ZoomTest)
#include "ZoomTest.moc"
