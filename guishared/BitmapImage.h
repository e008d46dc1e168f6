#pragma once
// A Bitmap seen as a QImage (Format_RGB32) without a copy, for the windows and
// the command line's pictures alike. The image reads the bitmap's pixels: it is
// valid while the bitmap lives and keeps its size. Needs Qt Gui only.
#include <QImage>

#include "platform/Bitmap.h"

namespace dotbento {

QImage BitmapImage(const Bitmap& bitmap);

}  // namespace dotbento
