/*
 * Checks how panel sizes are read and listed, how much text is said to fit a panel, and which line
 * a panel cuts first. CheckPanelSize and AddUserPanel turn typed text into a size or a refusal
 * with a message. FitPanel works out counts from cell sizes, gaps and limits alone, FirstPanelCut
 * works from a finished layout, and FitText puts the results of both into one readout. The last
 * test holds the two against each other: text of exactly the counted length must show whole, and
 * one more must be cut.
 */
#include "render/Panels.h"

#include <gtest/gtest.h>

#include "render/PanelFit.h"
#include "render/TextLayout.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

TEST(PanelSize, SizesAreReadFromWxH) {
  // Either case of the x, blanks around the numbers and leading zeros are accepted. "0128x064" is
  // read as decimal, giving 128x64, not as octal.
  const std::pair<const char*, PanelSize> rows[] = {
      {"296x128", {296, 128}}, {"128X64", {128, 64}},   {" 250 x 122\t", {250, 122}},
      {"1x1", {1, 1}},         {"599x599", {599, 599}}, {"0128x064", {128, 64}},
  };
  for (const auto& [text, size] : rows) {
    SCOPED_TRACE(text);
    const PanelSizeCheck c = CheckPanelSize(text);
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(c.size);
    EXPECT_EQ(*c.size, size);
    EXPECT_EQ(c.problem, PanelSizeProblem::kNone);
    EXPECT_EQ(c.message, "");
  }
}

TEST(PanelSize, BadSizesAreRefusedNamingTextAndReason) {
  // The shape is judged before the ranges, and the message quotes the text as it was typed. A sign
  // or a decimal point breaks the shape.
  const std::string notWxH = " is not a panel size: write width x height, such as 296x128";
  const std::string range = " must be from 1 to 599 pixels";
  // "0x80x64" has three parts and fails on shape, while "0x64" is a width of 0 and a height of 64
  // and so fails on the width's range. A number of twenty nines exceeds 64 bits and must still be
  // reported as out of range, not wrap round to some valid width.
  const std::tuple<const char*, PanelSizeProblem, std::string> rows[] = {
      {"", PanelSizeProblem::kNotWxH, "\"\"" + notWxH},
      {"296", PanelSizeProblem::kNotWxH, "\"296\"" + notWxH},
      {"296x", PanelSizeProblem::kNotWxH, "\"296x\"" + notWxH},
      {"x128", PanelSizeProblem::kNotWxH, "\"x128\"" + notWxH},
      {"-5x10", PanelSizeProblem::kNotWxH, "\"-5x10\"" + notWxH},
      {"+5x10", PanelSizeProblem::kNotWxH, "\"+5x10\"" + notWxH},
      {"0x80x64", PanelSizeProblem::kNotWxH, "\"0x80x64\"" + notWxH},
      {"12.5x10", PanelSizeProblem::kNotWxH, "\"12.5x10\"" + notWxH},
      {"296*128", PanelSizeProblem::kNotWxH, "\"296*128\"" + notWxH},
      {"0x64", PanelSizeProblem::kWidthRange, "\"0x64\": the width" + range},
      {"600x64", PanelSizeProblem::kWidthRange, "\"600x64\": the width" + range},
      {"99999999999999999999x64", PanelSizeProblem::kWidthRange,
       "\"99999999999999999999x64\": the width" + range},
      {"128x0", PanelSizeProblem::kHeightRange, "\"128x0\": the height" + range},
      {"128x600", PanelSizeProblem::kHeightRange, "\"128x600\": the height" + range},
  };
  for (const auto& [text, problem, message] : rows) {
    SCOPED_TRACE(text);
    const PanelSizeCheck c = CheckPanelSize(text);
    EXPECT_FALSE(c.size);
    EXPECT_EQ(c.problem, problem);
    EXPECT_EQ(c.message, message);
  }
}

