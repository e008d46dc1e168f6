// check: the verdict on fonts and texts as lines, as JSON and as exit status.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/Process.h"

namespace dotbento {
namespace {

using test::AnkFontBytes;
using test::KanjiFontBytes;
using test::RunCli;
using test::TempDir;
using test::WriteFile;

// Runs the check command as a process on fonts and texts written to a temporary directory, and
// compares its exit status, its lines and its parsed JSON with figures that follow from the FONTX2
// layout. A test writes its inputs, passes their paths to RunCli and reads status, out and err
// from the result. CheckTextCli adds an ANK font, a kanji font and a text with known gaps, which
// its tests hand over through Fonts(). The statuses checked are 0 for sound, 3 for a finding, 1
// for a file that cannot be read, which wins over 3, and 2 for wrong usage.
class CheckCli : public ::testing::Test {
 protected:
  // Returns the path of the written file, which serves both as the argument and as the prefix of
  // the expected lines.
  std::string Font(const std::string& name, const std::string& bytes) {
    return WriteFile(dir_ / name, bytes);
  }
  TempDir dir_;
};

TEST_F(CheckCli, EverySoundFontChecksOk) {
  // 256 glyphs of 16 bytes behind a 17-byte header make the 4,113 bytes expected below.
  const std::string a = Font("a.fnt", AnkFontBytes(8, 16));
  // The blocks hold 63 and 125 codes, 188 together. The header of 17 bytes, the block count of 1,
  // two block entries of 4 and 188 glyphs of 32 bytes add up to 6,042.
  const std::string k = Font("k.fnt", KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81FC}}));
  // A row of 12 dots takes two whole bytes, so a glyph has 24: 18 + 4 + 94 * 24 = 2,278 bytes.
  const std::string s = Font("s.fnt", KanjiFontBytes(12, 12, {{0x889F, 0x88FC}}));
  const auto r = RunCli("check " + a + " " + k + " " + s);
  EXPECT_EQ(r.status, 0) << r.err;
  // The whole output is compared, so the order of the arguments, the thousands separators and the
  // singular "1 block" are held as well.
  EXPECT_EQ(
      r.out,
      a + ": ok, ANK 8x16, single-byte, 256 codes, 256 glyphs with ink, 4,113 bytes\n" + k +
          ": ok, kanji 16x16, Shift-JIS, 188 codes in 2 blocks, 188 glyphs with ink, 6,042 "
          "bytes\n" +
          s +
          ": ok, kanji 12x12, Shift-JIS, 94 codes in 1 block, 94 glyphs with ink, 2,278 bytes\n");
  EXPECT_EQ(r.err, "");
}

