// glyph --set: a font's glyph replaced or added from a picture, run as a
// process the way a script runs it.
#include <gtest/gtest.h>

#include "fontx/FontxReader.h"
#include "support/FontBuilder.h"
#include "support/Process.h"
#include "support/WrittenFont.h"

namespace dotbento {
namespace {

using test::ReadFile;
using test::RunCli;
using test::RunResult;
using test::ShellQuote;
using test::TempDir;
using test::WriteFile;

// The blocks ascend and leave out 0x817F, as 0x7F is no Shift-JIS second byte. The tests below
// rely on 0x8150 being inside the first block and 0x8740 falling in the gap between the second and
// the third.
const test::Blocks kBlocks = {{0x8140, 0x817E}, {0x8180, 0x81FC}, {0x889F, 0x88FC}};

// A 16x16 picture: a ring, so that rows and columns both show.
std::string Ring() {
  // The lines run from edge to edge: row 0 is "..#..........#.." and row 2 is all '#'. The
  // characters and line ends are those the glyph command prints, so its output can be compared
  // with this string directly.
  std::string pic;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) pic += (x == 2 || x == 13 || y == 2 || y == 13) ? '#' : '.';
    pic += '\n';
  }
  return pic;
}

// Without --set the command only prints the glyph. The check is EXPECT because gtest's ASSERT
// macros return without a value and cannot be used in a function that returns one.
std::string Glyph(const std::string& font, const std::string& code) {
  const RunResult r = RunCli("glyph " + ShellQuote(font) + " " + code);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// Every glyph of blocks but skip, as the viewer reads them, the same in both files.
void ExpectSameGlyphs(const std::string& a, const std::string& b, const test::Blocks& blocks,
                      int skip) {
  FontxReader ra(a), rb(b);
  for (auto [s, e] : blocks)
    for (int c = s; c <= e; ++c) {
      // A skip outside the blocks, such as an added code, leaves out nothing, so all the old
      // glyphs are compared.
      if (c == skip) continue;
      const auto code = static_cast<std::uint16_t>(c);
      // New zeroed buffers for each code keep bytes that ReadGlyph leaves alone equal on both
      // sides, and no earlier glyph can show through.
      std::vector<std::uint8_t> ga(FontxReader::kGlyphBufSize), gb(FontxReader::kGlyphBufSize);
      ra.ReadGlyph(code, ga.data());
      rb.ReadGlyph(code, gb.data());
      ASSERT_EQ(ga, gb) << std::hex << c;
    }
}

TEST(GlyphCli, SetThenPrintGivesThePictureBackAndNothingElseChanges) {
  TempDir dir;
  const std::string bytes = test::KanjiFontBytes(16, 16, kBlocks);
  const std::string font = WriteFile(dir / "k.fnt", bytes);
  const std::string pic = WriteFile(dir / "ring.txt", Ring());
  struct Case {
    const char* what;
    const char* code;
    // The block count expected in the output. 4 also marks the adding case: the "added" message
    // must appear there and must be absent where a glyph is replaced.
    std::size_t blocks;
  };
  // A code inside a block; one outside every block (①, row 13), added.
  for (const Case& c : {Case{"replaced", "0x8150", 3}, Case{"added", "0x8740", 4}}) {
    SCOPED_TRACE(c.what);
    // Writing to another file lets the source font serve both cases, and it is checked to be
    // unchanged after each.
    const std::string out = dir / (std::string(c.what) + ".fnt");
    const RunResult r = RunCli("glyph " + ShellQuote(font) + " " + c.code + " --set " +
                               ShellQuote(pic) + " -o " + ShellQuote(out));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // An added code is said on standard error.
    EXPECT_EQ(r.err.find(std::string(c.code).replace(0, 2, "0x") + " added") != std::string::npos,
              c.blocks == 4)
        << r.err;
    EXPECT_EQ(Glyph(out, c.code), Ring());
    EXPECT_EQ(FontxReader(out).TableCount(), c.blocks);
    // Base 16 in stoul accepts the 0x prefix, so the same string serves the command line and the
    // comparison.
    ExpectSameGlyphs(font, out, kBlocks, static_cast<int>(std::stoul(c.code, nullptr, 16)));
    EXPECT_EQ(ReadFile(font), bytes);
  }
  // Replacing a glyph inside a block moves no byte but its own.
  const std::string replaced = ReadFile(dir / "replaced.fnt");
  // This has to hold before the slices below, since substr throws when it starts past the end.
  ASSERT_EQ(replaced.size(), bytes.size());
  // The header is 18 bytes and each block entry 4, so glyphs start at 18 + 12 = 30. 0x8150 is 16
  // glyphs into the first block, at 30 + 16 * 32 = 542, and its 16 rows of 2 bytes end at 573.
  const std::size_t at = 18 + 4 * kBlocks.size() + (0x8150 - 0x8140) * 32;
  EXPECT_EQ(replaced.substr(0, at), bytes.substr(0, at));
  EXPECT_EQ(replaced.substr(at + 32), bytes.substr(at + 32));
}

TEST(GlyphCli, AnkFontEditedInPlaceFromStandardInput) {
  TempDir dir;
  const std::string font = WriteFile(dir / "a.fnt", test::AnkFontBytes(6, 8));
  // Taken before the command runs, because -o names the font itself and the old bytes are gone
  // afterwards.
  const std::string before = ReadFile(font);
  const std::string pic = "######\n#....#\n#....#\n######\n......\n......\n......\n......\n";
  // With %s the picture is data and not a printf format. The font is both input and output here,
  // so the command must be done reading it before it is replaced.
  const RunResult r = test::RunShell("printf %s " + ShellQuote(pic) + " | " +
                                     std::string(DOTBENTO_BIN_DIR) + "/dotbento-cli glyph " +
                                     ShellQuote(font) + " 0x5C --set - -o " + ShellQuote(font));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Glyph(font, "0x5C"), pic);
  const std::string after = ReadFile(font);
  ASSERT_EQ(after.size(), before.size());
  // An ANK font has no block table, so glyphs start at 17. A row 6 pixels wide still takes a whole
  // byte, so a glyph is 8 bytes and 0x5C starts at 17 + 92 * 8 = 753.
  const std::size_t at = 17 + 0x5C * 8;
  EXPECT_EQ(after.substr(0, at), before.substr(0, at));
  EXPECT_EQ(after.substr(at + 8), before.substr(at + 8));
  // Nothing is left beside it.
  EXPECT_EQ(test::FileNames(dir.path()), std::vector<std::string>{"a.fnt"});
}

