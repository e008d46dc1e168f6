#include "render/CoverageTally.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "render/TextCoverage.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

// An edit's splice, applied to the old lines, gives the new text: checked
// against edits made on the lines themselves.
TEST(SpliceOfEdit, TurnsTheOldLinesIntoTheNewOnes) {
  using Lines = std::vector<std::string>;
  struct Row {
    const char* what;
    Lines before, after;
    long long first, last;  // the changed lines of after, as the editor reports them
  };
  const Row rows[] = {
      {"a character typed", {"ab", "cd"}, {"ab", "cxd"}, 1, 1},
      {"a line broken in two", {"ab", "cd"}, {"a", "b", "cd"}, 0, 1},
      {"two lines joined", {"ab", "cd", "ef"}, {"abcd", "ef"}, 0, 0},
      {"lines pasted at the end", {"ab"}, {"ab", "x", "y"}, 0, 2},
      {"all cut", {"ab", "cd", "ef"}, {""}, 0, 0},
      {"first line removed", {"ab", "cd"}, {"cd"}, 0, 0},
  };
  for (const Row& row : rows) {
    const std::optional<LineSplice> splice = SpliceOfEdit(
        row.first, row.last, static_cast<long long>(row.after.size()), row.before.size());
    ASSERT_TRUE(splice) << row.what;
    Lines made = row.before;
    made.erase(made.begin() + static_cast<std::ptrdiff_t>(splice->from),
               made.begin() + static_cast<std::ptrdiff_t>(splice->from + splice->removed));
    made.insert(made.begin() + static_cast<std::ptrdiff_t>(splice->from),
                row.after.begin() + row.first, row.after.begin() + row.last + 1);
    EXPECT_EQ(made, row.after) << row.what;
    EXPECT_EQ(splice->added, static_cast<std::size_t>(row.last - row.first + 1)) << row.what;
  }
  // Reports no splice could answer: the whole text is taken again.
  EXPECT_FALSE(SpliceOfEdit(2, 1, 3, 3));  // nothing changed in between
  EXPECT_FALSE(SpliceOfEdit(0, 0, 5, 1));  // more lines than the edit added
  EXPECT_FALSE(SpliceOfEdit(3, 4, 4, 3));  // old lines past the old text's end
  EXPECT_FALSE(SpliceOfEdit(-1, 0, 1, 1));
}

using test::TempDir;
using test::WriteFile;

// 漢 0x8ABF is in the kanji font; 字 0x8E9A and 熙 0xEAA4 are not.
const std::string kKan = "\x8A\xBF", kJi = "\x8E\x9A", kKi = "\xEA\xA4";

std::size_t Reference(const std::vector<std::string>& lines, const LayoutParams& params) {
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  return CheckCoverage(views, params).missing.size();
}

struct Edit {
  const char* what;
  std::size_t first, removed;
  std::vector<std::string> lines;
  std::size_t missing;  // distinct characters the fonts lack afterwards
};

class Tally : public ::testing::Test {
 protected:
  Tally() {
    params_.ankFontPath = WriteFile(dir_ / "ank.fnt", test::AnkFontBytes(8, 16));
    params_.kanjiFontPath = WriteFile(
        dir_ / "kanji.fnt", test::KanjiFontBytes(16, 16, {{0x8140, 0x81FC}, {0x8A40, 0x8AFC}}));
  }
  TempDir dir_;
  LayoutParams params_;
};

TEST_F(Tally, EachEditLeavesTheTextAndTheCountThatCheckingItWholeGives) {
  const std::vector<Edit> edits = {
      {"first lines", 0, 0, {"A" + kKan, kJi + "B" + kJi}, 1},
      {"a line inserted between", 1, 0, {kKi + "\t"}, 2},
      {"the only line with 熙 replaced", 1, 1, {"C"}, 1},
      {"字 still on one line after removing the other", 0, 0, {kJi}, 1},
      {"both lines with 字 gone", 0, 1, {}, 1},
      {"the last one too", 1, 2, {"plain", "text"}, 0},
      {"a lead byte ending a line draws nothing", 3, 0, {std::string("D\x8E")}, 0},
      {"past the end appends", 99, 5, {kKi + kKi}, 1},
      {"two lines merged into one", 0, 2, {"A" + kKan + "C"}, 1},
      {"all of it removed", 0, 99, {}, 0},
  };
  CoverageTally tally;
  std::vector<std::string> want;
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    tally.Replace(e.first, e.removed, e.lines);
    const std::size_t first = std::min(e.first, want.size());
    const std::size_t removed = std::min(e.removed, want.size() - first);
    want.erase(want.begin() + first, want.begin() + first + removed);
    want.insert(want.begin() + first, e.lines.begin(), e.lines.end());
    EXPECT_EQ(tally.Lines(), want);
    EXPECT_EQ(tally.MissingCount(params_), e.missing);
    EXPECT_EQ(tally.MissingCount(params_), Reference(want, params_));
  }
}

TEST_F(Tally, CharactersWithoutAFontOfTheirKindAreMissing) {
  CoverageTally tally;
  tally.Replace(0, 0, {"AB" + kKan, "A\t"});
  LayoutParams noAnk = params_;
  noAnk.ankFontPath.clear();
  EXPECT_EQ(tally.MissingCount(noAnk), 3u);  // A, B and the TAB
  LayoutParams noKanji = params_;
  noKanji.kanjiFontPath = dir_ / "gone.fnt";
  EXPECT_EQ(tally.MissingCount(noKanji), 1u);
  EXPECT_EQ(tally.MissingCount(LayoutParams{}), 4u);
  EXPECT_EQ(tally.MissingCount(params_), 0u);
}

