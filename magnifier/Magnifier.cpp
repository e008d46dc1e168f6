/*
 * Shows the last captured picture enlarged in a window that stays on top and takes no focus.
 * ShowMagnified stores the picture and paintEvent scales it afresh on each paint, so resizing
 * needs no new capture. Showing the window, or a full left click inside it, sets its height to its
 * width.
 */
#include "Magnifier.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>

#include "Magnify.h"

namespace dotbento {

Magnifier::Magnifier(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  // A magnifier: the keyboard stays with the window the user works in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setObjectName(QStringLiteral("fmZoom"));
  setWindowTitle(tr("拡大鏡"));
  setAttribute(Qt::WA_QuitOnClose, false);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Button));
  setPalette(pal);
  setAutoFillBackground(true);
  move(960, 130);
  setMinimumSize(kLeastSide, kLeastSide);
  resize(120, 120);
}

void Magnifier::MakeSquare() { resize(width(), width()); }

void Magnifier::ShowMagnified(const QImage& capture) {
  last_ = capture;
  // Painting outside paintEvent is not possible in Qt; repaint() runs it now.
  if (isVisible()) repaint();
}

void Magnifier::paintEvent(QPaintEvent*) {
  if (last_.isNull()) return;
  const qreal dpr = devicePixelRatioF();
  // Scaled in device pixels, then tagged with the ratio so that Qt draws it one to one: at ratio
  // 1.5 a 120x120 window gets a 180x180 image.
  QImage big = MagnifyNearest(last_, (QSizeF(size()) * dpr).toSize());
  big.setDevicePixelRatio(dpr);
  QPainter(this).drawImage(QPoint(0, 0), big);
}

void Magnifier::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

void Magnifier::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the window cancels the click.
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) MakeSquare();
}

void Magnifier::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  MakeSquare();
}

}  // namespace dotbento