// Needs the two installed PCF fonts. The test converts them first, so it depends on the convert
// command as much as on check.
TEST_F(CheckCli, FontsConvertedFromDebiansShinonomeCheckOkAndCoverJapanese) {
  // xfonts-shinonome comes with scripts/setup.sh.
  const std::string k = dir_ / "shnmk16.fnt", a = dir_ / "shnm8x16a.fnt";
  // A failed conversion ends the test here, since the checks below would only report a missing
  // file.
  ASSERT_EQ(RunCli("convert /usr/share/fonts/X11/misc/shnmk16.pcf.gz -o " + k).status, 0);
  ASSERT_EQ(RunCli("convert /usr/share/fonts/X11/misc/shnm8x16a.pcf.gz -o " + a).status, 0);
  auto r = RunCli("check " + k + " " + a);
  EXPECT_EQ(r.status, 0) << r.out;
  // Status 0 alone would not exclude warnings, so both words are searched for in the output.
  EXPECT_EQ(r.out.find(": error"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(": warning"), std::string::npos) << r.out;
  // 日本語のメニュー, 設定 and ASCII are there; 髙, an IBM extension kanji, is not.
  const std::string text =
      WriteFile(dir_ / "menu.txt",
                "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x81\x83\x6A\x83\x85\x81\x5B\r\n"
                "\x90\xDD\x92\xE8 OK\r\n\xFB\xFC");
  r = RunCli("check --text " + text + " --ank " + a + " --kanji " + k + " --panel 128x64");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.out.find(text + ": missing 髙 U+9AD9 SJIS 0xFBFC: 1 time, first at 3:1\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("cut after"), std::string::npos) << r.out;
}

TEST_F(CheckCli, ProblemsGiveStatusThreeAndUnreadableFilesOne) {
  // One sound font of 6,042 bytes is the base from which the cut and the extended file are made.
  const std::string kanji = KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81FC}});
  const std::string good = Font("good.fnt", AnkFontBytes(8, 8));
  // Glyphs take 32 bytes, so losing 40 removes the last one, 0x81FC, whole and 8 bytes of 0x81FB
  // before it: two glyphs cut, the first being 0x81FB.
  const std::string cut = Font("cut.fnt", kanji.substr(0, kanji.size() - 40));
  const std::string extra = Font("extra.fnt", kanji + "abc");
  // 0x8170 lies within the first block, which runs to 0x817E, so the codes 0x8170 to 0x817E would
  // belong to both.
  const std::string overlap =
      Font("overlap.fnt", KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8170, 0x81FC}}));
  const std::string missing = dir_ / "missing.fnt";

  auto r = RunCli("check " + cut);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, cut + ": error: 2 glyphs cut off by the end of the file, from code 0x81FB\n");

  // Warnings leave a font sound.
  r = RunCli("check " + extra + " " + good);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n', r.out.find('\n') + 1) + 1),
            extra +
                ": ok, kanji 16x16, Shift-JIS, 188 codes in 2 blocks, 188 glyphs with ink, 6,045 "
                "bytes\n" +
                extra + ": warning: 3 bytes after the last glyph\n");

  r = RunCli("check " + good + " " + overlap);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.out.find(overlap + ": error: block 1 starts at 0x8170, inside block 0\n"),
            std::string::npos);

  // A file that cannot be read outranks a finding, and the others are still checked.
  r = RunCli("check " + cut + " " + missing + " " + good);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "dotbento-cli: " + missing + ": no such file\n");
  EXPECT_NE(r.out.find(cut + ": error:"), std::string::npos);
  EXPECT_NE(r.out.find(good + ": ok,"), std::string::npos);
}

TEST_F(CheckCli, JsonHoldsTheSameFacts) {
  const std::string kanji = KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81FC}});
  const std::string cut = Font("cut.fnt", kanji.substr(0, kanji.size() - 40));
  const std::string extra = Font("extra.fnt", AnkFontBytes(8, 16) + "z");
  // The three files cover an error, a warning and a file that does not exist. Their order in the
  // command is the order of the "fonts" array, on which the indices below rely.
  const auto r = RunCli("check --json " + cut + " " + extra + " " + (dir_ / "none.fnt"));
  EXPECT_EQ(r.status, 1);
  const auto doc = nlohmann::json::parse(r.out);
  EXPECT_EQ(doc["status"], 1);
  // An unreadable file still gets an entry, so the array has three. The assertion guards the
  // indexing that follows.
  ASSERT_EQ(doc["fonts"].size(), 3u);

  const auto& c = doc["fonts"][0];
  EXPECT_EQ(c["file"], cut);
  EXPECT_EQ(c["ok"], false);
  EXPECT_EQ(c["kind"], "kanji");
  EXPECT_EQ(c["width"], 16);
  EXPECT_EQ(c["height"], 16);
  EXPECT_EQ(c["codeTable"], "Shift-JIS");
  // The count comes from the code blocks, not from the glyph data present: it stays 188 although
  // two glyphs are cut.
  EXPECT_EQ(c["glyphs"], 188);
  EXPECT_EQ(c["blocks"], 2);
  // The size of the file as it is, 6,042 - 40.
  EXPECT_EQ(c["bytes"], 6002);
  ASSERT_EQ(c["errors"].size(), 1u);
  EXPECT_EQ(c["errors"][0]["problem"], "glyphs-cut");
  EXPECT_EQ(c["errors"][0]["code"], "0x81FB");
  EXPECT_EQ(c["errors"][0]["count"], 2);
  EXPECT_EQ(c["errors"][0]["message"], "2 glyphs cut off by the end of the file, from code 0x81FB");
  // The array is present even with nothing to report, so a reader need not test for the key first.
  EXPECT_TRUE(c["warnings"].empty());

  const auto& e = doc["fonts"][1];
  EXPECT_EQ(e["ok"], true);
  EXPECT_EQ(e["kind"], "ANK");
  EXPECT_EQ(e["codeTable"], "single-byte");
  // A single-byte font has no block table, and the key is left out rather than set to 0.
  EXPECT_FALSE(e.contains("blocks"));
  ASSERT_EQ(e["warnings"].size(), 1u);
  EXPECT_EQ(e["warnings"][0]["problem"], "extra-bytes");
  EXPECT_EQ(e["warnings"][0]["count"], 1);

  const auto& n = doc["fonts"][2];
  EXPECT_EQ(n["file"], dir_ / "none.fnt");
  EXPECT_EQ(n["ok"], false);
  // For an unreadable file the reason is one string under "error", unlike the "errors" array of a
  // font that was read.
  EXPECT_TRUE(n["error"].is_string());
}

