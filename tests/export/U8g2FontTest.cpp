// The u8g2 export, read back by a reader written from the format's description
// and drawn with the pen at the baseline: each line is the LCD's picture of it.
#include "export/U8g2Font.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "U8g2Reader.h"
#include "export/ExportFormat.h"
#include "export/GlyphSet.h"
#include "settings/MemoText.h"
#include "support/FontBuilder.h"
#include "support/Process.h"
#include "support/UnicodeFont.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::U8g2Reader;
using test::WriteFile;

ExportRequest Fonts(const std::string& ank, const std::string& kanji) {
  ExportRequest r;
  r.ankFontPath = ank;
  r.kanjiFontPath = kanji;
  return r;
}

// Pixels where the reader's drawing of each line at baseline H and the LCD's
// picture of it from (1,1) differ, summed over the lines; each line must draw ink.
int DifferFromTheLcd(const std::string& font, const ExportRequest& r,
                     const std::vector<std::string>& lines) {
  const U8g2Reader reader(font);
  const int h = reader.LineHeight();
  int differ = 0;
  for (const std::string& line : lines) {
    LayoutParams p;
    p.ankFontPath = r.ankFontPath;
    p.kanjiFontPath = r.kanjiFontPath;
    p.kanjiCodes = r.kanjiCodes;
    p.limitX = 598;
    const LayoutText text = ReadLayoutText(line, TextEncoding::kUtf8);
    Bitmap lcd(600, h + 2);
    DrawText(text.Lines(), p, lcd);
    U8g2Reader::Picture pic(static_cast<std::size_t>(h), std::vector<bool>(599));
    reader.Draw(line, 0, h, pic);
    int ink = 0, here = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < 599; ++x) {
        const bool drawn = pic[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        ink += drawn;
        here += drawn != (lcd.At(x + 1, y + 1) == kBlack);
      }
    EXPECT_GT(ink, 0) << line;
    EXPECT_EQ(here, 0) << line;
    differ += here;
  }
  return differ;
}

// A kanji font of symbols, circled numbers and two rows of kanji: more than
// 101 glyphs above U+00FF, so lookups go through several table entries.
const test::Blocks kKanjiBlocks = {
    {0x8140, 0x81FC}, {0x8740, 0x879C}, {0x889F, 0x88FC}, {0x8940, 0x89FC}};

const std::vector<std::string> kLines = {
    "亜唖娃阿 院陰隠 温",
    "①②⑳ ℃、。",
    "ｱｲｳ ABC ~\\ xyz",
    "安 25℃ ｵﾝﾄﾞ",
    "伊位依偉囲夷委威尉惟意慰易椅為畏異移維緯胃萎衣謂違遺医井亥域育郁磯一壱",
    "音下化仮何 右宇烏羽",
};

class U8g2FontTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Pattern glyphs: pseudo-random bits, runs of every length.
  const std::string ank = WriteFile(dir / "ank.fnt", test::AnkFontBytes(8, 16));
  const std::string kanji =
      WriteFile(dir / "kanji.fnt", test::KanjiFontBytes(16, 16, kKanjiBlocks));
};

TEST_F(U8g2FontTest, WholeFontsDrawEachLineAsTheLcd) {
  const ExportRequest r = Fonts(ank, kanji);
  const GlyphSet set = GatherGlyphs(r);
  const U8g2Font font = MakeU8g2Font(set);
  EXPECT_EQ(font.glyphs, set.glyphs.size());
  EXPECT_EQ(DifferFromTheLcd(font.bytes, r, kLines), 0);
  // Every glyph is found where the header and the table say.
  const U8g2Reader reader(font.bytes);
  for (const FirmwareGlyph& g : set.glyphs)
    EXPECT_NE(reader.Find(g.codePoint), 0u) << std::hex << g.codePoint;
  EXPECT_EQ(reader.Find(0x4E00 + 1), 0u);  // 丁, not in the font
  EXPECT_EQ(reader.Find(0x7F), 0u);
}

