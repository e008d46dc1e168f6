#pragma once
// A kanji font reduced to the codes a text uses, for firmware: the glyphs are
// the font's own, read as the layout reads them, so the subset draws those
// codes exactly as the whole font does. Throws what the reader throws, and
// Error (kNotFont) for a font that is not a kanji font.
#include <cstdint>
#include <optional>
#include <vector>

#include "fontx/CodeTable.h"
#include "fontx/FontxWriter.h"

namespace dotbento {

struct FontxSubset {
  FontxFont font;                     // header kept, blocks re-formed from the runs of codes
  std::vector<std::uint16_t> absent;  // asked for, but outside every block of the font
};

// codes in any order, repeats allowed. Runs of held codes become blocks; when
// there would be more than 255, the narrowest gaps are bridged with the
// codes between (their glyphs the font's own, or blank where it has none).
// The subset keeps the font's code table (table, else the one its blocks
// show): a Unicode one is marked to read back so (BuildUnicodeBlocks).
FontxSubset SubsetFontx(const std::string& fontPath, std::vector<std::uint16_t> codes,
                        std::optional<CodeTable> table = std::nullopt);

}  // namespace dotbento
