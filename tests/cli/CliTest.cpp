// The command-line tool, run as a process the way a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <filesystem>

#include "fontx/FontxReader.h"
#include "render/ContactSheet.h"
#include "render/LcdFrame.h"
#include "render/PanelPicture.h"
#include "render/TextLayout.h"
#include "support/FontBuilder.h"
#include "support/Process.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

// Runs the info, glyph, render, table and sheet commands as processes and compares text output,
// statuses and written PNGs with what is expected. Pictures are checked in two ways: as '#' and
// '.' art against shapes drawn in the source, and pixel by pixel against a picture made by calling
// the layout and composing functions directly with the same settings. CliReal makes named fonts on
// demand, CliPanels a fixed set for panels and contact sheets. Both own a directory in which Cli()
// also stores the output of each run.
struct Result {
  int status;
  std::string out, err;
};

// Both streams go to files in dir that the next call overwrites, which is why the contents are
// returned and not the paths. The arguments reach the shell unquoted, so a path with a space would
// become two. A process that did not exit by itself gives status -1.
Result Cli(const TempDir& dir, const std::string& args) {
  const std::string cmd = std::string(DOTBENTO_BIN_DIR) + "/dotbento-cli " + args + " >" +
                          (dir / "out.txt") + " 2>" + (dir / "err.txt");
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::ReadFile(dir / "out.txt"),
          test::ReadFile(dir / "err.txt")};
}

// An 8x16 'A', one line per row. It is drawn into the test font and is also the expected output of
// the glyph command, so no conversion lies between them.
const char* const kA16 =
    "........\n........\n...##...\n...##...\n..####..\n..#..#..\n..#..#..\n..#..#..\n"
    ".######.\n.#....#.\n.#....#.\n##....##\n........\n........\n........\n........\n";
// The 16x16 counterpart for code 0x8ABF.
const char* const kKan16 =
    "................\n.#.....#...#....\n..#..##########.\n...#...#...#....\n"
    ".....#########..\n.##..#...#...#..\n..#..#########..\n.........#......\n"
    ".....#########..\n..#......#......\n..#.###########.\n.##.....###.....\n"
    ".#.....##..##...\n.#..####....###.\n................\n................\n";

// Fonts of real shapes, made in the test: an 8x16 and a 16x32 ANK font, and
// 16x16 and 24x24 kanji fonts with the 94 blocks of a full Shift-JIS table.
class CliReal : public ::testing::Test {
 protected:
  // Makes the named font on first use and returns its path. An unknown name is a test failure that
  // does not stop the test: an empty file is written and its path returned.
  std::string Fixture(const std::string& name) {
    const std::string path = dir_ / name;
    // A font asked for again within a test is not built twice; the full kanji fonts have 94
    // blocks.
    if (std::filesystem::exists(path)) return path;
    std::string bytes;
    if (name == "ank16.fnt")
      bytes = test::AnkFontBytes(8, 16, test::WithArt('A', 8, kA16), "TANK16");
    else if (name == "latin32.fnt")
      bytes = test::AnkFontBytes(16, 32, test::PatternGlyph, "        ");
    else if (name == "kanji16.fnt")
      bytes = test::KanjiFontBytes(16, 16, test::FullKanjiBlocks(),
                                   test::WithArt(0x8ABF, 16, kKan16), "TKNJ16");
    else if (name == "kanji24.fnt")
      bytes = test::KanjiFontBytes(24, 24, test::FullKanjiBlocks(), test::PatternGlyph, "TKNJ24");
    else
      ADD_FAILURE() << "no such test font: " << name;
    return WriteFile(path, bytes);
  }
  TempDir dir_;
};

// The art of a w x h area of a picture: '#' black, '.' white, '?' anything else.
std::string Art(const QImage& img, int x0, int y0, int w, int h) {
  std::string s;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      // Drops the alpha byte, without which opaque black would not equal 0.
      const QRgb p = img.pixel(x, y) & 0xFFFFFF;
      // A frame or anti-aliased colour becomes '?', which is in none of the expected pictures, so
      // it fails the comparison.
      s += p == 0 ? '#' : p == 0xFFFFFF ? '.' : '?';
    }
    s += '\n';
  }
  return s;
}

