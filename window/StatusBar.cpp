#include "StatusBar.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolTip>

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode_(mode) {
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize ElidedLabel::minimumSizeHint() const {
  // Room for an ellipsis and the frame: never the whole text's.
  const QMargins m = contentsMargins();
  return {fontMetrics().horizontalAdvance(u"…"_s) + m.left() + m.right() + 2 * margin(),
          QLabel::minimumSizeHint().height()};
}

QRect ElidedLabel::TextRect() const {
  const int in = margin() + indent();
  return contentsRect().adjusted(in, margin(), -in, -margin());
}

bool ElidedLabel::Elided() const {
  return fontMetrics().horizontalAdvance(text()) > TextRect().width();
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);
  const QRect r = TextRect();
  const QString shown = fontMetrics().elidedText(text(), mode_, r.width());
  style()->drawItemText(&p, r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, palette(),
                        isEnabled(), shown, foregroundRole());
}

bool ElidedLabel::event(QEvent* event) {
  // The whole text where it shows cut; a tool tip of its own otherwise.
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    if (Elided())
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    else
      QToolTip::hideText();
    return true;
  }
  return QLabel::event(event);
}

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent), message_(new ElidedLabel(Qt::ElideRight)) {
  message_->setObjectName(u"messageLabel"_s);
  // Permanent, so that QStatusBar neither hides it nor draws the message itself.
  addPermanentWidget(message_, 1);
  connect(this, &QStatusBar::messageChanged, message_, &QLabel::setText);
}

ElidedLabel* StatusBar::AddReadout(const QString& name, Qt::TextElideMode mode) {
  auto* label = new ElidedLabel(mode);
  label->setObjectName(name);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setMargin(1);
  addPermanentWidget(label);
  return label;
}

void StatusBar::paintEvent(QPaintEvent*) {
  // QStatusBar's own paint would draw the message once more, over the readouts.
  QPainter p(this);
  QStyleOption opt;
  opt.initFrom(this);
  style()->drawPrimitive(QStyle::PE_PanelStatusBar, &opt, &p, this);
}

}  // namespace dotbento
