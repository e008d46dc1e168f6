#include "CodeLookup.h"

#include "platform/Errors.h"
#include "platform/SjisCodec.h"

namespace dotbento {

CodeTable DetectCodeTable(const std::vector<FontxBlockEntry>& blocks) {
  for (const FontxBlockEntry& b : blocks)
    if (!IsSjisDoubleByteCode(b.startCode) || !IsSjisDoubleByteCode(b.endCode))
      return CodeTable::kUnicode;
  return CodeTable::kShiftJis;
}

CodeTable DetectCodeTable(const FontxReader& font) { return DetectCodeTable(font.Tables()); }

namespace {

// Whether the font's glyph of code draws ink, read as the layout reads it.
bool Inked(const FontxReader& font, std::uint16_t code) {
  const std::optional<std::int64_t> pos = font.GlyphPosition(code);
  const auto fb = static_cast<std::int64_t>(font.FontBytesPerGlyph());
  if (!pos || *pos + fb <= 0) return false;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(fb), 0);
  try {
    font.ReadBytes(*pos, bits.data(), bits.size());
  } catch (const Error&) {
    return false;
  }
  return GlyphHasInk(bits.data(), font.Info().xsize, font.Info().ysize);
}

}  // namespace

std::optional<std::uint16_t> KanjiGlyphCode(const FontxReader& font, CodeTable table,
                                            std::uint16_t sjis, char32_t cp) {
  if (table == CodeTable::kShiftJis) return sjis;
  if (cp > 0xFFFF) return std::nullopt;  // also kNoCodePoint
  const auto code = static_cast<std::uint16_t>(cp);
  const bool held = font.BlockOf(code).has_value();
  const char32_t twin = TwinCodePoint(cp);
  if (twin > 0xFFFF) return code;
  const auto other = static_cast<std::uint16_t>(twin);
  if (!font.BlockOf(other)) return code;
  if (!held) return other;
  // Both in blocks: converted fonts pad their blocks with blank glyphs, so a
  // blank code point gives way to a twin that draws.
  return !Inked(font, code) && Inked(font, other) ? other : code;
}

std::vector<FontxBlock> BuildUnicodeBlocks(const std::vector<std::uint16_t>& codes) {
  const auto readsAsSjis = [](const std::vector<FontxBlock>& blocks) {
    for (const FontxBlock& b : blocks)
      if (!IsSjisDoubleByteCode(b.start) || !IsSjisDoubleByteCode(b.end)) return false;
    return true;
  };
  std::vector<FontxBlock> blocks = BuildBlocks(codes);
  if (blocks.empty() || !readsAsSjis(blocks)) return blocks;
  // Room for the marking block; every Shift-JIS code lies above U+0020.
  if (blocks.size() == 255) blocks = BuildBlocks(codes, 254);
  blocks.insert(blocks.begin(), FontxBlock{0x0020, 0x0020});
  return blocks;
}

std::uint16_t GlyphTableStart(CodeTable table, std::uint16_t sjisStart) {
  if (table == CodeTable::kShiftJis) return sjisStart;
  const char32_t cp = Cp932CodePoint(sjisStart);
  return cp <= 0xFFFF ? static_cast<std::uint16_t>(cp) : sjisStart;
}

}  // namespace dotbento