TEST_F(CliReal, InfoListsHeadersAndBlocks) {
  Result r = Cli(dir_, "info " + Fixture("ank16.fnt"));
  EXPECT_EQ(r.status, 0);
  // The name is stored padded to eight characters, and the padding is shown. A glyph of one byte a
  // row and 16 rows has 16 bytes.
  EXPECT_EQ(r.out,
            "id      :[FONTX2]\nname    :[TANK16  ]\nxsize   :[8]\nysize   :[16]\n"
            "codetype:[0]\nfontbytes:[16]\n");
  r = Cli(dir_, "info " + Fixture("kanji24.fnt"));
  EXPECT_EQ(r.status, 0);
  // Compares up to the second block. The first block's glyphs start behind the 18 bytes of header
  // and count and 94 entries of 4: 394, printed as hex 18A, while its 63 codes are decimal. A
  // glyph has 3 * 24 = 72 bytes.
  EXPECT_EQ(r.out.substr(0, r.out.find("  1:")),
            "id      :[FONTX2]\nname    :[TKNJ24  ]\nxsize   :[24]\nysize   :[24]\n"
            "codetype:[1]\nfontbytes:[72]\ntnum     :[94]\n  0:8140/817E[ 18A/ 63]\n");
  // Numbering starts at 0, so 93 is the last of the 94 blocks.
  EXPECT_NE(r.out.find("\n 93:EF80/EFFC["), std::string::npos);
}

TEST_F(CliReal, InfoRefusesWhatIsNoFontAndGoesOn) {
  const std::string junk = WriteFile(dir_ / "junk.fnt", "not a font at all");
  // The file that is no font comes first, so the second font's output proves that the command went
  // on. That font's name is eight spaces, which are printed as they are.
  Result r = Cli(dir_, "info " + junk + " " + Fixture("latin32.fnt"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "dotbento-cli: " + junk + ": Unknown Codetype or not Fontx2 file\n");
  EXPECT_NE(r.out.find("name    :[        ]\n"), std::string::npos);
}

TEST_F(CliReal, GlyphArt) {
  // The code may be given in hex or in decimal: 0x41 and 65 are the same glyph.
  EXPECT_EQ(Cli(dir_, "glyph " + Fixture("ank16.fnt") + " 0x41").out, kA16);
  EXPECT_EQ(Cli(dir_, "glyph " + Fixture("ank16.fnt") + " 65").out, kA16);
  EXPECT_EQ(Cli(dir_, "glyph " + Fixture("kanji16.fnt") + " 0x8ABF").out, kKan16);
  // Codes outside every block: the gap after 0x817E, a lead byte without blocks.
  std::string blank;
  for (int y = 0; y < 16; ++y) blank += std::string(16, '.') + "\n";
  for (const char* code : {"0x817F", "0xF040", "0xFFFF"}) {
    const Result r = Cli(dir_, "glyph " + Fixture("kanji16.fnt") + " " + code);
    // A code the font lacks is not an error here: the glyph is drawn empty at the font's size.
    EXPECT_EQ(r.status, 0) << code;
    EXPECT_EQ(r.out, blank) << code;
  }
}

TEST_F(CliReal, RenderIsTheViewPictureOfTheText) {
  // "A漢" and a second line "A": the ANK glyph of line 2 sits 16 rows lower.
  const std::string text = WriteFile(dir_ / "t.txt", "A\x8A\xBF\r\nA");
  const std::string png = dir_ / "lcd.png";
  Result r = Cli(dir_, "render --text " + text + " --ank " + Fixture("ank16.fnt") + " --kanji " +
                           Fixture("kanji16.fnt") + " --frame 1 -o " + png);
  ASSERT_EQ(r.status, 0) << r.err;
  QImage img(QString::fromStdString(png));
  // The size without --size.
  ASSERT_EQ(img.size(), QSize(600, 600));
  // Two colours: a palette PNG of one bit a pixel (IHDR's depth and colour type).
  const std::string file = test::ReadFile(png);
  // Guards the indices below. Eight bytes of signature, then the chunk's length, its type at 12,
  // width and height from 16, depth at 24 and colour type at 25.
  ASSERT_GT(file.size(), 25u);
  EXPECT_EQ(file.substr(12, 4), "IHDR");
  EXPECT_EQ(static_cast<int>(file[24]), 1);  // bits a pixel
  EXPECT_EQ(static_cast<int>(file[25]), 3);  // colour type: palette
  // Text starts at pixel 1,1. The 8-wide A is followed by the kanji at x 9, and the second line
  // begins 16 rows lower, at y 17.
  EXPECT_EQ(Art(img, 1, 1, 8, 16), kA16);
  EXPECT_EQ(Art(img, 9, 1, 16, 16), kKan16);
  EXPECT_EQ(Art(img, 1, 17, 8, 16), kA16);
  // Row 0 lies above the text and stays white.
  EXPECT_EQ(Art(img, 0, 0, 600, 1), std::string(600, '.') + "\n");

  // Default frame and colour, inverted, in a smaller view: the whole picture
  // equals the core's composition of the same layout.
  r = Cli(dir_, "render --text " + text + " --ank " + Fixture("ank16.fnt") + " --kanji " +
                    Fixture("kanji16.fnt") + " --invert --size 330x200 -o " + png);
  ASSERT_EQ(r.status, 0) << r.err;
  img = QImage(QString::fromStdString(png));
  LayoutParams p;
  p.ankFontPath = Fixture("ank16.fnt");
  p.kanjiFontPath = Fixture("kanji16.fnt");
  const std::string bytes = test::ReadFile(text);
  Bitmap lcd(600, 600), view;
  // The expected picture takes the tool's own steps: text onto a 600x600 LCD, then that LCD
  // composed into the smaller view with the default frame and colour.
  DrawText(SplitLines(bytes), p, lcd);
  ComposeLcd(lcd, 330, 200, kFrame320x240, 0xFF0000, true, view);
  ASSERT_EQ(img.size(), QSize(330, 200));
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 330; ++x)
      ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, view.At(x, y)) << x << "," << y;
  // The colour is given as 0xBBGGRR, so 0xFF0000 is blue, 0x0000FF as a pixel; inverted it becomes
  // 0xFFFF00.
  EXPECT_EQ(img.pixel(5, 0) & 0xFFFFFF, 0xFFFF00u);  // the blue frame, inverted
}

