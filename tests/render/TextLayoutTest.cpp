#include "render/TextLayout.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <sstream>

#include "fontx/FontxReader.h"
#include "fontx/GlyphCache.h"
#include "platform/Errors.h"
#include "support/FontBuilder.h"
#include "support/ReferenceLayout.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

// The kanji used below: 漢 0x8ABF, 字 0x8E9A, 日 0x93FA.
const std::string kKan = "\x8A\xBF", kJi = "\x8E\x9A", kNichi = "\x93\xFA";

class TextLayout : public ::testing::Test {
 protected:
  TextLayout() {
    ank16_ = WriteFile(dir_ / "ank16.fnt", test::AnkFontBytes(8, 16));
    ank8_ = WriteFile(dir_ / "ank8.fnt", test::AnkFontBytes(8, 8));
    // The three blocks leave gaps on purpose: 0x84BF to 0x889E and everything from 0x9873 to
    // 0xB0FF have no glyph, which the tests of blank cells rely on.
    kanji16_ = WriteFile(
        dir_ / "kanji16.fnt",
        test::KanjiFontBytes(16, 16, {{0x8140, 0x84BE}, {0x889F, 0x9872}, {0xB100, 0xB1FF}}));
    params_.ankFontPath = ank16_;
    params_.kanjiFontPath = kanji16_;
    // The 0xB1 block, there to show a katakana byte never taking a trail byte,
    // is no Shift-JIS code: left alone the font would read as Unicode.
    params_.kanjiCodes = CodeTable::kShiftJis;
  }

  // Paints the lines with the current params_ into a 600x600 bitmap. The views borrow from lines,
  // which outlives the call. Starting from black makes a pixel the layout forgot to clear differ
  // from the white canvas it is compared with.
  Bitmap Render(const std::vector<std::string>& lines) {
    std::vector<std::string_view> views(lines.begin(), lines.end());
    Bitmap out(600, 600);
    out.Fill(kBlack);  // the render must clear it
    DrawText(views, params_, out);
    return out;
  }

  // The expected picture, built glyph by glyph from fresh readers.
  struct Canvas {
    Bitmap bmp{600, 600};
    Canvas& Put(const std::string& font, std::uint16_t code, int x, int y) {
      FontxReader f(font);
      bmp.CopyFrom(f.GetGlyph(code), x, y);
      return *this;
    }
  };

  TempDir dir_;
  std::string ank16_, ank8_, kanji16_;
  LayoutParams params_;
};

TEST_F(TextLayout, WorkedLayoutAndGaps) {
  const std::vector<std::string> text = {"ABC", kKan + kJi + kNichi, "ABC"};
  // gapY is added before the first line as well, but gapX only between glyphs. With gy 1 the tops
  // are 1+1=2, 2+16+1=19 and 19+16+1=36; with gx 1 the letters start at 1, 10 and 19 and the kanji
  // at 1, 18 and 35.
  auto expected = [&](int gx, int gy) {
    Canvas c;
    const int y0 = 1 + gy, y1 = y0 + 16 + gy, y2 = y1 + 16 + gy;
    c.Put(ank16_, 'A', 1, y0)
        .Put(ank16_, 'B', 1 + 8 + gx, y0)
        .Put(ank16_, 'C', 1 + 16 + 2 * gx, y0);
    c.Put(kanji16_, 0x8ABF, 1, y1).Put(kanji16_, 0x8E9A, 17 + gx, y1);
    c.Put(kanji16_, 0x93FA, 33 + 2 * gx, y1);
    c.Put(ank16_, 'A', 1, y2).Put(ank16_, 'B', 9 + gx, y2).Put(ank16_, 'C', 17 + 2 * gx, y2);
    return c.bmp;
  };
  EXPECT_EQ(Render(text), expected(0, 0));  // lines at 1, 17, 33
  params_.gapY = 1;
  EXPECT_EQ(Render(text), expected(0, 1));  // 2, 19, 36
  params_.gapY = 0;
  params_.gapX = 1;
  EXPECT_EQ(Render(text), expected(1, 0));
}

TEST_F(TextLayout, ShortAnkGlyphsSitOnTheTallestGlyphSoFar) {
  params_.ankFontPath = ank8_;
  Canvas c;
  // A is drawn before any taller glyph, so it stays at the line's top. The kanji raises the
  // tallest height to 16, and from then on an 8 pixel glyph is lowered by 16-8=8: B has its top at
  // 9, and C, on the line at 17, at 25.
  c.Put(ank8_, 'A', 1, 1).Put(kanji16_, 0x8ABF, 9, 1).Put(ank8_, 'B', 25, 1 + 8);
  c.Put(ank8_, 'C', 1, 17 + 8);  // a later line without a tall glyph is lowered too
  EXPECT_EQ(Render({"A" + kKan + "B", "C"}), c.bmp);
}

