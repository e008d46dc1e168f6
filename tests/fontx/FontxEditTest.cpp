// The editable font: glyphs changed and added through the file's own bytes,
// blocks laid out by the converter's rule, saves that never leave half a font.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fontx/CodeLookup.h"
#include "fontx/FontxEdit.h"
#include "fontx/FontxReader.h"
#include "fontx/GlyphBits.h"
#include "fontx/GlyphPicture.h"
#include "support/FilePermissions.h"
#include "support/FontBuilder.h"
#include "support/WrittenFont.h"

namespace dotbento {
namespace {

using test::Blocks;
using test::TempDir;

// ADD_FAILURE records the message without stopping; std::get then throws on the held Error, so the
// test ends here instead of going on without a font.
EditableFont Loaded(const std::string& path) {
  auto r = EditableFont::Load(path);
  if (auto* e = std::get_if<Error>(&r)) ADD_FAILURE() << e->what();
  return std::get<EditableFont>(std::move(r));
}

std::vector<std::uint8_t> Bits(int xsize, const std::vector<std::string>& rows) {
  return test::ArtGlyph(xsize, rows);
}

// Every code of blocks in the file at path, read as the viewer reads it.
void ExpectGlyphsOf(const std::string& path, const Blocks& blocks, std::uint16_t skip) {
  FontxReader reader(path);
  const int fb = reader.FontBytesPerGlyph();
  std::vector<std::uint8_t> buf(FontxReader::kGlyphBufSize);
  // The counter is an int because a 16-bit one would wrap at 0xFFFF and never pass an end code of
  // that value. The code in skip is one the caller has drawn itself, so it no longer holds the
  // pattern.
  for (auto [s, e] : blocks)
    for (int c = s; c <= e; ++c) {
      if (c == skip) continue;
      reader.ReadGlyph(static_cast<std::uint16_t>(c), buf.data());
      const auto want = test::PatternGlyph(static_cast<std::uint16_t>(c), fb);
      ASSERT_TRUE(std::equal(want.begin(), want.end(), buf.begin())) << std::hex << c;
    }
}

TEST(EditableFont, AnkEditChangesOnlyThatGlyphsBytes) {
  TempDir dir;
  const std::string before = test::AnkFontBytes(6, 8);
  const std::string path = test::WriteFile(dir / "a.fnt", before);
  EditableFont f = Loaded(path);
  EXPECT_FALSE(f.Kanji());
  EXPECT_TRUE(f.Has(0xFF));
  const auto g =
      Bits(6, {"......", "..#...", ".#.#..", "#...#.", "#####.", "#...#.", "#...#.", "......"});
  // SetGlyph and Save return an optional Error, so a false value means success throughout these
  // tests.
  ASSERT_FALSE(f.SetGlyph(0x41, g));
  const std::string after = f.Bytes();
  ASSERT_EQ(after.size(), before.size());
  // A row 6 pixels wide takes one byte, so a glyph takes 8 and the one for 0x41 starts at 17 + 65
  // * 8 = 537. The bytes before 537 and from 545 on must be as they were.
  const std::size_t at = 17 + 0x41 * 8;
  EXPECT_EQ(after.substr(0, at), before.substr(0, at));
  EXPECT_EQ(after.substr(at + 8), before.substr(at + 8));
  EXPECT_EQ(after.substr(at, 8), std::string(g.begin(), g.end()));
  // 256 codes, fixed: nothing is added past them.
  const std::optional<Error> past = f.SetGlyph(0x100, g);
  ASSERT_TRUE(past);
  EXPECT_NE(std::string(past->what()).find("0x0100"), std::string::npos);
  EXPECT_EQ(f.Bytes(), after);
}

// One code added to the same base font, and the block table expected in the saved file.
struct Insertion {
  const char* what;
  std::uint16_t code;
  Blocks after;
};

TEST(EditableFont, AddsACodeByTheConvertersBlockRule) {
  // The gaps are chosen for the cases below: 0x8251 alone parts the first two blocks, so adding it
  // joins them, while 0x8261 and 0x828F touch just one block each. The other codes touch none and
  // need a block of their own.
  const Blocks base = {{0x8240, 0x8250}, {0x8252, 0x8260}, {0x8290, 0x82A0}};
  const Insertion cases[] = {
      {"new block at the start", 0x8140, {{0x8140, 0x8140}, base[0], base[1], base[2]}},
      {"new block in the middle", 0x8270, {base[0], base[1], {0x8270, 0x8270}, base[2]}},
      {"new block at the end", 0x889F, {base[0], base[1], base[2], {0x889F, 0x889F}}},
      {"block grown at its end", 0x8261, {base[0], {0x8252, 0x8261}, base[2]}},
      {"block grown at its start", 0x828F, {base[0], base[1], {0x828F, 0x82A0}}},
      {"the gap between two closed", 0x8251, {{0x8240, 0x8260}, base[2]}},
  };
  const auto art = Bits(16, std::vector<std::string>(16, "#..............#"));
  for (const Insertion& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = test::WriteFile(dir / "k.fnt", test::KanjiFontBytes(16, 16, base));
    EditableFont f = Loaded(path);
    EXPECT_EQ(f.Table(), CodeTable::kShiftJis);
    EXPECT_FALSE(f.Has(c.code));
    ASSERT_FALSE(f.SetGlyph(c.code, art));
    ASSERT_FALSE(f.Save(path));
    FontxReader reader(path);
    // This has to be an ASSERT, since the loop below indexes Tables() by the expected count.
    ASSERT_EQ(reader.TableCount(), c.after.size());
    for (std::size_t i = 0; i < c.after.size(); ++i) {
      EXPECT_EQ(reader.Tables()[i].startCode, c.after[i].first) << i;
      EXPECT_EQ(reader.Tables()[i].endCode, c.after[i].second) << i;
    }
    std::vector<std::uint8_t> buf(FontxReader::kGlyphBufSize);
    reader.ReadGlyph(c.code, buf.data());
    EXPECT_TRUE(std::equal(art.begin(), art.end(), buf.begin()));
    // Glyphs are stored in block order, so an insertion moves those after it. This proves that the
    // old codes still find their own glyphs; the added code is not in base, so none is skipped.
    ExpectGlyphsOf(path, base, c.code);
  }
}

TEST(EditableFont, RefusesCodesTheTableHasNoPlaceFor) {
  TempDir dir;
  const std::string path =
      test::WriteFile(dir / "k.fnt", test::KanjiFontBytes(8, 8, {{0x8240, 0x8250}}));
  EditableFont f = Loaded(path);
  const std::string before = f.Bytes();
  const std::vector<std::uint8_t> g(8, 0xFF);
  // None of these is a Shift-JIS double-byte code: 0x7F is no trail byte, 0x0041 has no lead byte,
  // and 0xFD lies past the last trail byte, 0xFC.
  for (std::uint16_t code : {0x827F, 0x0041, 0x82FD}) {
    const std::optional<Error> e = f.SetGlyph(code, g);
    ASSERT_TRUE(e) << std::hex << code;
    EXPECT_EQ(e->Kind(), ErrorKind::kRange);
  }
  EXPECT_TRUE(f.SetGlyph(0x8240, std::vector<std::uint8_t>(7, 0)));  // a glyph of another size
  // A refused call must change nothing, so the bytes are compared after all four refusals.
  EXPECT_EQ(f.Bytes(), before);
}

TEST(EditableFont, UnicodeFontStaysUnicodeAndMergesPastTheBlockLimit) {
  TempDir dir;
  // 255 blocks of one code each, three apart: a new run forces the lowest
  // of the smallest gaps closed, its codes padded with blank glyphs.
  Blocks many;
  // The codes run from 0x4E00 to 0x50FA with two unused codes between neighbours, so the gaps are
  // equally small and the lowest has to be picked. The block count is one byte in the file, hence
  // the limit of 255.
  for (int i = 0; i < 255; ++i) {
    const auto c = static_cast<std::uint16_t>(0x4E00 + 3 * i);
    many.emplace_back(c, c);
  }
  const std::string path = test::WriteFile(dir / "u.fnt", test::KanjiFontBytes(8, 8, many));
  EditableFont f = Loaded(path);
  ASSERT_EQ(f.Table(), CodeTable::kUnicode);
  ASSERT_FALSE(f.SetGlyph(0x9000, std::vector<std::uint8_t>(8, 0x81)));
  ASSERT_EQ(f.Font().blocks.size(), 255u);
  // 0x9000 would be block 256, so 0x4E00 and 0x4E03 are joined. 0x4E01 and 0x4E02 come into the
  // font as blank glyphs, and the count is back at 255.
  EXPECT_EQ(f.Font().blocks[0], (FontxBlock{0x4E00, 0x4E03}));
  EXPECT_EQ(f.Font().blocks.back(), (FontxBlock{0x9000, 0x9000}));
  EXPECT_EQ(f.Glyph(0x4E01), std::vector<std::uint8_t>(8, 0));
  ASSERT_FALSE(f.Save(path));
  ExpectGlyphsOf(path, many, 0x9000);

  // A Unicode font whose only non-Shift-JIS end code is closed over gains the
  // marking block U+0020, as a converted one has, so it still reads as Unicode.
  const Blocks sjisLike = {{0x8140, 0x817F}, {0x8181, 0x8190}};
  const std::string p2 = test::WriteFile(dir / "u2.fnt", test::KanjiFontBytes(8, 8, sjisLike));
  EditableFont u = Loaded(p2);
  ASSERT_EQ(u.Table(), CodeTable::kUnicode);
  ASSERT_FALSE(u.SetGlyph(0x8180, std::vector<std::uint8_t>(8, 0x18)));
  ASSERT_FALSE(u.Save(p2));
  FontxReader reader(p2);
  EXPECT_EQ(DetectCodeTable(reader), CodeTable::kUnicode);
  // The two blocks are U+0020 and the joined 0x8140 to 0x8190. Both ends of the joined block are
  // Shift-JIS codes, so without the first block the table would be detected as Shift-JIS.
  ASSERT_EQ(reader.TableCount(), 2u);
  EXPECT_EQ(reader.Tables()[0].startCode, 0x0020);
  ExpectGlyphsOf(p2, sjisLike, 0x8180);
}

TEST(EditableFont, LoadSaysWhyAFontCannotBeEdited) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string bytes;
    ErrorKind kind;
  };
  // "hello" is shorter than the 17-byte header. The other two have their header and glyphs, but
  // their blocks do not ascend: one pair is swapped, the other shares 0x8250.
  const Case cases[] = {
      {"no font", "hello", ErrorKind::kOther},
      {"blocks out of order", test::KanjiFontBytes(8, 8, {{0x8840, 0x8850}, {0x8240, 0x8250}}),
       ErrorKind::kFontBlocks},
      {"blocks overlapping", test::KanjiFontBytes(8, 8, {{0x8240, 0x8250}, {0x8250, 0x8260}}),
       ErrorKind::kFontBlocks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = test::WriteFile(dir / "bad.fnt", c.bytes);
    auto r = EditableFont::Load(path);
    ASSERT_TRUE(std::holds_alternative<Error>(r));
    const Error& e = std::get<Error>(r);
    EXPECT_EQ(e.Kind(), c.kind);
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  auto gone = EditableFont::Load(dir / "none.fnt");
  ASSERT_TRUE(std::holds_alternative<Error>(gone));
  EXPECT_EQ(std::get<Error>(gone).Kind(), ErrorKind::kNotFound);
}

// A save onto a disk that fills up part way, in a child whose file size is
// capped: the old font stays whole, and the failure names the file.
TEST(EditableFont, FailedSaveLeavesTheOldFontWhole) {
  TempDir dir;
  const std::string before = test::KanjiFontBytes(16, 16, test::FullKanjiBlocks());
  const std::string path = test::WriteFile(dir / "k.fnt", before);
  // The font is loaded and changed before the fork, so the child inherits the edited copy and only
  // its save runs under the size cap.
  EditableFont f = Loaded(path);
  ASSERT_FALSE(f.SetGlyph(0x889F, std::vector<std::uint8_t>(32, 0xFF)));
  int pipefd[2];
  ASSERT_EQ(::pipe(pipefd), 0);
  const pid_t child = ::fork();
  // By default SIGXFSZ would kill the child at the cap; ignored, it lets the write fail with an
  // error that Save can report. The child leaves by _exit, which runs no destructors, its copy of
  // TempDir included, and does not flush inherited stdio buffers a second time.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The limit holds for this process only, which is why a child is used. 4096 bytes are filled
    // by 128 glyphs of 32 bytes, so the full kanji font cannot fit.
    const rlimit cap{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &cap);
    const std::optional<Error> e = f.Save(path);
    // An assertion failing in the child would not count in the parent, so the outcome goes through
    // the pipe as text: kind and path on the first line, the message after it.
    const std::string said =
        e ? std::to_string(static_cast<int>(e->Kind())) + " " + e->Path() + "\n" + e->what()
          : std::string("saved");
    [[maybe_unused]] auto n = ::write(pipefd[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(pipefd[1]);
  std::string said;
  char buf[512];
  // read returns 0 only when no write end is open, so the parent must have closed its own above or
  // this loop would wait forever.
  for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;) said.append(buf, n);
  ::close(pipefd[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(said.substr(0, said.find('\n')),
            std::to_string(static_cast<int>(ErrorKind::kCannotWrite)) + " " + path);
  EXPECT_EQ(test::ReadFile(path), before);
  // The font must be the only file in the directory: a failed save may not leave a partly written
  // one beside it.
  EXPECT_EQ(test::FileNames(dir.path()), std::vector<std::string>{"k.fnt"});
}

TEST(EditableFont, ReadOnlyFontIsNotReplaced) {
  TempDir dir;
  const std::string before = test::AnkFontBytes(8, 8);
  const std::string path = test::WriteFile(dir / "a.fnt", before);
  ::chmod(path.c_str(), 0444);
  EditableFont f = Loaded(path);
  ASSERT_FALSE(f.SetGlyph(0x41, std::vector<std::uint8_t>(8, 0xFF)));
  // Mode 0444 does not stop root from writing, so a run as root would say nothing about
  // permissions. The object lives to the end of the test and must report ok before Save is tried.
  const test::FilePermissionsBind asAUser;
  ASSERT_TRUE(asAUser.ok());
  const std::optional<Error> e = f.Save(path);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Kind(), ErrorKind::kCannotWrite);
  EXPECT_EQ(e->Path(), path);
  // The last step saves to the same directory, so the refusal comes from the font's own mode. That
  // needs care in Save, since POSIX lets a rename replace a read-only file when the directory is
  // writable.
  EXPECT_NE(std::string(e->what()).find("read-only"), std::string::npos) << e->what();
  EXPECT_EQ(test::ReadFile(path), before);
  // Elsewhere it saves.
  EXPECT_FALSE(f.Save(dir / "b.fnt"));
}

TEST(GlyphPicture, ReadsBackWhatItPrints) {
  const auto bits = Bits(10, {"#........#", ".#......#.", "..######..", "##########"});
  const std::string pic = GlyphPicture(bits.data(), 10, 4);
  EXPECT_EQ(pic, "#........#\n.#......#.\n..######..\n##########\n");
  // The reader must accept line feeds, CRLF with no newline at the end, and blank lines after the
  // picture, all giving the same bits.
  for (const std::string& text : {pic,
                                  std::string("#........#\r\n.#......#.\r\n..######..\r\n"
                                              "##########"),
                                  pic + "\n\n"}) {
    const PictureRead r = ReadGlyphPicture(text, 10, 4);
    ASSERT_TRUE(r.ok()) << r.reason;
    EXPECT_EQ(r.bits, bits);
  }
  // Padding bits are never shown, and read back as 0.
  const std::vector<std::uint8_t> padded = {0x80, 0x7F};
  // At width 1 only the top bit is a pixel. 0x80 has just that bit set, and 0x7F has just the
  // seven padding bits, so the second row prints as no ink.
  EXPECT_EQ(GlyphPicture(padded.data(), 1, 2), "#\n.\n");
}

TEST(GlyphPicture, SaysWhyAPictureDoesNotFit) {
  struct Case {
    const char* text;
    const char* said;
    int width, height;
  };
  // Width and height are filled in only for a proper rectangle, even one of the wrong size; uneven
  // rows or a foreign character leave both at 0. Rows and columns in the messages count from 1, so
  // the x at index 1 of the second line is "row 2, column 2".
  const Case cases[] = {
      {"###\n###\n", "the picture is 3x2, the font's glyphs are 4x3", 3, 2},
      {"####\n####\n####\n####\n", "the picture is 4x4, the font's glyphs are 4x3", 4, 4},
      {"####\n###\n####\n", "row 2 is 3 wide where row 1 is 4; the font's glyphs are 4x3", 0, 0},
      {"####\n#x##\n####\n", "row 2, column 2 holds a character other than '#' and '.'", 0, 0},
      {"", "the picture is 0x0, the font's glyphs are 4x3", 0, 0},
  };
  for (const Case& c : cases) {
    const PictureRead r = ReadGlyphPicture(c.text, 4, 3);
    EXPECT_EQ(r.reason, c.said) << c.text;
    EXPECT_TRUE(r.bits.empty());
    EXPECT_EQ(r.width, c.width);
    EXPECT_EQ(r.height, c.height);
  }
}

}  // namespace
}  // namespace dotbento

namespace dotbento {
namespace {

// Each change of a 10x3 glyph (two bytes a row: the padding shows if touched).
TEST(GlyphBits, WholeGlyphChanges) {
  const std::vector<std::string> art = {"##.......#", "#.#.......", ".........."};
  const auto bits = test::ArtGlyph(10, art);
  struct Case {
    GlyphChange change;
    std::vector<std::string> want;
  };
  // Shifts do not wrap: moving "##.......#" left loses the ink of column 0 and brings in a blank
  // column at the right. The inverted empty row must be 0xFF 0xC0, as the six padding bits stay 0,
  // and the byte comparison below would notice if they were flipped.
  const Case cases[] = {
      {GlyphChange::kClear, {"..........", "..........", ".........."}},
      {GlyphChange::kInvert, {"..#######.", ".#.#######", "##########"}},
      {GlyphChange::kShiftLeft, {"#.......#.", ".#........", ".........."}},
      {GlyphChange::kShiftRight, {".##.......", ".#.#......", ".........."}},
      {GlyphChange::kShiftUp, {"#.#.......", "..........", ".........."}},
      {GlyphChange::kShiftDown, {"..........", "##.......#", "#.#......."}},
      {GlyphChange::kFlipHorizontal, {"#.......##", ".......#.#", ".........."}},
      {GlyphChange::kFlipVertical, {"..........", "#.#.......", "##.......#"}},
  };
  for (const Case& c : cases) {
    const auto got = ChangeGlyph(bits, 10, 3, c.change);
    EXPECT_EQ(got, test::ArtGlyph(10, c.want)) << static_cast<int>(c.change) << "\n"
                                               << GlyphPicture(got.data(), 10, 3);
  }
  // SetGlyphInk changes the vector in place, so it works on a copy; it takes the column before the
  // row.
  auto one = bits;
  SetGlyphInk(one, 10, 3, 9, 2, true);
  SetGlyphInk(one, 10, 3, 0, 0, false);
  // Column 10 still falls within the row's second byte, so without a range check this would set a
  // padding bit and not run past the buffer.
  SetGlyphInk(one, 10, 3, 10, 0, true);  // outside: nothing
  EXPECT_EQ(one, test::ArtGlyph(10, {".#.......#", "#.#.......", ".........#"}));
  EXPECT_TRUE(GlyphInk(one, 10, 3, 9, 2));
  EXPECT_FALSE(GlyphInk(one, 10, 3, -1, 0));
}

}  // namespace
}  // namespace dotbento
