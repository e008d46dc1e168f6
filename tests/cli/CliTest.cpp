// The command-line tool, run as a process the way a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <filesystem>

#include "fontx/fontx.h"
#include "render/LcdFrame.h"
#include "render/TextLayout.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

struct Result {
  int status;
  std::string out, err;
};

Result Cli(const TempDir& dir, const std::string& args) {
  const std::string cmd = std::string(DOTBENTO_BIN_DIR) + "/dotbento-cli " + args + " >" +
                          (dir / "out.txt") + " 2>" + (dir / "err.txt");
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::ReadFile(dir / "out.txt"),
          test::ReadFile(dir / "err.txt")};
}

std::string Fixture(const char* name) { return std::string(DOTBENTO_FIXTURE_DIR) + "/" + name; }

class CliReal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory(DOTBENTO_FIXTURE_DIR)) GTEST_SKIP() << "no fixtures";
  }
  TempDir dir_;
};

const char* const kA16 =
    "........\n........\n...##...\n...##...\n..####..\n..#..#..\n..#..#..\n..#..#..\n"
    ".######.\n.#....#.\n.#....#.\n##....##\n........\n........\n........\n........\n";
const char* const kKan16 =
    "................\n.#.....#...#....\n..#..##########.\n...#...#...#....\n"
    ".....#########..\n.##..#...#...#..\n..#..#########..\n.........#......\n"
    ".....#########..\n..#......#......\n..#.###########.\n.##.....###.....\n"
    ".#.....##..##...\n.#..####....###.\n................\n................\n";

// The art of a w x h area of a picture: '#' black, '.' white, '?' anything else.
std::string Art(const QImage& img, int x0, int y0, int w, int h) {
  std::string s;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const QRgb p = img.pixel(x, y) & 0xFFFFFF;
      s += p == 0 ? '#' : p == 0xFFFFFF ? '.' : '?';
    }
    s += '\n';
  }
  return s;
}

TEST_F(CliReal, InfoListsHeadersAndBlocks) {
  Result r = Cli(dir_, "info " + Fixture("ILGH16XB.FNT"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "id      :[FONTX2]\nname    :[ILGH16XB]\nxsize   :[8]\nysize   :[16]\n"
            "codetype:[0]\nfontbytes:[16]\n");
  r = Cli(dir_, "info " + Fixture("ILGZ24XB.FNT"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find("  1:")),
            "id      :[FONTX2]\nname    :[ILGZ24XB]\nxsize   :[24]\nysize   :[24]\n"
            "codetype:[1]\nfontbytes:[72]\ntnum     :[94]\n  0:8140/817E[ 18A/ 63]\n");
  EXPECT_NE(r.out.find("\n 93:EF80/EFFC["), std::string::npos);
}

TEST_F(CliReal, InfoRefusesWhatIsNoFontAndGoesOn) {
  const std::string junk = WriteFile(dir_ / "junk.fnt", "not a font at all");
  Result r = Cli(dir_, "info " + junk + " " + Fixture("LATIN32B.FNT"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, junk + ": Unknown Codetype or not Fontx2 file\n");
  EXPECT_NE(r.out.find("name    :[        ]\n"), std::string::npos);
}

TEST_F(CliReal, GlyphArt) {
  EXPECT_EQ(Cli(dir_, "glyph " + Fixture("ILGH16XB.FNT") + " 0x41").out, kA16);
  EXPECT_EQ(Cli(dir_, "glyph " + Fixture("ILGH16XB.FNT") + " 65").out, kA16);
  EXPECT_EQ(Cli(dir_, "glyph " + Fixture("ILGZ16XB.FNT") + " 0x8ABF").out, kKan16);
}

TEST_F(CliReal, RenderIsTheViewPictureOfTheText) {
  // "A漢" and a second line "A": the ANK glyph of line 2 sits 16 rows lower.
  const std::string text = WriteFile(dir_ / "t.txt", "A\x8A\xBF\r\nA");
  const std::string png = dir_ / "lcd.png";
  Result r = Cli(dir_, "render --text " + text + " --ank " + Fixture("ILGH16XB.FNT") + " --kanji " +
                           Fixture("ILGZ16XB.FNT") + " --frame 1 -o " + png);
  ASSERT_EQ(r.status, 0) << r.err;
  QImage img(QString::fromStdString(png));
  ASSERT_EQ(img.size(), QSize(600, 600));
  EXPECT_EQ(img.format(), QImage::Format_Indexed8);  // a palette, a quarter of the bytes
  EXPECT_EQ(Art(img, 1, 1, 8, 16), kA16);
  EXPECT_EQ(Art(img, 9, 1, 16, 16), kKan16);
  EXPECT_EQ(Art(img, 1, 17, 8, 16), kA16);
  EXPECT_EQ(Art(img, 0, 0, 600, 1), std::string(600, '.') + "\n");

  // Default frame and colour, inverted, in a smaller view: the whole picture
  // equals the core's composition of the same layout.
  r = Cli(dir_, "render --text " + text + " --ank " + Fixture("ILGH16XB.FNT") + " --kanji " +
                    Fixture("ILGZ16XB.FNT") + " --invert --size 330x200 -o " + png);
  ASSERT_EQ(r.status, 0) << r.err;
  img = QImage(QString::fromStdString(png));
  LayoutParams p;
  p.ankFontPath = Fixture("ILGH16XB.FNT");
  p.kanjiFontPath = Fixture("ILGZ16XB.FNT");
  const std::string bytes = test::ReadFile(text);
  Bitmap lcd(600, 600), view;
  DrawText(SplitLines(bytes), p, lcd);
  ComposeLcd(lcd, 330, 200, wk320x240, 0xFF0000, true, view);
  ASSERT_EQ(img.size(), QSize(330, 200));
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 330; ++x)
      ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, view.At(x, y)) << x << "," << y;
  EXPECT_EQ(img.pixel(5, 0) & 0xFFFFFF, 0xFFFF00u);  // the blue frame, inverted
}

TEST_F(CliReal, TablesOfBothKinds) {
  const std::string png = dir_ / "t.png";
  ASSERT_EQ(Cli(dir_, "table " + Fixture("ILGH16XB.FNT") + " -o " + png).status, 0);
  QImage img(QString::fromStdString(png));
  ASSERT_EQ(img.size(), QSize(256, 128));
  EXPECT_EQ(Art(img, 8, 32, 8, 16), kA16);  // code 65: column 1 of row 2

  ASSERT_EQ(Cli(dir_, "table " + Fixture("ILGZ16XB.FNT") + " --start 0x8ABF -o " + png).status, 0);
  img = QImage(QString::fromStdString(png));
  ASSERT_EQ(img.size(), QSize(256, 64));
  EXPECT_EQ(Art(img, 0, 0, 16, 16), kKan16);
}

struct BadRow {
  std::string args;
  int status;
  std::string inErr;
};

TEST_F(CliReal, BadArgumentsAreNamed) {
  const std::string text = WriteFile(dir_ / "t.txt", "A");
  const std::string ank = Fixture("ILGH16XB.FNT"), kanji = Fixture("ILGZ16XB.FNT");
  const std::string out = " -o " + (dir_ / "x.png");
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

}  // namespace
}  // namespace dotbento
