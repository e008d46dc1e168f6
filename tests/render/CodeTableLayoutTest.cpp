// The layout with kanji fonts indexed by Unicode code point.
#include <gtest/gtest.h>

#include <sstream>

#include "fontx/CodeLookup.h"
#include "fontx/FontxReader.h"
#include "platform/SjisCodec.h"
#include "render/TextCoverage.h"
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
  // A Shift-JIS font has no code for them either: blank kanji cells, not the ANK '?'.
  const TextPlacement s = Lay(text.Both(), sjis_);
  ASSERT_GE(s.cells.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.cells[i].font, FontSlot::kKanji);
    EXPECT_FALSE(s.cells[i].hasCode);
  }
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

// Each missing character as "U+XXXX@line:column", or "SJIS xxxx" without one.
std::vector<std::string> MissingOf(const CoverageReport& r) {
  std::vector<std::string> out;
  for (const MissingChar& m : r.missing) {
    std::ostringstream s;
    s << std::hex << (m.utf8.empty() ? "SJIS " : "U+") << (m.utf8.empty() ? m.code : m.codePoint)
      << std::dec << (m.hasSjisCode ? "" : " (none)") << "@" << m.line << ":" << m.column << " x"
      << m.count;
    out.push_back(s.str());
  }
  return out;
}

TEST_F(CodeTableLayout, CoverageOfAUnicodeFontIsThatOfItsShiftJisTwin) {
  // 語 and 熙 are in neither font; 〜 is there by its twin ～.
  const Text text({"漢語〜A", "熙語ｱ\t字"});
  LayoutParams p;
  p.ankFontPath = ank_, p.kanjiFontPath = sjis_;
  const std::vector<std::string> twin = MissingOf(CheckCoverage(text.BytesOnly(), p));
  ASSERT_EQ(twin, (std::vector<std::string>{"U+8a9e@1:2 x2", "U+7199@2:1 x1"}));
  p.kanjiFontPath = unicode_;
  EXPECT_EQ(MissingOf(CheckCoverage(text.BytesOnly(), p)), twin);
  EXPECT_EQ(MissingOf(CheckCoverage(text.Both(), p)), twin);
  EXPECT_EQ(CheckCoverage(text.Both(), p).characters, 9u);
}

TEST_F(CodeTableLayout, AUnicodeFontLacksACharacterWithoutItsCodePointAndItsTwin) {
  const std::string font = WriteFile(
      dir_ / "some.fnt", test::KanjiFontBytes(16, 16, {{0x00E9, 0x00E9}, {0xFF5E, 0xFF5E}}));
  LayoutParams p;
  p.ankFontPath = ank_, p.kanjiFontPath = font;
  // 〜 finds ～; é is there; 가 and ‖ (nor its twin ∥) are not; 🍣 has no 16-bit code.
  const Text text({"〜é가‖🍣가"});
  EXPECT_EQ(
      MissingOf(CheckCoverage(text.Both(), p)),
      (std::vector<std::string>{"U+ac00 (none)@1:3 x2", "U+2016@1:4 x1", "U+1f363 (none)@1:5 x1"}));
  // The cells the LCD shows blank for them, the one without a code included.
  const std::vector<Rect> cells = MissingCells(text.Both(), p, 600, 600);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0].x, 1 + 2 * 16);
}

TEST_F(CodeTableLayout, ASubsetOfAUnicodeFontKeepsItsTableAndDrawsTheTextAsTheFontDoes) {
  // 語 (U+8A9E) alone would make blocks that read as Shift-JIS codes.
  const test::Blocks blocks = {{0x8140, 0x81FC}, {0x8CEA, 0x8CEA}, {0x8ABF, 0x8ABF}};
  const std::string font = WriteFile(dir_ / "u2.fnt", test::UnicodeTwinFontBytes(16, 16, blocks));
  for (const char* line : {"語", "語〜漢字"}) {
    SCOPED_TRACE(line);
    const Text text({line});
    const std::string out = dir_ / "subset.fnt";
    const TextSubsetWritten w = WriteSubsetForText(text.Both(), font, out);
    ASSERT_TRUE(w.written);
    EXPECT_EQ(DetectCodeTable(FontxReader(out)), CodeTable::kUnicode);
    EXPECT_EQ(Draw(text.Both(), ank_, out), Draw(text.Both(), ank_, font));
    EXPECT_EQ(Draw(text.BytesOnly(), ank_, out), Draw(text.BytesOnly(), ank_, font));
  }
}

}  // namespace
}  // namespace dotbento