TEST(PanelSize, ChoicesArePresetsThenNewUserSizesOnce) {
  // Comparing vectors fixes the order too: by width, then by height. A new preset has to be added
  // here as well.
  const std::vector<PanelSize> presets = {
      {128, 32},  {128, 64}, {128, 128}, {128, 160}, {160, 128}, {240, 240},
      {250, 122}, {256, 64}, {296, 128}, {320, 240}, {400, 240}, {480, 320},
  };
  EXPECT_EQ(PanelPresets(), presets);
  EXPECT_EQ(PanelChoices({}), presets);
  std::vector<PanelSize> expected = presets;
  expected.push_back({200, 200});
  expected.push_back({64, 48});
  // 128x64 is dropped as a preset and the second 200x200 as a repeat; what is left keeps the order
  // in which it was given.
  EXPECT_EQ(PanelChoices({{200, 200}, {128, 64}, {64, 48}, {200, 200}}), expected);
  EXPECT_TRUE(IsPanelPreset({296, 128}));
  // Width and height are not interchangeable: the turned 296x128 is a size of its own.
  EXPECT_FALSE(IsPanelPreset({128, 296}));
  EXPECT_EQ(PanelName({296, 128}), "296x128");
}

TEST(PanelSize, UserSizesAreAddedOnceAndNeverAsPresets) {
  std::vector<PanelSize> user;
  EXPECT_EQ(*AddUserPanel(user, "200x100").size, (PanelSize{200, 100}));
  // Sizes are compared after reading, so "200X100" matches the 200x100 added above, and that
  // message shows the normal form. The range message quotes the typed text instead.
  const std::tuple<const char*, PanelSizeProblem, const char*> refused[] = {
      {"200X100", PanelSizeProblem::kListed, "200x100 is listed already"},
      {"296x128", PanelSizeProblem::kListed, "296x128 is listed already"},
      {"1000x1", PanelSizeProblem::kWidthRange,
       "\"1000x1\": the width must be from 1 to 599 pixels"},
  };
  for (const auto& [text, problem, message] : refused) {
    const PanelSizeCheck c = AddUserPanel(user, text);
    EXPECT_FALSE(c.size) << text;
    EXPECT_EQ(c.problem, problem) << text;
    EXPECT_EQ(c.message, message);
  }
  // A refusal must leave the list as it was.
  EXPECT_EQ(user, (std::vector<PanelSize>{{200, 100}}));
  // One size is in the list already, so widths 1 to 199 bring it to 200. None of them is a preset
  // or a repeat, as no earlier size has height 7. The ASSERT also ends the loop if a size is
  // refused; otherwise the list would not grow and the loop would go on.
  for (int w = 1; user.size() < kMaxUserPanels; ++w)
    ASSERT_TRUE(AddUserPanel(user, std::to_string(w) + "x7").size);
  // 599x599 is valid and not yet listed, so the full list is the one reason left to refuse it.
  const PanelSizeCheck full = AddUserPanel(user, "599x599");
  EXPECT_EQ(full.problem, PanelSizeProblem::kTooMany);
  EXPECT_EQ(full.message, "no more than 200 sizes of your own: remove one first");
  EXPECT_EQ(user.size(), kMaxUserPanels);
}

// One case for FitPanel and the readout expected from it. An empty cell size stands for a font
// that is not there, which drops its part of the readout.
struct FitRow {
  const char* what;
  PanelSize panel;
  std::optional<CellSize> ank, kanji;
  int gapX, gapY, limitX, limitY;
  const char* text;
};

