#pragma once
// The LCD view's picture: the rendered text under the outlines of common
// panel sizes, plain or inverted. The text bitmap is changed only when it is
// also the output.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Bitmap.h"
#include "render/Panels.h"

namespace dotbento {

// The LCD bitmap's width and height in pixels.
inline constexpr int kLcdSide = 600;

enum FrameMode : std::uint8_t {
  kFrameAll = 0,
  kFrameNone = 1,
  kFrame128x64 = 2,
  kFrame128x128 = 3,
  kFrame128x160 = 4,
  kFrame160x128 = 5,
  kFrame320x240 = 6,
  kFrame128x64And128x128 = 7,
};

// (x1,y1)-(x2,y2) covers columns x1..x2-1 and rows y1..y2-1.
struct FrameRect {
  int x1, y1, x2, y2;
};

// The rectangles of a mode in drawing order; none for kFrameNone and for 8..255.
std::vector<FrameRect> FrameRects(std::uint8_t mode);

// The columns of a mode's outlines in row y from x0 up to x1, ascending.
struct FrameRow {
  const std::uint16_t* first = nullptr;
  const std::uint16_t* last = nullptr;
};
FrameRow FrameRowPixels(std::uint8_t mode, int y, int x0, int x1);

// The picture a view of viewWidth x viewHeight shows: P AND F where P is lcd
// (white beyond it) and F is white but for the outlines in frameColor
// (0x00BBGGRR; the top byte is ignored); inverted, its exact complement.
// out may be lcd itself, which then becomes the picture (no copy when the
// view has its size).
void ComposeLcd(const Bitmap& lcd, int viewWidth, int viewHeight, std::uint8_t frameMode,
                std::uint32_t frameColor, bool invert, Bitmap& out);
// The same for the pixels within area only: each pixel of the picture depends
// on its own place alone, so a view repaints just what changed. out is resized
// to the view first (all white) when its size differs.
void ComposeLcd(const Bitmap& lcd, int viewWidth, int viewHeight, std::uint8_t frameMode,
                std::uint32_t frameColor, bool invert, Bitmap& out, const Rect& area);

// The same pictures with a panel's ring, (0,0)-(width+2,height+2), also drawn
// in frameColor: after the mode's frames and with no white inside, so it hides
// none of them. No panel draws nothing extra.
void ComposeLcd(const Bitmap& lcd, int viewWidth, int viewHeight, std::uint8_t frameMode,
                std::uint32_t frameColor, bool invert, const std::optional<PanelSize>& panel,
                Bitmap& out);
void ComposeLcd(const Bitmap& lcd, int viewWidth, int viewHeight, std::uint8_t frameMode,
                std::uint32_t frameColor, bool invert, const std::optional<PanelSize>& panel,
                Bitmap& out, const Rect& area);

// Marks each cell with a hollow box of its size, one pixel wide, in a picture
// ComposeLcd made, as one more frame would be drawn: in frameColor, inverted
// with the picture. Only the pixels within area change.
void OutlineCells(Bitmap& picture, const std::vector<Rect>& cells, std::uint32_t frameColor,
                  bool invert, const Rect& area);

}  // namespace dotbento
