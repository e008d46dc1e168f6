// Unicode-indexed kanji fonts and UTF-8 texts on the command line, run as a
// process the way a user runs it.
#include <gtest/gtest.h>

#include "platform/SjisCodec.h"
#include "support/FontBuilder.h"
#include "support/Process.h"
#include "support/UnicodeFont.h"

namespace dotbento {
namespace {

using test::RunCli;
using test::RunResult;
using test::ShellQuote;
using test::TempDir;
using test::WriteFile;

// Punctuation with the CP932 twins, and three kanji.
const test::Blocks kSjisBlocks = {
    {0x8140, 0x817E}, {0x8180, 0x81FC}, {0x8ABF, 0x8ABF}, {0x8E9A, 0x8E9A}, {0x93FA, 0x93FA}};

// 漢字, half-width katakana, ASCII, a TAB, 〜 (written 0x8160, which decodes to ～).
const std::string kText = "漢字ｱｲA〜−\r\n\t日、ｶﾞ\r\n";

class CodesCli : public ::testing::Test {
 protected:
  CodesCli()
      : ank_(WriteFile(dir_ / "ank.fnt", test::AnkFontBytes(8, 16))),
        sjis_(WriteFile(dir_ / "sjis.fnt", test::KanjiFontBytes(16, 16, kSjisBlocks))),
        unicode_(WriteFile(dir_ / "unicode.fnt", test::UnicodeTwinFontBytes(16, 16, kSjisBlocks))),
        utf8Text_(WriteFile(dir_ / "utf8.txt", kText)),
        bomText_(WriteFile(dir_ / "bom.txt", "\xEF\xBB\xBF" + kText)),
        sjisText_(WriteFile(dir_ / "sjis.txt", Utf8ToSjis(kText))) {}

  // The PNG render writes, as bytes; the same picture gives the same file.
  std::string Render(const std::string& text, const std::string& kanji,
                     const std::string& more = "") {
    const std::string png = dir_ / "out.png";
    const RunResult r =
        RunCli("render --text " + ShellQuote(text) + " --ank " + ShellQuote(ank_) + " --kanji " +
               ShellQuote(kanji) + " " + more + " --panel 128x40" + " -o " + ShellQuote(png));
    EXPECT_EQ(r.status, 0) << r.err;
    lastErr_ = r.err;
    return test::ReadFile(png);
  }

