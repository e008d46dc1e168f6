#pragma once
// The program's 32x32 icon, painted in code: a small LCD panel showing a few
// pixel glyphs. Returns a new ARGB32 image with a transparent surround.
#include <QImage>

namespace dotbento {

QImage DrawProgramIcon();

}  // namespace dotbento