// A glyph without ink shows nothing on the panel: missing, unless the
// character draws no ink anyway.
TEST_F(Tally, BlankGlyphsOfCharactersThatShouldShowAreMissing) {
  const auto glyph = [](std::uint16_t code, int fontbytes) {
    const bool blank = code == 'Q' || code == ' ' || code == 0x8140 || code == 0x8A40;
    return std::vector<std::uint8_t>(static_cast<std::size_t>(fontbytes), blank ? 0 : 0x18);
  };
  params_.ankFontPath = WriteFile(dir_ / "blank-ank.fnt", test::AnkFontBytes(8, 16, glyph));
  params_.kanjiFontPath =
      WriteFile(dir_ / "blank-kanji.fnt",
                test::KanjiFontBytes(16, 16, {{0x8140, 0x81FC}, {0x8A40, 0x8AFC}}, glyph));
  CoverageTally tally;
  tally.Replace(0, 0, {"A Q\t" + kKan + "\x81\x40" + "\x8A\x40"});  // 0x8A40 is 宛
  EXPECT_EQ(tally.MissingCount(params_), 2u);                       // Q and 宛
  EXPECT_EQ(tally.MissingCount(params_), Reference(tally.Lines(), params_));
}

TEST_F(Tally, AFontChangedOnDiskIsReadAgain) {
  CoverageTally tally;
  const std::vector<std::string> lines = {kKan + kJi};
  tally.Replace(0, 0, lines);
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  const auto cells = [&] {
    return tally.MissingCells(LayOutText(views, params_, 600, 600), params_);
  };
  EXPECT_EQ(tally.MissingCount(params_), 1u);
  EXPECT_EQ(cells(), (std::vector<Rect>{{17, 1, 16, 16}}));

  // Written in place with the same size: only the block table differs. The
  // clock that stamps files may not have ticked since the first write: a
  // second later, as any edit by hand is.
  WriteFile(params_.kanjiFontPath,
            test::KanjiFontBytes(16, 16, {{0x8140, 0x81FC}, {0x8E40, 0x8EFC}}));
  struct stat st;
  ASSERT_EQ(::stat(params_.kanjiFontPath.c_str(), &st), 0);
  const timespec later[2] = {st.st_atim, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
  ASSERT_EQ(::utimensat(AT_FDCWD, params_.kanjiFontPath.c_str(), later, 0), 0);
  EXPECT_EQ(tally.MissingCount(params_), 1u);  // now 漢 is the one missing
  EXPECT_EQ(cells(), (std::vector<Rect>{{1, 1, 16, 16}}));

  // Replaced by a rename, as an atomic save does.
  const std::string next = WriteFile(
      dir_ / "next.fnt", test::KanjiFontBytes(16, 16, {{0x8A40, 0x8AFC}, {0x8E40, 0x8EFC}}));
  ASSERT_EQ(std::rename(next.c_str(), params_.kanjiFontPath.c_str()), 0);
  EXPECT_EQ(tally.MissingCount(params_), 0u);
  EXPECT_TRUE(cells().empty());

  ASSERT_EQ(::unlink(params_.kanjiFontPath.c_str()), 0);
  EXPECT_EQ(tally.MissingCount(params_), 2u);
}

// A Unicode kanji font reads the characters the lines carry, as the LCD does:
// é and 가 have no Shift-JIS code (their bytes are '?'), 🍣 has no code a
// font can index.
TEST_F(Tally, AUnicodeKanjiFontJudgesTheCharactersTheLinesCarry) {
  LayoutParams unicode = params_;
  unicode.kanjiFontPath = WriteFile(
      dir_ / "unicode.fnt", test::KanjiFontBytes(16, 16, {{0x00E9, 0x00E9}, {0x6F22, 0x6F22}},
                                                 test::PatternGlyph, "UNICODE"));
  const auto reference = [](const CoverageTally& t, const LayoutParams& p) {
    return CheckCoverage(t.TextLines(), p).missing.size();
  };
  struct Step {
    const char* what;
    std::size_t first, removed;
    std::vector<std::string> sjis, chars;
    std::size_t unicodeMissing, sjisMissing;
  };
  const std::vector<Step> steps = {
      // For the Shift-JIS font é, 가 and 🍣 have no code: missing, not the ANK '?'.
      {"é and 漢 held, 가 and 🍣 not", 0, 0, {"?" + kKan + "??A"}, {"é漢가🍣A"}, 2, 3},
      {"a line of 가 only", 1, 0, {"??"}, {"가가"}, 2, 3},
      {"the first line without 가 and 🍣", 0, 1, {"?" + kKan}, {"é漢"}, 1, 2},
      {"字 in neither font", 2, 0, {kJi}, {"字"}, 2, 3},
      {"a line given as bytes alone", 3, 0, {kKan + kKi}, {}, 3, 4},
      {"the lines of 가 and 字 removed", 1, 2, {}, {}, 1, 2},
      {"a typed '?' is the ANK glyph", 0, 0, {"?" + kKan}, {"?漢"}, 1, 2},
  };
  CoverageTally tally;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    tally.Replace(s.first, s.removed, s.sjis, s.chars);
    ASSERT_EQ(tally.Chars().size(), tally.Lines().size());
    // Each font of either table, so the counts follow each reading in turn.
    EXPECT_EQ(tally.MissingCount(unicode), s.unicodeMissing);
    EXPECT_EQ(tally.MissingCount(unicode), reference(tally, unicode));
    EXPECT_EQ(tally.MissingCount(params_), s.sjisMissing);
    EXPECT_EQ(tally.MissingCount(params_), reference(tally, params_));
  }
}

}  // namespace
}  // namespace dotbento