TEST(PanelFit, CountsFollowTheLayoutRules) {
  const CellSize a8x16{8, 16}, k16{16, 16}, k24{24, 24}, a6x12{6, 12};
  // Characters start at x = 1 and step by width + gapX; lines start at y = 1 + gapY and step by
  // the taller cell's height + gapY. A cell counts if it lies wholly on the panel and starts
  // within the limits. With gap 1, 33 ANK cells end at 33 * 9 - 1 = 296, exactly the panel's edge.
  // On 480x320 the 45th ANK cell starts at 1 + 44 * 8 = 353, and the next, at 361, is past limitX
  // 360.
  const FitRow rows[] = {
      {"worked", {296, 128}, a8x16, k16, 0, 0, 360, 300, "296x128: 37 ANK / 18 kanji x 8 lines"},
      // Steps of 9 and 17; lines at 2, 19, ..., 104 (bottom 119), 121 would end at 136.
      {"gaps", {296, 128}, a8x16, k16, 1, 1, 360, 300, "296x128: 33 ANK / 17 kanji x 7 lines"},
      {"mixed heights",
       {128, 64},
       a8x16,
       k24,
       0,
       0,
       360,
       300,
       "128x64: 16 ANK / 5 kanji x 2 lines"},
      {"ank only", {128, 32}, a6x12, std::nullopt, 0, 1, 360, 300, "128x32: 21 ANK x 2 lines"},
      {"kanji only", {128, 32}, std::nullopt, k16, 0, 0, 360, 300, "128x32: 8 kanji x 2 lines"},
      // Glyphs may start at x <= 360 and lines at y <= 300 only.
      {"limits", {480, 320}, a8x16, k16, 0, 0, 360, 300, "480x320: 45 ANK / 23 kanji x 19 lines"},
      {"limits below the panel",
       {128, 64},
       a8x16,
       k16,
       0,
       0,
       0,
       0,
       "128x64: 0 ANK / 0 kanji x 0 lines"},
      // The first line starts at row 0, above the panel; then 15, 30, 45.
      {"negative gap y",
       {128, 64},
       a8x16,
       k16,
       0,
       -1,
       360,
       300,
       "128x64: 16 ANK / 8 kanji x 3 lines"},
      {"overlapping cells",
       {128, 64},
       a8x16,
       k16,
       -2,
       0,
       360,
       300,
       "128x64: 21 ANK / 9 kanji x 4 lines"},
      // Lines in one place all start above the panel, at row -15.
      {"cells in one place",
       {128, 64},
       a8x16,
       std::nullopt,
       -8,
       -16,
       360,
       300,
       "128x64: all ANK x 0 lines"},
      // Each next glyph lands left of the panel: only the first lies on it.
      {"cells moving left",
       {128, 64},
       a8x16,
       std::nullopt,
       -9,
       0,
       360,
       300,
       "128x64: 1 ANK x 4 lines"},
      {"smaller than a glyph",
       {1, 1},
       a8x16,
       k16,
       0,
       0,
       360,
       300,
       "1x1: 0 ANK / 0 kanji x 0 lines"},
      {"one line", {16, 16}, a8x16, k16, 0, 0, 360, 300, "16x16: 2 ANK / 1 kanji x 1 line"},
      {"no font", {296, 128}, std::nullopt, std::nullopt, 0, 0, 360, 300, "296x128: no font"},
  };
  for (const FitRow& r : rows) {
    SCOPED_TRACE(r.what);
    LayoutParams p;
    p.gapX = r.gapX, p.gapY = r.gapY, p.limitX = r.limitX, p.limitY = r.limitY;
    EXPECT_EQ(FitText(FitPanel(r.panel, r.ank, r.kanji, p)), r.text);
  }
}

TEST(PanelFit, CountsHoldAtExtremeGaps) {
  LayoutParams p;
  // 1 + gapY no longer fits an int here, so the sums need a wider type. The first character does
  // not depend on gapX, which is why one still fits.
  p.gapX = 2147483647, p.gapY = 2147483647;
  PanelFit fit = FitPanel({599, 599}, CellSize{8, 16}, CellSize{16, 16}, p);
  EXPECT_EQ(fit.ankPerLine, 1);
  EXPECT_EQ(fit.kanjiPerLine, 1);
  EXPECT_EQ(fit.lines, 0);  // the first line starts below the panel
  // Written as a subtraction because 2147483648 is not an int literal, so its negation would not
  // be an int either. The first line now starts far above the panel and the second character far
  // to its left.
  p.gapX = -2147483647 - 1, p.gapY = -2147483647 - 1;
  fit = FitPanel({599, 599}, CellSize{8, 16}, CellSize{16, 16}, p);
  EXPECT_EQ(fit.ankPerLine, 1);
  EXPECT_EQ(fit.lines, 0);
}

TEST(PanelFit, CellSizesComeFromTheFontsOnDisk) {
  test::TempDir dir;
  LayoutParams p;
  p.ankFontPath = test::WriteFile(dir / "a.fnt", test::AnkFontBytes(6, 12));
  p.kanjiFontPath =
      test::WriteFile(dir / "k.fnt", test::KanjiFontBytes(12, 12, {{0x889F, 0x88FC}}));
  // The same counts as from given cell sizes: 296 / 6 = 49, 296 / 12 = 24 and 128 / 12 = 10, each
  // rounded down.
  EXPECT_EQ(FitText(FitPanel({296, 128}, p)), "296x128: 49 ANK / 24 kanji x 10 lines");
  p.kanjiFontPath = dir / "gone.fnt";  // takes no room, as in the layout
  EXPECT_EQ(FitText(FitPanel({296, 128}, p)), "296x128: 49 ANK x 10 lines");
  p.ankFontPath.clear();
  EXPECT_EQ(FitText(FitPanel({296, 128}, p)), "296x128: no font");
}