// A font cut short by its file's end draws those glyphs blank: the picture
// is written, standard error names the font, and the status is 3.
TEST_F(CliReal, RenderFromAFontCutShortSaysSoAndIsStatusThree) {
  const std::string whole = test::ReadFile(Fixture("kanji16.fnt"));
  // A glyph has 32 bytes, so 40 fewer cost the last glyph, 0xEFFC, and a part of 0xEFFB.
  const std::string cut = WriteFile(dir_ / "cut.fnt", whole.substr(0, whole.size() - 40));
  const std::string text = WriteFile(dir_ / "t.txt", "A\x8A\xBF");
  const std::string png = dir_ / "cut.png";
  Result r = Cli(dir_, "render --text " + text + " --ank " + Fixture("ank16.fnt") + " --kanji " +
                           cut + " -o " + png);
  // The text uses neither of the cut glyphs; the status reports the state of the font, not of this
  // picture.
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err,
            "dotbento-cli: " + cut +
                ": 2 glyphs cut off by the end of the file, from code 0xEFFB: drawn blank\n");
  QImage img(QString::fromStdString(png));
  ASSERT_EQ(img.size(), QSize(600, 600));
  EXPECT_EQ(Art(img, 9, 1, 16, 16), kKan16);  // what the file holds is drawn
  // The panel form of the command must give the same status and warning, and still print its
  // readout.
  r = Cli(dir_, "render --text " + text + " --kanji " + cut + " --panel 64x32 -o " + png);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find(cut + ": 2 glyphs cut off"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("64x32"), std::string::npos) << r.out;
}