// 熙 0xEAA4 and 字 0x8E9A lie outside the kanji font; its 亜 0x889F and the
// ANK font's 'Q' have no ink.
class CheckTextCli : public CheckCli {
 protected:
  // The base class is constructed first, so dir_ and Font() can be used here. The two fonts and
  // the text are made anew for each test.
  CheckTextCli() {
    // Gives each glyph fb bytes, all zero for the three blank codes and 0x3C otherwise. That
    // leaves 254 of 256 ANK glyphs and 282 of 283 kanji with ink.
    const test::GlyphFn glyph = [](std::uint16_t code, int fb) {
      const bool blank = code == 'Q' || code == ' ' || code == 0x889F;
      return std::vector<std::uint8_t>(static_cast<std::size_t>(fb), blank ? 0 : 0x3C);
    };
    ank_ = Font("ank.fnt", AnkFontBytes(8, 16, glyph));
    kanji_ = Font("kanji.fnt", KanjiFontBytes(16, 16, {{0x889F, 0x88FC}, {0x8A40, 0x8AFC}}, glyph));
    // The literal is split before 'A' because a hex escape takes all hex digits that follow, and
    // 'A' is one. The text has four characters on each of its two lines.
    text_ = WriteFile(dir_ / "menu.txt",
                      "\xEA\xA4"
                      "A\x8A\xBF\xEA\xA4\r\n\x8E\x9A Q\x88\x9F\r\n");
  }
  // Begins with a space, so it can be appended directly to a command.
  std::string Fonts() const { return " --ank " + ank_ + " --kanji " + kanji_; }
  std::string ank_, kanji_, text_;
};

TEST_F(CheckTextCli, ListsEachMissingCharacterOnceWithWhereItFirstStands) {
  const auto r = RunCli("check --text " + text_ + Fonts());
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out,
            ank_ + ": ok, ANK 8x16, single-byte, 256 codes, 254 glyphs with ink, 4,113 bytes\n" +
                kanji_ +
                ": ok, kanji 16x16, Shift-JIS, 283 codes in 2 blocks, 282 glyphs with ink, 9,082 "
                "bytes\n" +
                text_ + ": missing 熙 U+7199 SJIS 0xEAA4: 2 times, first at 1:1\n" + text_ +
                ": missing 字 U+5B57 SJIS 0x8E9A: 1 time, first at 2:1\n" + text_ +
                ": missing Q U+0051 SJIS 0x51 (blank glyph): 1 time, first at 2:3\n" + text_ +
                ": missing 亜 U+4E9C SJIS 0x889F (blank glyph): 1 time, first at 2:4\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(CheckTextCli, CoveredTextIsOkAndBlankGlyphsAreMissing) {
  // The space's glyph is blank too, as it should be.
  const std::string covered = WriteFile(dir_ / "ok.txt", "A\x8A\xBF A");
  auto r = RunCli("check --text " + covered + Fonts());
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(covered + ": ok, 4 characters, none missing\n"), std::string::npos) << r.out;
  const std::string blank = WriteFile(dir_ / "blank.txt", "A\x8A\xBF Q");
  r = RunCli("check --text " + blank + Fonts());
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(
      r.out.find(blank + ": missing Q U+0051 SJIS 0x51 (blank glyph): 1 time, first at 1:4\n"),
      std::string::npos)
      << r.out;

  // Without a kanji font every two-byte character is missing.
  r = RunCli("check --text " + covered + " --ank " + ank_);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.out.find(covered + ": missing 漢 U+6F22 SJIS 0x8ABF: 1 time, first at 1:2\n"),
            std::string::npos)
      << r.out;
}