TEST_F(TextLayout, EmptyLinesTakeGapYPlusTheTallestHeight) {
  Canvas none;
  none.Put(ank16_, 'A', 1, 1);
  // With no glyph drawn and gapY 0, an empty line moves down by 0, so A lands on the first line's
  // place.
  EXPECT_EQ(Render({"", "", "A"}), none.bmp);  // nothing drawn yet: H is 0
  params_.gapY = 1;
  Canvas one;
  // Each line start adds gapY even while the height is 0, so the three tops are 2, 3 and 4.
  one.Put(ank16_, 'A', 1, 4);
  EXPECT_EQ(Render({"", "", "A"}), one.bmp);
  params_.gapY = 0;
  Canvas after;
  // Once A has set the height to 16, the empty line takes 16 pixels: the tops are 1, 17 and 33.
  after.Put(ank16_, 'A', 1, 1).Put(ank16_, 'B', 1, 33);
  EXPECT_EQ(Render({"A", "", "B"}), after.bmp);
}

// A TAB is tabCount space glyphs in a row, not a jump to a column. The fixture's default count is
// 4, so A follows at 1+4*8=33; a count of zero or less draws nothing and takes no room.
TEST_F(TextLayout, TabDrawsSpaceGlyphs) {
  Canvas four;
  for (int x : {1, 9, 17, 25}) four.Put(ank16_, ' ', x, 1);
  four.Put(ank16_, 'A', 33, 1);
  EXPECT_EQ(Render({"\tA"}), four.bmp);
  for (int count : {0, -3}) {
    params_.tabCount = count;
    Canvas none;
    none.Put(ank16_, 'A', 1, 1);
    EXPECT_EQ(Render({"\tA"}), none.bmp) << count;
  }
  // Close to the limit a TAB stops once x has passed it, and the line ends.
  params_.tabCount = 4;
  // The spaces at 1, 9 and 17 start within 20, the fourth would start at 25. A is dropped with the
  // rest of its line, while B still starts the next line at 17.
  params_.limitX = 20;
  Canvas cut;
  for (int x : {1, 9, 17}) cut.Put(ank16_, ' ', x, 1);
  EXPECT_EQ(Render({"\tA", "B"}), cut.Put(ank16_, 'B', 1, 17).bmp);
}

// Both limits are inclusive and look at where a cell starts, not where it ends. With limitX 17, C
// covers x 17 to 24 and D, due at 25, is dropped; with 16, C is dropped too.
TEST_F(TextLayout, LimitsBoundWhereGlyphsAndLinesStart) {
  params_.limitX = 17;
  Canvas abc;
  abc.Put(ank16_, 'A', 1, 1).Put(ank16_, 'B', 9, 1).Put(ank16_, 'C', 17, 1);
  EXPECT_EQ(Render({"ABCD"}), abc.bmp);  // C starts at the limit and is drawn whole
  params_.limitX = 16;
  Canvas ab;
  ab.Put(ank16_, 'A', 1, 1).Put(ank16_, 'B', 9, 1);
  EXPECT_EQ(Render({"ABCD"}), ab.bmp);

  params_.limitX = 360;
  // The second line's top is exactly 17 and is drawn; Z would start at 33. One less, 16, leaves
  // the first line alone.
  params_.limitY = 17;
  Canvas two;
  two.Put(ank16_, 'X', 1, 1).Put(ank16_, 'Y', 1, 17);
  EXPECT_EQ(Render({"X", "Y", "Z", "W"}), two.bmp);
  params_.limitY = 16;
  Canvas first;
  EXPECT_EQ(Render({"X", "Y", "Z"}), first.Put(ank16_, 'X', 1, 1).bmp);
}

