#pragma once
// Window placement in plain values: screen pixels, 32-bit signed. Arithmetic
// that leaves that range throws dotbento::OverflowError; IniFile errors pass
// through unchanged.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Checked.h"

namespace dotbento {

class IniFile;

// The frame's top-left and the client size; for a maximised window those of
// its normal state, to which it returns.
struct WindowRect {
  std::int32_t left, top, width, height;
  bool maximized = false;
};
struct DesktopRect {  // bounding rectangle of all screens
  std::int32_t left, top, width, height;
};
struct ScreenRect {  // a screen's area that windows may use
  std::int32_t left, top, width, height;
};
struct FrameMargins {  // the window manager's frame around the client area
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Rows of the frame's top that must lie on a screen while the frame's own top
// margin is smaller, as before the window manager has framed the window.
inline constexpr std::int32_t kTitleBarRoom = 24;

inline constexpr std::int32_t kDefaultFormWidth = 544;
inline constexpr std::int32_t kDefaultFormHeight = 690;

// The left (or top) that centres extent on the desktop: DL + DW div 2 - W div 2,
// evaluated left to right with division rounding toward zero.
inline std::int32_t CentredOrigin(std::int32_t deskOrigin, std::int32_t deskExtent,
                                  std::int32_t extent) {
  return CheckedSub(CheckedAdd(deskOrigin, deskExtent / 2), extent / 2);
}

// 544 x 690 centred on the desktop, not maximised: a window with no stored place.
WindowRect DefaultWindowRect(const DesktopRect& desktop);

// A screen with room for the whole LCD at 1x beside the font lists.
inline constexpr std::int32_t kRoomyScreenWidth = 1600;
inline constexpr std::int32_t kRoomyScreenHeight = 1000;

// Where a window with no stored place opens: on a screen of at least
// kRoomyScreenWidth x kRoomyScreenHeight available, at the client size
// wanted (no larger than the screen), centred on that screen; on a smaller
// one, DefaultWindowRect.
WindowRect FirstWindowRect(const DesktopRect& desktop, const ScreenRect& screen, std::int32_t width,
                           std::int32_t height);

// Reads the section's "width", "height", "left", "top" and "maximized";
// missing or unreadable values default to 544 x 690 centred on the desktop (the
// centre uses the size as read, and is computed, so may overflow, even when
// left and top are stored), not maximised.
WindowRect LoadWindowRect(const IniFile& ini, std::string_view section, const DesktopRect& desktop);

// Writes "left", "top", "width", "height", "maximized" in that order into the
// document; the caller saves the file.
void SaveWindowRect(IniFile& ini, std::string_view section, const WindowRect& r);

// r changed as little as needed to be reachable: the client size at least 1
// and, with the frame, no larger than the screen that holds most of the title
// bar (the frame's top rows, kTitleBarRoom at least; else most of the frame;
// else the first screen); a frame whose title bar does not lie wholly on one
// screen is moved wholly onto that screen. Any int32 values; nothing
// overflows. No screens: only the size's lower bound.
WindowRect FitOnScreens(WindowRect r, const std::vector<ScreenRect>& screens,
                        const FrameMargins& frame);

// Tab distance of a memo for n characters of base units: n * base / 2,
// rounded toward zero.
inline std::int32_t TabStopUnits(std::int32_t n, std::uint16_t base) {
  return CheckedMul(n, base) / 2;
}

}  // namespace dotbento