// A lead byte without its trail byte vanished: "ok, 1 character, none missing".
TEST_F(CheckTextCli, ALoneLeadByteIsABrokenByteWithItsPlace) {
  const std::string text = WriteFile(dir_ / "cut.txt", "A\x88\n\x81");
  auto r = RunCli("check --text " + text + Fonts());
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.out.find(text + ": broken byte 0x88 at 1:2 (a lead byte without its trail byte)\n" +
                       text + ": broken byte 0x81 at 2:1 (a lead byte without its trail byte)\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find(": ok, 1 character"), std::string::npos) << r.out;
  r = RunCli("check --json --text " + text + Fonts());
  EXPECT_EQ(r.status, 3);
  const auto doc = nlohmann::json::parse(r.out);
  EXPECT_FALSE(doc["text"]["ok"].get<bool>());
  ASSERT_EQ(doc["text"]["broken"].size(), 2u);
  EXPECT_EQ(doc["text"]["broken"][0]["line"], 1);
  EXPECT_EQ(doc["text"]["broken"][0]["column"], 2);
  // The byte is a JSON number, not a hex string like "sjis".
  EXPECT_EQ(doc["text"]["broken"][0]["byte"], 0x88);
}

TEST_F(CheckTextCli, PanelCutsAreNamedByLineAndColumn) {
  const std::string text = WriteFile(dir_ / "long.txt", "AAAAA\nAAAAAA\n\x8A\xBF\nA\n");
  auto r = RunCli("check --text " + text + Fonts() + " --panel 40x32");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.out.find(text + ": line 2 cut after column 5\n" + text +
                       ": line 3 cut after column 0\n" + text + ": line 4 cut after column 0\n"),
            std::string::npos)
      << r.out;
  // A gap moves the cut, as it moves the layout.
  r = RunCli("check --text " + text + Fonts() + " --panel 40x80 --gap-x 1");
  EXPECT_NE(
      r.out.find(text + ": line 1 cut after column 4\n" + text + ": line 2 cut after column 4\n"),
      std::string::npos)
      << r.out;
  // A line the bottom edge crosses says how much of it shows.
  r = RunCli("check --text " + text + Fonts() + " --panel 48x40");
  EXPECT_NE(r.out.find(text + ": line 3 cut after column 0, 8 of its 16 rows on the panel\n"),
            std::string::npos)
      << r.out;
  // Six letters need exactly 48 pixels. The characters are 5 + 6 + 1 + 1 = 13.
  r = RunCli("check --text " + text + Fonts() + " --panel 48x80");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(text + ": ok, 13 characters, none missing, all on the 48x80 panel\n"),
            std::string::npos)
      << r.out;
}

