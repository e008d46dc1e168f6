/*
 * Draws the tool bar and menu pictures with QPainter and returns them as images in the order of
 * ToolImage and MenuImage. PaintToolPictures and PaintMenuPictures size a vector by the enum's
 * count and fill its slots by enumerator, each with a lambda that Paint runs on a fresh
 * transparent pixmap, 32 pixels square for tools and 16 for menus. The lambdas share small shape
 * helpers, which leave their pen, brush or font set on the painter. Images then brings the pixmaps
 * to one fixed pixel format.
 */
#include "IconPainting.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace dotbento {
namespace {

using Painting = std::function<void(QPainter&)>;

// The format toImage gives depends on the platform, while icon_pixels reads the rows as 32-bit
// words, so the conversion here is what makes that reading valid.
std::vector<QImage> Images(const std::vector<QPixmap>& pixmaps) {
  std::vector<QImage> images;
  for (const QPixmap& pm : pixmaps)
    images.push_back(pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
  return images;
}

// Each picture has a painter of its own, so a rotation or a render hint changed inside draw ends
// with that picture.
QPixmap Paint(int size, const Painting& draw) {
  QPixmap pm(size, size);
  // A new QPixmap holds undefined pixels, so it is cleared before draw runs.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  return pm;
}

void Letter(QPainter& p, const QRectF& r, const QString& text, int pixelSize, const QColor& c,
            bool bold = true) {
  QFont f(QStringLiteral("DejaVu Sans"));
  // A size in pixels, not points, keeps the letter the same whatever the screen's resolution.
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  p.setFont(f);
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, text);
}

// The round caps reach half of width beyond the corners of r, so r must leave that margin: the
// purple X, at 5 to 27 with width 5, covers 2.5 to 29.5 of its 32 pixels.
void Cross(QPainter& p, const QRectF& r, const QColor& c, qreal width) {
  p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomLeft());
}

// The outline leaves out the top right corner, and the grey triangle drawn after it fills part of
// that cut as the turned-down flap. Callers place r on half pixels so that the 1-wide line fills
// whole ones: an edge at 6.5 covers 6 to 7.
void Page(QPainter& p, const QRectF& r, const QColor& fill = Qt::white) {
  const qreal fold = r.width() / 3;
  QPainterPath path;
  path.moveTo(r.topLeft());
  path.lineTo(r.right() - fold, r.top());
  path.lineTo(r.right(), r.top() + fold);
  path.lineTo(r.bottomRight());
  path.lineTo(r.bottomLeft());
  path.closeSubpath();
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(fill);
  p.drawPath(path);
  p.setBrush(QColor(220, 220, 220));
  p.drawPolygon(
      QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                 QPointF(r.right(), r.top() + fold)}));
}

// The back is drawn first and the front over it. Heights count in tabs of 18% of r: the back's top
// edge steps from one tab down to two, and a closed front begins at three, so a strip of the back
// stays in sight.
void Folder(QPainter& p, const QRectF& r, bool open) {
  const QColor back(214, 160, 40), front(246, 200, 80);
  p.setPen(QPen(QColor(140, 95, 20), 1));
  p.setBrush(back);
  const qreal tab = r.height() * 0.18;
  QPainterPath body;
  body.moveTo(r.left(), r.top() + tab);
  body.lineTo(r.left() + r.width() * 0.35, r.top() + tab);
  body.lineTo(r.left() + r.width() * 0.45, r.top() + 2 * tab);
  body.lineTo(r.right(), r.top() + 2 * tab);
  body.lineTo(r.bottomRight());
  body.lineTo(r.bottomLeft());
  body.closeSubpath();
  p.drawPath(body);
  p.setBrush(front);
  // The open front is a parallelogram 84% of r wide, its top edge running from 18% to 102% and its
  // bottom from 0 to 84%. It thus passes r on the right by 2%, about half a pixel for a width of
  // 27.
  if (open) {
    const qreal lift = r.height() * 0.45;
    p.drawPolygon(QPolygonF({QPointF(r.left() + r.width() * 0.18, r.top() + lift),
                             QPointF(r.right() + r.width() * 0.02, r.top() + lift),
                             QPointF(r.right() - r.width() * 0.16, r.bottom()),
                             QPointF(r.left(), r.bottom())}));
  } else {
    p.drawRect(QRectF(r.left(), r.top() + 3 * tab, r.width(), r.height() - 3 * tab));
  }
}

// The coordinates are fixed for a 32-pixel picture. The gradient starts at (12, 10), up and left
// of the circle's centre (16, 16), which puts the highlight there; beyond its radius of 18 the
// last colour goes on.
void RoundButton(QPainter& p, const QString& digit) {
  QRadialGradient g(QPointF(12, 10), 18);
  g.setColorAt(0, QColor(250, 250, 250));
  g.setColorAt(1, QColor(150, 170, 200));
  p.setPen(QPen(QColor(60, 70, 100), 1.5));
  p.setBrush(g);
  p.drawEllipse(QRectF(3, 3, 26, 26));
  Letter(p, QRectF(3, 3, 26, 26), digit, 18, QColor(20, 30, 90));
}

}  // namespace

