#pragma once
// A contact sheet: one text on one panel picture per font choice, side by
// side in a grid, each captioned with its font's file name, cell size and
// file size, for choosing between candidate fonts at a glance.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"
#include "render/Panels.h"
#include "render/TextLayout.h"

namespace dotbento {

struct SheetTile {
  LayoutParams layout;      // this tile's fonts, with the gaps and limits all tiles share
  std::string captionFont;  // the font the caption names
};

struct SheetOptions {
  PanelSize panel{320, 240};
  int scale = 1;  // 1..kMaxPanelScale
  bool invert = false;
  bool grid = false;
};

struct SheetPlace {
  Rect picture;  // the panel picture, framed by a one-pixel kSheetFrame ring around it
  Rect caption;  // the caption's lines, one under the other
  std::vector<std::string> captionLines;
};

struct ContactSheet {
  Bitmap picture;
  int columns = 0, rows = 0;
  std::vector<SheetPlace> places;  // one per tile, in the tiles' order
};

constexpr Pixel kSheetFrame = 0xA0A0A0u;
// A sheet larger than this many pixels is refused rather than allocated.
constexpr long long kMaxSheetPixels = 1LL << 28;

// The caption of a font: its file name, then "16x16, 261568 bytes". Throws
// FileOpenError when the file cannot be opened.
std::vector<std::string> SheetCaption(const std::string& fontPath);

// Tiles fill rows of ceil(sqrt(n)) columns. Throws what DrawText and
// SheetCaption throw, std::invalid_argument for no tiles or a panel or scale
// out of range, and Error (kRange) for a sheet over kMaxSheetPixels.
ContactSheet MakeContactSheet(const std::vector<TextLine>& lines,
                              const std::vector<SheetTile>& tiles, const SheetOptions& options);
inline ContactSheet MakeContactSheet(const std::vector<std::string_view>& lines,
                                     const std::vector<SheetTile>& tiles,
                                     const SheetOptions& options) {
  return MakeContactSheet(std::vector<TextLine>(lines.begin(), lines.end()), tiles, options);
}

}  // namespace dotbento
