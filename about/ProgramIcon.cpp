#include "ProgramIcon.h"

#include <QPainter>

namespace dotbento {
namespace {

// 5x7 glyphs, one string per row, '#' lit: "A", "b" and a kanji-like grid.
constexpr const char* kGlyphs[3][7] = {
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},
    {"#....", "#....", "####.", "#...#", "#...#", "#...#", "####."},
    {"#####", "#.#.#", "#.#.#", "#####", "#.#.#", "#.#.#", "#####"},
};

}  // namespace

QImage DrawProgramIcon() {
  QImage icon(32, 32, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  // Bezel, then the lit glass, then the glyphs pixel by pixel.
  p.fillRect(1, 5, 30, 22, QColor(0x30, 0x38, 0x40));
  p.fillRect(2, 6, 28, 20, QColor(0x50, 0x5A, 0x64));
  p.fillRect(4, 8, 24, 15, QColor(0xB8, 0xD8, 0x90));
  p.fillRect(4, 8, 24, 1, QColor(0x98, 0xB8, 0x70));  // inner shadow of the glass
  const QColor ink(0x20, 0x30, 0x18);
  for (int g = 0; g < 3; ++g) {
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 5; ++col) {
        if (kGlyphs[g][row][col] == '#') p.fillRect(6 + g * 7 + col, 12 + row, 1, 1, ink);
      }
    }
  }
  p.fillRect(12, 27, 8, 2, QColor(0x30, 0x38, 0x40));  // the ribbon cable
  return icon;
}

}  // namespace dotbento