TEST_F(TextLayout, OnlyShiftJisLeadBytesStartATwoByteCode) {
  // Each byte before 'A': a lead byte takes 'A' as its trail, any other byte
  // is a single-byte code of the ANK font.
  for (int b = 0x80; b <= 0xFF; ++b) {
    SCOPED_TRACE(::testing::Message() << std::hex << b);
    // The two Shift-JIS lead ranges. 0x80, 0xA0 to 0xDF and 0xFD to 0xFF stand alone, which puts
    // half-width katakana in the ANK font.
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    Canvas c;
    if (lead) {
      // One 16 pixel kanji cell is as wide as two ANK cells, so B stands at 17 in both cases and
      // the pixels before it have to tell them apart. For 0xB1 they do: 0xB141 has a glyph in the
      // kanji font's third block, which would show if the byte took a trail.
      c.Put(kanji16_, static_cast<std::uint16_t>(b << 8 | 'A'), 1, 1).Put(ank16_, 'B', 17, 1);
    } else {
      c.Put(ank16_, static_cast<std::uint16_t>(b), 1, 1)
          .Put(ank16_, 'A', 9, 1)
          .Put(ank16_, 'B', 17, 1);
    }
    ASSERT_EQ(Render({std::string(1, static_cast<char>(b)) + "AB"}), c.bmp);
  }
  // Half-width katakana among kanji: ｶﾅ漢.
  Canvas kana;
  kana.Put(ank16_, 0xB6, 1, 1).Put(ank16_, 0xC5, 9, 1).Put(kanji16_, 0x8ABF, 17, 1);
  EXPECT_EQ(Render({"\xB6\xC5" + kKan}), kana.bmp);
  // A lead byte that ends its line draws nothing; what comes before stays.
  Canvas lead;
  lead.Put(ank16_, 'A', 1, 1).Put(ank16_, 'B', 9, 1).Put(ank16_, 'C', 1, 17);
  EXPECT_EQ(Render({"AB\x8A", "C"}), lead.bmp);
}

TEST_F(TextLayout, CodesOutsideEveryBlockAreBlankCells) {
  // 0x8740 lies between the first two blocks, 0x9900 past the second one.
  Canvas c;
  // Each unknown code still takes a full 16 pixel cell: they stand at 9 and 25, which puts B at
  // 41.
  c.Put(ank16_, 'A', 1, 1).Put(ank16_, 'B', 41, 1);
  // The literal is split before B because B is a hex digit and would be read as part of the \x40
  // escape.
  EXPECT_EQ(Render({"A\x87\x40\x99\x40"
                    "B"}),
            c.bmp);
  // The cell size cannot come from a block here, as there are none, yet the blanks stay 16 pixels
  // wide and the picture is the same.
  params_.kanjiFontPath =
      WriteFile(dir_ / "none.fnt", test::KanjiFontBytes(16, 16, {}));  // no blocks at all
  EXPECT_EQ(Render({"A\x87\x40\x99\x40"
                    "B"}),
            c.bmp);
}

// Unlike an unknown code in a font that loads, a kanji without any font has no width: B follows A
// directly at 9. An empty path and a path with no file behind it give the same picture.
TEST_F(TextLayout, MissingFontsTakeNoRoom) {
  params_.kanjiFontPath.clear();
  Canvas packed;
  packed.Put(ank16_, 'A', 1, 1).Put(ank16_, 'B', 9, 1);
  EXPECT_EQ(Render({"A" + kKan + "B"}), packed.bmp);
  params_.kanjiFontPath = dir_ / "deleted.fnt";
  EXPECT_EQ(Render({"A" + kKan + "B"}), packed.bmp);
  params_.ankFontPath.clear();
  // With neither font, or with no lines, the bitmap must still be cleared to white.
  EXPECT_EQ(Render({"A" + kKan + "B"}), Bitmap(600, 600));
  params_.ankFontPath = ank16_;
  EXPECT_EQ(Render({}), Bitmap(600, 600));
}

TEST_F(TextLayout, NegativeGapsOverlapLaterCellsWin) {
  params_.gapX = -4;
  params_.gapY = -10;
  Canvas c;
  // The first top is 1-10=-9, and B starts at 1+8-4=5, over the right half of A. The next top is
  // -9+16-10=-3, so C covers part of both, and the rows above the bitmap are cut off.
  c.Put(ank16_, 'A', 1, -9).Put(ank16_, 'B', 5, -9).Put(ank16_, 'C', 1, -3);
  EXPECT_EQ(Render({"AB", "C"}), c.bmp);
}

TEST_F(TextLayout, NegativeLimitYLetsLaterLinesRiseBackIntoRange) {
  // y falls by 5 a line: 1-5=-4 and -9 are past the limit, -14 is not.
  params_.limitY = -10;
  params_.gapY = -5;
  Canvas c;
  // The first two lines draw nothing, so the height stays 0 and only gapY moves y. The third
  // line's glyph covers rows -14 to 1, which leaves its last two rows visible, enough to tell it
  // from an empty picture.
  c.Put(kanji16_, 0x8ABF, 1, -14);
  EXPECT_EQ(Render({kKan, kKan, kKan}), c.bmp);
}