TEST_F(CliReal, TablesOfBothKinds) {
  const std::string png = dir_ / "t.png";
  ASSERT_EQ(Cli(dir_, "table " + Fixture("ank16.fnt") + " -o " + png).status, 0);
  QImage img(QString::fromStdString(png));
  // 32 cells of 8 pixels across and 8 rows of 16. Code 65 is 2 * 32 + 1, hence x 8 and y 32.
  ASSERT_EQ(img.size(), QSize(256, 128));
  EXPECT_EQ(Art(img, 8, 32, 8, 16), kA16);  // code 65: column 1 of row 2

  ASSERT_EQ(Cli(dir_, "table " + Fixture("kanji16.fnt") + " --start 0x8ABF -o " + png).status, 0);
  img = QImage(QString::fromStdString(png));
  // Kanji tables have 16 cells of 16 pixels across. The first cell is the start code itself, not
  // the beginning of its row or block.
  ASSERT_EQ(img.size(), QSize(256, 64));
  EXPECT_EQ(Art(img, 0, 0, 16, 16), kKan16);

  // From 0x8170 the sixteenth cell, 0x817F, lies between two blocks: white.
  ASSERT_EQ(Cli(dir_, "table " + Fixture("kanji16.fnt") + " --start 0x8170 -o " + png).status, 0);
  img = QImage(QString::fromStdString(png));
  std::string white;
  for (int y = 0; y < 16; ++y) white += std::string(16, '.') + "\n";
  EXPECT_EQ(Art(img, 15 * 16, 0, 16, 16), white);
  // The cell before it, 0x817E, has ink, so the white cell is not just an empty table.
  EXPECT_NE(Art(img, 14 * 16, 0, 16, 16), white);
}

// Failures the core words, the system's reasons among them, are English even
// where the user's locale is Japanese.
TEST_F(CliReal, FailuresAreEnglishUnderAJapaneseLocale) {
  // Five blocks of 65536 glyphs of 255x255 dots lie far past 2 GB.
  std::string far = test::Header("FAR", 255, 255, 1) + '\x05';
  // The length is given because an entry starts with zero bytes, at which a plain literal would
  // end. A glyph has 32 * 255 = 8,160 bytes and a block 534,773,760: four blocks stay just below
  // 2^31, the fifth passes it.
  for (int i = 0; i < 5; ++i) far += std::string("\x00\x00\xFF\xFF", 4);
  // Only 64 bytes of glyph data follow, so the refusal rests on the table and needs no huge file.
  const std::string farFont = WriteFile(dir_ / "far.fnt", far + std::string(64, '\0'));
  const std::string text = WriteFile(dir_ / "t.txt", "A\x88\x9F\r\n");
  const std::string farText = "The code-block table of the file " + farFont + " points past 2 GB";
  // The font's failure is worded by the core, the unwritable path's by the system. The directory
  // "no" is never created.
  const struct {
    std::string args, err;
  } rows[] = {
      {"table " + farFont + " -o " + (dir_ / "x.png"), "dotbento-cli: " + farText + "\n"},
      {"render --text " + text + " --kanji " + farFont + " -o " + (dir_ / "x.png"),
       "dotbento-cli: " + farText + "\n"},
      {"render --text " + text + " -o " + (dir_ / "no/x.png"),
       "dotbento-cli: " + (dir_ / "no/x.png") + ": cannot write: No such file or directory\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args);
    // Assignments before the command apply to this one process, so the test's own locale does not
    // change.
    const test::RunResult r =
        test::RunShell("LC_ALL=ja_JP.UTF-8 LANGUAGE=ja LANG=ja_JP.UTF-8 " +
                       std::string(DOTBENTO_BIN_DIR) + "/dotbento-cli " + row.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, row.err);
  }
}

// inErr is a part of standard error, enough to show that the right argument is named.
struct BadRow {
  std::string args;
  int status;
  std::string inErr;
};

TEST_F(CliReal, BadArgumentsAreNamed) {
  const std::string text = WriteFile(dir_ / "t.txt", "A");
  const std::string ank = Fixture("ank16.fnt"), kanji = Fixture("kanji16.fnt");
  const std::string out = " -o " + (dir_ / "x.png");
  // A named input that does not exist, or a font of the wrong kind for its option, is a usage
  // error, 2. A table of a file that is there but is no font, and an output that cannot be
  // written, are failures of the work, 1. "0x5" is width 0 by height 5, not a hex number, and
  // 0x10000 is one past the largest code.
  const BadRow rows[] = {
      {"", 2, "usage:"},
      {"frobnicate", 2, "unknown command"},
      {"glyph " + ank, 2, "glyph"},
      {"glyph " + ank + " 0x10000", 2, "CODE"},
      {"glyph " + ank + " twelve", 2, "CODE"},
      {"info", 2, "info"},
      {"render --text " + text + " --size 0x5" + out, 2, "--size"},
      {"render --text " + text + " --size -3x5" + out, 2, "--size"},
      {"render --text " + text + " --gap-x abc" + out, 2, "--gap-x"},
      {"render --text " + text + " --tab", 2, "--tab"},
      {"render --text " + text + " --frame 256" + out, 2, "--frame"},
      {"render --text " + (dir_ / "none.txt") + out, 2, "--text"},
      {"render --text " + text + " --ank " + (dir_ / "none.fnt") + out, 2, "--ank"},
      {"render --text " + text + " --ank " + kanji + out, 2, "--ank"},
      {"render --text " + text + " --kanji " + ank + out, 2, "--kanji"},
      {"render --text " + text, 2, "-o"},
      {"render --text " + text + " -o " + (dir_ / "no/dir.png"), 1, dir_ / "no/dir.png"},
      {"table " + text + out, 1, text},
      {"table " + (dir_ / "none.fnt") + out, 2, "FONT"},
      {"table " + ank + " --start -1" + out, 2, "--start"},
  };
  for (const auto& row : rows) {
    const Result r = Cli(dir_, row.args);
    EXPECT_EQ(r.status, row.status) << row.args << "\n" << r.err;
    EXPECT_NE(r.err.find(row.inErr), std::string::npos) << row.args << "\n" << r.err;
  }
}

// The PNG at path is exactly bmp.
void ExpectPng(const std::string& path, const Bitmap& bmp) {
  const QImage img(QString::fromStdString(path));
  // The size comes first, since the loop reads both pictures at the same coordinates. A failed
  // assertion leaves this helper only, not the test that called it.
  ASSERT_EQ(img.size(), QSize(bmp.Width(), bmp.Height())) << path;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x)
      ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, bmp.At(x, y)) << x << "," << y;
}

