/*
 * Pairs mouse presses with releases and paints the bevelled frame. ClickTracker holds the press
 * state between the two events and, by accepting or ignoring them, decides whether Qt offers them
 * to the parent; the widgets run their optional callback when Release reports a click.
 */
#include "AboutWidgets.h"

#include <QPainter>

namespace dotbento {

// Another button pressed while the left one is held resets pressed_, which cancels the click.
void ClickTracker::Press(QWidget* w, QMouseEvent* e) {
  pressed_ = e->button() == Qt::LeftButton && w->childAt(e->position().toPoint()) == nullptr;
  e->setAccepted(pressed_);
}

// Qt sends the release to the pressed widget even when the pointer has left it, hence the rect
// test. Dragging off gives no click, yet the event is still accepted.
bool ClickTracker::Release(QWidget* w, QMouseEvent* e) {
  const bool click =
      pressed_ && e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint());
  e->setAccepted(pressed_);
  pressed_ = false;
  return click;
}

BevelFrame::BevelFrame(QWidget* parent) : QFrame(parent) { setAutoFillBackground(true); }

void BevelFrame::SetBevels(Bevel outer, Bevel inner) {
  outer_ = outer;
  inner_ = inner;
  update();
}

void BevelFrame::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void BevelFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect();
  for (Bevel b : {outer_, inner_}) {
    if (b == Bevel::None) continue;
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor& topLeft = b == Bevel::Raised ? light : dark;
    const QColor& bottomRight = b == Bevel::Raised ? dark : light;
    p.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
    p.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    // Drawn after the top and left edges, so the shared corners take the bottomRight colour.
    p.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
    // The next bevel goes inside this one: two of them shrink 303x174 to 299x170.
    r.adjust(1, 1, -1, -1);
  }
  if (!caption_.isEmpty()) {
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(r, Qt::AlignCenter, caption_);
  }
}

void BevelFrame::mousePressEvent(QMouseEvent* event) { click_.Press(this, event); }

void BevelFrame::mouseReleaseEvent(QMouseEvent* event) {
  if (click_.Release(this, event) && onClick) onClick();
}

void BevelFrame::mouseMoveEvent(QMouseEvent* event) {
  if (onMouseMove && childAt(event->position().toPoint()) == nullptr) onMouseMove();
  QFrame::mouseMoveEvent(event);
}

void ImageLabel::mousePressEvent(QMouseEvent* event) { click_.Press(this, event); }

void ImageLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (click_.Release(this, event) && onClick) onClick();
}

}  // namespace dotbento
