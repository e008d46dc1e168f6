#include <gtest/gtest.h>

#include <filesystem>

#include "fontx/fontx.h"
#include "platform/Errors.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::PatternGlyph;
using test::TempDir;
using test::WriteFile;
using Bytes = std::vector<std::uint8_t>;

Bytes Read(TFONTX_FILE& f, std::uint16_t code) {
  std::vector<std::uint8_t> buf(TFONTX_FILE::kGlyphBufSize, 0xEE);
  f.ReadGlyph(code, buf.data());
  for (std::size_t i = f.FontBytesPerGlyph(); i < buf.size(); ++i) {
    if (buf[i] != 0) ADD_FAILURE() << "byte " << i << " past the glyph is not zero";
  }
  buf.resize(static_cast<std::size_t>(f.FontBytesPerGlyph()));
  return buf;
}

Bytes At(const std::string& file, std::size_t pos, std::size_t n) {
  Bytes b(n, 0);
  for (std::size_t i = 0; i < n && pos + i < file.size(); ++i)
    b[i] = static_cast<std::uint8_t>(file[pos + i]);
  return b;
}

// Two blocks of a 16x16 font: 0x8140-0x817E at 26, 0x8180-0x81FC at 2042, end 6042.
class TwoBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes_ = test::KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81FC}});
    path_ = WriteFile(dir_ / "k16.fnt", bytes_);
  }
  TempDir dir_;
  std::string bytes_, path_;
};

TEST_F(TwoBlocks, BlockTableOffsets) {
  ASSERT_EQ(bytes_.size(), 6042u);
  TFONTX_FILE f(path_);
  ASSERT_EQ(f.TableCount(), 2u);
  TTABLE_HEADER t;
  f.GetTable(0, t);
  EXPECT_EQ(t.startCode, 0x8140);
  EXPECT_EQ(t.endCode, 0x817E);
  EXPECT_EQ(t.offset, 26);
  f.GetTable(1, t);
  EXPECT_EQ(t.startCode, 0x8180);
  EXPECT_EQ(t.endCode, 0x81FC);
  EXPECT_EQ(t.offset, 2042);
  TTABLE_HEADER untouched{1, 2, 3};
  EXPECT_THROW(f.GetTable(2, untouched), IndexError);
  EXPECT_EQ(untouched.offset, 3);
}

TEST_F(TwoBlocks, AddressingInsideGapsAndOutside) {
  struct Row {
    std::uint16_t code;
    std::size_t pos;
  };
  const Row rows[] = {
      {0x8140, 26},   {0x817E, 2010}, {0x8180, 2042},
      {0x81FC, 6010}, {0x817F, 2010},  // the gap finds the next block, one glyph before its start
      {0x8100, 0},                     // below the first block: a negative position reads from 0
  };
  for (const auto& row : rows) {
    TFONTX_FILE f(path_);
    EXPECT_EQ(Read(f, row.code), At(bytes_, row.pos, 32)) << std::hex << row.code;
    EXPECT_EQ(f.CurCode(), row.code);
  }
}

TEST_F(TwoBlocks, ReadAtTheEndKeepsThePreviousGlyph) {
  TFONTX_FILE fresh(path_);
  EXPECT_EQ(Read(fresh, 0x81FD), Bytes(32, 0));  // at the end of the file: nothing read

  TFONTX_FILE used(path_);
  const Bytes previous = Read(used, 0x8141);
  EXPECT_EQ(Read(used, 0x81FD), previous);
  EXPECT_EQ(Read(used, 0xFFFF), previous);

  // ClearGlyphBuffer makes the same read show zeros instead.
  used.ClearGlyphBuffer();
  EXPECT_EQ(Read(used, 0x81FD), Bytes(32, 0));
}

TEST_F(TwoBlocks, ShortReadFillsOnlyTheStart) {
  // Cut the file 10 bytes into the glyph of 0x81FC.
  const std::string cut = WriteFile(dir_ / "cut.fnt", bytes_.substr(0, 6010 + 10));
  TFONTX_FILE f(cut);
  const Bytes previous = Read(f, 0x8140);
  Bytes expected = previous;
  for (int i = 0; i < 10; ++i) expected[i] = static_cast<std::uint8_t>(bytes_[6010 + i]);
  EXPECT_EQ(Read(f, 0x81FC), expected);
}

TEST(FontxReader, SingleByteFontUsesTheLowByte) {
  TempDir dir;
  const std::string bytes = test::AnkFontBytes(8, 16);
  TFONTX_FILE f(WriteFile(dir / "a.fnt", bytes));
  EXPECT_EQ(f.TableCount(), 0u);
  EXPECT_EQ(Read(f, 0x0141), At(bytes, 17 + 0x41 * 16, 16));
  EXPECT_EQ(Read(f, 0xFF00), At(bytes, 17, 16));
}

