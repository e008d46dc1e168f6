#pragma once
// magnifier_: the magnifier window. It reads nothing itself; the main window's
// pointer handler captures pixels (GrabCapture) and hands them to ShowMagnified.
// Pass the main window as parent so that it goes with it; it never keeps the
// program running on its own.
#include <QImage>
#include <QWidget>

namespace dotbento {

class Magnifier : public QWidget {
  Q_OBJECT

 public:
  explicit Magnifier(QWidget* parent = nullptr);
  // Its side when it first opens: five screen pixels to each captured one.
  static constexpr int kFirstSide = 160;
  // Below two screen pixels to each captured one it magnifies nothing.
  static constexpr int kLeastSide = 64;

  // Draws capture stretched over the whole client area at once, one solid block
  // per captured pixel, and keeps it for later repaints. Works while hidden too.
  void ShowMagnified(const QImage& capture);
  const QImage& LastCapture() const { return last_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Each show and each click makes it square again, as wide as it is.
  void MakeSquare();

  QImage last_;
  bool pressed_ = false;
};

}  // namespace dotbento
