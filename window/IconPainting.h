#pragma once
// How the window's pictures are painted: run once at build time by
// icon_pixels, whose pixels the program carries (Icons.cpp), so that a start
// loads no font for them. Needs a QGuiApplication.
#include <QImage>
#include <vector>

#include "Icons.h"

namespace dotbento {

// Indexed by ToolImage and MenuImage, in ARGB32 premultiplied.
std::vector<QImage> PaintToolPictures();
std::vector<QImage> PaintMenuPictures();

}  // namespace dotbento