TEST(FontxReader, OneBlockAddressesEveryCode) {
  TempDir dir;
  const std::string bytes = test::KanjiFontBytes(8, 8, {{0x8240, 0x8250}});
  TFONTX_FILE f(WriteFile(dir / "one.fnt", bytes));
  const std::size_t base = 22;
  EXPECT_EQ(Read(f, 0x8248), At(bytes, base + 8 * 8, 8));
  EXPECT_EQ(Read(f, 0x8241), At(bytes, base + 8, 8));
  EXPECT_EQ(Read(f, 0x8238), At(bytes, 0, 8));  // below the block: position negative
  EXPECT_EQ(Read(f, 0x8250), At(bytes, base + 16 * 8, 8));
  EXPECT_EQ(Read(f, 0x8251), At(bytes, base + 16 * 8, 8));  // at the end: the previous glyph
}

TEST(FontxReader, ReversedAndCutBlockTables) {
  TempDir dir;
  // Block 0 reversed (end < start) adds a negative amount to the running offset.
  std::string b = test::Header("REV", 8, 8, 1);
  b += '\x02';
  b += std::string("\x50\x82\x40\x82", 4);  // 0x8250..0x8240: -15 codes
  b += std::string("\x40\x83\x41\x83", 4);
  b += std::string(64, '\x11');
  TFONTX_FILE rev(WriteFile(dir / "rev.fnt", b));
  TTABLE_HEADER t;
  rev.GetTable(1, t);
  EXPECT_EQ(t.offset, 26 + (0x8240 - 0x8250 + 1) * 8);

  // tnum 3 but the table ends after the first byte of block 1's end code.
  std::string cut = test::Header("CUT", 8, 8, 1);
  cut += '\x03';
  cut += std::string("\x40\x81\x7E\x81", 4);
  cut += std::string("\x80\x81\xFC", 3);
  TFONTX_FILE c(WriteFile(dir / "cut.fnt", cut));
  ASSERT_EQ(c.TableCount(), 3u);
  c.GetTable(1, t);
  EXPECT_EQ(t.startCode, 0x8180);
  EXPECT_EQ(t.endCode, 0x00FC);  // only the low byte was there
  c.GetTable(2, t);
  EXPECT_EQ(t.startCode, 0);
  EXPECT_EQ(t.endCode, 0);
}

TEST(FontxReader, NoBlocksGivesABlankGlyph) {
  TempDir dir;
  std::string b = test::Header("NONE", 16, 16, 1) + '\0' + std::string(64, '\xFF');
  TFONTX_FILE f(WriteFile(dir / "none.fnt", b));
  EXPECT_EQ(Read(f, 0x8140), Bytes(32, 0));
  const Bitmap& g = f.GetGlyph(0x889F);
  EXPECT_EQ(g, Bitmap(16, 16));
}

TEST(FontxReader, RunningOffsetPastTwoGigabytesIsRefused) {
  TempDir dir;
  // 255x255 glyphs of 8160 bytes; each full-range block adds 534,773,760 bytes.
  std::string b = test::Header("HUGE", 255, 255, 1);
  b += '\x05';
  for (int i = 0; i < 5; ++i) b += std::string("\x00\x00\xFF\xFF", 4);
  const std::string path = WriteFile(dir / "huge.fnt", b);
  try {
    TFONTX_FILE f(path);
    FAIL() << "constructed";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  // Four such blocks still fit.
  b[17] = '\x04';
  EXPECT_NO_THROW(TFONTX_FILE(WriteFile(dir / "big.fnt", b.substr(0, 18 + 16))));
}

TEST(FontxReader, FilesThatCannotBeOpened) {
  TempDir dir;
  std::filesystem::create_directory(dir / "d.fnt");
  EXPECT_THROW(TFONTX_FILE(dir / "missing.fnt"), FileOpenError);
  EXPECT_THROW(TFONTX_FILE(dir / "d.fnt"), FileOpenError);
  try {
    TFONTX_FILE f(dir / "missing.fnt");
  } catch (const FileOpenError& e) {
    EXPECT_NE(std::string(e.what()).find(dir / "missing.fnt"), std::string::npos);
  }
}

std::string Art(const Bitmap& b) {
  std::string s;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      const Pixel p = b.At(x, y);
      s += p == kBlack ? '#' : p == kWhite ? '.' : '?';
    }
    s += '\n';
  }
  return s;
}

TEST(GetGlyph, PixelsOfATwelveWideGlyphIgnorePadding) {
  TempDir dir;
  // Every byte 0xFF except row 1: left pixel only, and row 2: the last column.
  auto glyph = [](std::uint16_t, int fb) {
    Bytes g(fb, 0xFF);
    g[2] = 0x80, g[3] = 0x00;
    g[4] = 0x00, g[5] = 0x10;
    return g;
  };
  TFONTX_FILE f(WriteFile(dir / "w12.fnt", test::AnkFontBytes(12, 3, glyph)));
  EXPECT_EQ(Art(f.GetGlyph('A')),
            "############\n"
            "#...........\n"
            "...........#\n");
}