// Supplies two ANK and two kanji fonts, written anew for each test, and a shortcut from text to
// the first cut. Both kanji fonts hold the same codes, so swapping them changes sizes only.
class PanelCutTest : public ::testing::Test {
 protected:
  PanelCutTest() {
    ank8x16_ = test::WriteFile(dir_ / "a16.fnt", test::AnkFontBytes(8, 16));
    ank6x12_ = test::WriteFile(dir_ / "a12.fnt", test::AnkFontBytes(6, 12));
    kanji16_ = test::WriteFile(dir_ / "k16.fnt", test::KanjiFontBytes(16, 16, {{0x889F, 0x88FC}}));
    kanji24_ = test::WriteFile(dir_ / "k24.fnt", test::KanjiFontBytes(24, 24, {{0x889F, 0x88FC}}));
  }
  std::optional<PanelCut> Cut(const std::vector<std::string>& text, const LayoutParams& p,
                              PanelSize panel) const {
    // The views point into text, which has to outlive this call. The layout runs on the full
    // 600x600 LCD; the panel's size comes in afterwards, when the cut is looked for.
    const std::vector<std::string_view> lines(text.begin(), text.end());
    return FirstPanelCut(LayOutText(lines, p, 600, 600), panel);
  }
  test::TempDir dir_;
  std::string ank8x16_, ank6x12_, kanji16_, kanji24_;
};

const std::string kKan = "\x88\x9F";  // in both kanji fonts

