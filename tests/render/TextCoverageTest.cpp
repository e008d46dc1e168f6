/*
 * Checks which characters of a text the chosen fonts cannot show, where a panel cuts its lines,
 * which cells are marked for missing glyphs, and whether a font cut down to the text still draws
 * it alike. The fixture writes two small fonts whose blocks and blank glyphs are known, and each
 * test changes the font paths or limits before asking again. The same missing list is expected
 * from the coverage check and from the subset, and cell positions are worked out by hand from
 * 8-pixel ANK and 16-pixel kanji cells starting at (1,1).
 */
#include "render/TextCoverage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "fontx/FontxReader.h"
#include "support/FontBuilder.h"

namespace dotbento {

// GoogleTest finds PrintTo by argument-dependent lookup, so these printers must stand in the
// types' own namespace; inside the unnamed one below they would be passed over. The same holds for
// the comparison operators that std::vector uses.
void PrintTo(const TextChar& c, std::ostream* os) {
  *os << "{0x" << std::hex << c.code << std::dec << (c.twoByte ? " two-byte" : "") << " '" << c.utf8
      << "' U+" << std::hex << static_cast<std::uint32_t>(c.codePoint) << std::dec << " x"
      << c.count << " at " << c.line << ":" << c.column << "}";
}
void PrintTo(const MissingChar& c, std::ostream* os) {
  // The cast picks the TextChar overload; without it this function would call itself without end.
  PrintTo(static_cast<const TextChar&>(c), os);
  *os << " reason " << static_cast<int>(c.reason);
}
// Compares count and first position as well as the character, so a wrong tally or place fails a
// test too.
bool operator==(const TextChar& a, const TextChar& b) {
  return a.code == b.code && a.hasSjisCode == b.hasSjisCode && a.twoByte == b.twoByte &&
         a.utf8 == b.utf8 && a.codePoint == b.codePoint && a.count == b.count && a.line == b.line &&
         a.column == b.column;
}
bool operator==(const MissingChar& a, const MissingChar& b) {
  // Casting to the base runs the comparison above; comparing a with b directly would recurse.
  return static_cast<const TextChar&>(a) == static_cast<const TextChar&>(b) && a.reason == b.reason;
}
void PrintTo(const PanelCutLine& c, std::ostream* os) {
  *os << "line " << c.line << " cut after column " << c.afterColumn;
}

namespace {

using test::TempDir;
using test::WriteFile;

// 漢 0x8ABF, 字 0x8E9A (not in the font), 熙 0xEAA4 (not in the font), 亜 0x889F
// (blank in the font), the full-width space 0x8140 (blank); 0x8540 has no
// Unicode character. In the ANK font 'Q', ' ' and 0xB1 (ｱ) are blank.
const std::string kKan = "\x8A\xBF", kJi = "\x8E\x9A", kKi = "\xEA\xA4", kA = "\x88\x9F",
                  kWideSpace = "\x81\x40", kNoUnicode = "\x85\x40";

// Gives the font builder each glyph's bytes: all zero for the codes that are to be blank, and 0x18
// throughout for the others, which puts ink in every row.
std::vector<std::uint8_t> Glyph(std::uint16_t code, int fontbytes) {
  if (code == 'Q' || code == ' ' || code == 0xB1 || code == 0x889F || code == 0x8140)
    return std::vector<std::uint8_t>(static_cast<std::size_t>(fontbytes), 0);
  return std::vector<std::uint8_t>(static_cast<std::size_t>(fontbytes), 0x18);
}

// Builds an expected entry. twoByte follows from the code alone, so a character without a
// Shift-JIS code, passed as 0, needs it set afterwards.
MissingChar Missing(std::uint16_t code, const std::string& utf8, char32_t cp, std::uint32_t count,
                    std::uint32_t line, std::uint32_t column,
                    MissingReason reason = MissingReason::kNotInFont) {
  MissingChar m;
  m.code = code;
  m.twoByte = code > 0xFF;
  m.utf8 = utf8;
  m.codePoint = cp;
  m.count = count;
  m.line = line;
  m.column = column;
  m.reason = reason;
  return m;
}

MissingChar Blank(std::uint16_t code, const std::string& utf8, char32_t cp, std::uint32_t count,
                  std::uint32_t line, std::uint32_t column) {
  return Missing(code, utf8, cp, count, line, column, MissingReason::kBlank);
}

// Gives each test its own folder and fonts. The tests change params_ freely, since GoogleTest
// builds a new fixture for every one.
class Coverage : public ::testing::Test {
 protected:
  Coverage() {
    params_.ankFontPath = WriteFile(dir_ / "ank.fnt", test::AnkFontBytes(8, 16, Glyph));
    // 0x8E9A, 0xEAA4 and 0x8540 lie outside these three blocks, while 0x889F and 0x8140 lie inside
    // them with blank glyphs. That yields both reasons, not in the font and blank. The bytes are
    // kept so that a test can write a shortened copy.
    kanjiBytes_ =
        test::KanjiFontBytes(16, 16, {{0x8140, 0x81FC}, {0x889F, 0x88FC}, {0x8A40, 0x8AFC}}, Glyph);
    params_.kanjiFontPath = WriteFile(dir_ / "kanji.fnt", kanjiBytes_);
  }
  CoverageReport Check(const std::vector<std::string>& lines,
                       std::optional<PanelSize> panel = std::nullopt) {
    // The views borrow the strings' bytes, so lines has to live until the check returns.
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    return CheckCoverage(views, params_, panel);
  }

