// dotbento-cli convert, run as a process the way a user runs it.
#include <gtest/gtest.h>

#include <filesystem>

#include "convert/FontConvert.h"
#include "support/BdfBuilder.h"
#include "support/Process.h"
#include "support/WrittenFont.h"

namespace dotbento {
namespace {

using test::BdfBytes;
using test::BdfFont;
using test::ShellQuote;
using test::TempDir;

// The arguments go to the shell as they stand, so a path that may hold a space or a shell
// character has to come through ShellQuote first. The failure cases below pass their paths bare.
test::RunResult Convert(const std::string& args) {
  return test::RunShell(std::string(DOTBENTO_BIN_DIR) + "/dotbento-cli convert " + args);
}

// Three glyphs for three outcomes: 0x41 fits the 6-pixel cell, 0x57 starts at column -1 and runs 8
// pixels to column 6, so its two end pixels are cut off, and 0x100 has no place in a single-byte
// table and is skipped. That leaves 2 glyphs with ink.
BdfFont Latin() {
  BdfFont f;
  f.glyphs = {{0x41, 6, 0, 0, {"..#..", ".#.#.", "#...#", "#####", "#...#", "#...#"}},
              {0x57, 6, -1, 0, {"########"}},  // one pixel left, one right of the cell
              {0x100, 6, 0, 0, {"#"}}};
  return f;
}

TEST(ConvertCli, WritesTheFileAndSumsItUp) {
  TempDir dir;
  const std::string bdf = BdfBytes(Latin());
  const std::string in = test::WriteFile(dir / "latin.bdf", bdf);
  // The same conversion done in this process gives the reference bytes, so the command is held to
  // what the library makes of the same input and name.
  const std::string expected = FontxBytes(ConvertFontData(bdf, in, {}).font);
  // 17 bytes of header, then 256 codes of 8 rows; a row 6 pixels wide takes one byte, which makes
  // 2,065.
  ASSERT_EQ(expected.size(), 17u + 256 * 8);

  const std::string out = dir / "latin.fnt";
  test::RunResult r = Convert(ShellQuote(in) + " -o " + ShellQuote(out));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // Warnings come before the summary and leave the status at 0. 0xA1 to 0xDF is 63 codes.
  EXPECT_EQ(r.err, in + ": warning: 1 code above 255 skipped\n" + in +
                       ": warning: no half-width katakana 0xA1–0xDF in the source: 63 codes "
                       "blank\n" +
                       in +
                       ": warning: 2 pixels of 1 glyph fell outside the 6x8 cell: code 0x57\n" +
                       out + ": ANK 6x8, single-byte, 256 codes, 2 glyphs with ink, 2,065 bytes\n");
  EXPECT_EQ(test::ReadFile(out), expected);

  // To standard output, and with the options that shape the file.
  r = Convert(ShellQuote(in) + " -o - --name latin --cell 7x8");
  EXPECT_EQ(r.status, 0) << r.err;
  // Six bytes of signature, the name padded with spaces to eight, then width, height and a zero
  // type byte. The length 17 is given because the literal ends in a NUL, at which a plain C string
  // would stop.
  EXPECT_EQ(r.out.substr(0, 17), std::string("FONTX2latin   \x07\x08\x00", 17));
  // A row 7 pixels wide still fits one byte, so the size does not change.
  EXPECT_EQ(r.out.size(), expected.size());
  // With the font on standard output the summary has to stay on standard error, where it names the
  // output as "-".
  EXPECT_NE(r.err.find("-: ANK 7x8, single-byte, 256 codes, 2 glyphs with ink, 2,065 bytes\n"),
            std::string::npos)
      << r.err;

  BdfFont jis;
  jis.registry = "JISX0208.1983";
  // These JIS codes become 0x8140, 0x8141 and 0x889F in Shift-JIS: a run of two and a single,
  // hence 2 blocks. The file is 17 bytes of header, 1 for the block count, 2 x 4 for the blocks
  // and 3 x 8 for the glyphs, 50 in all.
  jis.glyphs = {{0x2121, 8, 0, 0, {"#"}}, {0x2122, 8, 0, 0, {"#"}}, {0x3021, 8, 0, 0, {"#"}}};
  const std::string jisIn = test::WriteFile(dir / "jis.bdf", BdfBytes(jis));
  r = Convert(ShellQuote(jisIn) + " -o " + ShellQuote(dir / "k.fnt") + " --codes sjis");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.err,
      dir / "k.fnt" + ": kanji 8x8, Shift-JIS, 3 codes in 2 blocks, 3 glyphs with ink, 50 bytes\n");
  r = Convert(ShellQuote(jisIn) + " -o " + ShellQuote(dir / "u.fnt") + " --codes unicode");
  EXPECT_EQ(r.err, dir / "u.fnt" +
                       ": kanji 8x8, Unicode, 3 codes in 2 blocks, 3 glyphs with ink, 50 bytes\n");
  // The same figures in the same words as check gives for the file written,
  // also where the table holds codes without a glyph (a blank space here).
  jis.glyphs.push_back({0x2123, 8, 0, 0, {}});
  // 0x2123 becomes 0x8142, which extends the first block: still 2 blocks, but 4 codes and 8 bytes
  // more, 58. The blank glyph adds no ink.
  test::WriteFile(jisIn, BdfBytes(jis));
  r = Convert(ShellQuote(jisIn) + " -o " + ShellQuote(dir / "k.fnt"));
  // Cuts off the path, so that the rest can be compared with what check prints after "ok, ".
  const std::string said = r.err.substr(r.err.find(": ") + 2);
  EXPECT_EQ(said, "kanji 8x8, Shift-JIS, 4 codes in 2 blocks, 3 glyphs with ink, 58 bytes\n");
  const test::RunResult checked = test::RunShell(
      std::string(DOTBENTO_BIN_DIR) + "/dotbento-cli check " + ShellQuote(dir / "k.fnt"));
  EXPECT_EQ(checked.out, dir / "k.fnt" + ": ok, " + said);
}

TEST(ConvertCli, FailuresSayOneThingAndWriteNothing) {
  TempDir dir;
  const std::string bdf = BdfBytes(Latin());
  BdfFont koi = Latin();
  koi.registry = "KOI8";
  koi.encoding = "R";
  const std::string in = test::WriteFile(dir / "latin.bdf", bdf);
  // The cases refer to these by index, so the order matters.
  const std::string files[] = {
      test::WriteFile(dir / "junk.bdf", "STARTFONT? no.\n"),
      test::WriteFile(dir / "empty.pcf", ""),
      test::WriteFile(dir / "cut.bdf", bdf.substr(0, bdf.size() / 3)),
      test::WriteFile(dir / "koi.bdf", BdfBytes(koi)),
  };
  const std::string out = dir / "out.fnt";
  // This font must be installed for its case to reach the --size message; a path that does not
  // exist ends with status 1 instead.
  const std::string ipa = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
  struct Case {
    std::string args;
    // 1 when a file cannot be read, used or written, 2 when the command line asks for something
    // that cannot be done.
    int status;
    std::string message;  // the first line of standard error
  };
  // In these expressions / binds tighter than +, so dir / "none.bdf" is a whole path before the
  // text is appended.
  const Case cases[] = {
      {files[0] + " -o " + out, 1, files[0] + ": is not a font FreeType opens"},
      {files[1] + " -o " + out, 1, files[1] + ": is empty"},
      {files[2] + " -o " + out, 1, files[2] + ": is not a font FreeType opens"},
      {files[3] + " -o " + out, 1,
       files[3] + ": has charset KOI8-R, which has no known code mapping"},
      {dir / "none.bdf" + " -o " + out, 1, dir / "none.bdf" + ": no such file"},
      // sysfs takes no new file, whoever asks.
      {in + " -o /sys/dotbento-convert.fnt", 1,
       "/sys/dotbento-convert.fnt: cannot be written: Permission denied"},
      {in + " -o " + dir / "no/such/dir.fnt", 1, dir / "no/such/dir.fnt" + ": cannot be written"},
      {ipa + " -o " + out, 2, ipa + ": an outline font needs --size"},
      {in + " -o " + out + " --size 12", 2, in + ": has no 12 px size (it has 8)"},
      {in + " -o " + out + " --kind kanji", 2,
       in + ": is an ANK font by its charset: --kind does not apply"},
      {in + " -o " + out + " --size 256", 2, "--size: not a number from 1 to 255: 256"},
      {in + " -o " + out + " --cell 256x8", 2, "--cell: a FONTX2 cell is at most 255x255"},
      {in + " -o " + out + " --kind both", 2, "--kind: ank or kanji, not both"},
      {in + " -o " + out + " --codes jis", 2, "--codes: sjis or unicode, not jis"},
      {in + " -o " + out + " --name TOOLONGNAME", 2,
       "convert: name \"TOOLONGNAME\" is not at most 8 printable ASCII characters"},
      {in, 2, "convert: -o OUT is missing"},
      {"-o " + out, 2, "convert: no input font named"},
      {in + " " + in + " -o " + out, 2, "convert: one input only, not also " + in},
      {in + " -o " + out + " --frobnicate", 2, "convert: unknown option --frobnicate"},
      {in + " -o " + in, 2, "convert: " + in + " is the input itself"},
  };
  // Taken after the inputs are written, so any name that turns up later was left by a failed run.
  const std::vector<std::string> before = test::FileNames(dir.path());
  for (const Case& c : cases) {
    const test::RunResult r = Convert(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    // rfind with position 0 matches only at the start, which makes this a prefix test: the message
    // may go on after the expected words.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')).rfind("dotbento-cli: " + c.message, 0), 0u)
        << c.args << "\n"
        << r.err;
    if (c.status == 1) {
      // The first newline is also the last character. Status 2 is not held to a single line.
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_EQ(test::FileNames(dir.path()), before) << c.args;
  }
  // The name lists would not show an input that was overwritten, which matters for the case that
  // names the input as its output.
  EXPECT_EQ(test::ReadFile(in), bdf);
}

TEST(ConvertCli, AUnicodeTableReadsBackAndDrawsAsTheShiftJisOne) {
  TempDir dir;
  BdfFont f;
  f.registry = "ISO10646";
  // 漢, 字 and ～ (the code point 0x8160 decodes to; 〜 in a text finds it as its twin).
  f.glyphs = {{0x6F22, 8, 0, -2, {"#.#.#.#.", ".#.#.#.#", "##....##", "#......#"}},
              {0x5B57, 8, 1, 0, {"###", "#.#", "###"}},
              {0xFF5E, 8, 0, 1, {".#.....#", "#.#...#.", "...###.."}}};
  const std::string in = test::WriteFile(dir / "u.bdf", BdfBytes(f));
  const std::string sjis = dir / "k.fnt", unicode = dir / "u.fnt";
  // Without --codes the table comes out as Shift-JIS, as check confirms below. These are
  // assertions because the pictures need both files.
  ASSERT_EQ(Convert(ShellQuote(in) + " --kind kanji -o " + ShellQuote(sjis)).status, 0);
  test::RunResult r =
      Convert(ShellQuote(in) + " --kind kanji --codes unicode -o " + ShellQuote(unicode));
  ASSERT_EQ(r.status, 0) << r.err;

  r = test::RunCli("check " + ShellQuote(sjis) + " " + ShellQuote(unicode));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(sjis + ": ok, kanji 8x8, Shift-JIS, "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(unicode + ": ok, kanji 8x8, Unicode, "), std::string::npos) << r.out;

  const std::string utf8 = test::WriteFile(dir / "t.txt", "漢〜字\r\n字漢");
  // The same text as above in Shift-JIS: 0x8ABF, 0x8160, 0x8E9A, then 0x8E9A, 0x8ABF on the second
  // line.
  const std::string shiftJis = test::WriteFile(dir / "s.txt",
                                               "\x8A\xBF\x81\x60\x8E\x9A\r\n"
                                               "\x8E\x9A\x8A\xBF");
  // Returns the bytes of the PNG, so the one output path can be reused from call to call.
  const auto render = [&](const std::string& text, const std::string& font) {
    const std::string png = dir / "out.png";
    const test::RunResult d =
        test::RunCli("render --text " + ShellQuote(text) + " --kanji " + ShellQuote(font) +
                     " --panel 40x20 -o " + ShellQuote(png));
    EXPECT_EQ(d.status, 0) << d.err;
    return test::ReadFile(png);
  };
  // A font whose code points all look like Shift-JIS codes (語 is U+8A9E) still reads back.
  BdfFont go;
  go.registry = "ISO10646";
  go.glyphs = {{0x8A9E, 8, 0, 0, {"#.#.#.#."}}};
  const std::string goIn = test::WriteFile(dir / "go.bdf", BdfBytes(go));
  ASSERT_EQ(
      Convert(ShellQuote(goIn) + " --kind kanji --codes unicode -o " + ShellQuote(dir / "go.fnt"))
          .status,
      0);
  r = test::RunCli("check " + ShellQuote(dir / "go.fnt"));
  // One glyph goes in but the table has 2 codes in 2 blocks. check gets no --codes here and has to
  // tell the kind from the table itself; 0x8A9E alone would fit Shift-JIS too.
  EXPECT_NE(r.out.find(": ok, kanji 8x8, Unicode, 2 codes in 2 blocks"), std::string::npos)
      << r.out;

  const std::string picture = render(shiftJis, sjis);
  // Rules out that the pictures below agree only because nothing was drawn.
  EXPECT_NE(picture, render(test::WriteFile(dir / "e.txt", ""), sjis));
  EXPECT_EQ(render(shiftJis, unicode), picture);
  // The text has U+301C and the font U+FF5E, so this match depends on the twin lookup; in the
  // Shift-JIS table both lead to 0x8160.
  EXPECT_EQ(render(utf8, unicode), picture);
  EXPECT_EQ(render(utf8, sjis), picture);
}

}  // namespace
}  // namespace dotbento
