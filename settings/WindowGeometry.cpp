/*
 * Works out where a window opens, stores its rectangle and brings a rectangle back onto the
 * screens present. LoadWindowRect hands back stored numbers unchecked; FitOnScreens does the
 * repair, first limiting the size to one target screen, then moving the window only if its title
 * strip is not wholly on a single screen. The helpers between them compare edges in 64 bits.
 */
#include "WindowGeometry.h"

#include <algorithm>

#include "platform/IniFile.h"

namespace dotbento {

WindowRect DefaultWindowRect(const DesktopRect& desktop) {
  return {CentredOrigin(desktop.left, desktop.width, kDefaultFormWidth),
          CentredOrigin(desktop.top, desktop.height, kDefaultFormHeight), kDefaultFormWidth,
          kDefaultFormHeight};
}

WindowRect FirstWindowRect(const DesktopRect& desktop, const ScreenRect& screen, std::int32_t width,
                           std::int32_t height) {
  // Too small in either direction is enough to ignore the requested size and centre the default
  // one on the desktop.
  if (screen.width < kRoomyScreenWidth || screen.height < kRoomyScreenHeight)
    return DefaultWindowRect(desktop);
  width = std::clamp(width, 1, screen.width);
  height = std::clamp(height, 1, screen.height);
  return {CentredOrigin(screen.left, screen.width, width),
          CentredOrigin(screen.top, screen.height, height), width, height};
}

WindowRect LoadWindowRect(const IniFile& ini, std::string_view section,
                          const DesktopRect& desktop) {
  WindowRect r{};
  // The size comes first because a missing left or top is centred with it.
  r.width = ini.ReadInteger(section, "width", kDefaultFormWidth);
  r.height = ini.ReadInteger(section, "height", kDefaultFormHeight);
  r.left = ini.ReadInteger(section, "left", CentredOrigin(desktop.left, desktop.width, r.width));
  r.top = ini.ReadInteger(section, "top", CentredOrigin(desktop.top, desktop.height, r.height));
  r.maximized = ini.ReadBool(section, "maximized", false);
  return r;
}

void SaveWindowRect(IniFile& ini, std::string_view section, const WindowRect& r) {
  ini.WriteInteger(section, "left", r.left);
  ini.WriteInteger(section, "top", r.top);
  ini.WriteInteger(section, "width", r.width);
  ini.WriteInteger(section, "height", r.height);
  ini.WriteBool(section, "maximized", r.maximized);
}

namespace {

// Rectangles in 64 bits, so that stored extremes add without overflow.
struct Box {
  std::int64_t left, top, right, bottom;
};

Box BoxOf(const ScreenRect& s) {
  // Widened before adding: a left of 2147483647 plus a width of 100 would overflow 32 bits.
  return {s.left, s.top, std::int64_t{s.left} + s.width, std::int64_t{s.top} + s.height};
}

std::int64_t Overlap(const Box& a, const Box& b) {
  const std::int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const std::int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  // Both are tested because two negative gaps, such as -10 and -10, would multiply to a positive
  // area.
  return w > 0 && h > 0 ? w * h : 0;
}

bool Inside(const Box& a, const Box& b) {
  return a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
}

// The screen that holds most of a, or -1 when none holds any of it.
int MostOf(const Box& a, const std::vector<ScreenRect>& screens) {
  int best = -1;
  std::int64_t most = 0;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const std::int64_t o = Overlap(a, BoxOf(screens[i]));
    // Strictly greater, so the earlier screen wins a tie and a zero overlap selects none.
    if (o > most) most = o, best = static_cast<int>(i);
  }
  return best;
}

std::int32_t Clamp(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  // Where hi is below lo, lo wins, as std::clamp requires ordered bounds: a frame 900 wide on a
  // screen 0..800 gives hi -100, raised to 0, so the left edge stays visible.
  return static_cast<std::int32_t>(std::clamp(v, lo, std::max(lo, hi)));
}

}  // namespace

WindowRect FitOnScreens(WindowRect r, const std::vector<ScreenRect>& screens,
                        const FrameMargins& frame) {
  r.width = std::max(r.width, 1);
  r.height = std::max(r.height, 1);
  if (screens.empty()) return r;
  const std::int64_t titleRows = std::max(frame.top, kTitleBarRoom);
  // Captures r by reference, so each call sees the current size. Left and top are the frame's
  // outer corner, while width and height exclude the frame.
  const auto frameBox = [&] {
    return Box{r.left, r.top, std::int64_t{r.left} + frame.left + r.width + frame.right,
               std::int64_t{r.top} + frame.top + r.height + frame.bottom};
  };
  const auto titleBox = [&] {
    Box b = frameBox();
    b.bottom = b.top + titleRows;
    return b;
  };
  // The title strip decides first, then the whole frame, and a window off every screen goes to the
  // first one.
  int target = MostOf(titleBox(), screens);
  if (target < 0) target = MostOf(frameBox(), screens);
  if (target < 0) target = 0;
  const Box s = BoxOf(screens[static_cast<std::size_t>(target)]);
  r.width = Clamp(r.width, 1, s.right - s.left - frame.left - frame.right);
  r.height = Clamp(r.height, 1, s.bottom - s.top - frame.top - frame.bottom);
  const Box title = titleBox();
  // Only the strip must fit, so a window may still hang off the bottom.
  if (std::any_of(screens.begin(), screens.end(),
                  [&](const ScreenRect& sc) { return Inside(title, BoxOf(sc)); }))
    return r;
  const Box f = frameBox();
  // On a screen 0..1920, a frame 816 wide at left 1500 moves to 1104.
  r.left = Clamp(f.left, s.left, s.right - (f.right - f.left));
  r.top = Clamp(f.top, s.top, s.bottom - (f.bottom - f.top));
  return r;
}

}  // namespace dotbento