TEST_F(U8g2FontTest, ATextsFontHoldsItsCharactersAndBlankCellsForWhatTheKanjiFontLacks) {
  const std::vector<std::string> lines = {"温度 25℃ OK", "ｴﾗｰ 熙 ③"};  // 度 and 熙 are not there
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  const LayoutText text = ReadLayoutText(all, TextEncoding::kUtf8);
  const std::vector<TextLine> textLines = text.Lines();
  ExportRequest r = Fonts(ank, kanji);
  r.text = &textLines;
  const GlyphSet set = GatherGlyphs(r);
  ASSERT_EQ(set.missing.size(), 2u);
  const U8g2Font font = MakeU8g2Font(set);
  EXPECT_EQ(DifferFromTheLcd(font.bytes, r, lines), 0);
  // 温 度 2 5 ℃ O K ｴ ﾗ ｰ 熙 ③ and the space.
  EXPECT_EQ(font.glyphs, 13u);
  EXPECT_LT(font.bytes.size(), 23u + 2 + 4 + 2 + 13 * 40);
}

TEST_F(U8g2FontTest, CellsOfTwoHeightsHangFromTheLinesTop) {
  const std::string small = WriteFile(dir / "small.fnt", test::AnkFontBytes(6, 12));
  const ExportRequest r = Fonts(small, kanji);
  const U8g2Font font = MakeU8g2Font(GatherGlyphs(r));
  EXPECT_EQ(U8g2Reader(font.bytes).LineHeight(), 16);
  // As the LCD draws a line whose ANK characters come before its kanji.
  EXPECT_EQ(DifferFromTheLcd(font.bytes, r, {"ABC xyz ｱｲｳ", "OK 亜唖娃", "①②"}), 0);
}

TEST_F(U8g2FontTest, AUnicodeFontDrawsAsItsShiftJisTwin) {
  const test::Blocks blocks = {{0x8160, 0x8160}, {0x8740, 0x875D}, {0x889F, 0x88B0}};
  const std::string sjis = WriteFile(dir / "sjis.fnt", test::KanjiFontBytes(16, 16, blocks));
  const std::string uni = WriteFile(dir / "uni.fnt", test::UnicodeTwinFontBytes(16, 16, blocks));
  const ExportRequest r = Fonts(ank, uni);
  const U8g2Font font = MakeU8g2Font(GatherGlyphs(r));
  EXPECT_EQ(DifferFromTheLcd(font.bytes, r, {"①②⑳ 亜唖娃阿 ～〜", "ABC ｱｲｳ"}), 0);
  EXPECT_EQ(font.bytes, MakeU8g2Font(GatherGlyphs(Fonts(ank, sjis))).bytes);
}

TEST_F(U8g2FontTest, InkBoxesAndRunWidthsKeepTheFontSmall) {
  // Sparse glyphs: a dot in a corner, a bar; the rest blank.
  const auto sparse = [](std::uint16_t code, int fb) {
    std::vector<std::uint8_t> g(static_cast<std::size_t>(fb));
    if (code % 3 == 0) g[static_cast<std::size_t>(fb - 1)] = 0x01;
    if (code % 3 == 1)
      for (int row = 4; row < 12; ++row) g[static_cast<std::size_t>(row * 2)] = 0xFF;
    return g;
  };
  const std::string k =
      WriteFile(dir / "sparse.fnt", test::KanjiFontBytes(16, 16, kKanjiBlocks, sparse));
  const ExportRequest r = Fonts("", k);
  const GlyphSet set = GatherGlyphs(r);
  const U8g2Font font = MakeU8g2Font(set);
  // Three bytes of code and size, and at most five more of fields and runs, a glyph.
  EXPECT_LE(font.bytes.size(),
            23u + 2 + 4 * (set.glyphs.size() / 101 + 1) + 2 + set.glyphs.size() * 8);
  EXPECT_EQ(DifferFromTheLcd(font.bytes, r, {"亜唖娃阿院陰隠温音下化仮何"}), 0);
}