TEST(GetGlyph, SameBitmapHoldsTheLatestGlyph) {
  TempDir dir;
  auto glyph = [](std::uint16_t code, int) {
    return test::ArtGlyph(4, code == 1 ? std::vector<std::string>{"#...", "...."}
                                       : std::vector<std::string>{"....", ".##."});
  };
  TFONTX_FILE f(WriteFile(dir / "g.fnt", test::AnkFontBytes(4, 2, glyph)));
  const Bitmap* first = &f.GetGlyph(1);
  EXPECT_EQ(Art(*first), "#...\n....\n");
  const Bitmap* second = &f.GetGlyph(2);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Art(*second), "....\n.##.\n");
}

TEST(GetGlyph, ZeroSizesGiveAnEmptyBitmap) {
  TempDir dir;
  TFONTX_FILE w0(WriteFile(dir / "w0.fnt", test::AnkFontBytes(0, 16)));
  EXPECT_EQ(w0.FontBytesPerGlyph(), 16);
  EXPECT_EQ(w0.GetGlyph('A').Width(), 0);
  EXPECT_EQ(w0.GetGlyph('A').Height(), 16);
  TFONTX_FILE h0(WriteFile(dir / "h0.fnt", test::AnkFontBytes(8, 0)));
  EXPECT_TRUE(h0.GetGlyph('A').Empty());
}

// Malformed fonts: cut at every offset, absurd block counts. Nothing may read
// outside the buffers (the sanitizer build runs this too).
TEST(FontxReader, MalformedFontsNeverFail) {
  TempDir dir;
  const std::string full =
      test::KanjiFontBytes(16, 16, {{0x8140, 0x8142}, {0x8240, 0x8241}, {0x8100, 0x8090}});
  std::vector<std::string> inputs;
  for (std::size_t len = 0; len <= full.size() + 4; ++len) inputs.push_back(full.substr(0, len));
  std::string tnum255 = test::Header("T255", 16, 16, 1) + '\xFF' + "xx";  // 20 bytes
  inputs.push_back(tnum255);
  for (const std::string& bytes : inputs) {
    const std::string path = WriteFile(dir / "m.fnt", bytes);
    SCOPED_TRACE(bytes.size());
    TFONTX_FILE f(path);
    for (std::uint16_t code : {0x0000, 0x8140, 0x8141, 0x8143, 0x8240, 0x8241, 0x8FFF, 0xFFFF}) {
      const Bitmap& g = f.GetGlyph(code);
      EXPECT_EQ(g.Width(), f.Info().xsize);
    }
    TTABLE_HEADER t;
    for (std::uint16_t i = 0; i < f.TableCount(); ++i) f.GetTable(i, t);
  }
}

TEST(GetGlyph, RealFonts) {
  const std::string dir = DOTBENTO_FIXTURE_DIR;
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no fixture folder " << dir;
  TFONTX_FILE ank(dir + "/ILGH16XB.FNT");
  EXPECT_EQ(Art(ank.GetGlyph('A')),
            "........\n"
            "........\n"
            "...##...\n"
            "...##...\n"
            "..####..\n"
            "..#..#..\n"
            "..#..#..\n"
            "..#..#..\n"
            ".######.\n"
            ".#....#.\n"
            ".#....#.\n"
            "##....##\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n");
  TFONTX_FILE kanji(dir + "/ILGZ16XB.FNT");
  ASSERT_EQ(kanji.TableCount(), 94u);
  TTABLE_HEADER last;
  kanji.GetTable(93, last);
  EXPECT_EQ(last.startCode, 0xEF80);
  EXPECT_EQ(last.endCode, 0xEFFC);
  EXPECT_EQ(Art(kanji.GetGlyph(0x8ABF)),  // 漢
            "................\n"
            ".#.....#...#....\n"
            "..#..##########.\n"
            "...#...#...#....\n"
            ".....#########..\n"
            ".##..#...#...#..\n"
            "..#..#########..\n"
            ".........#......\n"
            ".....#########..\n"
            "..#......#......\n"
            "..#.###########.\n"
            ".##.....###.....\n"
            ".#.....##..##...\n"
            ".#..####....###.\n"
            "................\n"
            "................\n");
  // A font whose block codes are not Shift-JIS is read by its table all the same.
  TFONTX_FILE mda(dir + "/MDA_9x14.fnt");
  EXPECT_EQ(mda.TableCount(), 113u);
  const Bitmap& a = mda.GetGlyph(0x0041);
  EXPECT_EQ(a.Width(), 9);
  EXPECT_NE(Art(a), Art(Bitmap(9, 14)));
}

}  // namespace
}  // namespace dotbento