// One small text and two fonts of each kind, so that sheets have something to compare. Each kanji
// font holds a single block with the text's three kanji.
class CliPanels : public ::testing::Test {
 protected:
  CliPanels() {
    ank_ = WriteFile(dir_ / "ank.fnt", test::AnkFontBytes(8, 16));
    ank6_ = WriteFile(dir_ / "ank6.fnt", test::AnkFontBytes(6, 12));
    kanji16_ = WriteFile(dir_ / "k16.fnt", test::KanjiFontBytes(16, 16, {{0x889F, 0x88FC}}));
    kanji12_ = WriteFile(dir_ / "k12.fnt", test::KanjiFontBytes(12, 12, {{0x889F, 0x88FC}}));
    text_ = WriteFile(dir_ / "t.txt", "Ab \x88\x9F\x88\xA0\r\n\tcd\x88\xA1\r\n");
  }
  // Lays the text out in the test process on a 600x600 LCD, from which the expected panel picture
  // is cut. p must repeat the options given to the command, or the two differ.
  Bitmap Lcd(const LayoutParams& p) const {
    const std::string bytes = test::ReadFile(text_);
    Bitmap lcd(600, 600);
    DrawText(SplitLines(bytes), p, lcd);
    return lcd;
  }
  TempDir dir_;
  std::string ank_, ank6_, kanji16_, kanji12_, text_;
};