TEST(GlyphCli, RefusesWhatItCannotDoAndWritesNothing) {
  TempDir dir;
  const std::string bytes = test::KanjiFontBytes(16, 16, kBlocks);
  const std::string font = WriteFile(dir / "k.fnt", bytes);
  const std::string ank = WriteFile(dir / "a.fnt", test::AnkFontBytes(8, 16));
  const std::string ring = WriteFile(dir / "ring.txt", Ring());
  const std::string small = WriteFile(dir / "small.txt", "##\n##\n");
  const std::string q = ShellQuote(font);
  struct Case {
    std::string args;
    int status;
    std::string said;
  };
  // Most rows give the font as its own output, so an edit accepted by mistake would overwrite it.
  // 0x827F is refused for its second byte, and 0x100 because an ANK font ends at 0xFF. Status 2 is
  // a wrong request; the last row is a sound one whose folder does not exist, status 1.
  const Case cases[] = {
      {q + " 0x8150 --set " + ShellQuote(small) + " -o " + q, 2,
       "the picture is 2x2, the font's glyphs are 16x16"},
      {ShellQuote(ank) + " 0x41 --set " + ShellQuote(ring) + " -o " + ShellQuote(ank), 2,
       "the font's glyphs are 8x16"},
      {q + " 0x827F --set " + ShellQuote(ring) + " -o " + q, 2,
       "0x827F is no two-byte Shift-JIS code"},
      {ShellQuote(ank) + " 0x100 --set " + ShellQuote(ring) + " -o " + ShellQuote(ank), 2,
       "0x0100 is past an ANK font's codes"},
      {q + " 0x8150 --set " + ShellQuote(ring), 2, "needs -o OUT"},
      {q + " 0x8150 -o " + ShellQuote(dir / "x.fnt"), 2, "-o needs --set"},
      {q + " 0x8150 --set " + ShellQuote(ring) + " -o " + ShellQuote(ring), 2,
       "is the picture given to --set"},
      {q + " 0x8150 --set " + ShellQuote(dir / "none.txt") + " -o " + q, 2, "no such file"},
      {q + " 0x8150 --set " + ShellQuote(ring) + " -o " + ShellQuote(dir / "no/such/k.fnt"), 1,
       "no/such/k.fnt"},
  };
  for (const Case& c : cases) {
    const RunResult r = RunCli("glyph " + c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // Checked once after all rows: the kanji font is unchanged byte for byte, and neither x.fnt nor
  // a temporary file has appeared.
  EXPECT_EQ(ReadFile(font), bytes);
  EXPECT_EQ(test::FileNames(dir.path()),
            (std::vector<std::string>{"a.fnt", "k.fnt", "ring.txt", "small.txt"}));
}

// A disk that fills part way through the write (a file-size limit on the
// command): the font given as -o stays as it was.
TEST(GlyphCli, FailedWriteOverTheFontLeavesItWhole) {
  TempDir dir;
  // The font must be larger than the limit below, or the write would succeed and the test show
  // nothing.
  const std::string bytes = test::KanjiFontBytes(16, 16, test::FullKanjiBlocks());
  const std::string font = WriteFile(dir / "k.fnt", bytes);
  const std::string ring = WriteFile(dir / "ring.txt", Ring());
  // The limit is set in the shell and inherited by the command. It bounds what is written, not
  // what is read, so the font still loads in full and the failure comes while the output is being
  // written.
  const RunResult r = test::RunShell("ulimit -f 8; " + std::string(DOTBENTO_BIN_DIR) +
                                     "/dotbento-cli glyph " + ShellQuote(font) + " 0x889F --set " +
                                     ShellQuote(ring) + " -o " + ShellQuote(font));
  // Status 1 is an ordinary exit with an error; a process killed by the limit's signal would not
  // give it.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find(font), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(font), bytes);
  // The partly written output must be removed too, not just kept away from the font.
  EXPECT_EQ(test::FileNames(dir.path()), (std::vector<std::string>{"k.fnt", "ring.txt"}));
}

}  // namespace
}  // namespace dotbento
