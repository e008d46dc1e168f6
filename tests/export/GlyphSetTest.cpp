// The glyphs firmware fonts are made of: keyed by code point as a UTF-8
// string names them, each the glyph the layout draws for that character.
#include "export/GlyphSet.h"

#include <gtest/gtest.h>

#include "settings/MemoText.h"
#include "support/FontBuilder.h"
#include "support/UnicodeFont.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

struct Want {
  char32_t cp;
  FontSlot font;
  std::uint16_t code;
  bool blank = false;  // a cell the font has no glyph for
};

ExportRequest Fonts(const std::string& ank, const std::string& kanji) {
  ExportRequest r;
  r.ankFontPath = ank;
  r.kanjiFontPath = kanji;
  return r;
}

const FirmwareGlyph* Find(const GlyphSet& s, char32_t cp) {
  for (const FirmwareGlyph& g : s.glyphs)
    if (g.codePoint == cp) return &g;
  return nullptr;
}

// Each wanted glyph is there with the bytes of its code; nothing else is.
void ExpectGlyphs(const GlyphSet& s, const std::vector<Want>& want, bool only) {
  for (std::size_t i = 1; i < s.glyphs.size(); ++i)
    ASSERT_LT(s.glyphs[i - 1].codePoint, s.glyphs[i].codePoint);
  for (const Want& w : want) {
    const FirmwareGlyph* g = Find(s, w.cp);
    ASSERT_NE(g, nullptr) << std::hex << w.cp;
    EXPECT_EQ(g->font, w.font) << std::hex << w.cp;
    EXPECT_EQ(g->code, w.code) << std::hex << w.cp;
    const int fb = test::RowBytes(g->width) * g->height;
    const std::vector<std::uint8_t> bits(
        s.bits.begin() + static_cast<std::ptrdiff_t>(g->bits),
        s.bits.begin() + static_cast<std::ptrdiff_t>(g->bits) + fb);
    EXPECT_EQ(bits, w.blank ? std::vector<std::uint8_t>(static_cast<std::size_t>(fb))
                            : test::PatternGlyph(w.code, fb))
        << std::hex << w.cp;
  }
  if (only) {
    EXPECT_EQ(s.glyphs.size(), want.size());
  }
}

class GlyphSetTest : public ::testing::Test {
 protected:
  TempDir dir;
  const std::string ank = WriteFile(dir / "ank.fnt", test::AnkFontBytes(8, 12));
  const std::string kanji = WriteFile(
      dir / "kanji.fnt",
      test::KanjiFontBytes(
          16, 16, {{0x8140, 0x8160}, {0x81E0, 0x81E0}, {0x8790, 0x8790}, {0x889F, 0x88A0}}));
};

TEST_F(GlyphSetTest, WholeFontsAreKeyedAsUtf8TextsDrawThem) {
  const GlyphSet s = GatherGlyphs(Fonts(ank, kanji));
  ASSERT_TRUE(s.Sound());
  EXPECT_EQ(s.lineHeight, 16);
  ExpectGlyphs(s,
               {{0x20, FontSlot::kAnk, 0x20},
                {0x41, FontSlot::kAnk, 0x41},
                {0x7E, FontSlot::kAnk, 0x7E},
                // Characters CP932 writes with an ANK code are drawn with its glyph.
                {0xA5, FontSlot::kAnk, 0x5C},
                {0x203E, FontSlot::kAnk, 0x7E},
                {0xFF61, FontSlot::kAnk, 0xA1},
                {0xFF9F, FontSlot::kAnk, 0xDF},
                {0x3000, FontSlot::kKanji, 0x8140},
                {0xFF5E, FontSlot::kKanji, 0x8160},
                // 0x8160's twin is written with its code too.
                {0x301C, FontSlot::kKanji, 0x8160},
                // 0x8790 decodes to U+2252 as 0x81E0 does, which a text writes.
                {0x2252, FontSlot::kKanji, 0x81E0},
                {0x4E9C, FontSlot::kKanji, 0x889F},
                {0x5516, FontSlot::kKanji, 0x88A0}},
               false);
  for (const char32_t none : {0x1FU, 0x7FU, 0xA0U, 0xFF60U, 0xFFA0U, 0x80U})
    EXPECT_EQ(Find(s, none), nullptr) << std::hex << none;
  // Every cell hangs from the line's top, the shorter ANK cell too.
  EXPECT_EQ(Find(s, 0x41)->ascent, 16);
  EXPECT_EQ(Find(s, 0x41)->height, 12);
  EXPECT_EQ(Find(s, 0x4E9C)->ascent, 16);
  EXPECT_EQ(Find(s, 0x4E9C)->width, 16);
  // Without a kanji font nothing beyond the ANK codes, and the reverse.
  EXPECT_EQ(GatherGlyphs(Fonts(ank, "")).glyphs.size(), 95u + 63u + 2u);
  const GlyphSet k = GatherGlyphs(Fonts("", kanji));
  EXPECT_EQ(k.lineHeight, 16);
  EXPECT_EQ(Find(k, 0x41), nullptr);
  EXPECT_NE(Find(k, 0x4E9C), nullptr);
}