  TempDir dir_;
  std::string ank_, sjis_, unicode_, utf8Text_, bomText_, sjisText_;
  std::string lastErr_;
};

TEST_F(CodesCli, ATextDrawsTheSameInEitherEncodingWithEitherKindOfFont) {
  const std::string twin = Render(sjisText_, sjis_);
  EXPECT_NE(twin, Render(WriteFile(dir_ / "empty.txt", ""), sjis_));
  for (const std::string& text : {sjisText_, utf8Text_, bomText_})
    for (const std::string& kanji : {sjis_, unicode_}) {
      EXPECT_EQ(Render(text, kanji), twin) << text << " with " << kanji;
      EXPECT_EQ(lastErr_.find("warning"), std::string::npos) << lastErr_;
    }
}

TEST_F(CodesCli, EncodingForcesHowTheTextIsRead) {
  const std::string twin = Render(sjisText_, sjis_);
  EXPECT_EQ(Render(utf8Text_, sjis_, "--encoding utf-8"), twin);
  EXPECT_EQ(Render(sjisText_, sjis_, "--encoding sjis"), twin);
  // UTF-8 read as Shift-JIS is mojibake; Shift-JIS read as UTF-8 is '?' and said so.
  EXPECT_NE(Render(utf8Text_, sjis_, "--encoding sjis"), twin);
  EXPECT_NE(Render(sjisText_, sjis_, "--encoding utf-8"), twin);
  EXPECT_NE(lastErr_.find(sjisText_ + ": "), std::string::npos) << lastErr_;
  EXPECT_NE(lastErr_.find("bytes are not UTF-8"), std::string::npos) << lastErr_;

  const RunResult bad = RunCli("render --text " + ShellQuote(utf8Text_) + " --encoding latin1 -o " +
                               ShellQuote(dir_ / "x.png"));
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--encoding: sjis or utf-8, not latin1"), std::string::npos) << bad.err;
}

TEST_F(CodesCli, CodesOverridesTheGuessInRenderTableAndCheck) {
  // Codes that fit both readings: Shift-JIS unless told.
  const std::string both =
      WriteFile(dir_ / "both.fnt", test::KanjiFontBytes(16, 16, {{0x889F, 0x88A0}}));
  const std::string a = WriteFile(dir_ / "a.txt", "亜");  // 0x889F, U+4E9C
  const std::string blank = Render(WriteFile(dir_ / "empty.txt", ""), both);
  EXPECT_NE(Render(a, both), blank);
  EXPECT_EQ(Render(a, both, "--codes sjis"), Render(a, both));
  EXPECT_EQ(Render(a, both, "--codes unicode"), blank);
  // The Unicode twin read as Shift-JIS has no glyph at 0x889F either.
  EXPECT_EQ(Render(a, unicode_, "--codes sjis"), blank);

  // A Unicode font's table starts at the code point of the Shift-JIS start.
  const std::string u =
      WriteFile(dir_ / "u.fnt", test::KanjiFontBytes(16, 16, {{0x3000, 0x30FF}, {0x6A00, 0x6AFF}}));
  const auto table = [&](const std::string& options) {
    const std::string png = dir_ / "table.png";
    const RunResult r = RunCli("table " + ShellQuote(u) + " " + options + " -o " + ShellQuote(png));
    EXPECT_EQ(r.status, 0) << r.err;
    return test::ReadFile(png);
  };
  EXPECT_EQ(table(""), table("--codes sjis --start 0x6A5F"));  // 0x8B40 is U+6A5F
  EXPECT_EQ(table("--start 0x8B7E"), table("--codes sjis --start 0x6551"));
  EXPECT_NE(table(""), table("--codes sjis"));

  // check names the table, and checks against the one asked for.
  RunResult r = RunCli("check " + ShellQuote(u) + " " + ShellQuote(both));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out,
      u + ": ok, kanji 16x16, Unicode, 512 codes in 2 blocks, 512 glyphs with ink, 16,410 bytes\n" +
          both + ": ok, kanji 16x16, Shift-JIS, 2 codes in 1 block, 2 glyphs with ink, 86 bytes\n");
  r = RunCli("check --codes unicode " + ShellQuote(both));
  EXPECT_EQ(r.out,
            both + ": ok, kanji 16x16, Unicode, 2 codes in 1 block, 2 glyphs with ink, 86 bytes\n");
  r = RunCli("check --codes sjis " + ShellQuote(u));
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.out.find(u + ": error: "), std::string::npos) << r.out;
  r = RunCli("check --codes big5 " + ShellQuote(u));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--codes: sjis or unicode, not big5"), std::string::npos) << r.err;
}

TEST_F(CodesCli, CoverageAndSubsetWorkWithUnicodeFonts) {
  // 語 is in neither font; 가 has no Shift-JIS code and is in neither.
  const std::string text = WriteFile(dir_ / "cover.txt", "漢語〜\r\n가語\r\n");
  for (const std::string& kanji : {sjis_, unicode_}) {
    const RunResult r = RunCli("check --text " + ShellQuote(text) + " --ank " + ShellQuote(ank_) +
                               " --kanji " + ShellQuote(kanji));
    EXPECT_EQ(r.status, 3) << r.err;
    const std::string noCode =
        kanji == unicode_ ? "가 U+AC00 (no Shift-JIS code)" : "? U+003F SJIS 0x3F";
    // A Shift-JIS font sees the '?' that stands for 가; its ANK font has that.
    EXPECT_NE(r.out.find(text + ": missing 語 U+8A9E SJIS 0x8CEA: 2 times, first at 1:2\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find(noCode) != std::string::npos, kanji == unicode_) << r.out;
  }
  // The subset of a Unicode font is a Unicode font that draws the text alike.
  const std::string out = dir_ / "subset.fnt";
  RunResult r = RunCli("subset --text " + ShellQuote(text) + " " + ShellQuote(unicode_) + " -o " +
                       ShellQuote(out));
  EXPECT_EQ(r.status, 3) << r.err;  // written, with what it lacks listed
  EXPECT_NE(r.err.find(out + ": kanji 16x16, Unicode, "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("missing 가 U+AC00 (no Shift-JIS code)"), std::string::npos) << r.err;
  r = RunCli("check " + ShellQuote(out));
  EXPECT_NE(r.out.find(", Unicode, "), std::string::npos) << r.out;
  EXPECT_EQ(Render(text, out), Render(text, unicode_));
}

}  // namespace
}  // namespace dotbento
