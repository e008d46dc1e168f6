/*
 * Keeps the last captured image and shows it enlarged in a small window that stays on top. The
 * image is scaled afresh on each paint, so a resize needs no new capture. Showing the window or
 * clicking it makes it square again.
 */
#include "Zoom.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>

#include "Magnify.h"

namespace dotbento {

TfmZoom::TfmZoom(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  // A magnifier: the keyboard stays with the window the user works in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setObjectName(QStringLiteral("fmZoom"));
  setWindowTitle(tr("Zoom"));
  setAttribute(Qt::WA_QuitOnClose, false);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Button));
  setPalette(pal);
  setAutoFillBackground(true);
  move(960, 130);
  FormCreate();
}

void TfmZoom::FormCreate() {
  resize(120, height());
  resize(width(), 120);
}

// The height follows the width: 200x90 becomes 200x200.
void TfmZoom::FormClick() { resize(width(), width()); }

void TfmZoom::FormShow() { FormClick(); }

void TfmZoom::ShowMagnified(const QImage& capture) {
  last_ = capture;
  // Painting outside paintEvent is not possible in Qt; repaint() runs it now.
  if (isVisible()) repaint();
}

void TfmZoom::paintEvent(QPaintEvent*) {
  if (last_.isNull()) return;
  const qreal dpr = devicePixelRatioF();
  // Scaled in device pixels: at ratio 1.5 a 120-pixel window needs 180, which setDevicePixelRatio
  // then maps back to 120.
  QImage big = MagnifyNearest(last_, (QSizeF(size()) * dpr).toSize());
  big.setDevicePixelRatio(dpr);
  QPainter(this).drawImage(QPoint(0, 0), big);
}

void TfmZoom::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void TfmZoom::mouseReleaseEvent(QMouseEvent* event) {
  // Press and release must both be the left button, with the pointer still inside at release.
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) FormClick();
}

void TfmZoom::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

}  // namespace dotbento
