#include "BitmapImage.h"

namespace dotbento {

QImage BitmapImage(const Bitmap& bitmap) {
  // 0x00RRGGBB is RGB32 as it is; its top byte is never read as alpha.
  return QImage(reinterpret_cast<const uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                bitmap.Width() * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32);
}

}  // namespace dotbento
