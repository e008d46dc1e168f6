// subset: the kanji font cut to a text's characters, written through the
// FONTX2 writer, with what the font lacks listed as check lists it.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Process.h"

namespace dotbento {
namespace {

using test::RunCli;
using test::TempDir;
using test::WriteFile;

// Puts a kanji font and a Shift-JIS text into a temporary directory. GoogleTest builds a new
// fixture for each test, so files written by one are not seen by the other.
class SubsetCli : public ::testing::Test {
 protected:
  SubsetCli() {
    // The ranges hold 94 and 189 codes, the 283 glyphs that the subset's report counts from.
    kanji_ = WriteFile(dir_ / "kanji.fnt",
                       test::KanjiFontBytes(16, 16, {{0x889F, 0x88FC}, {0x8A40, 0x8AFC}}));
    // 漢 0x8ABF twice, 亜 0x889F, 熙 0xEAA4 (not in the font), ASCII between.
    text_ = WriteFile(dir_ / "menu.txt", "A\x8A\xBF\x88\x9F\r\n\xEA\xA4\x8A\xBF");
  }
  TempDir dir_;
  std::string kanji_, text_;
};

TEST_F(SubsetCli, WritesTheTextsKanjiAndListsWhatTheFontLacks) {
  const std::string out = dir_ / "sub.fnt";
  auto r = RunCli("subset --text " + text_ + " " + kanji_ + " -o " + out);
  EXPECT_EQ(r.status, 3) << r.err;  // 熙 is missing; the subset is written all the same
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            text_ + ": missing 熙 U+7199 SJIS 0xEAA4: 1 time, first at 2:1\n" + out +
                ": kanji 16x16, Shift-JIS, 2 codes in 2 blocks, 2 glyphs with ink, 90 bytes, "
                "from 283 codes\n");
  r = RunCli("check " + out);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(
      r.out,
      out + ": ok, kanji 16x16, Shift-JIS, 2 codes in 2 blocks, 2 glyphs with ink, 90 bytes\n");
  r = RunCli("check --text " + text_ + " --kanji " + out);
  EXPECT_EQ(r.out.find("0x8ABF"), std::string::npos) << r.out;  // 漢 is there

  const auto piped = test::RunShell(std::string(DOTBENTO_BIN_DIR) + "/dotbento-cli subset --text " +
                                    text_ + " " + kanji_ + " -o -");
  EXPECT_EQ(piped.status, 3);
  EXPECT_TRUE(piped.out == test::ReadFile(out));
  // A text the font covers whole.
  const std::string covered = WriteFile(dir_ / "covered.txt", "A\x8A\xBF\x88\x9F");
  r = RunCli("subset --text " + covered + " " + kanji_ + " -o " + out);
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(SubsetCli, RefusalsWriteNothing) {
  const std::string ank = WriteFile(dir_ / "ank.fnt", test::AnkFontBytes(8, 16));
  // 26 of the 100 bytes are header and block ranges, so the file ends inside the third 32-byte
  // glyph.
  const std::string cut = WriteFile(dir_ / "cut.fnt", test::ReadFile(kanji_).substr(0, 100));
  const std::string ascii = WriteFile(dir_ / "ascii.txt", "ABC");
  const std::string out = dir_ / "out.fnt";
  struct Row {
    std::string args;
    int status;
    std::string inErr;
  };
  // Status 1 is for files that cannot be read or written, 2 for a wrong command line or kind of
  // font, and 3 for contents that give no subset.
  const Row rows[] = {
      {"subset --text " + text_ + " " + ank + " -o " + out, 2,
       ank + " is a single-byte (ANK) font: its 256 glyphs are fixed"},
      {"subset --text " + text_ + " " + cut + " -o " + out, 3, cut + ": error: "},
      {"subset --text " + ascii + " " + kanji_ + " -o " + out, 3,
       ascii + ": no character of it is in " + kanji_},
      {"subset --text " + (dir_ / "none.txt") + " " + kanji_ + " -o " + out, 1,
       (dir_ / "none.txt") + ": no such file"},
      {"subset --text " + text_ + " " + kanji_ + " -o " + (dir_ / "no/dir.fnt"), 1,
       (dir_ / "no/dir.fnt") + ": cannot write"},
      {"subset " + kanji_ + " -o " + out, 2, "--text"},
      {"subset --text " + text_ + " -o " + out, 2, "FONT"},
      {"subset --text " + text_ + " " + kanji_, 2, "-o"},
  };
  for (const Row& row : rows) {
    const auto r = RunCli(row.args);
    EXPECT_EQ(r.status, row.status) << row.args << "\n" << r.err;
    EXPECT_NE(r.err.find(row.inErr), std::string::npos) << row.args << "\n" << r.err;
    // The rows share one output path, so a file left by one would also fail the rows after it.
    EXPECT_FALSE(std::filesystem::exists(out)) << row.args;
  }
  // The font itself, by its name or through a link, is never written over.
  const std::string before = test::ReadFile(kanji_);
  // The link has another name but leads to the same file, so comparing path strings would not find
  // it out. The message still names the target as it was given.
  const std::string link = dir_ / "link.fnt";
  std::filesystem::create_symlink(kanji_, link);
  for (const std::string& target : {kanji_, link}) {
    const auto r = RunCli("subset --text " + text_ + " " + kanji_ + " -o " + target);
    EXPECT_EQ(r.status, 2) << target;
    EXPECT_NE(r.err.find(target + " is the font itself"), std::string::npos) << r.err;
  }
  // Checked after both attempts, since a refusal that came after opening the target for writing
  // could already have emptied the font.
  EXPECT_TRUE(test::ReadFile(kanji_) == before);
}

}  // namespace
}  // namespace dotbento
