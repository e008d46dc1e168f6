#pragma once
// The status bar: the transient message on the left, the lasting readouts on
// the right, each in an area of its own. No text widens the window: a text
// longer than its area is cut with an ellipsis and shows whole in its tool tip.
#include <QLabel>
#include <QStatusBar>

namespace dotbento {

// A one-line label that asks for its whole text's width but takes less,
// eliding the text to the width it gets.
class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);
  QSize minimumSizeHint() const override;
  // Whether the text shows cut now.
  bool Elided() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QRect TextRect() const;
  Qt::TextElideMode mode_;
};

// QStatusBar's messages (showMessage, currentMessage, messageChanged), shown
// in an ElidedLabel of their own instead of over the readouts.
class StatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit StatusBar(QWidget* parent = nullptr);
  // A readout, right of the message and of the readouts added before it.
  ElidedLabel* AddReadout(const QString& name, Qt::TextElideMode mode = Qt::ElideRight);
  ElidedLabel* MessageLabel() const { return message_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ElidedLabel* message_;
};

}  // namespace dotbento