TEST_F(TextLayout, GlyphTheFileCannotSupplyIsBlankNotThePreviousOne) {
  const std::string small =
      WriteFile(dir_ / "small.fnt", test::KanjiFontBytes(16, 16, {{0x8140, 0x8141}}));
  params_.kanjiFontPath = small;
  Canvas c;
  c.Put(small, 0x8140, 1, 1);  // 0x8142 lies at the end of the file: a white cell
  c.Put(small, 0x8141, 33, 1);
  // The missing code stands between two that exist, so a glyph buffer left over from 0x8140 would
  // show up at x 17.
  EXPECT_EQ(Render({"\x81\x40\x81\x42\x81\x41"}), c.bmp);
}

TEST_F(TextLayout, EachRenderReadsTheFontAsItIsOnDisk) {
  const Bitmap before = Render({"A"});
  // The new font has the same path, cell size and length; only its glyph bytes differ, all set to
  // 0xFF, which paints a solid 8x16 cell.
  WriteFile(ank16_, test::AnkFontBytes(8, 16, [](std::uint16_t, int fb) {
              return std::vector<std::uint8_t>(fb, 0xFF);
            }));
  Canvas black;
  black.bmp.FillRect(1, 1, 8, 16, kBlack);
  EXPECT_EQ(Render({"A"}), black.bmp);
  // Makes sure the two fonts really draw differently, since otherwise the comparison above would
  // prove nothing.
  EXPECT_NE(before, black.bmp);
}

// With a cache that keeps fonts as soon as they are read (the program's own
// waits until their last change is two seconds old).
TEST_F(TextLayout, RendersThroughAKeptFontReadItAfreshOnceTheFileChanged) {
  // Hands out its strings one by one. Each line is a view into text, so the source has to outlive
  // the drawing, and it can be walked only once.
  struct Lines : LineSource {
    std::vector<std::string> text;
    std::size_t next = 0;
    bool Next(TextLine& line) override {
      if (next == text.size()) return false;
      line = std::string_view(text[next++]);
      return true;
    }
  };
  // Builds a new source for each call, because a walked one has no lines left. The cache comes
  // from the caller, so several renders can share it.
  auto render = [&](GlyphCache& cache) {
    Lines lines;
    lines.text = {"A" + kKan};
    Bitmap out(600, 600);
    EXPECT_TRUE(DrawTextReport(lines, params_, out, cache).failures.empty());
    return out;
  };
  const std::string inked = test::AnkFontBytes(
      8, 16, [](std::uint16_t, int fb) { return std::vector<std::uint8_t>(fb, 0xFF); });
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"rewritten in place, one second later",
       [&] {
         WriteFile(ank16_, inked);
         // The inked font is as long as the old one, so its size cannot give the change away. The
         // time is set by hand to exactly one second after the one given before the first render.
         const struct timespec later[2] = {{1'000'000'001, 0}, {1'000'000'001, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, ank16_.c_str(), later, 0), 0);
       }},
      {"replaced by a rename",
       [&] {
         // The new file is written in full under another name and then takes over the path, so the
         // path leads to a different file from then on.
         WriteFile(ank16_ + ".new", inked);
         std::filesystem::rename(ank16_ + ".new", ank16_);
       }},
  };
  for (const auto& [change, apply] : changes) {
    SCOPED_TRACE(change);
    // The row before left an inked font behind, so the plain one is restored and its time fixed
    // before anything is cached.
    WriteFile(ank16_, test::AnkFontBytes(8, 16));
    const struct timespec then[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, ank16_.c_str(), then, 0), 0);
    // A new cache for each row starts the count of opens from nothing.
    GlyphCache cache(GlyphCache::kDefaultCap, 0);
    Canvas c;
    c.Put(ank16_, 'A', 1, 1).Put(kanji16_, 0x8ABF, 9, 1);
    EXPECT_EQ(render(cache), c.bmp);
    EXPECT_EQ(render(cache), c.bmp);
    // One open for each of the two fonts in the first render, none in the second.
    EXPECT_EQ(cache.Opens(), 2u) << "an unchanged font is not opened again";
    apply();
    c.bmp.FillRect(1, 1, 8, 16, kBlack);
    EXPECT_EQ(render(cache), c.bmp);
    // Only the ANK font changed, so the third open is its own and the kanji font is still served
    // from the cache.
    EXPECT_EQ(cache.Opens(), 3u);
  }
}

