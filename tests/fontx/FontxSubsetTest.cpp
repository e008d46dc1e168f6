#include "fontx/FontxSubset.h"

#include <gtest/gtest.h>

#include "fontx/FontxReader.h"
#include "platform/Errors.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

std::vector<std::uint8_t> GlyphOf(const std::string& font, std::uint16_t code) {
  FontxReader f(font);
  const auto pos = f.GlyphPosition(code);
  std::vector<std::uint8_t> g(static_cast<std::size_t>(f.FontBytesPerGlyph()));
  if (pos) f.ReadBytes(*pos, g.data(), g.size());
  return g;
}

std::vector<std::uint8_t> SubsetGlyph(const FontxFont& f, std::uint16_t code) {
  std::size_t i = 0;
  for (const FontxBlock& b : f.blocks) {
    if (code >= b.start && code <= b.end)
      return {f.Glyph(i + (code - b.start)), f.Glyph(i + (code - b.start)) + f.GlyphBytes()};
    i += b.end - b.start + 1u;
  }
  return {};
}

TEST(SubsetFontx, RunsOfTheCodesUsedBecomeBlocksOfTheFontsOwnGlyphs) {
  TempDir dir;
  const std::string font =
      WriteFile(dir / "k.fnt",
                test::KanjiFontBytes(12, 12, {{0x8140, 0x817E}, {0x8180, 0x81FC}, {0x889F, 0x88FC}},
                                     test::PatternGlyph, "SUBSETME"));
  const FontxSubset s =
      SubsetFontx(font, {0x8141, 0x8140, 0x817E, 0x8180, 0x8141, 0x889F, 0x9000, 0x817F, 0x8143});
  EXPECT_EQ(s.font.blocks, (std::vector<FontxBlock>{{0x8140, 0x8141},
                                                    {0x8143, 0x8143},
                                                    {0x817E, 0x817E},
                                                    {0x8180, 0x8180},
                                                    {0x889F, 0x889F}}));
  EXPECT_EQ(s.absent, (std::vector<std::uint16_t>{0x817F, 0x9000}));
  EXPECT_EQ(s.font.name, "SUBSETME");
  EXPECT_EQ(s.font.xsize, 12);
  EXPECT_EQ(s.font.ysize, 12);
  EXPECT_EQ(s.font.kind, FontKind::kKanji);
  for (std::uint16_t c : {0x8140, 0x8141, 0x8143, 0x817E, 0x8180, 0x889F})
    EXPECT_EQ(SubsetGlyph(s.font, c), GlyphOf(font, c)) << std::hex << c;

  // Written and read back, the file holds the same glyphs.
  WriteFontxFile(dir / "s.fnt", s.font);
  for (std::uint16_t c : {0x8140, 0x8143, 0x889F})
    EXPECT_EQ(GlyphOf(dir / "s.fnt", c), GlyphOf(font, c)) << std::hex << c;
}

TEST(SubsetFontx, MoreThan255RunsBridgeTheNarrowestGaps) {
  // Every other code of 0x8140..0x83FC is used, and a few far apart: the
  // narrow gaps of one code are bridged first, the wide ones stay.
  TempDir dir;
  const std::string font =
      WriteFile(dir / "k.fnt", test::KanjiFontBytes(8, 8, {{0x8140, 0x84FC}, {0x8800, 0x88FC}}));
  std::vector<std::uint16_t> codes;
  for (int c = 0x8140; c <= 0x8340; c += 2) codes.push_back(static_cast<std::uint16_t>(c));  // 257
  for (int c = 0x8800; c <= 0x8880; c += 0x40) codes.push_back(static_cast<std::uint16_t>(c));
  const FontxSubset s = SubsetFontx(font, codes);
  ASSERT_EQ(s.font.blocks.size(), 255u);
  EXPECT_EQ(s.font.blocks.back(), (FontxBlock{0x8880, 0x8880}));
  EXPECT_EQ(s.font.blocks[s.font.blocks.size() - 3], (FontxBlock{0x8800, 0x8800}));
  // 260 runs: the five narrowest gaps (one code each, the earliest) are bridged.
  EXPECT_EQ(s.font.blocks[0], (FontxBlock{0x8140, 0x814A}));
  EXPECT_EQ(s.font.blocks[1], (FontxBlock{0x814C, 0x814C}));
  for (std::uint16_t c : {0x8141, 0x8149, 0x814A})  // bridged: the font's own glyphs
    EXPECT_EQ(SubsetGlyph(s.font, c), GlyphOf(font, c)) << std::hex << c;
  EXPECT_TRUE(s.absent.empty());
  WriteFontxFile(dir / "s.fnt", s.font);  // a table the writer takes
}

