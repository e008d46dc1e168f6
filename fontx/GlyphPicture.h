#pragma once
// A glyph's bits as text: rows of '#' (ink) and '.', each ended by '\n', the
// form `dotbento-cli glyph` prints and the editor puts on the clipboard. The
// padding bits of a row's last byte are never shown and read back as 0.
#include <cstdint>
#include <string>
#include <vector>

namespace dotbento {

std::string GlyphPicture(const std::uint8_t* bits, int xsize, int ysize);

// What a picture reads as: its bits when it is xsize x ysize, else the reason
// in words and, when its rows are all of one width, its size.
struct PictureRead {
  std::vector<std::uint8_t> bits;  // FontBytes(xsize, ysize) bytes; empty on failure
  std::string reason;              // empty on success
  int width = 0, height = 0;       // the picture's own size, when it has one
  bool ok() const { return reason.empty(); }
};

// Rows end with LF or CR LF, the last one may lack it, and blank lines after
// the last row are taken as the end; any character but '#' and '.' in a row
// refuses the picture.
PictureRead ReadGlyphPicture(const std::string& text, int xsize, int ysize);

}  // namespace dotbento