TEST_F(TextLayout, AFontThatCannotBeUsedTakesNoRoomAndTheOtherDraws) {
  // A block table that cannot be addressed makes the reader refuse the file.
  std::string huge = test::Header("HUGE", 255, 255, 1) + '\x05';
  for (int i = 0; i < 5; ++i) huge += std::string("\x00\x00\xFF\xFF", 4);
  const std::string hugePath = WriteFile(dir_ / "huge.fnt", huge);
  std::filesystem::create_directory(dir_ / "folder.fnt");
  const std::string second = kJi + "D";
  const std::vector<std::string_view> lines = {
      "AB\x8A\xBF"
      "C",
      second};
  Canvas packed;
  packed.Put(ank16_, 'A', 1, 1).Put(ank16_, 'B', 9, 1).Put(ank16_, 'C', 17, 1);
  packed.Put(ank16_, 'D', 1, 17);
  const struct {
    std::string kanji;
    ErrorKind kind;
    bool missing;
  } rows[] = {{hugePath, ErrorKind::kFontTooFar, false},
              {dir_ / "gone.fnt", ErrorKind::kNotFound, true},
              {dir_ / "folder.fnt", ErrorKind::kNotRegular, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kanji);
    params_.kanjiFontPath = row.kanji;
    Bitmap out(600, 600);
    struct Source : LineSource {
      explicit Source(const std::vector<std::string_view>& l) : lines(l) {}
      bool Next(TextLine& line) override {
        if (next == lines.size()) return false;
        line = lines[next++];
        return true;
      }
      const std::vector<std::string_view>& lines;
      std::size_t next = 0;
    } source(lines);
    const DrawReport report = DrawTextReport(source, params_, out);
    EXPECT_EQ(out, packed.bmp);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].font, FontSlot::kKanji);
    EXPECT_EQ(report.failures[0].error.Kind(), row.kind);
    EXPECT_EQ(report.failures[0].error.Path(), row.kanji);
    EXPECT_EQ(report.failures[0].missing, row.missing);
    // The plain entry draws the same and throws only for a font that is there.
    Bitmap plain(600, 600);
    if (row.missing)
      EXPECT_NO_THROW(DrawText(lines, params_, plain));
    else
      EXPECT_THROW(DrawText(lines, params_, plain), Error);
    EXPECT_EQ(plain, packed.bmp);
  }
  // The ANK font gone: the kanji keep drawing, packed to the left.
  params_.kanjiFontPath = kanji16_;
  params_.ankFontPath = dir_ / "gone.fnt";
  Canvas kanjiOnly;
  kanjiOnly.Put(kanji16_, 0x8ABF, 1, 1).Put(kanji16_, 0x8E9A, 1, 17);
  Bitmap out(600, 600);
  DrawText(lines, params_, out);
  EXPECT_EQ(out, kanjiOnly.bmp);
}

// Turns a cell into one line of text, so that a mismatch prints readably. The code is in hex;
// std::dec must follow it, or the line, offset and column would come out in hex too.
std::string Show(const PlacedCell& c) {
  std::ostringstream o;
  o << "{" << c.x << "," << c.y << " " << c.width << "x" << c.height << " "
    << (c.font == FontSlot::kKanji ? "kanji" : "ank") << " " << std::hex << c.code << std::dec
    << " line " << c.line << " at " << c.offset << "/" << c.column << "}";
  return o.str();
}

