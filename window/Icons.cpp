/*
 * Turns the pixel arrays that icon_pixels wrote at build time into the pixmaps of the two icon
 * sets, and stops the build when a table and its enum differ in length.
 */
#include "Icons.h"

#include <cstdint>

namespace dotbento {
namespace {

#include "IconPixels.inc"

std::vector<QPixmap> Pixmaps(const Picture* pictures, int count) {
  std::vector<QPixmap> v;
  for (int i = 0; i < count; ++i) {
    const Picture& p = pictures[i];
    // The QImage borrows the array without copying it, with rows of size * 4 bytes: 128 for a
    // 32-pixel picture.
    v.push_back(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(p.argb), p.size, p.size,
                                          p.size * 4, QImage::Format_ARGB32_Premultiplied)));
  }
  return v;
}

static_assert(std::size(kTool) == tiCount && std::size(kMenu) == miCount);

}  // namespace

QPixmap IconSet::Pixmap(int index) const {
  return index >= 0 && index < Count() ? images_[static_cast<std::size_t>(index)] : QPixmap();
}

IconSet MakeImageList1() { return IconSet(Pixmaps(kTool, tiCount)); }
IconSet MakeImgListSmall() { return IconSet(Pixmaps(kMenu, miCount)); }

}  // namespace dotbento