TEST(SubsetFontx, BridgedCodesTheFontLacksAreBlank) {
  // 200 one-code blocks two apart (the code between is not in the font) and
  // one wide block: 200 + 60 runs, so the five narrowest gaps, the first
  // between the small blocks, are bridged with blank glyphs.
  TempDir dir;
  test::Blocks blocks;
  std::vector<std::uint16_t> codes;
  for (int i = 0; i < 200; ++i) {
    const auto c = static_cast<std::uint16_t>(0x8140 + 2 * i);
    blocks.push_back({c, c});
    codes.push_back(c);
  }
  blocks.push_back({0x8800, 0x88FC});
  for (int i = 0; i < 60; ++i) codes.push_back(static_cast<std::uint16_t>(0x8800 + 3 * i));
  const std::string font = WriteFile(dir / "k.fnt", test::KanjiFontBytes(8, 8, blocks));
  const FontxSubset s = SubsetFontx(font, codes);
  ASSERT_EQ(s.font.blocks.size(), 255u);
  EXPECT_EQ(s.font.blocks[0], (FontxBlock{0x8140, 0x814A}));
  const std::vector<std::uint8_t> blank(8, 0);
  for (std::uint16_t c : {0x8141, 0x8143, 0x8149}) EXPECT_EQ(SubsetGlyph(s.font, c), blank);
  for (std::uint16_t c : {0x8140, 0x8142, 0x814A}) {
    EXPECT_EQ(SubsetGlyph(s.font, c), GlyphOf(font, c)) << std::hex << c;
    EXPECT_NE(SubsetGlyph(s.font, c), blank) << std::hex << c;
  }
}

// A reversed first block moves the second one's glyphs before the file's
// start: one of them straddles it, and is drawn (and so kept) with zeros for
// the bytes before the file and the file's first bytes for the rest.
TEST(SubsetFontx, AGlyphStraddlingTheFilesStartKeepsTheBytesInTheFile) {
  TempDir dir;
  const std::string bytes = test::KanjiFontBytes(16, 16, {{0x8150, 0x8140}, {0x8140, 0x8150}});
  const std::string font = WriteFile(dir / "k.fnt", bytes);
  ASSERT_EQ(FontxReader(font).GlyphPosition(0x814E), -6);
  const FontxSubset s = SubsetFontx(font, {0x814D, 0x814E, 0x814F});
  std::vector<std::uint8_t> straddling(32, 0);
  std::copy(bytes.begin(), bytes.begin() + 26, straddling.begin() + 6);
  EXPECT_EQ(SubsetGlyph(s.font, 0x814E), straddling);
  EXPECT_EQ(SubsetGlyph(s.font, 0x814D), std::vector<std::uint8_t>(32, 0));
  EXPECT_EQ(SubsetGlyph(s.font, 0x814F),
            std::vector<std::uint8_t>(bytes.begin() + 26, bytes.begin() + 58));
}

TEST(SubsetFontx, RefusesAnAnkFont) {
  TempDir dir;
  const std::string ank = WriteFile(dir / "a.fnt", test::AnkFontBytes(8, 8));
  try {
    SubsetFontx(ank, {0x41});
    FAIL() << "an ANK font was subset";
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kNotFont);
    EXPECT_EQ(e.Path(), ank);
  }
  EXPECT_THROW(SubsetFontx(dir / "none.fnt", {0x8140}), FileOpenError);
}

}  // namespace
}  // namespace dotbento
