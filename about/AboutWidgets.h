#pragma once
// Small widgets of the About box that take clicks the way its design wants:
// a click counts only on a widget's own free area, never on a child of it,
// even though Qt hands a child's unused mouse events up to the parent.
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

#include <functional>

namespace dotbento {

// Tracks a left press that began on w itself and tells when its release completes a click.
class ClickTracker {
 public:
  void Press(QWidget* w, QMouseEvent* e);
  bool Release(QWidget* w, QMouseEvent* e);  // true: a click

 private:
  bool pressed_ = false;
};

// A panel with optional bevels and a centred caption, filled with its palette's Window colour.
class BevelFrame : public QFrame {
 public:
  enum class Bevel { None, Raised, Lowered };

  explicit BevelFrame(QWidget* parent);
  void SetBevels(Bevel outer, Bevel inner);
  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }

  std::function<void()> onClick;
  std::function<void()> onMouseMove;  // pointer moves over it, no button needed

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Bevel outer_ = Bevel::None;
  Bevel inner_ = Bevel::None;
  QString caption_;
  ClickTracker click_;
};

// A picture that takes its own clicks (so they never reach the panel under it).
class ImageLabel : public QLabel {
 public:
  explicit ImageLabel(QWidget* parent) : QLabel(parent) {}
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ClickTracker click_;
};

}  // namespace dotbento
