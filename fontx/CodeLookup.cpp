#include "CodeLookup.h"

#include "platform/SjisCodec.h"

namespace dotbento {

CodeTable DetectCodeTable(const std::vector<TTABLE_HEADER>& blocks) {
  for (const TTABLE_HEADER& b : blocks)
    if (!IsSjisDoubleByteCode(b.startCode) || !IsSjisDoubleByteCode(b.endCode))
      return CodeTable::kUnicode;
  return CodeTable::kShiftJis;
}

CodeTable DetectCodeTable(const TFONTX_FILE& font) { return DetectCodeTable(font.Tables()); }

std::optional<std::uint16_t> KanjiGlyphCode(const TFONTX_FILE& font, CodeTable table,
                                            std::uint16_t sjis, char32_t cp) {
  if (table == CodeTable::kShiftJis) return sjis;
  if (cp > 0xFFFF) return std::nullopt;  // also kNoCodePoint
  const auto code = static_cast<std::uint16_t>(cp);
  if (font.BlockOf(code)) return code;
  const char32_t twin = TwinCodePoint(cp);
  if (twin <= 0xFFFF && font.BlockOf(static_cast<std::uint16_t>(twin)))
    return static_cast<std::uint16_t>(twin);
  return code;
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
