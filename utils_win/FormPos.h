#pragma once
// Window placement in plain values: screen pixels, 32-bit signed. Arithmetic
// that leaves that range throws dotbento::OverflowError; IniFile errors pass
// through unchanged.
#include <cstdint>
#include <string_view>

#include "platform/Checked.h"

namespace dotbento {

class IniFile;

struct FormRect {
  std::int32_t left, top, width, height;
};
struct DesktopRect {  // bounding rectangle of all screens
  std::int32_t left, top, width, height;
};

inline constexpr std::int32_t kDefaultFormWidth = 544;
inline constexpr std::int32_t kDefaultFormHeight = 690;

// The left (or top) that centres extent on the desktop: DL + DW div 2 - W div 2,
// evaluated left to right with division rounding toward zero.
inline std::int32_t CentredOrigin(std::int32_t deskOrigin, std::int32_t deskExtent,
                                  std::int32_t extent) {
  return CheckedSub(CheckedAdd(deskOrigin, deskExtent / 2), extent / 2);
}

// Reads the section's "width", "height", "left", "top"; missing or unreadable
// values default to 544 x 690 centred on the desktop (the centre uses the size
// as read, and is computed, so may overflow, even when left and top are stored).
FormRect LoadFormPos(const IniFile& ini, std::string_view section, const DesktopRect& desktop);

// Writes "left", "top", "width", "height" in that order into the document; the
// caller saves the file.
void SaveFormPos(IniFile& ini, std::string_view section, const FormRect& r);

// Tab distance of a memo for n characters of base units: n * base / 2,
// rounded toward zero.
inline std::int32_t TabStopUnits(std::int32_t n, std::uint16_t base) {
  return CheckedMul(n, base) / 2;
}

}  // namespace dotbento
