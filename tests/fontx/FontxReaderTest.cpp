/*
 * Tests the path from a character code to glyph bytes and on to a bitmap. The constructor opens
 * the file and works out a table of code blocks with running file offsets; GlyphPosition and
 * BlockOf look a code up in it, ReadGlyph fills a caller's buffer, and GetGlyph returns a bitmap
 * that the reader keeps and reuses. Expected bytes are mostly taken from the very string the font
 * file was written from. Codes outside the blocks, and glyph bytes beyond the file's end, must
 * come out as zeros rather than as errors or leftovers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "fontx/FontxReader.h"
#include "platform/Errors.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::PatternGlyph;
using test::TempDir;
using test::WriteFile;
using Bytes = std::vector<std::uint8_t>;

// Reads one glyph and cuts the buffer down to the glyph's size. The 0xEE fill makes untouched
// bytes visible: ReadGlyph has to zero everything up to kGlyphBufSize, not just write the glyph,
// or the loop reports a failure.
Bytes Read(FontxReader& f, std::uint16_t code) {
  std::vector<std::uint8_t> buf(FontxReader::kGlyphBufSize, 0xEE);
  f.ReadGlyph(code, buf.data());
  for (std::size_t i = f.FontBytesPerGlyph(); i < buf.size(); ++i) {
    if (buf[i] != 0) ADD_FAILURE() << "byte " << i << " past the glyph is not zero";
  }
  buf.resize(static_cast<std::size_t>(f.FontBytesPerGlyph()));
  return buf;
}

// Gives the n bytes the file holds at pos, with zeros for those past its end, which is the same
// rule the reader has to follow for cut files.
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
    // The first glyph follows 17 header bytes, the tnum byte and two 4-byte entries: 17 + 1 + 8 =
    // 26. Block 0 has 63 codes of 32 bytes, so block 1 starts at 26 + 2016 = 2042; its 125 codes
    // take 4000 bytes and end the file at 6042.
    bytes_ = test::KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81FC}});
    path_ = WriteFile(dir_ / "k16.fnt", bytes_);
  }
  TempDir dir_;
  std::string bytes_, path_;
};

TEST_F(TwoBlocks, BlockTableOffsets) {
  ASSERT_EQ(bytes_.size(), 6042u);
  FontxReader f(path_);
  ASSERT_EQ(f.TableCount(), 2u);
  FontxBlockEntry t;
  f.GetTable(0, t);
  EXPECT_EQ(t.startCode, 0x8140);
  EXPECT_EQ(t.endCode, 0x817E);
  EXPECT_EQ(t.offset, 26);
  f.GetTable(1, t);
  EXPECT_EQ(t.startCode, 0x8180);
  EXPECT_EQ(t.endCode, 0x81FC);
  EXPECT_EQ(t.offset, 2042);
  // An index equal to the count is already out of range, and the throw must come before the
  // caller's entry is written.
  FontxBlockEntry untouched{1, 2, 3};
  EXPECT_THROW(f.GetTable(2, untouched), IndexError);
  EXPECT_EQ(untouched.offset, 3);
}

TEST_F(TwoBlocks, CodesInsideBlocksReadTheirGlyphOthersAreBlank) {
  const Bytes blank(32, 0);
  struct Row {
    std::uint16_t code;
    std::optional<std::size_t> pos;  // none: outside every block, blank
  };
  // Positions are block offset plus 32 per code: 0x817E is 62 codes into block 0, so 26 + 1984 =
  // 2010, and 0x81FC is 124 codes into block 1, so 2042 + 3968 = 6010. Both end codes belong to
  // their blocks.
  const Row rows[] = {
      {0x8140, 26},           {0x817E, 2010},         {0x8180, 2042},
      {0x81FC, 6010},         {0x817F, std::nullopt},  // the gap between the blocks
      {0x8100, std::nullopt},                          // below the first block
      {0x81FD, std::nullopt},                          // above the last block
      {0xFFFF, std::nullopt}, {0x0000, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.code);
    // A new reader for each row keeps an earlier glyph from influencing the result; reuse of one
    // reader has its own test.
    FontxReader f(path_);
    EXPECT_EQ(f.GlyphPosition(row.code),
              row.pos ? std::optional<std::int64_t>(*row.pos) : std::nullopt);
    EXPECT_EQ(f.BlockOf(row.code).has_value(), row.pos.has_value());
    EXPECT_EQ(Read(f, row.code), row.pos ? At(bytes_, *row.pos, 32) : blank);
    EXPECT_EQ(f.CurCode(), row.code);
    // This also demands that glyphs inside the blocks are not blank, otherwise a reader that
    // returned nothing but zeros could pass.
    EXPECT_EQ(f.GetGlyph(row.code) == Bitmap(16, 16), !row.pos);
  }
}

TEST_F(TwoBlocks, AGlyphNeverShowsTheOneReadBeforeIt) {
  FontxReader used(path_);
  // The first glyph must have set bits, or the blank results after it would prove nothing about
  // leftovers.
  ASSERT_NE(Read(used, 0x8141), Bytes(32, 0));
  for (std::uint16_t code : {0x817F, 0x81FD, 0xFFFF}) EXPECT_EQ(Read(used, code), Bytes(32, 0));
  ASSERT_NE(used.GetGlyph(0x8141), Bitmap(16, 16));
  EXPECT_EQ(used.GetGlyph(0x817F), Bitmap(16, 16));
}

TEST_F(TwoBlocks, BytesPastTheEndOfACutFileAreBlank) {
  // Cut the file 10 bytes into the glyph of 0x81FC, and drop 0x81FB whole.
  const std::string cut = WriteFile(dir_ / "cut.fnt", bytes_.substr(0, 6010 + 10));
  FontxReader f(cut);
  ASSERT_NE(Read(f, 0x8140), Bytes(32, 0));
  Bytes expected(32, 0);
  for (int i = 0; i < 10; ++i) expected[i] = static_cast<std::uint8_t>(bytes_[6010 + i]);
  EXPECT_EQ(Read(f, 0x81FC), expected);
  // Reading a full glyph again puts non-zero data in front of the next read. The glyph of 0x81FB
  // starts at 2042 + 123 * 32 = 5978 and ends at 6010, inside the 6020 bytes kept.
  ASSERT_NE(Read(f, 0x8140), Bytes(32, 0));
  EXPECT_EQ(Read(f, 0x81FB), At(bytes_, 5978, 32));
  FontxReader shorter(WriteFile(dir_ / "shorter.fnt", bytes_.substr(0, 5000)));
  ASSERT_NE(Read(shorter, 0x8140), Bytes(32, 0));
  // This glyph starts at 6010, wholly past the 5000 bytes of the file, so no byte of it can be
  // read.
  EXPECT_EQ(Read(shorter, 0x81FC), Bytes(32, 0));
}

TEST(FontxReader, SingleByteFontUsesTheLowByte) {
  TempDir dir;
  const std::string bytes = test::AnkFontBytes(8, 16);
  FontxReader f(WriteFile(dir / "a.fnt", bytes));
  EXPECT_EQ(f.TableCount(), 0u);
  // The high byte is dropped: 0x0141 becomes glyph 0x41 at 17 + 65 * 16 = 1057. Glyph data starts
  // at 17 because a single-byte font has no tnum byte and no table.
  EXPECT_EQ(Read(f, 0x0141), At(bytes, 17 + 0x41 * 16, 16));
  EXPECT_EQ(Read(f, 0xFF00), At(bytes, 17, 16));
}

TEST(FontxReader, OneBlockAddressesItsCodesOnly) {
  TempDir dir;
  const std::string bytes = test::KanjiFontBytes(8, 8, {{0x8240, 0x8250}});
  FontxReader f(WriteFile(dir / "one.fnt", bytes));
  // 18 bytes up to and including tnum, plus one 4-byte table entry. Code 0x8248 is 8 codes into
  // the block and so lies at 22 + 64 = 86.
  const std::size_t base = 22;
  EXPECT_EQ(Read(f, 0x8248), At(bytes, base + 8 * 8, 8));
  EXPECT_EQ(Read(f, 0x8241), At(bytes, base + 8, 8));
  EXPECT_EQ(Read(f, 0x8250), At(bytes, base + 16 * 8, 8));
  EXPECT_EQ(Read(f, 0x8238), Bytes(8, 0));  // below the block
  EXPECT_EQ(Read(f, 0x8251), Bytes(8, 0));  // above it
  FontxReader h0(WriteFile(dir / "h0.fnt", test::AnkFontBytes(8, 0)));
  EXPECT_TRUE(h0.GetGlyph('A').Empty());
}

TEST(FontxReader, UnorderedBlocksStillFindTheirCodes) {
  TempDir dir;
  const std::string bytes = test::KanjiFontBytes(8, 8, {{0x9000, 0x9001}, {0x8240, 0x8241}});
  FontxReader f(WriteFile(dir / "unordered.fnt", bytes));
  // Offsets follow the order of the table, not of the codes: the two glyphs of 0x9000-0x9001 come
  // first, so 0x8241 is the fourth glyph, at 26 + 24 = 50. A lookup that assumes sorted blocks
  // could miss it.
  const std::size_t base = 18 + 8;
  EXPECT_EQ(Read(f, 0x9001), At(bytes, base + 8, 8));
  EXPECT_EQ(Read(f, 0x8241), At(bytes, base + 3 * 8, 8));
  EXPECT_EQ(Read(f, 0x8242), Bytes(8, 0));
}

TEST(FontxReader, ReversedAndCutBlockTables) {
  TempDir dir;
  // Block 0 reversed (end < start) adds a negative amount to the running offset.
  std::string b = test::Header("REV", 8, 8, 1);
  b += '\x02';
  // Codes are stored low byte first, so \x50\x82 is 0x8250.
  b += std::string("\x50\x82\x40\x82", 4);  // 0x8250..0x8240: -15 codes
  b += std::string("\x40\x83\x41\x83", 4);
  b += std::string(64, '\x11');
  FontxReader rev(WriteFile(dir / "rev.fnt", b));
  FontxBlockEntry t;
  rev.GetTable(1, t);
  // Works out to 26 - 120 = -94, so offsets have to be signed and a negative one must be kept as
  // it is.
  EXPECT_EQ(t.offset, 26 + (0x8240 - 0x8250 + 1) * 8);
  // Its glyphs now lie before the file's start: nothing of the file is theirs.
  EXPECT_EQ(Read(rev, 0x8340), Bytes(8, 0));
  EXPECT_EQ(Read(rev, 0x8250), Bytes(8, 0));  // inside no block: reversed holds no code

  // tnum 3 but the table ends after the first byte of block 1's end code.
  std::string cut = test::Header("CUT", 8, 8, 1);
  cut += '\x03';
  cut += std::string("\x40\x81\x7E\x81", 4);
  cut += std::string("\x80\x81\xFC", 3);
  FontxReader c(WriteFile(dir / "cut.fnt", cut));
  // The count comes from the tnum byte even though the file ends early; entries or bytes that are
  // absent read as zero.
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
  // The 0xFF bytes after the empty table would show up if the reader took glyph data without
  // having a block for the code.
  std::string b = test::Header("NONE", 16, 16, 1) + '\0' + std::string(64, '\xFF');
  FontxReader f(WriteFile(dir / "none.fnt", b));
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
    // The fifth block would start at 38 + 4 * 534,773,760 = 2,139,095,078, which still fits in a
    // signed 32-bit number. Only adding its own size passes 2,147,483,647, so the end of the last
    // block is checked too.
    FontxReader f(path);
    FAIL() << "constructed";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    EXPECT_EQ(e.Kind(), ErrorKind::kFontTooFar);
    EXPECT_EQ(e.Path(), path);
  }
  // Four such blocks still fit.
  b[17] = '\x04';
  EXPECT_NO_THROW(FontxReader(WriteFile(dir / "big.fnt", b.substr(0, 18 + 16))));
}

TEST(FontxReader, FilesThatCannotBeOpened) {
  TempDir dir;
  std::filesystem::create_directory(dir / "d.fnt");
  EXPECT_THROW(FontxReader(dir / "missing.fnt"), FileOpenError);
  EXPECT_THROW(FontxReader(dir / "d.fnt"), FileOpenError);
  try {
    // That the constructor throws is asserted above; this part looks at the message, which must
    // name the path.
    FontxReader f(dir / "missing.fnt");
  } catch (const FileOpenError& e) {
    EXPECT_NE(std::string(e.what()).find(dir / "missing.fnt"), std::string::npos);
  }
}

// Draws a bitmap as text so that a failed comparison shows the glyph. A '?' marks a pixel that is
// neither black nor white, which no expected picture contains.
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
    // Each row takes two bytes and the highest bit is the leftmost pixel. In the second byte 0x10
    // is column 8 + 3 = 11, the last one; the four bits below it are padding, set in row 0 and not
    // to appear.
    g[2] = 0x80, g[3] = 0x00;
    g[4] = 0x00, g[5] = 0x10;
    return g;
  };
  FontxReader f(WriteFile(dir / "w12.fnt", test::AnkFontBytes(12, 3, glyph)));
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
  FontxReader f(WriteFile(dir / "g.fnt", test::AnkFontBytes(4, 2, glyph)));
  // The returned reference stays at one address and its content changes with the next call, so the
  // first picture is compared before the second glyph is fetched. A caller that needs both has to
  // copy.
  const Bitmap* first = &f.GetGlyph(1);
  EXPECT_EQ(Art(*first), "#...\n....\n");
  const Bitmap* second = &f.GetGlyph(2);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Art(*second), "....\n.##.\n");
}

TEST(GetGlyph, ZeroSizesGiveAnEmptyBitmap) {
  TempDir dir;
  FontxReader w0(WriteFile(dir / "w0.fnt", test::AnkFontBytes(0, 16)));
  // Width 0 still occupies one byte per row in the file, 16 in all, while the bitmap keeps the
  // width of 0 and the full height.
  EXPECT_EQ(w0.FontBytesPerGlyph(), 16);
  EXPECT_EQ(w0.GetGlyph('A').Width(), 0);
  EXPECT_EQ(w0.GetGlyph('A').Height(), 16);
  FontxReader h0(WriteFile(dir / "h0.fnt", test::AnkFontBytes(8, 0)));
  EXPECT_TRUE(h0.GetGlyph('A').Empty());
}

// Malformed fonts: cut at every offset, absurd block counts. Nothing may read
// outside the buffers (the sanitizer build runs this too).
TEST(FontxReader, MalformedFontsNeverFail) {
  TempDir dir;
  const std::string full =
      test::KanjiFontBytes(16, 16, {{0x8140, 0x8142}, {0x8240, 0x8241}, {0x8100, 0x8090}});
  std::vector<std::string> inputs;
  // Lengths past the end are allowed, since substr then returns the whole font again.
  for (std::size_t len = 0; len <= full.size() + 4; ++len) inputs.push_back(full.substr(0, len));
  std::string tnum255 = test::Header("T255", 16, 16, 1) + '\xFF' + "xx";  // 20 bytes
  inputs.push_back(tnum255);
  for (const std::string& bytes : inputs) {
    const std::string path = WriteFile(dir / "m.fnt", bytes);
    SCOPED_TRACE(bytes.size());
    FontxReader f(path);
    // With the whole table read, each glyph is the bytes still in the file.
    const bool table = bytes.size() >= 18 + 12 && bytes != tnum255;
    const std::pair<std::uint16_t, int> codes[] = {{0x0000, -1}, {0x8140, 30},  {0x8141, 62},
                                                   {0x8143, -1}, {0x8240, 126}, {0x8241, 158},
                                                   {0x8FFF, -1}, {0xFFFF, -1}};
    for (const auto& [code, pos] : codes) {
      const Bitmap& g = f.GetGlyph(code);
      EXPECT_EQ(g.Width(), f.Info().xsize);
      if (!table) continue;
      EXPECT_EQ(Read(f, code), pos < 0 ? Bytes(32, 0) : At(bytes, pos, 32)) << std::hex << code;
    }
    FontxBlockEntry t;
    for (std::uint16_t i = 0; i < f.TableCount(); ++i) f.GetTable(i, t);
  }
}

TEST(GetGlyph, FontsOfRealShapes) {
  TempDir dir;
  const std::string aArt =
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
      "........\n";
  const std::string kanArt =  // 漢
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
      "................\n";
  FontxReader ank(
      WriteFile(dir / "a16.fnt", test::AnkFontBytes(8, 16, test::WithArt('A', 8, aArt))));
  EXPECT_EQ(Art(ank.GetGlyph('A')), aArt);
  // 0x8ABF is the Shift-JIS code of the character drawn above.
  FontxReader kanji(WriteFile(
      dir / "k16.fnt",
      test::KanjiFontBytes(16, 16, test::FullKanjiBlocks(), test::WithArt(0x8ABF, 16, kanArt))));
  ASSERT_EQ(kanji.TableCount(), 94u);
  FontxBlockEntry last;
  kanji.GetTable(93, last);
  EXPECT_EQ(last.startCode, 0xEF80);
  EXPECT_EQ(last.endCode, 0xEFFC);
  EXPECT_EQ(Art(kanji.GetGlyph(0x8ABF)), kanArt);
  // A font whose block codes are not Shift-JIS is read by its table all the same.
  test::Blocks blocks = {{0x0020, 0x007E}};
  for (int i = 1; i < 113; ++i)
    blocks.emplace_back(static_cast<std::uint16_t>(i << 8 | 0x80),
                        static_cast<std::uint16_t>(i << 8 | 0x8F));
  FontxReader mda(WriteFile(dir / "9x14.fnt",
                            test::KanjiFontBytes(9, 14, blocks, test::WithArt('A', 9, aArt))));
  EXPECT_EQ(mda.TableCount(), 113u);
  const Bitmap& a = mda.GetGlyph(0x0041);
  EXPECT_EQ(a.Width(), 9);
  // The picture is 8 columns wide and the font 9, so the test checks that something was drawn
  // rather than comparing it with aArt.
  EXPECT_NE(Art(a), Art(Bitmap(9, 14)));
}

}  // namespace
}  // namespace dotbento
