/*
 * Turns packed glyph bits into lines of text and back. Reading goes in stages: split into rows,
 * drop blank ones at the end, check characters, then equal widths, then the size against the
 * font's cell, and only then pack the bits. The first stage to fail sets the reason and returns
 * with bits still empty.
 */
#include "GlyphPicture.h"

#include "FontxReader.h"
#include "platform/Messages.h"

namespace dotbento {

std::string GlyphPicture(const std::uint8_t* bits, int xsize, int ysize) {
  const int stride = (xsize - 1) / 8 + 1;
  std::string out;
  out.reserve(static_cast<std::size_t>((xsize + 1) * ysize));
  for (int y = 0; y < ysize; ++y) {
    const std::uint8_t* row = bits + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < xsize; ++x) out += (row[x / 8] & (0x80 >> (x % 8))) ? '#' : '.';
    out += '\n';
  }
  return out;
}

PictureRead ReadGlyphPicture(const std::string& text, int xsize, int ysize) {
  PictureRead r;
  std::vector<std::string> rows;
  // A final newline adds no empty row; without one, end + 1 passes the text's size and stops the
  // loop.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string row = text.substr(start, end - start);
    if (!row.empty() && row.back() == '\r') row.pop_back();
    rows.push_back(std::move(row));
    start = end + 1;
  }
  // Only trailing rows go: an empty line between rows stays and fails the width check.
  while (!rows.empty() && rows.back().find_first_not_of(" \t") == std::string::npos)
    rows.pop_back();
  // The reported row and column count from 1, and the column counts bytes.
  for (std::size_t y = 0; y < rows.size(); ++y) {
    const std::size_t bad = rows[y].find_first_not_of("#.");
    if (bad != std::string::npos) {
      r.reason = Say({"row %1, column %2 holds a character other than '#' and '.'",
                      "%1 行 %2 桁目に '#' と '.' 以外の文字があります"},
                     {std::to_string(y + 1), std::to_string(bad + 1)});
      return r;
    }
  }
  const std::string wanted = std::to_string(xsize) + "x" + std::to_string(ysize);
  for (std::size_t y = 1; y < rows.size(); ++y)
    if (rows[y].size() != rows[0].size()) {
      r.reason = Say({"row %1 is %2 wide where row 1 is %3; the font's glyphs are %4",
                      "%1 行目の幅 %2 が 1 行目の %3 と違います。このフォントのグリフは %4 です"},
                     {std::to_string(y + 1), std::to_string(rows[y].size()),
                      std::to_string(rows[0].size()), wanted});
      return r;
    }
  // Set only once the rows agree in width, so both stay 0 after the refusals above.
  r.height = static_cast<int>(rows.size());
  r.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  if (r.width != xsize || r.height != ysize) {
    r.reason = Say({"the picture is %1, the font's glyphs are %2",
                    "絵は %1 ですが、このフォントのグリフは %2 です"},
                   {std::to_string(r.width) + "x" + std::to_string(r.height), wanted});
    return r;
  }
  const int stride = (xsize - 1) / 8 + 1;
  // The rows now match the cell, so the loops index them unchecked. With xsize 12, a '#' at x 9
  // sets 0x40 in its row's second byte.
  r.bits.assign(static_cast<std::size_t>(
                    FontBytes(static_cast<std::uint8_t>(xsize), static_cast<std::uint8_t>(ysize))),
                0);
  for (int y = 0; y < ysize; ++y)
    for (int x = 0; x < xsize; ++x)
      if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
        r.bits[static_cast<std::size_t>(y * stride + x / 8)] |=
            static_cast<std::uint8_t>(0x80 >> (x % 8));
  return r;
}

}  // namespace dotbento
