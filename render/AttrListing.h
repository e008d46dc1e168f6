#pragma once
// The attribute listing of a font as the font lists show it: six header lines
// and, for a double-byte font, the block count and one line per block.
#include <string>
#include <vector>

#include "fontx/FontxReader.h"

namespace dotbento {

// Lines 1 to 6, from the header. Texts are the header's bytes as they are.
std::vector<std::string> AttrHeaderLines(const FontxHeader& info);
// Line 7 of a double-byte font.
std::string AttrTnumLine(std::uint8_t tnum);
// One block line: index, start, end, offset and number of codes, space-padded.
std::string AttrBlockLine(int index, const FontxBlockEntry& block);

// The whole listing of the font at path, read as selecting it reads it.
// Throws FileOpenError when a double-byte font cannot be opened for its blocks.
std::vector<std::string> FontAttrListing(const std::string& path);
// The same from a font already open.
std::vector<std::string> FontAttrListing(const FontxReader& font);

}  // namespace dotbento
