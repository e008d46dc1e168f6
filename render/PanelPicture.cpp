/*
 * Enlarges part of a bitmap by whole-number pixel replication, with an optional grid, and builds a
 * panel's two-colour picture on top of that. PanelPicture checks its arguments, crops the LCD into
 * a bitmap of ink and paper, then hands the crop to ScalePicture, which expands one row at a time
 * and copies it downwards.
 */
#include "PanelPicture.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>

namespace dotbento {
void ScalePicture(const Bitmap& src, const Rect& area, int scale, bool grid, Bitmap& out) {
  if (scale < 1 || scale > kMaxPanelScale)
    throw std::invalid_argument("scale outside 1.." + std::to_string(kMaxPanelScale));
  // Negative sides count as empty. Both sides are bounded first below, so the four-factor product
  // cannot overflow long long.
  const long long w = std::max(area.w, 0), h = std::max(area.h, 0);
  if (w * scale > INT_MAX || h * scale > INT_MAX || w * h * scale * scale > INT_MAX)
    throw std::invalid_argument("scaled picture too large");
  // Every pixel is written below: a picture of the right size is reused as it is.
  if (out.Width() != w * scale || out.Height() != h * scale)
    out.SetSize(static_cast<int>(w * scale), static_cast<int>(h * scale));
  if (w == 0 || h == 0) return;
  const bool lines = GridShows(grid, scale);
  const std::size_t outWidth = static_cast<std::size_t>(w * scale);
  // The columns of area that lie within src; the rest is white.
  const long long sx0 = std::clamp<long long>(area.x, 0, src.Width());
  // For area.x = -2, w = 5 and a source at least 3 wide, columns 0 to 2 are read and the first 2 *
  // scale output pixels are white. An area wholly to one side gives sx0 >= sx1.
  const long long sx1 = std::clamp<long long>(static_cast<long long>(area.x) + w, 0, src.Width());
  // At scale 4 with a grid, 3 pixels carry the colour and the fourth is left for the grid line.
  const int fill = lines ? scale - 1 : scale;
  for (long long y = 0; y < h; ++y) {
    const long long sy = static_cast<long long>(area.y) + y;
    Pixel* first = out.Row(static_cast<int>(y * scale));
    if (sy < 0 || sy >= src.Height() || sx0 >= sx1) {
      FillPixels(first, outWidth, kWhite);
    } else {
      FillPixels(first, static_cast<std::size_t>((sx0 - area.x) * scale), kWhite);
      Pixel* at = first + (sx0 - area.x) * scale;
      const Pixel* in = src.Row(static_cast<int>(sy));
      for (long long sx = sx0; sx < sx1; ++sx, at += scale) {
        const Pixel p = in[sx];
        for (int k = 0; k < fill; ++k) at[k] = p;
      }
      FillPixels(at, static_cast<std::size_t>(first + outWidth - at), kWhite);
    }
    // Drawn before the row is copied, so the copies carry the vertical lines too; they also cross
    // the white beyond src.
    if (lines)
      for (std::size_t x = static_cast<std::size_t>(scale - 1); x < outWidth; x += scale)
        first[x] = kGridGrey;
    for (int k = 1; k < fill; ++k)
      std::memcpy(out.Row(static_cast<int>(y * scale) + k), first, outWidth * sizeof(Pixel));
    if (lines) FillPixels(out.Row(static_cast<int>(y * scale) + scale - 1), outWidth, kGridGrey);
  }
}

// Within these bounds the largest picture is 9584 x 9584, so ScalePicture's size check cannot fail
// for a panel.
void CheckPanelPicture(PanelSize panel, int scale) {
  if (panel.width < kPanelMinSide || panel.width > kPanelMaxSide || panel.height < kPanelMinSide ||
      panel.height > kPanelMaxSide)
    throw std::invalid_argument("panel size outside 1.." + std::to_string(kPanelMaxSide));
  if (scale < 1 || scale > kMaxPanelScale)
    throw std::invalid_argument("scale outside 1.." + std::to_string(kMaxPanelScale));
}

Bitmap PanelPicture(const Bitmap& lcd, PanelSize panel, bool invert, int scale, bool grid) {
  CheckPanelPicture(panel, scale);
  const Pixel ink = invert ? kWhite : kBlack, paper = invert ? kBlack : kWhite;
  Bitmap crop(panel.width, panel.height);
  for (int y = 0; y < crop.Height(); ++y) {
    Pixel* row = crop.Row(y);
    for (int x = 0; x < crop.Width(); ++x) {
      const int sx = x + 1, sy = y + 1;
      // The bounds are tested before At is called; panel pixels beyond the LCD become paper, which
      // is black when inverted.
      const bool lit = sx < lcd.Width() && sy < lcd.Height() && lcd.At(sx, sy) != kWhite;
      row[x] = lit ? ink : paper;
    }
  }
  Bitmap out;
  ScalePicture(crop, Rect{0, 0, crop.Width(), crop.Height()}, scale, grid, out);
  return out;
}

}  // namespace dotbento
