#pragma once
// The About box's parts as its reader finds them: the labels by what they
// say, the picture, the link by its caption, the frame round them, the OK
// button and the line below it that says why the link failed.
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "about/AboutWidgets.h"

namespace dotbento::test {

struct AboutBoxParts {
  explicit AboutBoxParts(QWidget& box) {
    for (QLabel* l : box.findChildren<QLabel*>()) {
      const QString text = l->text();
      if (text == QStringLiteral("Dotbento")) product = l;
      if (text == QStringLiteral("Dotbento Viewer")) title = l;
      if (text.startsWith(QStringLiteral("Version "))) version = l;
      if (text == QStringLiteral("Dotbento developers")) author = l;
      if (!l->pixmap().isNull()) icon = l;
    }
    // Not a QObject kind of its own: findChildren cannot tell it from other frames.
    for (QWidget* w : box.findChildren<QWidget*>())
      if (auto* f = dynamic_cast<BevelFrame*>(w))
        (f->Caption() == QStringLiteral("Go to HomePage") ? link : frame) = f;
    for (QPushButton* b : box.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("OK")) ok = b;
    for (QLabel* l : box.findChildren<QLabel*>())
      if (ok && At(l).top() >= At(ok).bottom()) failure = l;
  }
  // Where w shows in the box.
  static QRect At(const QWidget* w) { return {w->mapTo(w->window(), QPoint(0, 0)), w->size()}; }
  QLabel *product = nullptr, *title = nullptr, *version = nullptr, *author = nullptr,
         *icon = nullptr, *failure = nullptr;
  BevelFrame *link = nullptr, *frame = nullptr;
  QPushButton* ok = nullptr;
};

}  // namespace dotbento::test
