#pragma once
// Which code table a kanji font is indexed by, and under which code it keeps
// the glyph of a character. Reads nothing but the reader's block table.
#include <cstdint>
#include <optional>
#include <vector>

#include "fontx/CodeTable.h"
#include "fontx/FontxReader.h"
#include "fontx/FontxWriter.h"

namespace dotbento {

// Unicode when any start or end code is no two-byte Shift-JIS code; else
// (also for no blocks) Shift-JIS. Codes inside a block do not count: fonts
// pad their blocks across codes no text produces.
CodeTable DetectCodeTable(const std::vector<FontxBlockEntry>& blocks);
CodeTable DetectCodeTable(const FontxReader& font);

// The code to look a two-byte character up by: its Shift-JIS code sjis in a
// Shift-JIS table; in a Unicode table its code point cp, or cp's CP932 twin
// where only that is in the font, or only that draws ink (a block padded with
// blank glyphs); cp itself when neither is. Nothing when the table has no
// code for it (no code point, or one past U+FFFF).
std::optional<std::uint16_t> KanjiGlyphCode(const FontxReader& font, CodeTable table,
                                            std::uint16_t sjis, char32_t cp);

// BuildBlocks of the codes of a font indexed by Unicode, with a block of the
// one code U+0020 (a space, no Shift-JIS code) in front when every start and
// end code would also be a Shift-JIS code: so the file reads back as Unicode.
std::vector<FontxBlock> BuildUnicodeBlocks(const std::vector<std::uint16_t>& codes);

// The first code of a kanji glyph table for the Shift-JIS start code: itself
// in a Shift-JIS table, its code point in a Unicode one (0x8B40: U+6A5F); a
// code without a code point is taken as it is.
std::uint16_t GlyphTableStart(CodeTable table, std::uint16_t sjisStart);

}  // namespace dotbento
