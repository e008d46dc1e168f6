/*
 * Copies a small square of a window's content and enlarges images by repeating pixels. GrabCapture
 * takes its square from CaptureRect, moves it into window coordinates and draws the part inside
 * the window over a background fill. MagnifyNearest maps each target pixel back to a source pixel.
 */
#include "Magnify.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <vector>

namespace dotbento {

QRect CaptureRect(QPoint pos) {
  const int half = kCaptureSize / 2;
  return QRect(pos - QPoint(half, half), QSize(kCaptureSize, kCaptureSize));
}

QImage GrabCapture(QWidget* window, QWidget* child, QPoint pos) {
  QImage out(kCaptureSize, kCaptureSize, QImage::Format_RGB32);
  out.fill(window->palette().color(window->backgroundRole()));
  const QRect wanted = CaptureRect(pos);
  // mapTo works only towards the widget itself or an ancestor; an unrelated child goes through
  // global coordinates.
  const QPoint origin = (child == window || window->isAncestorOf(child))
                            ? child->mapTo(window, wanted.topLeft())
                            : window->mapFromGlobal(child->mapToGlobal(wanted.topLeft()));
  const QRect inWindow = QRect(origin, wanted.size()).intersected(window->rect());
  if (inWindow.isEmpty()) return out;
  // grab() leaves the part of its pixmap outside the widget undefined, so only
  // the part inside is grabbed and the rest keeps the fill.
  const QPixmap shown = window->grab(inWindow);
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // With origin (-10, 5) the grabbed part starts at x 0 and is drawn at x 10, leaving ten
  // background columns. The target size is logical, so a high-density pixmap is scaled down.
  p.drawPixmap(QRect(inWindow.topLeft() - origin, inWindow.size()), shown);
  return out;
}

QImage MagnifyNearest(const QImage& src, QSize size) {
  if (src.isNull() || size.isEmpty()) return QImage();
  const QImage in = src.convertToFormat(QImage::Format_RGB32);
  const int sw = in.width(), sh = in.height();
  const int dw = size.width(), dh = size.height();
  std::vector<int> column(static_cast<std::size_t>(dw));
  // Worked out once for all rows: from 32 to 160 wide, x = 7 reads column 7 * 32 / 160 = 1.
  for (int x = 0; x < dw; ++x)
    column[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<long long>(x) * sw / dw);
  QImage out(size, QImage::Format_RGB32);
  for (int y = 0; y < dh; ++y) {
    const int sy = static_cast<int>(static_cast<long long>(y) * sh / dh);
    const auto* from = reinterpret_cast<const QRgb*>(in.constScanLine(sy));
    auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < dw; ++x) to[x] = from[column[static_cast<std::size_t>(x)]];
  }
  return out;
}

}  // namespace dotbento
