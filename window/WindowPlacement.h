#pragma once
// A top-level window's placement as the settings file keeps it (WindowRect: the
// frame's top-left and the client size of the normal state, and whether it is
// maximised). Restored before the window's first show, so that a window
// manager puts the frame, not the client, at the stored place.
#include <QObject>
#include <vector>

#include "settings/WindowGeometry.h"

class QWidget;

namespace dotbento {

class WindowPlacement : public QObject {
  Q_OBJECT
 public:
  // Watches window, whose child it becomes.
  explicit WindowPlacement(QWidget* window);
  // Places the window at r fitted to the screens (FitOnScreens), and once
  // more when its frame is first known.
  void Restore(const WindowRect& r);
  // What to store now: while maximised or minimised, the normal placement
  // last seen (or restored).
  WindowRect Current() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Normal() const;
  WindowRect Live() const;
  FrameMargins Margins() const;
  void Place(const WindowRect& r);
  QWidget* window_;
  WindowRect normal_{};
  bool refit_ = false;
};

// The bounding rectangle of all screens, and each screen's available area,
// the primary one first.
DesktopRect Desktop();
std::vector<ScreenRect> Screens();

}  // namespace dotbento
