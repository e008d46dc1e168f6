#pragma once
// Pixel maths of the magnifier: which 32x32 square to read around the pointer,
// how to read it back from a window, and how to enlarge it without smoothing.
// Sizes and positions are logical pixels; nothing here throws.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace dotbento {

inline constexpr int kCaptureSize = 32;

// The 32x32 square whose top-left is pos - (16, 16): the pointer's pixel lands at (16, 16).
QRect CaptureRect(QPoint pos);

// The 32x32 pixels that window shows around pos, given in child's coordinates
// (child is window or one of its descendants). Pixels outside child are what
// window shows there; pixels outside window are window's background colour.
// Format_RGB32. Renders window's widgets, so it never sees other top-level windows.
QImage GrabCapture(QWidget* window, QWidget* child, QPoint pos);

// src enlarged to size: target pixel (x, y) is source pixel
// (x * src.width() / size.width(), y * src.height() / size.height()), so every
// source pixel is a solid block whose sides differ by at most one pixel.
// Format_RGB32; a null image when src or size is empty.
QImage MagnifyNearest(const QImage& src, QSize size);

}  // namespace dotbento