TEST_F(CliPanels, RenderPanelIsThePanelPictureOfTheLayout) {
  const std::string png = dir_ / "p.png";
  LayoutParams p;
  p.ankFontPath = ank_;
  p.kanjiFontPath = kanji16_;
  p.gapX = 1;
  struct Row {
    std::string options;
    PanelSize panel;
    int scale;
    bool invert, grid;
    std::string readout;
  };
  // Steps of 9 (ANK) and 17 (kanji); the lines "Ab 亜唖" and "<tab>cd娃".
  const Row rows[] = {
      {"--panel 40x20",
       {40, 20},
       1,
       false,
       false,
       "40x20: 4 ANK / 2 kanji x 1 line; line 1 is cut after 3 characters\n"},
      {"--panel 296x128 --scale 2 --invert",
       {296, 128},
       2,
       true,
       false,
       "296x128: 33 ANK / 17 kanji x 8 lines\n"},
      {"--grid --scale 3 --panel 33X17",
       {33, 17},
       3,
       false,
       true,
       "33x17: 3 ANK / 2 kanji x 1 line; line 1 is cut after 3 characters\n"},
      {"--panel 7x5 --scale 16 --grid --invert",
       {7, 5},
       16,
       true,
       true,
       "7x5: 0 ANK / 0 kanji x 0 lines; line 1 is cut\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options);
    const Result r = Cli(dir_, "render --text " + text_ + " --ank " + ank_ + " --kanji " +
                                   kanji16_ + " --gap-x 1 " + row.options + " -o " + png);
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectPng(png, PanelPicture(Lcd(p), row.panel, row.invert, row.scale, row.grid));
    EXPECT_EQ(r.out, row.readout);
  }
}

// A chosen panel's edges end its lines, not the viewer's limit of 360 pixels:
// 480x320 holds 80 characters of 6 pixels and 26 lines of 12.
TEST_F(CliPanels, APanelsEdgesAreTheLineLimits) {
  // 90 * 6 = 540 pixels, past the panel's 480 and so certain to be cut at 80; the 31 lines
  // likewise exceed the 26 that fit.
  std::string lines = std::string(90, 'A') + "\n";
  for (int i = 0; i < 30; ++i) lines += "CC\n";  // the 26th starts at y 301
  const std::string wide = WriteFile(dir_ / "wide.txt", lines);
  const std::string png = dir_ / "wide.png";
  const std::string fonts = " --text " + wide + " --ank " + ank6_;
  Result r = Cli(dir_, "render" + fonts + " --panel 480x320 -o " + png);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "480x320: 80 ANK x 26 lines; line 1 is cut after 80 characters\n");
  // Check must find the same cut as render, since both answer for the same layout.
  r = Cli(dir_, "check" + fonts + " --panel 480x320");
  EXPECT_NE(r.out.find(wide + ": line 1 cut after column 80\n"), std::string::npos) << r.out;
  // Limits given beside the panel still hold.
  r = Cli(dir_, "render" + fonts + " --panel 480x320 --limit-x 100 -o " + png);
  EXPECT_EQ(r.out, "480x320: 17 ANK x 26 lines; line 1 is cut after 17 characters\n");
  r = Cli(dir_, "check" + fonts + " --panel 480x320 --limit-x 100");
  EXPECT_NE(r.out.find(wide + ": line 1 cut after column 17\n"), std::string::npos) << r.out;
  // A sheet's panel too: the 320x240 default.
  r = Cli(dir_, "sheet" + fonts + " --panel 480x320 -o " + png);
  ASSERT_EQ(r.status, 0) << r.err;
  SheetTile tile;
  tile.layout.ankFontPath = tile.captionFont = ank6_;
  // The command takes the limits from the panel, so the directly built layout has to set them by
  // hand to match.
  tile.layout.limitX = 480;
  tile.layout.limitY = 320;
  SheetOptions o;
  o.panel = {480, 320};
  const std::string bytes = test::ReadFile(wide);
  ExpectPng(png, MakeContactSheet(SplitLines(bytes), {tile}, o).picture);
}

