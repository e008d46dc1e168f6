// The layout with kanji fonts indexed by Unicode code point.
#include <gtest/gtest.h>

#include "platform/SjisCodec.h"
#include "render/TextLayout.h"
#include "support/FontBuilder.h"
#include "support/UnicodeFont.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

// Punctuation with the CP932 twins, and three kanji.
const test::Blocks kSjisBlocks = {
    {0x8140, 0x817E}, {0x8180, 0x81FC}, {0x8ABF, 0x8ABF}, {0x8E9A, 0x8E9A}, {0x93FA, 0x93FA}};

// Lines in UTF-8 with their Shift-JIS bytes, kept alive together.
struct Text {
  explicit Text(std::vector<std::string> utf8Lines) : utf8(std::move(utf8Lines)) {
    for (const std::string& l : utf8) sjis.push_back(Utf8ToSjis(l));
  }
  std::vector<TextLine> Both() const {
    std::vector<TextLine> out;
    for (std::size_t i = 0; i < utf8.size(); ++i) out.emplace_back(sjis[i], utf8[i]);
    return out;
  }
  std::vector<TextLine> BytesOnly() const { return {sjis.begin(), sjis.end()}; }
  std::vector<std::string> utf8, sjis;
};

std::vector<std::uint16_t> KanjiCodes(const TextPlacement& p) {
  std::vector<std::uint16_t> codes;
  for (const PlacedCell& c : p.cells)
    if (c.font == FontSlot::kKanji) codes.push_back(c.code);
  return codes;
}

class CodeTableLayout : public ::testing::Test {
 protected:
  CodeTableLayout()
      : ank_(WriteFile(dir_ / "ank.fnt", test::AnkFontBytes(8, 16))),
        sjis_(WriteFile(dir_ / "sjis.fnt", test::KanjiFontBytes(16, 16, kSjisBlocks))),
        unicode_(WriteFile(dir_ / "unicode.fnt", test::UnicodeTwinFontBytes(16, 16, kSjisBlocks))) {
  }

  Bitmap Draw(const std::vector<TextLine>& lines, const std::string& ank, const std::string& kanji,
              std::optional<CodeTable> codes = std::nullopt) const {
    LayoutParams p;
    p.ankFontPath = ank, p.kanjiFontPath = kanji, p.kanjiCodes = codes;
    Bitmap out(600, 600);
    DrawText(lines, p, out);
    return out;
  }

  TextPlacement Lay(const std::vector<TextLine>& lines, const std::string& kanji,
                    std::optional<CodeTable> codes = std::nullopt) const {
    LayoutParams p;
    p.ankFontPath = ank_, p.kanjiFontPath = kanji, p.kanjiCodes = codes;
    return LayOutText(lines, p, 600, 600);
  }

  TempDir dir_;
  std::string ank_, sjis_, unicode_;
};

TEST_F(CodeTableLayout, AUnicodeFontDrawsTextAsItsShiftJisTwinDoes) {
  // Kanji, half-width katakana, ASCII, a TAB, and characters typed on Linux
  // whose CP932 twins are what the fonts hold (〜 for ～, ‖ for ∥, − for －).
  const Text text({"漢字ｱｲA～−日", "\tB〜‖ｶﾞ", "", "－∥、漢"});
  for (const std::string& ank : {ank_, std::string()}) {
    SCOPED_TRACE(ank.empty() ? "no ANK font" : "with an ANK font");
    const Bitmap twin = Draw(text.BytesOnly(), ank, sjis_);
    ASSERT_NE(twin, Draw({}, ank, sjis_));
    EXPECT_EQ(Draw(text.BytesOnly(), ank, unicode_), twin);
    EXPECT_EQ(Draw(text.Both(), ank, unicode_), twin);
    EXPECT_EQ(Draw(text.Both(), ank, sjis_), twin);
  }
}