TEST_F(CheckTextCli, JsonHoldsTheSameFacts) {
  const auto r = RunCli("check --json --text " + text_ + Fonts() + " --panel 20x20");
  EXPECT_EQ(r.status, 3);
  const auto doc = nlohmann::json::parse(r.out);
  EXPECT_EQ(doc["status"], 3);
  EXPECT_EQ(doc["fonts"].size(), 2u);
  const auto& t = doc["text"];
  EXPECT_EQ(t["file"], text_);
  EXPECT_EQ(t["ok"], false);
  // Four on each line, the space and the repeated 熙 counted, whereas "missing" has one entry per
  // distinct character.
  EXPECT_EQ(t["characters"], 8);
  ASSERT_EQ(t["missing"].size(), 4u);
  EXPECT_EQ(t["missing"][0], nlohmann::json::parse(R"({"char": "熙", "unicode": "U+7199",
      "sjis": "0xEAA4", "count": 2, "line": 1, "column": 1, "reason": "not-in-font"})"));
  EXPECT_EQ(t["missing"][1]["sjis"], "0x8E9A");
  EXPECT_EQ(t["missing"][2]["char"], "Q");
  EXPECT_EQ(t["missing"][2]["reason"], "blank");
  // Blank glyphs are entries of "missing" told apart by their reason, not a list of their own.
  EXPECT_FALSE(t.contains("blank"));
  EXPECT_EQ(t["panel"], "20x20");
  // Line 2 starts at y 17: its top 4 rows of 16 show on the 20-high panel.
  EXPECT_EQ(t["cuts"], nlohmann::json::parse(R"([{"line": 1, "afterColumn": 1},
      {"line": 2, "afterColumn": 0, "rowsShown": 4, "rows": 16}])"));
}

// A UTF-8 text's characters without a Shift-JIS code are missing for a
// Shift-JIS font, in lines and in JSON.
TEST_F(CheckTextCli, CharactersWithoutAShiftJisCodeAreMissing) {
  // No --encoding is given, so the tool has to recognise the UTF-8 itself. 😀 stands at column 5
  // though 11 bytes precede it, and 𠮷 is counted over both lines.
  const std::string text = WriteFile(dir_ / "utf8.txt",
                                     "\xF0\xA0\xAE\xB7\xE9\x87\x8E\xE5\xAE\xB6 \xF0\x9F\x98\x80\n"
                                     "A\xF0\xA0\xAE\xB7\n");  // 𠮷野家 😀, A𠮷
  auto r = RunCli("check --text " + text + Fonts());
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.out.find(text + ": missing 𠮷 U+20BB7 (no Shift-JIS code): 2 times, first at 1:1\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(text + ": missing 😀 U+1F600 (no Shift-JIS code): 1 time, first at 1:5\n"),
            std::string::npos)
      << r.out;
  r = RunCli("check --json --text " + text + Fonts());
  const auto doc = nlohmann::json::parse(r.out);
  // Without a code "sjis" is null rather than absent, and the reason differs from "not-in-font".
  EXPECT_EQ(doc["text"]["missing"][0], nlohmann::json::parse(R"({"char": "𠮷", "unicode":
      "U+20BB7", "sjis": null, "count": 2, "line": 1, "column": 1, "reason": "no-sjis-code"})"));
}

TEST_F(CheckTextCli, ATextThatCannotBeReadIsStatusOne) {
  // Both fonts are sound, so the status can only come from the text. The message is worded as for
  // an unreadable font.
  const auto r = RunCli("check --text " + (dir_ / "none.txt") + Fonts());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "dotbento-cli: " + (dir_ / "none.txt") + ": no such file\n");
}

TEST_F(CheckCli, UsageErrors) {
  const std::string a = Font("a.fnt", AnkFontBytes(8, 16));
  // Status 2 with a part of the message. No t.txt is written here: an unreadable text would give
  // 1, so the last two rows also show that the panel is judged before the text is opened.
  const std::pair<std::string, std::string> rows[] = {
      {"check", "no font"},
      {"check --frob " + a, "--frob"},
      {"check --panel 128x64 " + a, "--panel needs --text"},
      {"check --text t.txt --panel 600x10", "--panel"},
      {"check --text t.txt --panel big", "--panel"},
  };
  for (const auto& [args, inErr] : rows) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find(inErr), std::string::npos) << args << "\n" << r.err;
  }
}

}  // namespace
}  // namespace dotbento