std::vector<QImage> PaintToolPictures() {
  // Sized by the enum, so an enumerator added without a painting here would stay a null picture of
  // width 0.
  std::vector<QPixmap> v(tiCount);
  v[tiAa] = Paint(32, [](QPainter& p) {
    Letter(p, QRectF(0, 0, 20, 32), QStringLiteral("A"), 22, QColor(20, 20, 120));
    Letter(p, QRectF(14, 8, 18, 24), QStringLiteral("a"), 17, QColor(160, 30, 30));
  });
  v[tiNotePad] = Paint(32, [](QPainter& p) {
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(255, 252, 210));
    p.drawRect(QRectF(4.5, 4.5, 19, 24));
    p.setPen(QPen(QColor(120, 150, 210), 1));
    for (int y = 10; y <= 26; y += 4) p.drawLine(QPointF(7, y), QPointF(21, y));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(200, 60, 60));
    p.drawRect(QRectF(4.5, 2.5, 19, 3));
    // The pen is drawn upright around the origin, then moved and turned 40 degrees clockwise,
    // which brings its tip from (0, 12) to about (14, 27), on the pad. The transform stays on the
    // painter, so the pad must be drawn before it.
    p.translate(22, 18);
    p.rotate(40);
    p.setBrush(QColor(40, 90, 200));
    p.drawRect(QRectF(-2, -13, 4, 20));
    p.setBrush(QColor(240, 210, 160));
    p.drawPolygon(QPolygonF({QPointF(-2, 7), QPointF(2, 7), QPointF(0, 12)}));
  });
  v[tiFloppy] = Paint(32, [](QPainter& p) {
    p.setPen(QPen(QColor(20, 30, 60), 1));
    p.setBrush(QColor(50, 80, 160));
    p.drawRoundedRect(QRectF(3.5, 3.5, 25, 25), 2, 2);
    p.setBrush(QColor(210, 210, 215));
    p.drawRect(QRectF(9.5, 3.5, 13, 9));
    p.setBrush(QColor(50, 80, 160));
    p.drawRect(QRectF(17.5, 5.5, 3, 5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 16.5, 17, 12));
  });
  v[tiBlankPage] = Paint(32, [](QPainter& p) { Page(p, QRectF(6.5, 3.5, 19, 25)); });
  v[tiButton0] = Paint(32, [](QPainter& p) { RoundButton(p, QStringLiteral("0")); });
  v[tiButton1] = Paint(32, [](QPainter& p) { RoundButton(p, QStringLiteral("1")); });
  v[tiPurpleX] =
      Paint(32, [](QPainter& p) { Cross(p, QRectF(5, 5, 22, 22), QColor(130, 40, 170), 5); });
  v[tiFolder] = Paint(32, [](QPainter& p) { Folder(p, QRectF(2.5, 5.5, 27, 22), true); });
  v[tiFont] = Paint(32, [](QPainter& p) {
    Letter(p, QRectF(0, 4, 14, 16), QStringLiteral("A"), 13, QColor(30, 30, 30));
    Letter(p, QRectF(9, 0, 14, 18), QStringLiteral("A"), 15, QColor(30, 60, 160), false);
    Letter(p, QRectF(8, 8, 24, 24), QStringLiteral("A"), 22, QColor(170, 30, 30));
  });
  v[tiFolderOfTexts] = Paint(32, [](QPainter& p) {
    Page(p, QRectF(8.5, 2.5, 13, 17));
    Page(p, QRectF(13.5, 4.5, 13, 17));
    // Drawn after the pages, so that it hides their lower parts and they seem to stick out of it.
    Folder(p, QRectF(2.5, 9.5, 27, 19), true);
  });
  v[tiTrayDown] = Paint(32, [](QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(180, 185, 195));
    p.drawPolygon(QPolygonF({QPointF(3, 20), QPointF(9, 20), QPointF(11, 24), QPointF(21, 24),
                             QPointF(23, 20), QPointF(29, 20), QPointF(29, 29), QPointF(3, 29)}));
    // Without an outline the shaft, ending at 14, and the head, starting at 13, merge into one
    // arrow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 140, 60));
    p.drawRect(QRectF(13, 3, 6, 11));
    p.drawPolygon(QPolygonF({QPointF(8, 13), QPointF(24, 13), QPointF(16, 22)}));
  });
  v[tiRedX] =
      Paint(32, [](QPainter& p) { Cross(p, QRectF(10, 10, 12, 12), QColor(210, 30, 30), 3); });
  return Images(v);
}

std::vector<QImage> PaintMenuPictures() {
  std::vector<QPixmap> v(miCount);
  v[miLetterA] = Paint(16, [](QPainter& p) {
    Letter(p, QRectF(0, 0, 16, 16), QStringLiteral("A"), 14, QColor(20, 20, 140));
  });
  v[miFolderOfText] = Paint(16, [](QPainter& p) {
    Page(p, QRectF(5.5, 0.5, 8, 10));
    Folder(p, QRectF(0.5, 4.5, 15, 11), false);
  });
  v[miRedX] =
      Paint(16, [](QPainter& p) { Cross(p, QRectF(3, 3, 10, 10), QColor(210, 30, 30), 2.5); });
  v[miPlusSquare] = Paint(16, [](QPainter& p) {
    p.setPen(QPen(QColor(20, 40, 120), 1));
    p.setBrush(QColor(50, 100, 220));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(8, 4), QPointF(8, 12));
    p.drawLine(QPointF(4, 8), QPointF(12, 8));
  });
  v[miColourGrid] = Paint(16, [](QPainter& p) {
    const QColor colours[9] = {Qt::red,     Qt::green, Qt::blue, Qt::yellow, Qt::cyan,
                               Qt::magenta, Qt::black, Qt::gray, Qt::white};
    // With whole coordinates and no antialiasing, a 4-wide rectangle and its outline cover 5
    // pixels, so cells 5 apart touch without overlapping. For i = 5, column 2 and row 1, the
    // magenta cell starts at (11, 6).
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(60, 60, 60));
    for (int i = 0; i < 9; ++i) {
      p.setBrush(colours[i]);
      p.drawRect(1 + (i % 3) * 5, 1 + (i / 3) * 5, 4, 4);
    }
  });
  return Images(v);
}

}  // namespace dotbento