TEST_F(CliPanels, SheetComparesKanjiFontsOrAnkFontsAlone) {
  const std::string png = dir_ / "s.png";
  // One ANK font is shared by all the tiles and each kanji font makes a tile, in the order of the
  // arguments.
  Result r = Cli(dir_, "sheet --text " + text_ + " --ank " + ank_ + " " + kanji16_ + " " +
                           kanji12_ + " --panel 64x40 --scale 2 --gap-y 1 -o " + png);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<SheetTile> tiles(2);
  for (int i = 0; i < 2; ++i) {
    tiles[i].layout.ankFontPath = ank_;
    // The caption names the font that differs between the tiles.
    tiles[i].layout.kanjiFontPath = tiles[i].captionFont = i == 0 ? kanji16_ : kanji12_;
    tiles[i].layout.gapY = 1;
  }
  SheetOptions o;
  o.panel = {64, 40};
  o.scale = 2;
  const std::string bytes = test::ReadFile(text_);
  ContactSheet sheet = MakeContactSheet(SplitLines(bytes), tiles, o);
  // Guards the index on the next line. A caption starts with the file name without its directory.
  ASSERT_EQ(sheet.places.size(), 2u);
  EXPECT_EQ(sheet.places[1].captionLines[0], "k12.fnt");
  ExpectPng(png, sheet.picture);

  r = Cli(dir_,
          "sheet --text " + text_ + " --ank " + ank_ + " --ank " + ank6_ + " --invert -o " + png);
  ASSERT_EQ(r.status, 0) << r.err;
  // Assigning whole tiles clears the kanji font and the gap of the first run, which this command
  // does not give. Without kanji fonts each --ank makes a tile of its own.
  tiles[0] = {LayoutParams(), ank_};
  tiles[0].layout.ankFontPath = ank_;
  tiles[1] = {LayoutParams(), ank6_};
  tiles[1].layout.ankFontPath = ank6_;
  o = SheetOptions();
  o.invert = true;
  sheet = MakeContactSheet(SplitLines(bytes), tiles, o);
  EXPECT_EQ(sheet.places[0].picture.w, 320);  // the default panel
  ExpectPng(png, sheet.picture);
}

TEST_F(CliPanels, BadPanelAndSheetArgumentsAreNamed) {
  const std::string out = " -o " + (dir_ / "x.png");
  const std::string render = "render --text " + text_ + " --ank " + ank_ + " ";
  const std::string sheet = "sheet --text " + text_ + " ";
  // Most rows fail on the arguments alone, with status 2. The sheet of four 599x599 tiles at scale
  // 16 has valid arguments and only proves too large when it is made, hence 1. That row also mixes
  // operands with options.
  const BadRow rows[] = {
      {render + "--panel 600x10" + out, 2, "--panel: \"600x10\": the width must be from 1 to 599"},
      {render + "--panel wide" + out, 2, "--panel: \"wide\" is not a panel size"},
      {render + "--panel" + out, 2, "--panel"},
      {render + "--panel 10x10 --scale 17" + out, 2, "--scale: not a number from 1 to 16: 17"},
      {render + "--panel 10x10 --scale 0" + out, 2, "--scale"},
      {render + "--scale 2" + out, 2, "--scale and --grid need --panel WxH"},
      {render + "--grid" + out, 2, "--scale and --grid need --panel WxH"},
      {render + "--panel 10x10 --frame 0" + out, 2, "do not go with --panel"},
      {render + "--size 100x100 --panel 10x10" + out, 2, "do not go with --panel"},
      {sheet + out, 2, "sheet: name the kanji fonts to compare, or --ank fonts alone"},
      {sheet + "--ank " + ank_ + " --ank " + ank6_ + " " + kanji16_ + out, 2,
       "one --ank font goes with kanji fonts"},
      {sheet + ank_ + out, 2, "KANJI_FONT: " + ank_ + ": not a double-byte FONTX2 font"},
      {sheet + "--ank " + kanji16_ + out, 2, "--ank: " + kanji16_ + ": not a single-byte"},
      {sheet + kanji16_ + " --frame 1" + out, 2, "sheet: unknown option --frame"},
      {sheet + kanji16_ + " --panel 0x1" + out, 2, "--panel"},
      {sheet + kanji16_ + " --panel 599x599 --scale 16 " + kanji12_ + " " + kanji16_ + " " +
           kanji12_ + out,
       1, "too large: choose a smaller scale or panel"},
      {"sheet " + kanji16_ + out, 2, "sheet: --text FILE is required"},
      {sheet + kanji16_, 2, "sheet: -o OUT.png is required"},
      {"sheet --text " + (dir_ / "none.txt") + " " + kanji16_ + out, 2, "--text"},
  };
  for (const auto& row : rows) {
    const Result r = Cli(dir_, row.args);
    EXPECT_EQ(r.status, row.status) << row.args << "\n" << r.err;
    EXPECT_NE(r.err.find(row.inErr), std::string::npos) << row.args << "\n" << r.err;
  }
  // The rows share one output path, so this shows that none of the refused commands left a picture
  // behind.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "x.png"));
}

}  // namespace
}  // namespace dotbento