TEST_F(U8g2FontTest, CellsU8g2CannotPlaceAreRefused) {
  const std::string wide = WriteFile(dir / "wide.fnt", test::AnkFontBytes(128, 8));
  EXPECT_THROW(MakeU8g2Font(GatherGlyphs(Fonts(wide, ""))), Error);
  const std::string tall = WriteFile(dir / "tall.fnt", test::AnkFontBytes(8, 128));
  EXPECT_THROW(MakeU8g2Font(GatherGlyphs(Fonts(tall, ""))), Error);
}

// The minimal part of u8g2's interface a firmware file uses, for the compile test.
constexpr const char* kU8g2Header = R"(#ifndef U8G2_H
#define U8G2_H
#include <stdint.h>
typedef uint16_t u8g2_uint_t;
typedef struct u8g2_struct u8g2_t;
#define U8G2_FONT_SECTION(name) __attribute__((section(".rodata.u8g2." name)))
#ifdef __cplusplus
extern "C" {
#endif
void u8g2_SetFont(u8g2_t *u8g2, const uint8_t *font);
u8g2_uint_t u8g2_DrawUTF8(u8g2_t *u8g2, u8g2_uint_t x, u8g2_uint_t y, const char *str);
#ifdef __cplusplus
}
#endif
#endif
)";

TEST_F(U8g2FontTest, TheFileCompilesAfterU8g2HeaderAndHoldsTheFont) {
  ExportRequest r = Fonts(ank, kanji);
  r.symbol = "menu_font";
  const std::string c = dir / "menu_font.c";
  ASSERT_TRUE(Export(*FindExportFormat("u8g2"), r, c).written);
  WriteFile(dir / "u8g2.h", kU8g2Header);
  const std::string use = R"(#include "u8g2.h"
#include "menu_font.c"
void show(u8g2_t *u8g2) {
  u8g2_SetFont(u8g2, menu_font);
  u8g2_DrawUTF8(u8g2, 0, 16, "OK");
}
)";
  WriteFile(dir / "use.c", use);
  WriteFile(dir / "use.cpp", use);
  WriteFile(dir / "dump.c",
            "#include \"u8g2.h\"\n#include \"menu_font.c\"\n#include <stdio.h>\n"
            "int main(void) {\n  return fwrite(menu_font, 1, sizeof menu_font, "
            "stdout) == sizeof menu_font ? 0 : 1;\n}\n");
  const std::string flags = " -Wall -Wextra -Werror -I" + dir.path() + " -c ";
  for (const std::string& cc : {"gcc -std=c99 -pedantic" + flags + (dir / "use.c"),
                                "g++ -std=c++17" + flags + (dir / "use.cpp")}) {
    const auto built = test::RunShell(cc + " -o " + (dir / "use.o"));
    ASSERT_EQ(built.status, 0) << cc << "\n" << built.err;
    const auto symbols = test::RunShell("objdump -t " + (dir / "use.o"));
    EXPECT_NE(symbols.out.find(".rodata.u8g2.menu_font"), std::string::npos) << symbols.out;
  }
  const auto built = test::RunShell("gcc -std=c99 -Wall -Werror -I" + dir.path() + " " +
                                    (dir / "dump.c") + " -o " + (dir / "dump"));
  ASSERT_EQ(built.status, 0) << built.err;
  const auto dumped = test::RunShell(dir / "dump");
  ASSERT_EQ(dumped.status, 0);
  EXPECT_EQ(dumped.out, MakeU8g2Font(GatherGlyphs(r)).bytes);
  EXPECT_EQ(DifferFromTheLcd(dumped.out, r, kLines), 0);
  const std::string source = test::ReadFile(c);
  EXPECT_NE(source.find("const uint8_t menu_font[" + std::to_string(dumped.out.size()) +
                        "] U8G2_FONT_SECTION(\"menu_font\") = {"),
            std::string::npos);
}

}  // namespace
}  // namespace dotbento