  TempDir dir_;
  LayoutParams params_;
  std::string kanjiBytes_;
};

// Must come after the constants above, because objects in one source file are initialized in order
// of definition. Columns count characters and not bytes: in the second line Q is column 3 and the
// last kanji column 7, though it starts at the eighth byte.
const std::vector<std::string> kText = {
    kKi + "A" + kKan + kKi,              // 熙A漢熙
    kJi + " Q\t\xB1" + kWideSpace + kA,  // 字 Q<TAB>ｱ　亜
    "A" + kNoUnicode + kJi + "\x82",     // a lead byte ends the line
};

TEST_F(Coverage, EachMissingCharacterOnceInOrderOfFirstAppearance) {
  const CoverageReport r = Check(kText);
  // Spaces, the TAB and the full-width space may be blank; Q, ｱ and 亜 show
  // nothing where they should, so they are missing too.
  EXPECT_EQ(r.missing, (std::vector<MissingChar>{
                           Missing(0xEAA4, "\xE7\x86\x99", 0x7199, 2, 1, 1),
                           Missing(0x8E9A, "\xE5\xAD\x97", 0x5B57, 2, 2, 1),
                           Blank('Q', "Q", 'Q', 1, 2, 3),
                           Blank(0xB1, "\xEF\xBD\xB1", 0xFF71, 1, 2, 5),
                           Blank(0x889F, "\xE4\xBA\x9C", 0x4E9C, 1, 2, 7),
                           Missing(0x8540, "", 0, 1, 3, 2),
                       }));
  // The lone lead byte closing the third line is not counted, which leaves three characters there.
  EXPECT_EQ(r.characters, 4u + 7u + 3u);
  EXPECT_TRUE(r.cuts.empty());
  EXPECT_TRUE(r.failures.empty());
}

TEST_F(Coverage, WithoutAFontEveryCharacterOfItsKindIsMissing) {
  // An empty path means that no font was chosen. Its characters are missing, but no failure is
  // reported, unlike a path that cannot be opened.
  params_.kanjiFontPath.clear();
  // Without a kanji font even the full-width space is reported, since the allowance for blanks
  // concerns glyphs a font has. The ANK space is still covered.
  CoverageReport r = Check({"A" + kKan + " " + kWideSpace, kKan + "B"});
  EXPECT_EQ(r.missing, (std::vector<MissingChar>{
                           Missing(0x8ABF, "\xE6\xBC\xA2", 0x6F22, 2, 1, 2, MissingReason::kNoFont),
                           Missing(0x8140, "\xE3\x80\x80", 0x3000, 1, 1, 4, MissingReason::kNoFont),
                       }));
  EXPECT_TRUE(r.failures.empty());

  params_.kanjiFontPath = dir_ / "kanji.fnt";
  params_.ankFontPath.clear();
  // The TAB needs the ANK font as well, so it is listed at column 3, after the kanji that is now
  // covered.
  r = Check({"A" + kKan + "\t", "AB"});
  EXPECT_EQ(r.missing, (std::vector<MissingChar>{
                           Missing('A', "A", 'A', 2, 1, 1, MissingReason::kNoFont),
                           Missing('\t', "\t", '\t', 1, 1, 3, MissingReason::kNoFont),
                           Missing('B', "B", 'B', 1, 2, 2, MissingReason::kNoFont),
                       }));
}

TEST_F(Coverage, AFontThatCannotBeUsedIsReportedAndCoversNothing) {
  params_.kanjiFontPath = dir_ / "gone.fnt";
  const CoverageReport r = Check({kKan});
  // Stops the test here if there is no failure, because the next lines index the first one.
  ASSERT_EQ(r.failures.size(), 1u);
  EXPECT_EQ(r.failures[0].font, FontSlot::kKanji);
  EXPECT_TRUE(r.failures[0].missing);
  EXPECT_EQ(r.failures[0].error.Path(), dir_ / "gone.fnt");
  EXPECT_EQ(r.missing, (std::vector<MissingChar>{Missing(0x8ABF, "\xE6\xBC\xA2", 0x6F22, 1, 1, 1,
                                                         MissingReason::kNoFont)}));
}

TEST_F(Coverage, GlyphsCutOffByTheFontFilesEndAreMissing) {
  // The last block's last two glyphs (0x8AFB, 0x8AFC) are gone; 0x8AFA keeps half.
  WriteFile(params_.kanjiFontPath, kanjiBytes_.substr(0, kanjiBytes_.size() - 2 * 32 - 16));
  // The file lost 80 bytes: two glyphs of 32 and half of a third. 0x8AFA still has ink in its
  // remaining half and counts as present, so the list starts at column 2.
  const CoverageReport r = Check({"\x8A\xFA\x8A\xFB\x8A\xFC" + kKan});
  EXPECT_EQ(r.missing,
            (std::vector<MissingChar>{Missing(0x8AFB, "\xE6\xA3\x8B", 0x68CB, 1, 1, 2),
                                      Missing(0x8AFC, "\xE6\xA3\x84", 0x68C4, 1, 1, 3)}));
}

// A UTF-8 text carries characters Shift-JIS has no code for: its bytes say
// '?' for them. For a Shift-JIS font each is missing, drawn as a blank kanji
// cell (never the ANK '?'), marked, and left out of a subset.
TEST_F(Coverage, CharactersWithoutAShiftJisCodeAreMissingForAShiftJisFont) {
  const std::string chars =
      "A\xF0\xA0\xAE\xB7\xE6\xBC\xA2\xF0\x9F\x98\x80?\xF0\xA0\xAE\xB7";  // A𠮷漢😀?𠮷
  // Each character without a code becomes one '?', so bytes and characters stay in step, one for
  // one. Only the fifth character is a question mark in the text itself.
  const std::string bytes = Utf8ToSjis(chars);
  ASSERT_EQ(bytes, "A?" + kKan + "???");
  const std::vector<TextLine> lines = {{bytes, chars}, {kKi, "\xE7\x86\x99"}};
  const auto noCode = [](const std::string& utf8, char32_t cp, std::uint32_t count,
                         std::uint32_t column, MissingReason reason) {
    MissingChar m = Missing(0, utf8, cp, count, 1, column, reason);
    // Missing took code 0 for a single byte; these characters occupy a kanji cell, so the flag is
    // turned on.
    m.twoByte = true;
    m.hasSjisCode = false;
    return m;
  };
  const std::vector<MissingChar> want = {
      noCode("\xF0\xA0\xAE\xB7", 0x20BB7, 2, 2, MissingReason::kNoSjisCode),
      noCode("\xF0\x9F\x98\x80", 0x1F600, 1, 4, MissingReason::kNoSjisCode),
      Missing(0xEAA4, "\xE7\x86\x99", 0x7199, 1, 2, 1),
  };
  const CoverageReport r = CheckCoverage(lines, params_);
  EXPECT_EQ(r.missing, want);
  EXPECT_EQ(r.characters, 6u + 1u);

  const TextPlacement p = LayOutText(lines, params_, 600, 600);
  std::vector<std::pair<FontSlot, bool>> cells;
  for (const PlacedCell& c : p.cells) cells.emplace_back(c.font, c.hasCode);
  using Cell = std::pair<FontSlot, bool>;
  const Cell ank{FontSlot::kAnk, true}, kanji{FontSlot::kKanji, true},
      blank{FontSlot::kKanji, false};
  // The last cell has a code, though the font has no glyph for it. A false second member therefore
  // means no Shift-JIS code, not merely a missing glyph.
  EXPECT_EQ(cells, (std::vector<Cell>{ank, blank, kanji, blank, ank, blank, kanji}));
  // The first line's cells start at x = 1, 9, 25, 41, 57 and 65. Those at 9, 41 and 65 have no
  // code, and the second line's only cell starts at y = 1 + 16.
  EXPECT_EQ(MissingCells(lines, params_, 600, 600),
            (std::vector<Rect>{{9, 1, 16, 16}, {41, 1, 16, 16}, {65, 1, 16, 16}, {1, 17, 16, 16}}));

  // The subset keeps 漢 and names what it lacks.
  const TextSubset subset = SubsetForText(lines, params_.kanjiFontPath);
  EXPECT_EQ(subset.subset.font.GlyphCount(), 1u);
  EXPECT_EQ(subset.missing, want);

  // Without a kanji font they are missing for want of one, and take no room.
  params_.kanjiFontPath.clear();
  const CoverageReport none = CheckCoverage(lines, params_);
  // The four are the two characters without a code, counted once each, and the two kanji. The lack
  // of a font takes precedence over the lack of a code as the reason.
  ASSERT_EQ(none.missing.size(), 4u);
  EXPECT_EQ(none.missing[0].reason, MissingReason::kNoFont);
  EXPECT_EQ(none.missing[0].codePoint, 0x20BB7u);
  EXPECT_EQ(LayOutText(lines, params_, 600, 600).cells.size(), 2u);  // A and '?'
}

TEST_F(Coverage, OnlyCharactersThatDrawNoInkMayHaveABlankGlyph) {
  const struct {
    char32_t cp;
    bool noInk;
  } rows[] = {{' ', true},     {'\t', true},     {0x00A0, true}, {0x3000, true}, {0x2003, true},
              {0x200B, true},  {0xFEFF, true},   {0x0001, true}, {'Q', false},   {0xFF71, false},
              {0x4E9C, false}, {0x20BB7, false}, {0x2800, false}};
  // Control characters and zero-width ones pass along with the spaces. U+2800 does not, so a blank
  // glyph for it would be reported.
  for (const auto& row : rows) EXPECT_EQ(DrawsNoInk(row.cp), row.noInk) << std::hex << row.cp;
  // Marked on the LCD like a missing glyph: Q and 亜, not the spaces.
  const std::vector<std::string> lines = {"Q " + kWideSpace + kA};
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  // Q fills x = 1 to 8, the two spaces end at 32, and the last kanji starts at 33.
  EXPECT_EQ(MissingCells(views, params_, 600, 600),
            (std::vector<Rect>{{1, 1, 8, 16}, {33, 1, 16, 16}}));
}

// One text with its panel and the layout's own limits. afterColumn in cuts counts the characters
// that still show, so 0 means that nothing of the line does.
struct CutRow {
  const char* what;
  std::vector<std::string> lines;
  PanelSize panel;
  std::int32_t limitX, limitY;
  std::vector<PanelCutLine> cuts;
};

TEST_F(Coverage, PanelCutsFromTheLayoutsOwnWalk) {
  // ANK 8x16 and kanji 16x16 from (1,1): a 40-wide panel holds five ANK
  // characters or two kanji, a 32-high one two lines.
  const CutRow rows[] = {
      {"fits exactly", {"AAAAA", kKan + kKan}, {40, 32}, 360, 300, {}},
      {"a sixth ANK character", {"AAAAAA", "AA"}, {40, 32}, 360, 300, {{1, 5}}},
      {"a kanji crossing the edge", {"AA" + kKan + kKan}, {40, 32}, 360, 300, {{1, 3}}},
      {"a third line below the panel", {"A", "", "AB", "C"}, {40, 32}, 360, 300, {{3, 0}, {4, 0}}},
      {"the layout's own limit drops the rest", {"AAAAAA"}, {100, 32}, 17, 300, {{1, 3}}},
      {"lines below limitY are not even read",
       {"A", "A", "A", "", "A"},
       {100, 100},
       360,
       17,
       {{3, 0}, {5, 0}}},
      {"characters without a glyph take room", {kJi + kJi + "AA"}, {40, 32}, 360, 300, {{1, 3}}},
  };
  for (const CutRow& row : rows) {
    // Every row sets both limits, so none inherits those of the row before. With limitX 17 the
    // third character starts at 17 and stays, while a fourth would start at 25. With limitY 17 the
    // third line would start at 33; it and the fifth are cut, but the empty fourth loses nothing
    // and is not listed.
    params_.limitX = row.limitX;
    params_.limitY = row.limitY;
    EXPECT_EQ(Check(row.lines, row.panel).cuts, row.cuts) << row.what;
  }
}

TEST_F(Coverage, MissingCellsAreTheBlankCellsOfCodesOutsideTheBlocks) {
  const std::vector<std::string> lines = {"A" + kJi + kKan + kKi, kJi};
  std::vector<std::string_view> views(lines.begin(), lines.end());
  // The kanji between the two marked cells is in the font: it fills x = 25 to 40 and puts the
  // second mark at 41.
  EXPECT_EQ(MissingCells(views, params_, 600, 600),
            (std::vector<Rect>{{9, 1, 16, 16}, {41, 1, 16, 16}, {1, 17, 16, 16}}));
  params_.kanjiFontPath.clear();  // no kanji font: they take no room, nothing to mark
  EXPECT_TRUE(MissingCells(views, params_, 600, 600).empty());
}

TEST_F(Coverage, TheSubsetDrawsTheTextAsTheWholeFontDoes) {
  // Glyphs unique to each code, so one read from the wrong place shows.
  params_.kanjiFontPath = WriteFile(
      dir_ / "full.fnt",
      test::KanjiFontBytes(16, 16, {{0x8140, 0x84BE}, {0x889F, 0x9872}, {0x989F, 0xEAA2}}));
  std::vector<std::string> lines = kText;
  for (int i = 0; i < 40; ++i) {  // kanji from many blocks and runs
    std::string line;
    for (int k = 0; k < 20; ++k) {
      // Lead bytes run from 0x88 to 0x9F and trail bytes from 0x9F to 0xFC, so each pair falls
      // within the font's second or third block.
      line += static_cast<char>(0x88 + (i * 7 + k) % 0x18);
      line += static_cast<char>(0x9F + (i * 13 + k * 5) % 0x5E);
    }
    lines.push_back(line);
  }
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  const std::string out = dir_ / "subset.fnt";
  const TextSubsetWritten w = WriteSubsetForText(views, params_.kanjiFontPath, out);
  // The rest of the test reads the new file, so it cannot go on without it.
  ASSERT_TRUE(w.written);
  // The file stores its block count in one byte.
  EXPECT_LE(w.blocks, 255u);
  EXPECT_LT(std::filesystem::file_size(out), std::filesystem::file_size(params_.kanjiFontPath));
  std::vector<std::uint16_t> missing;
  for (const MissingChar& m : w.missing) missing.push_back(m.code);
  // The larger font has 0x8E9A, which the fixture's font lacks. 0xEAA4 lies just past its last
  // code and 0x8540 between two blocks.
  EXPECT_EQ(missing, (std::vector<std::uint16_t>{0xEAA4, 0x8540}));

  Bitmap full(600, 600), small(600, 600);
  LayoutParams p = params_;
  // Lets the layout fill the whole bitmap, so that as many of the subset's glyphs as possible are
  // compared.
  p.limitX = p.limitY = 600;
  DrawText(views, p, full);
  p.kanjiFontPath = out;
  DrawText(views, p, small);
  ASSERT_EQ(full.Width(), small.Width());
  int differ = 0, ink = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x) {
      differ += full.At(x, y) != small.At(x, y);
      ink += full.At(x, y) == kBlack;
    }
  // Two empty pictures would be equal as well; the ink count below rules that out.
  EXPECT_EQ(differ, 0);
  EXPECT_GT(ink, 40000);  // some 700 kanji drawn

  // A text with no character of the font writes nothing.
  const std::vector<std::string_view> ascii = {"ABC"};
  EXPECT_FALSE(WriteSubsetForText(ascii, params_.kanjiFontPath, dir_ / "none.fnt").written);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "none.fnt"));
}

}  // namespace
}  // namespace dotbento