TEST_F(CodeTableLayout, ACharacterFindsItsCodePointFirstThenItsTwin) {
  // Both of U+301C and U+FF5E; of ‖ and ∥ only U+2225.
  const std::string font = WriteFile(
      dir_ / "twins.fnt",
      test::KanjiFontBytes(16, 16, {{0x2225, 0x2225}, {0x301C, 0x301C}, {0xFF5E, 0xFF5E}}));
  const Text text({"〜～‖∥"});
  EXPECT_EQ(KanjiCodes(Lay(text.Both(), font)),
            (std::vector<std::uint16_t>{0x301C, 0xFF5E, 0x2225, 0x2225}));
  // From Shift-JIS bytes both tildes are 0x8160, which decodes to U+FF5E.
  EXPECT_EQ(KanjiCodes(Lay(text.BytesOnly(), font)),
            (std::vector<std::uint16_t>{0xFF5E, 0xFF5E, 0x2225, 0x2225}));
}

TEST_F(CodeTableLayout, CharactersWithoutAShiftJisCodeDrawFromAUnicodeFont) {
  const std::string font = WriteFile(
      dir_ / "wide.fnt", test::KanjiFontBytes(16, 16, {{0x00E9, 0x00E9}, {0xAC00, 0xAC00}}));
  // é and 가 have glyphs; 🍣 has no 16-bit code; a kept lead byte (U+F781)
  // has no character: both take a blank kanji cell.
  const Text text({"é가🍣\uF781A\uF781"});
  const TextPlacement p = Lay(text.Both(), font);
  ASSERT_EQ(p.cells.size(), 5u);
  const struct {
    FontSlot font;
    std::uint16_t code;
    bool hasCode;
    int x;
  } want[] = {{FontSlot::kKanji, 0x00E9, true, 1},
              {FontSlot::kKanji, 0xAC00, true, 17},
              {FontSlot::kKanji, 0, false, 33},
              {FontSlot::kKanji, 0, false, 49},
              {FontSlot::kAnk, 'A', true, 65}};  // the last lead byte ends the line
  for (std::size_t i = 0; i < p.cells.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.cells[i].font, want[i].font);
    EXPECT_EQ(p.cells[i].hasCode, want[i].hasCode);
    if (want[i].hasCode) {
      EXPECT_EQ(p.cells[i].code, want[i].code);
    }
    EXPECT_EQ(p.cells[i].x, want[i].x);
  }
  // A Shift-JIS font draws the bytes: what has no code there is '?'.
  const TextPlacement s = Lay(text.Both(), sjis_);
  ASSERT_GE(s.cells.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.cells[i].code, '?');
}

TEST_F(CodeTableLayout, ACellWithoutACodeIsBlankLikeACodeOutsideTheBlocks) {
  // With cells overlapping, a blank cell covers what the one before drew.
  LayoutParams p;
  p.kanjiFontPath = unicode_, p.gapX = -8;
  const Text noCode({"漢🍣"}), outside({"漢語"});
  Bitmap a(600, 600), b(600, 600), kan(600, 600);
  DrawText(noCode.Both(), p, a);
  DrawText(outside.Both(), p, b);
  DrawText(Text({"漢"}).Both(), p, kan);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, kan);
}

TEST_F(CodeTableLayout, TheCodeTableCanBeForced) {
  // Codes that fit both readings: taken as Shift-JIS unless told otherwise.
  const std::string both =
      WriteFile(dir_ / "both.fnt", test::KanjiFontBytes(16, 16, {{0x889F, 0x88A0}}));
  const Text a({"亜"});  // 0x889F, U+4E9C
  EXPECT_EQ(KanjiCodes(Lay(a.Both(), both)), std::vector<std::uint16_t>{0x889F});
  EXPECT_EQ(KanjiCodes(Lay(a.Both(), both, CodeTable::kUnicode)),
            std::vector<std::uint16_t>{0x4E9C});
  // And a Unicode font read as Shift-JIS looks its Shift-JIS codes up.
  EXPECT_EQ(KanjiCodes(Lay(a.Both(), unicode_)), std::vector<std::uint16_t>{0x4E9C});
  EXPECT_EQ(KanjiCodes(Lay(a.Both(), unicode_, CodeTable::kShiftJis)),
            std::vector<std::uint16_t>{0x889F});
}

}  // namespace
}  // namespace dotbento