TEST_F(TextLayout, TheWalkAsDataSaysWhereEachCharacterWentAndWhereLinesWereCut) {
  params_.limitX = 40;
  params_.limitY = 20;
  params_.tabCount = 2;
  const std::string first = "A" + kKan + "\tB";
  const std::vector<std::string_view> lines = {first, "E\x8A", "C", "D"};
  const TextPlacement placed = LayOutText(lines, params_, 600, 600);
  // Both spaces of the TAB carry the TAB's own place, 3/2. The offset counts bytes and the column
  // characters, so they part after the two-byte kanji.
  const std::vector<std::string> cells = {
      "{1,1 8x16 ank 41 line 0 at 0/0}",  "{9,1 16x16 kanji 8abf line 0 at 1/1}",
      "{25,1 8x16 ank 20 line 0 at 3/2}", "{33,1 8x16 ank 20 line 0 at 3/2}",
      "{1,17 8x16 ank 45 line 1 at 0/0}",
  };
  std::vector<std::string> got;
  for (const PlacedCell& c : placed.cells) got.push_back(Show(c));
  EXPECT_EQ(got, cells);
  ASSERT_EQ(placed.lines.size(), 3u);  // "D" is never read
  const struct {
    int y;
    std::uint32_t first, count;
    LineCut cut;
    std::uint32_t offset, column;
  } want[] = {{1, 0, 4, LineCut::kLimitX, 4, 3},
              {17, 4, 1, LineCut::kNone, 2, 2},
              {33, 5, 0, LineCut::kLimitY, 0, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const PlacedLine& l = placed.lines[i];
    EXPECT_EQ(l.y, want[i].y);
    EXPECT_EQ(l.firstCell, want[i].first);
    EXPECT_EQ(l.cellCount, want[i].count);
    EXPECT_EQ(l.cut, want[i].cut);
    EXPECT_EQ(l.cutOffset, want[i].offset);
    EXPECT_EQ(l.cutColumn, want[i].column);
  }
  EXPECT_TRUE(placed.stoppedAtLimitY);
  EXPECT_TRUE(placed.failures.empty());
  // The same walk draws: the picture is the cells' glyphs.
  Canvas c;
  // A cell's font, code and position are enough to draw it again, which ties the placement data to
  // what Render paints.
  for (const PlacedCell& cell : placed.cells)
    c.Put(cell.font == FontSlot::kKanji ? kanji16_ : ank16_, cell.code, cell.x, cell.y);
  EXPECT_EQ(Render({first, "E\x8A", "C", "D"}), c.bmp);
}

TEST_F(TextLayout, TabsOfAnySizeNeverOverflowThePosition) {
  // Each TAB moves x by about -2^62: a few of them pass the 64-bit range.
  params_.gapX = std::numeric_limits<std::int32_t>::min();
  params_.tabCount = std::numeric_limits<std::int32_t>::max();
  Canvas c;
  c.Put(ank16_, ' ', 1, 1);
  // The first space is drawn at 1; the next would start near -2^31 and everything after it further
  // left still, so nothing else can be seen.
  EXPECT_EQ(Render({"\t\t\t\t\t\t\t\tA" + kKan + "B"}), c.bmp);
  params_.gapX = std::numeric_limits<std::int32_t>::max();
  params_.limitX = std::numeric_limits<std::int32_t>::max();
  // The second space would start at 1+8+2147483647, just past the limit, so the line ends there
  // and A is dropped.
  EXPECT_EQ(Render({"\t\t\t\t\t\t\t\tA"}), c.bmp);
}

TEST_F(TextLayout, EndlessTabsFinishWithTheSamePicture) {
  const std::vector<std::string_view> tab = {"\t", "A"};
  // A space moves x by 8 plus the gap: not at all for -8, left for -9 and -20, right for 0 and 3.
  // With gap 0, 268,435,456 spaces start within the limit, too many to paint one by one.
  for (int gap : {-8, -9, -20, 0, 3}) {
    params_.gapX = gap;
    params_.limitX = gap >= 0 ? 2147483647 : 360;
    LayoutParams few = params_;
    // 700 spaces already give the final picture: at 8 pixels each they pass the 600 pixel width,
    // at -1 each they leave it on the left, and at 0 they stay in place. A has a line of its own,
    // so the count does not move it.
    few.tabCount = 700;
    Bitmap expected(600, 600);
    test::ReferenceDrawText(tab, few, expected);
    params_.tabCount = 2000000000;
    Bitmap out(600, 600);
    DrawText(tab, params_, out);
    EXPECT_EQ(out, expected) << "gap " << gap;
  }
}

TEST_F(TextLayout, LinesPastTheLimitAreNeverAskedFor) {
  struct Counting : LineSource {
    bool Next(TextLine& line) override {
      // A bound far above what the limit allows, so that a layout that reads on ends in a failed
      // count and not in an endless loop.
      if (asked == 10000) return false;
      ++asked;
      line = std::string_view("AB");
      return true;
    }
    int asked = 0;
  };
  Counting lines;
  Bitmap out(600, 600);
  DrawText(lines, params_, out);
  // The twentieth line has to be asked for before its top is known to be past the limit; that ends
  // the walk.
  EXPECT_EQ(lines.asked, 20);  // tops 1, 17, ..., 289, and 305 past the limit of 300
  // With lines moving up, every line is read: a later one may come back in range.
  params_.gapY = -17;
  Counting rising;
  DrawText(rising, params_, out);
  EXPECT_EQ(rising.asked, 10000);
  // Without fonts, nothing can draw.
  params_.ankFontPath = params_.kanjiFontPath = "";
  Counting none;
  DrawText(none, params_, out);
  EXPECT_EQ(none.asked, 0);
  EXPECT_EQ(out, Bitmap(600, 600));
}

// The layout against the literal one-reader-per-glyph version, on random
// fonts, texts and settings.
TEST_F(TextLayout, MatchesTheLiteralLayoutOnRandomInput) {
  // A fixed seed repeats the same rounds on each run, so the round number in a failure is enough
  // to find the case again.
  std::mt19937 rng(20261222);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Letters, space, TAB, lead and trail bytes and single-byte codes, drawn at random, so pairs
  // form, break and end lines in unplanned ways.
  const char alphabet[] = "AB \t\x81\x40\x82\xA0\x8A\xBF\xB1\xFF\x7F";
  for (int round = 0; round < 300; ++round) {
    // Zero is a possible width and height, which gives cells that take no room in that direction.
    const int ax = pick(0, 20), ay = pick(0, 20), kx = pick(0, 24), ky = pick(0, 24);
    WriteFile(ank16_, test::AnkFontBytes(ax, ay));
    test::Blocks blocks;
    // Each block starts within 0x80 of its base and ends before the next base, 0x180 further on,
    // so blocks are in order and never overlap. Three of them reach 0x857F at most, so 0x8ABF is a
    // missing code in all rounds.
    for (int b = pick(0, 3), start = 0x8100; b > 0; --b, start += 0x180)
      blocks.push_back({static_cast<std::uint16_t>(start + pick(0, 0x80)),
                        static_cast<std::uint16_t>(start + pick(0x80, 0x17F))});
    std::string kb = test::KanjiFontBytes(kx, ky, blocks);
    // About one kanji font in four is cut at a random length, possibly to nothing, so damaged
    // headers, tables and glyphs are covered as well.
    if (pick(0, 3) == 0) kb.resize(static_cast<std::size_t>(pick(0, static_cast<int>(kb.size()))));
    WriteFile(kanji16_, kb);
    params_.gapX = pick(-12, 6);
    params_.gapY = pick(-12, 6);
    params_.tabCount = pick(-1, 6);
    params_.limitX = pick(-5, 120);
    params_.limitY = pick(-30, 120);
    // About one round in six runs without this font; the kanji font is left out separately by the
    // same odds.
    params_.ankFontPath = pick(0, 5) ? ank16_ : "";
    params_.kanjiFontPath = pick(0, 5) ? kanji16_ : "";
    std::vector<std::string> text(static_cast<std::size_t>(pick(0, 8)));
    for (auto& line : text)
      for (int n = pick(0, 25); n > 0; --n) line += alphabet[pick(0, sizeof alphabet - 2)];
    // The views are taken once the lines are complete, since appending to a string can move its
    // bytes.
    std::vector<std::string_view> views(text.begin(), text.end());
    Bitmap expected(600, 600), out(600, 600);
    test::ReferenceDrawText(views, params_, expected);
    const Rect ink = DrawText(views, params_, out);
    ASSERT_EQ(out, expected) << "round " << round;
    // Around the cells it reports, the picture is white.
    const Rect drawn = DiffBounds(Bitmap(600, 600), out);
    // An all-white picture has no bounds to compare. Otherwise the drawn pixels must lie inside
    // ink, which may be larger, as cells have white edges.
    if (!drawn.Empty()) {
      ASSERT_GE(drawn.x, ink.x);
      ASSERT_GE(drawn.y, ink.y);
      ASSERT_LE(drawn.x + drawn.w, ink.x + ink.w);
      ASSERT_LE(drawn.y + drawn.h, ink.y + ink.h);
    }
  }
}

// A render drawn over the last one with a memory (which also keeps the
// cells of lines walked alike) draws what a fresh render draws, touching
// nothing outside the part it reports, through edits of every kind, other
// gaps and limits, fonts that come and go, and a font rewritten with the
// same sizes but other pixels.
TEST_F(TextLayout, ARenderOverTheLastOneEqualsAFreshRender) {
  struct Lines : LineSource {
    const std::vector<std::string>* text = nullptr;
    std::size_t next = 0;
    bool Next(TextLine& line) override {
      if (next == text->size()) return false;
      line = std::string_view((*text)[next++]);
      return true;
    }
  };
  std::mt19937 rng(20270102);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const char alphabet[] = "AB \t\x81\x40\x8A\xBF\xB1\x7F";
  const std::string inked = test::AnkFontBytes(
      8, 16, [](std::uint16_t, int fb) { return std::vector<std::uint8_t>(fb, 0xFF); });
  GlyphCache cache(GlyphCache::kDefaultCap, 0);  // keeps fonts at once
  RenderMemory memory, inkMemory;
  Bitmap kept(120, 90);
  InkBitmap keptInk(120, 90);  // the same renders in one byte per pixel
  std::vector<std::string> text = {"AB" + kKan, "", "B\tA" + kJi + "AB"};
  int partial = 0;
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const std::size_t l = static_cast<std::size_t>(pick(0, static_cast<int>(text.size()) - 1));
    std::string& line = text[l];
    const std::size_t at = static_cast<std::size_t>(pick(0, static_cast<int>(line.size())));
    switch (pick(0, 10)) {
      case 0: {  // a line break
        std::string rest = line.substr(at);
        line.resize(at);
        text.insert(text.begin() + static_cast<long>(l) + 1, std::move(rest));
        break;
      }
      case 1:  // lines joined
        if (text.size() > 1) {
          const std::size_t next = l + 1 < text.size() ? l + 1 : l - 1;
          text[std::min(l, next)] += text[std::max(l, next)];
          text.erase(text.begin() + static_cast<long>(std::max(l, next)));
        }
        break;
      case 2:
        params_.gapX = pick(-3, 2);
        params_.gapY = pick(-3, 2);
        break;
      case 3:
        params_.limitX = pick(20, 120);
        params_.limitY = pick(-10, 80);
        break;
      case 4: {  // the font's pixels change, its sizes stay
        WriteFile(ank16_, step % 2 ? inked : test::AnkFontBytes(8, 16));
        const struct timespec when[2] = {{1'000'000'000 + step, 0}, {1'000'000'000 + step, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, ank16_.c_str(), when, 0), 0);
        break;
      }
      case 5:  // a font goes, comes back, or is not there
        params_.ankFontPath = pick(0, 3) ? ank16_ : pick(0, 1) ? "" : dir_ / "missing.fnt";
        params_.kanjiFontPath = pick(0, 3) ? kanji16_ : "";
        break;
      case 6:
      case 7:
        if (at < line.size()) line.erase(at, 1);
        break;
      default:
        line.insert(at, 1, alphabet[pick(0, sizeof alphabet - 2)]);
    }
    const Bitmap before = kept;
    Lines lines;
    lines.text = &text;
    const DrawReport report = DrawTextReport(lines, params_, kept, cache, &memory);
    Lines again;
    again.text = &text;
    const DrawReport inkReport = DrawTextReport(again, params_, keptInk, cache, &inkMemory);
    ASSERT_EQ(inkReport.changed, report.changed);
    ASSERT_EQ(inkReport.covered, report.covered);
    ASSERT_EQ(keptInk.ToBitmap(), kept);
    std::vector<std::string_view> views(text.begin(), text.end());
    Bitmap fresh(120, 90);
    fresh.Fill(kBlack);
    ASSERT_EQ(DrawText(views, params_, fresh), report.covered);
    ASSERT_EQ(kept, fresh);
    const Rect c = report.changed;
    for (int y = 0; y < kept.Height(); ++y)
      for (int x = 0; x < kept.Width(); ++x)
        if (x < c.x || x >= c.x + c.w || y < c.y || y >= c.y + c.h) {
          ASSERT_EQ(kept.At(x, y), before.At(x, y)) << x << "," << y;
        }
    partial += c.w * c.h < kept.Width() * kept.Height();
  }
  EXPECT_GT(partial, 100) << "most edits draw only a part again";
  // A picture drawn by others is drawn whole again once the memory forgets.
  kept.Fill(kBlack);
  memory.Forget();
  Lines lines;
  lines.text = &text;
  DrawTextReport(lines, params_, kept, cache, &memory);
  std::vector<std::string_view> views(text.begin(), text.end());
  Bitmap fresh(120, 90);
  DrawText(views, params_, fresh);
  EXPECT_EQ(kept, fresh);
  for (int y = 0; y < keptInk.Height(); ++y)
    std::fill(keptInk.Row(y), keptInk.Row(y) + keptInk.Width(), std::uint8_t{1});
  inkMemory.Forget();
  Lines again;
  again.text = &text;
  DrawTextReport(again, params_, keptInk, cache, &inkMemory);
  EXPECT_EQ(keptInk.ToBitmap(), fresh);
}

// A line end closes a line and does not open another, so a final one adds nothing. CR LF counts
// once but LF CR twice: "a\n\rb" has an empty line in the middle, and "\r\r\n" is a lone CR
// followed by one CR LF.
TEST(SplitLines, EveryLineEndCounts) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(SplitLines(""), V{});
  EXPECT_EQ(SplitLines("a"), V{"a"});
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n"), V{"a"});
  EXPECT_EQ(SplitLines("\n\n"), (V{"", ""}));
  EXPECT_EQ(SplitLines("a\n\rb"), (V{"a", "", "b"}));
  EXPECT_EQ(SplitLines("\r\r\n"), (V{"", ""}));
}

}  // namespace
}  // namespace dotbento
