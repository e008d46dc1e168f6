#pragma once
// Pictures at a whole number of pixels per source pixel (nearest pixel, no
// smoothing): what a panel shows, and the LCD view at its scale. Pure; the
// source is never changed.
#include "platform/Bitmap.h"
#include "render/Panels.h"

namespace dotbento {

constexpr int kMaxPanelScale = 16;
constexpr int kMaxViewScale = 8;
constexpr int kGridMinScale = 3;  // below it a grid would hide most of each pixel

// A view scale within 1..kMaxViewScale.
constexpr int ClampViewScale(int scale) {
  return scale < 1 ? 1 : scale > kMaxViewScale ? kMaxViewScale : scale;
}

// Whether a grid asked for is drawn at scale.
constexpr bool GridShows(bool grid, int scale) { return grid && scale >= kGridMinScale; }
constexpr Pixel kGridGrey = 0x808080u;

// The area of src (white where it lies beyond src), each pixel scale x scale
// in out; with grid and scale >= kGridMinScale the last row and column of each
// scaled pixel are kGridGrey. Throws std::invalid_argument for a scale outside
// 1..kMaxPanelScale or an area whose picture would not fit an int.
void ScalePicture(const Bitmap& src, const Rect& area, int scale, bool grid, Bitmap& out);

// What a panel shows: the LCD's pixels from (1,1), panel.width x panel.height,
// black ink (every pixel that is not white) on white, all inverted with
// invert, then scaled as ScalePicture does. No frame is drawn. Throws
// std::invalid_argument for a side outside kPanelMinSide..kPanelMaxSide.
Bitmap PanelPicture(const Bitmap& lcd, PanelSize panel, bool invert, int scale, bool grid);
// The checks PanelPicture makes first, for callers that size a picture before making it.
void CheckPanelPicture(PanelSize panel, int scale);

}  // namespace dotbento
