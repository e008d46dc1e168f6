#include "fontx/CodeLookup.h"

#include <gtest/gtest.h>

#include "platform/SjisCodec.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::Blocks;

std::vector<FontxBlockEntry> Table(const Blocks& blocks) {
  std::vector<FontxBlockEntry> t;
  for (auto [s, e] : blocks) t.push_back({s, e, 0});
  return t;
}

TEST(DetectCodeTable, UnicodeOnlyWhenAStartOrEndCodeIsNoShiftJisCode) {
  const struct {
    const char* what;
    Blocks blocks;
    CodeTable table;
  } rows[] = {
      {"a full Shift-JIS font", test::FullKanjiBlocks(), CodeTable::kShiftJis},
      {"codes that fit both readings", {{0x889F, 0x88FC}, {0x9540, 0x957E}}, CodeTable::kShiftJis},
      {"one block padded across lead bytes", {{0x8140, 0x9FFC}}, CodeTable::kShiftJis},
      {"a block across trail 0x7F", {{0x8140, 0x81FC}}, CodeTable::kShiftJis},
      {"no blocks", {}, CodeTable::kShiftJis},
      {"ASCII", {{0x0020, 0x007E}, {0x889F, 0x88FC}}, CodeTable::kUnicode},
      {"CJK punctuation", {{0x3000, 0x3002}}, CodeTable::kUnicode},
      {"CJK ideographs", {{0x4E00, 0x9FA0}}, CodeTable::kUnicode},
      {"an end with trail byte 0x7F", {{0x8140, 0x817F}}, CodeTable::kUnicode},
      {"an end with lead byte 0xA0", {{0x9F40, 0xA040}}, CodeTable::kUnicode},
      {"a start with trail byte 0x3F", {{0x813F, 0x8150}}, CodeTable::kUnicode},
      {"the last block alone", {{0x8140, 0x8150}, {0xFF01, 0xFF5E}}, CodeTable::kUnicode},
  };
  for (const auto& row : rows) EXPECT_EQ(DetectCodeTable(Table(row.blocks)), row.table) << row.what;
}

TEST(KanjiGlyphCode, ACodePointThenItsTwinThenNothing) {
  const test::TempDir dir;
  // U+301C and U+FF5E both, U+FF0D without its twin U+2212, and 漢 (U+6F22).
  const FontxReader font(test::WriteFile(
      dir / "u.fnt",
      test::KanjiFontBytes(
          16, 16, {{0x301C, 0x301C}, {0x6F22, 0x6F22}, {0xFF0D, 0xFF0D}, {0xFF5E, 0xFF5E}})));
  const struct {
    char32_t cp;
    std::optional<std::uint16_t> code;
  } rows[] = {
      {0x6F22, 0x6F22},         // in the font
      {0x301C, 0x301C},         // in the font, and so is its twin
      {0xFF5E, 0xFF5E},         // the other way round
      {0x2212, 0xFF0D},         // only the twin is
      {0x5B57, 0x5B57},         // 字: neither, so blank under its own code point
      {0x1F363, std::nullopt},  // no 16-bit code
      {kNoCodePoint, std::nullopt},
  };
  for (const auto& row : rows)
    EXPECT_EQ(KanjiGlyphCode(font, CodeTable::kUnicode, 0x8140, row.cp), row.code)
        << std::hex << row.cp;
  // A Shift-JIS table takes the Shift-JIS code whatever the character.
  EXPECT_EQ(KanjiGlyphCode(font, CodeTable::kShiftJis, 0x8ABF, 0x6F22), 0x8ABF);
}

TEST(KanjiGlyphCode, ABlankCodePointGivesWayToATwinThatDraws) {
  const test::TempDir dir;
  // One block from U+2016 to U+2225 as a converter pads it: blank but for ∥
  // (U+2225) and − (U+2212); and U+FF0D, −'s twin, drawn as well.
  const auto glyph = [](std::uint16_t code, int fb) {
    const bool ink = code == 0x2225 || code == 0x2212 || code == 0xFF0D;
    return std::vector<std::uint8_t>(static_cast<std::size_t>(fb), ink ? 0x80 : 0x01);
  };
  // 7 pixels wide: 0x01 is the padding bit alone, no ink.
  const FontxReader font(test::WriteFile(
      dir / "padded.fnt", test::KanjiFontBytes(7, 8, {{0x2016, 0x2225}, {0xFF0D, 0xFF0D}}, glyph)));
  EXPECT_EQ(KanjiGlyphCode(font, CodeTable::kUnicode, 0, 0x2016), 0x2225);  // ‖ by its twin
  EXPECT_EQ(KanjiGlyphCode(font, CodeTable::kUnicode, 0, 0x2225), 0x2225);
  EXPECT_EQ(KanjiGlyphCode(font, CodeTable::kUnicode, 0, 0x2212), 0x2212);  // both draw: its own
  EXPECT_EQ(KanjiGlyphCode(font, CodeTable::kUnicode, 0, 0x2020), 0x2020);  // † has no twin
}

TEST(BuildUnicodeBlocks, AddsASpaceOnlyWhereTheBlocksWouldReadAsShiftJis) {
  using B = std::vector<FontxBlock>;
  EXPECT_EQ(BuildUnicodeBlocks({0x8A9E}), (B{{0x0020, 0x0020}, {0x8A9E, 0x8A9E}}));  // 語
  EXPECT_EQ(BuildUnicodeBlocks({0x3000, 0x3001, 0x8A9E}), (B{{0x3000, 0x3001}, {0x8A9E, 0x8A9E}}));
  EXPECT_EQ(BuildUnicodeBlocks({}), B{});
  // With 255 runs of codes that are Shift-JIS codes too, two runs join to make room.
  std::vector<std::uint16_t> codes;
  for (int code = 0x8940; codes.size() < 255; code += 2)
    if (IsSjisDoubleByteCode(static_cast<std::uint16_t>(code)))
      codes.push_back(static_cast<std::uint16_t>(code));
  ASSERT_EQ(BuildBlocks(codes).size(), 255u);
  const B blocks = BuildUnicodeBlocks(codes);
  ASSERT_EQ(blocks.size(), 255u);
  EXPECT_EQ(blocks[0], (FontxBlock{0x0020, 0x0020}));
  std::vector<FontxBlockEntry> table;
  for (const FontxBlock& b : blocks) table.push_back({b.start, b.end, 0});
  EXPECT_EQ(DetectCodeTable(table), CodeTable::kUnicode);
}

TEST(GlyphTableStart, AUnicodeTableStartsAtTheCodePointOfTheShiftJisStart) {
  EXPECT_EQ(GlyphTableStart(CodeTable::kShiftJis, 0x8B40), 0x8B40);
  EXPECT_EQ(GlyphTableStart(CodeTable::kUnicode, 0x8B40), 0x6A5F);  // 機
  EXPECT_EQ(GlyphTableStart(CodeTable::kUnicode, 0x8B7E), 0x6551);  // 救
  EXPECT_EQ(GlyphTableStart(CodeTable::kUnicode, 0x889F), 0x4E9C);  // 亜
  EXPECT_EQ(GlyphTableStart(CodeTable::kUnicode, 0x8B7F), 0x8B7F);  // no character: as it is
}

}  // namespace
}  // namespace dotbento