TEST_F(GlyphSetTest, AUnicodeFontIsKeyedByItsCodePointsAndTheirTwins) {
  const std::string uni = WriteFile(
      dir / "uni.fnt", test::UnicodeTwinFontBytes(16, 16, {{0x889F, 0x88A0}, {0x8160, 0x8160}}));
  const GlyphSet s = GatherGlyphs(Fonts("", uni));
  ASSERT_TRUE(s.Sound());
  // UnicodeTwinFontBytes draws at each code point the Shift-JIS glyph of its code.
  const auto glyphOf = [&](char32_t cp) {
    const FirmwareGlyph* g = Find(s, cp);
    EXPECT_NE(g, nullptr) << std::hex << cp;
    return g ? std::vector<std::uint8_t>(s.bits.begin() + static_cast<std::ptrdiff_t>(g->bits),
                                         s.bits.begin() + static_cast<std::ptrdiff_t>(g->bits) + 32)
             : std::vector<std::uint8_t>();
  };
  EXPECT_EQ(glyphOf(0x4E9C), test::PatternGlyph(0x889F, 32));
  EXPECT_EQ(glyphOf(0xFF5E), test::PatternGlyph(0x8160, 32));
  EXPECT_EQ(glyphOf(0x301C), test::PatternGlyph(0x8160, 32));
  EXPECT_EQ(Find(s, 0x301C)->code, 0xFF5E);
  EXPECT_EQ(s.glyphs.size(), 4u);
}

TEST_F(GlyphSetTest, ATextGivesItsCharactersOnlyAndWhatTheFontsLackAsBlankCells) {
  const std::vector<std::pair<const char*, TextEncoding>> texts = {
      {"A\xe4\xba\x9c\xef\xbd\x9e\n\xe3\x80\x9c\xef\xbd\xb1\xe7\x86\x99\tA", TextEncoding::kUtf8},
      {"A\x88\x9f\x81\x60\n\xb1\xe0\x40\t", TextEncoding::kShiftJis},
  };
  for (const auto& [bytes, encoding] : texts) {
    const LayoutText text = ReadLayoutText(bytes, encoding);
    const std::vector<TextLine> lines = text.Lines();
    ExportRequest r = Fonts(ank, kanji);
    r.text = &lines;
    const GlyphSet s = GatherGlyphs(r);
    std::vector<Want> want = {{0x41, FontSlot::kAnk, 0x41},
                              {0xFF71, FontSlot::kAnk, 0xB1},
                              {0x4E9C, FontSlot::kKanji, 0x889F},
                              {0xFF5E, FontSlot::kKanji, 0x8160}};
    if (encoding == TextEncoding::kUtf8) {
      want.push_back({0x301C, FontSlot::kKanji, 0x8160});
      want.push_back({0x7199, FontSlot::kKanji, 0, true});  // 熙, which the font lacks
    } else {
      want.push_back({0x6F3E, FontSlot::kKanji, 0, true});  // 漾 (0xE040)
    }
    ExpectGlyphs(s, want, true);
    ASSERT_EQ(s.missing.size(), 1u) << bytes;
    EXPECT_EQ(s.missing[0].code, encoding == TextEncoding::kUtf8 ? 0xEAA4 : 0xE040);
  }
}

TEST_F(GlyphSetTest, AFontWithErrorsGivesNoGlyphs) {
  const std::string cut = WriteFile(dir / "cut.fnt", test::ReadFile(kanji).substr(0, 60));
  const GlyphSet s = GatherGlyphs(Fonts(ank, cut));
  EXPECT_FALSE(s.Sound());
  ASSERT_EQ(s.fonts.size(), 2u);
  EXPECT_TRUE(s.fonts[0].second.Sound());
  EXPECT_FALSE(s.fonts[1].second.Sound());
  EXPECT_TRUE(s.glyphs.empty());
}

}  // namespace
}  // namespace dotbento