std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(PanelCutTest, TheFirstLineNotShownWholeIsNamed) {
  struct Row {
    const char* what;
    std::vector<std::string> text;
    PanelSize panel;
    int gapY, limitX;
    // Both numbers count from 0. The column is also the number of characters shown before the cut:
    // 17 ANK characters on a panel 128 wide give column 16.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> cut;  // line, column
  };
  const std::vector<std::string> fiveA(5, "A");
  // Nineteen lines of height 16 start at rows 1 to 289, and a twentieth would start at 305. That
  // line would still fit a panel 320 high, ending at row 320, so it is the layout's limit that
  // drops it and not the panel's edge.
  std::vector<std::string> pastLimit(19, "A");
  pastLimit.push_back("");  // an empty line past limit_yp loses nothing...
  std::vector<std::string> textAfter = pastLimit;
  textAfter.push_back("A");  // ...but text after it does
  const Row rows[] = {
      {"fits", {"ABC", kKan + "A"}, {128, 64}, 0, 360, std::nullopt},
      {"too wide", {"A", Times("A", 17)}, {128, 64}, 0, 360, std::pair(1u, 16u)},
      {"a negative gap y starts the first line above the panel",
       {"A"},
       {128, 64},
       -1,
       360,
       std::pair(0u, 0u)},
      {"too many lines", fiveA, {128, 64}, 0, 360, std::pair(4u, 0u)},
      {"gap y pushes the last line out",
       {"A", "A", "A", "A"},
       {128, 64},
       1,
       360,
       std::pair(3u, 0u)},
      {"a taller kanji hangs below", {"AB" + kKan + "C"}, {128, 20}, 0, 360, std::pair(0u, 2u)},
      {"limit x drops the rest", {Times("A", 50)}, {480, 320}, 0, 360, std::pair(0u, 45u)},
      {"a tab is one character", {"x\tA"}, {20, 64}, 0, 360, std::pair(0u, 1u)},
      {"limit y drops a line",
       std::vector<std::string>(20, "A"),
       {480, 320},
       0,
       360,
       std::pair(19u, 0u)},
      {"empty lines past limit y", pastLimit, {480, 320}, 0, 360, std::nullopt},
      {"text after an empty line past limit y", textAfter, {480, 320}, 0, 360, std::pair(20u, 0u)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LayoutParams p;
    p.ankFontPath = ank8x16_;
    // The kanji font is 24 high, but a line of ANK characters alone takes 16: five lines of "A" on
    // a panel 64 high are cut at the fifth, not at the third. In "AB" followed by a kanji on a
    // panel 20 high, the two letters fit and the kanji does not, hence column 2.
    p.kanjiFontPath = kanji24_;
    p.gapY = r.gapY;
    p.limitX = r.limitX;
    const std::optional<PanelCut> cut = Cut(r.text, p, r.panel);
    // Checked with ASSERT so that the block below can dereference r.cut whenever cut is set.
    ASSERT_EQ(cut.has_value(), r.cut.has_value());
    if (cut) {
      EXPECT_EQ(cut->line, r.cut->first);
      EXPECT_EQ(cut->column, r.cut->second);
    }
  }
}

TEST_F(PanelCutTest, TheReadoutNamesTheCutLine) {
  const PanelFit fit = FitPanel({128, 64}, CellSize{8, 16}, std::nullopt, LayoutParams());
  EXPECT_EQ(FitText(fit, PanelCut{4, 0}), "128x64: 16 ANK x 4 lines; line 5 is cut");
  EXPECT_EQ(FitText(fit, PanelCut{0, 1}),
            "128x64: 16 ANK x 4 lines; line 1 is cut after 1 character");
  EXPECT_EQ(FitText(fit, PanelCut{2, 16}),
            "128x64: 16 ANK x 4 lines; line 3 is cut after 16 characters");
  EXPECT_EQ(FitText(fit, std::nullopt), "128x64: 16 ANK x 4 lines");
  // The drawing walk hands its placement on, so no second layout is needed.
  LayoutParams p;
  p.ankFontPath = ank8x16_;
  const std::vector<std::string_view> lines = {"A", "B", "C", "D", "E"};
  Bitmap lcd(600, 600);
  const DrawReport report = DrawTextReport(lines, p, lcd);
  EXPECT_EQ(FitText(FitPanel({128, 64}, p), FirstPanelCut(report.placement, {128, 64})),
            "128x64: 16 ANK x 4 lines; line 5 is cut");
}

// The counts agree with the layout itself: as many characters and lines as
// they say are shown whole, one more is cut. (With a negative gap y the first
// line starts above the panel and is always cut.)
TEST_F(PanelCutTest, CountsAreWhatTheLayoutShows) {
  struct Row {
    PanelSize panel;
    std::string ank, kanji;
    int gapX, gapY;
  };
  // The rows mix fonts of equal and unequal height, positive gaps, a negative gap x and a missing
  // kanji font. Traced for 250x122 with 6x12 cells and gap x 1: 35 cells end at 35 * 7 - 1 = 244
  // and a 36th at 251, so 35 fit.
  const Row rows[] = {
      {{296, 128}, ank8x16_, kanji16_, 0, 0}, {{296, 128}, ank8x16_, kanji16_, 1, 1},
      {{250, 122}, ank6x12_, kanji24_, 1, 0}, {{128, 32}, ank6x12_, kanji16_, 0, 1},
      {{240, 240}, ank8x16_, kanji24_, 2, 3}, {{128, 64}, ank8x16_, kanji16_, -2, 0},
      {{400, 240}, ank6x12_, "", 1, 1},
  };
  for (const Row& r : rows) {
    LayoutParams p;
    p.ankFontPath = r.ank;
    p.kanjiFontPath = r.kanji;
    p.gapX = r.gapX, p.gapY = r.gapY;
    const PanelFit fit = FitPanel(r.panel, p);
    SCOPED_TRACE(FitText(fit) + " gaps " + std::to_string(r.gapX) + "," + std::to_string(r.gapY));
    ASSERT_TRUE(fit.ankPerLine);
    const int ank = *fit.ankPerLine;
    EXPECT_FALSE(Cut({Times("A", ank)}, p, r.panel));
    EXPECT_EQ(Cut({Times("A", ank + 1)}, p, r.panel)->column, static_cast<std::uint32_t>(ank));
    if (fit.kanjiPerLine) {
      const int kanji = *fit.kanjiPerLine;
      EXPECT_FALSE(Cut({Times(kKan, kanji)}, p, r.panel));
      EXPECT_EQ(Cut({Times(kKan, kanji + 1)}, p, r.panel)->column,
                static_cast<std::uint32_t>(kanji));
    }
    // Each line holds a character of the taller font, so every line takes H.
    const bool kanjiTaller = !r.kanji.empty() && (r.kanji == kanji24_ || r.ank == ank6x12_);
    const std::string tall = kanjiTaller ? kKan : "A";
    EXPECT_FALSE(Cut(std::vector<std::string>(fit.lines, tall), p, r.panel));
    const std::optional<PanelCut> more =
        Cut(std::vector<std::string>(fit.lines + 1, tall), p, r.panel);
    ASSERT_TRUE(more);
    // Line indices start at 0, so the first line too many has the index fit.lines.
    EXPECT_EQ(more->line, static_cast<std::uint32_t>(fit.lines));
  }
}

}  // namespace
}  // namespace dotbento
