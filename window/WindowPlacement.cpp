#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace dotbento {

WindowPlacement::WindowPlacement(QWidget* window) : QObject(window), window_(window) {
  window->installEventFilter(this);
  normal_ = Live();
}

bool WindowPlacement::Normal() const {
  return !(window_->windowState() &
           (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

WindowRect WindowPlacement::Live() const {
  const QRect frame = window_->frameGeometry();
  return {frame.x(), frame.y(), window_->width(), window_->height()};
}

FrameMargins WindowPlacement::Margins() const {
  const QRect frame = window_->frameGeometry(), client = window_->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

void WindowPlacement::Place(const WindowRect& r) {
  window_->resize(r.width, r.height);
  // Before the window exists this places its frame; afterwards Qt allows
  // for the frame it knows.
  window_->move(r.left, r.top);
}

void WindowPlacement::Restore(const WindowRect& stored) {
  const WindowRect r = FitOnScreens(stored, Screens(), Margins());
  // Fitted again once the window manager's frame is known; a maximised one
  // the window manager fits itself.
  refit_ = !r.maximized;
  window_->setWindowState(window_->windowState() & ~Qt::WindowMaximized);
  Place(r);
  normal_ = r;
  normal_.maximized = false;
  if (r.maximized) window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
}

WindowRect WindowPlacement::Current() const {
  if (Normal()) return Live();
  WindowRect r = normal_;
  r.maximized = window_->windowState() & Qt::WindowMaximized;
  return r;
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (watched != window_ || (t != QEvent::Move && t != QEvent::Resize && t != QEvent::Show) ||
      !window_->isVisible() || !Normal())
    return false;
  const WindowRect live = Live();
  // The frame is known at the show, or when the window manager has framed
  // the window, which moves or resizes it.
  if (refit_ && window_->frameGeometry() != window_->geometry()) {
    refit_ = false;
    const WindowRect fitted = FitOnScreens(live, Screens(), Margins());
    if (fitted.left != live.left || fitted.top != live.top || fitted.width != live.width ||
        fitted.height != live.height)
      Place(fitted);
  }
  // The normal placement, kept for the time the window is maximised.
  normal_ = live;
  return false;
}

DesktopRect Desktop() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect r = screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
  return {r.x(), r.y(), r.width(), r.height()};
}

std::vector<ScreenRect> Screens() {
  std::vector<ScreenRect> out;
  QList<QScreen*> screens = QGuiApplication::screens();
  screens.removeOne(QGuiApplication::primaryScreen());
  screens.prepend(QGuiApplication::primaryScreen());
  for (const QScreen* s : screens) {
    if (!s) continue;
    const QRect a = s->availableGeometry();
    out.push_back({a.x(), a.y(), a.width(), a.height()});
  }
  return out;
}

}  // namespace dotbento
