/*
 * Checks how font files are recognised and how their header fields are read, by writing small
 * files into a temporary directory and passing the paths to the functions under test. FontxKind
 * answers for one path, FontxKinds must give the same answers for a list in list order, and
 * ReadFontxInfo fills a record that the caller owns and may have filled before. The layout relied
 * on is signature at byte 0, name at 6, width at 14, height at 15, codetype at 16 and tnum at 17.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "fontx/FontxReader.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

// Pads the signature with 'n' up to byte 15 so that the codetype lands at index 16, then adds a
// byte of 3 at index 17. The result is 18 bytes long, so the codetype is not the last byte here;
// the rows with literal 16- and 17-byte contents cover that edge.
std::string Bytes17(const std::string& sig, int codetype) {
  std::string b = sig;
  b.resize(16, 'n');
  b += static_cast<char>(codetype);
  b += '\x03';
  return b;
}

// kNone has no initialiser, so it is an empty optional: the answer for a path that yields no kind.
constexpr std::optional<FontKind> kAnk = FontKind::kAnk, kKanji = FontKind::kKanji, kNone;

struct ProbeRow {
  const char* what;
  std::string bytes;
  std::optional<FontKind> expected;
};

TEST(FontxKind, SignatureAndCodetype) {
  // The explicit length on the "FON\0X2" literal matters, since the plain constructor would stop
  // at the zero byte. The row without a codetype byte is 14 characters plus 2 bytes, so index 16
  // does not exist; with 17 bytes it does, and that is enough for an answer.
  const ProbeRow rows[] = {
      {"upper case", Bytes17("FONTX2", 0), kAnk},
      {"lower case", Bytes17("fontx2", 1), kKanji},
      {"mixed case, other sixth byte", Bytes17("FontX9", 1), kKanji},
      {"codetype 7 is no kind", Bytes17("FONTX2", 7), kNone},
      {"codetype 2 is no kind", Bytes17("FONTX2", 2), kNone},
      {"codetype 255", Bytes17("FONTX2", 255), kNone},
      {"wrong letter", Bytes17("FONTY2", 0), kNone},
      {"zero byte among the five", Bytes17(std::string("FON\0X2", 6), 0), kNone},
      {"four bytes", "FONT", kNone},
      {"empty", "", kNone},
      {"signature but no codetype byte", "FONTX2ABCDEFGH\x08\x10", kNone},
      {"codetype exactly at the end", std::string("FONTX2ABCDEFGH\x08\x10\x01", 17), kKanji},
  };
  TempDir dir;
  for (const auto& row : rows) {
    const std::string path = WriteFile(dir / "f.fnt", row.bytes);
    EXPECT_EQ(FontxKind(path), row.expected) << row.what;
  }
}

TEST(FontxKinds, ALongListAnswersAsEachFileAloneInItsOrder) {
  TempDir dir;
  std::filesystem::create_directory(dir / "dir.fnt");
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
  ASSERT_EQ(::mkfifo((dir / "fifo.fnt").c_str(), 0600), 0);
  const std::string kinds[] = {WriteFile(dir / "a.fnt", Bytes17("FONTX2", 0)),
                               WriteFile(dir / "k.fnt", Bytes17("FONTX2", 1)),
                               WriteFile(dir / "s.fnt", Bytes17("FONTX2", 7)),
                               WriteFile(dir / "junk.fnt", "FONT"),
                               dir / "dir.fnt",
                               dir / "fifo.fnt",
                               dir / "missing.fnt",
                               ""};
  const std::optional<FontKind> expected[] = {kAnk,  kKanji, kNone, kNone,
                                              kNone, kNone,  kNone, kNone};
  // An empty list must give an empty result; 1000 entries repeat each of the eight paths 125
  // times.
  for (std::size_t n : {0u, 1u, 7u, 1000u}) {
    std::vector<std::string> paths;
    std::vector<std::optional<FontKind>> want;
    for (std::size_t i = 0; i < n; ++i) {
      // As 5 and 8 share no factor, eight steps visit all eight entries, in the order 0, 5, 2, 7,
      // 4, 1, 6, 3. Both arrays must use the same index, or the answers no longer belong to their
      // paths.
      paths.push_back(kinds[(i * 5) % 8]);
      want.push_back(expected[(i * 5) % 8]);
    }
    EXPECT_EQ(FontxKinds(paths), want) << n << " files";
  }
}

TEST(FontxKind, NonFilesAreNoneWithoutBlocking) {
  TempDir dir;
  std::filesystem::create_directory(dir / "dir.fnt");
  ASSERT_EQ(::mkfifo((dir / "fifo.fnt").c_str(), 0600), 0);
  EXPECT_EQ(FontxKind(dir / "dir.fnt"), kNone);
  EXPECT_EQ(FontxKind(dir / "fifo.fnt"), kNone);  // would hang on a blocking open
  EXPECT_EQ(FontxKind(dir / "missing.fnt"), kNone);
  EXPECT_EQ(FontxKind(""), kNone);
}

TEST(FontBytes, RowBytesRoundUpAndZeroWidthIsOneByte) {
  // Pixel rows are padded to whole bytes: width 9 takes 2 bytes, times 16 rows is 32. Width 0
  // still counts one byte per row, hence 16 and not 0.
  const std::pair<int, int> rows[] = {{0, 16},  {1, 16},  {8, 16}, {9, 32},
                                      {12, 32}, {16, 32}, {24, 48}};
  for (auto [xsize, expected] : rows) {
    EXPECT_EQ(FontBytes(static_cast<std::uint8_t>(xsize), 16), expected) << xsize;
  }
  // The largest size that two one-byte fields can describe: 32 bytes per row times 255 rows, so
  // the result must not be held in a byte.
  EXPECT_EQ(FontBytes(255, 255), 8160);
  EXPECT_EQ(FontBytes(8, 0), 0);
}

TEST(ReadFontxInfo, FieldsOfASingleByteFont) {
  TempDir dir;
  // Glyph 0 starts with 0xA5: that byte is what tnum reads in a single-byte font.
  auto glyph = [](std::uint16_t code, int fb) {
    std::vector<std::uint8_t> g(fb, 0);
    if (code == 0) g[0] = 0xA5;
    return g;
  };
  const std::string path = WriteFile(dir / "a.fnt", test::AnkFontBytes(12, 24, glyph, "ABCDEFGH"));
  FontxHeader info;
  ReadFontxInfo(path, info);
  EXPECT_EQ(info.id, "FONTX2");
  EXPECT_EQ(info.name, "ABCDEFGH");
  EXPECT_EQ(info.xsize, 12);
  EXPECT_EQ(info.ysize, 24);
  EXPECT_EQ(info.codetype, 0);
  EXPECT_EQ(info.tnum, 0xA5);
  EXPECT_EQ(info.fontbytes, 48);
}

TEST(ReadFontxInfo, TextFieldsEndAtTheFirstZero) {
  TempDir dir;
  std::string b = test::KanjiFontBytes(16, 16, {});
  b[6 + 3] = '\0';  // fourth name byte
  b[4] = '\0';      // fifth signature byte
  FontxHeader info;
  // Both zeros sit inside their fields, so the bytes behind them are in the file but must not
  // reach the strings. The numeric fields come from fixed positions and are not shifted by the
  // shorter text.
  ReadFontxInfo(WriteFile(dir / "k.fnt", b), info);
  EXPECT_EQ(info.id, "FONT");
  EXPECT_EQ(info.name, "TES");
  EXPECT_EQ(info.codetype, 1);
  EXPECT_EQ(info.tnum, 0);  // a double-byte font of no blocks reads without complaint
  EXPECT_EQ(info.fontbytes, 32);
}

TEST(ReadFontxInfo, UnreadableFileLeavesTheRecordAsItWas) {
  TempDir dir;
  std::filesystem::create_directory(dir / "d.fnt");
  for (const std::string& path : {dir / "missing.fnt", dir / "d.fnt"}) {
    // Two records are needed: the fresh one pins the default values, while the kept one shows that
    // a failed read does not reset what the caller already had.
    FontxHeader fresh;
    ReadFontxInfo(path, fresh);
    EXPECT_EQ(fresh.id, "");
    EXPECT_EQ(fresh.name, "");
    EXPECT_EQ(fresh.codetype, 0);
    EXPECT_EQ(fresh.fontbytes, 0);

    FontxHeader kept;
    kept.name = "kept";
    kept.xsize = 9;
    kept.fontbytes = 77;
    ReadFontxInfo(path, kept);
    EXPECT_EQ(kept.name, "kept");
    EXPECT_EQ(kept.xsize, 9);
    EXPECT_EQ(kept.fontbytes, 77);
  }
}

// A header cut at every length: the bytes present are read, numbers beyond
// the end keep their previous values and fontbytes follows what is held.
TEST(ReadFontxInfo, HeaderCutAtEveryLength) {
  TempDir dir;
  const std::string full =
      test::KanjiFontBytes(24, 20, {{0x8140, 0x8141}}, test::PatternGlyph, "NAME1234");
  for (std::size_t len = 0; len <= 18; ++len) {
    FontxHeader info;
    // None of these old values equals the one in the file, so each check can tell a field that was
    // read from one that was left alone. Text behaves differently from numbers: even at length 0
    // the old strings are replaced, by empty ones.
    info.id = "old";
    info.name = "old";
    info.xsize = 3;
    info.ysize = 5;
    info.codetype = 9;
    info.tnum = 7;
    ReadFontxInfo(WriteFile(dir / "cut.fnt", full.substr(0, len)), info);
    SCOPED_TRACE(len);
    EXPECT_EQ(info.id, std::string("FONTX2").substr(0, std::min<std::size_t>(len, 6)));
    EXPECT_EQ(info.name, len > 6 ? std::string("NAME1234").substr(0, len - 6) : "");
    EXPECT_EQ(info.xsize, len > 14 ? 24 : 3);
    EXPECT_EQ(info.ysize, len > 15 ? 20 : 5);
    EXPECT_EQ(info.codetype, len > 16 ? 1 : 9);
    EXPECT_EQ(info.tnum, len > 17 ? 1 : 7);
    // With 15 bytes the width is the new 24 but the height is still the old 5, giving 3 * 5 = 15.
    // The size is thus computed even when the header is incomplete.
    EXPECT_EQ(info.fontbytes, FontBytes(info.xsize, info.ysize));
  }
}

struct RealFont {
  const char* file;
  const char* name;
  // A tnum of -1 skips the tnum check, because in a single-byte font that byte belongs to glyph 0.
  int xsize, ysize, codetype, fontbytes, tnum;  // tnum -1: single-byte
};

TEST(ReadFontxInfo, FontsOfRealShapes) {
  TempDir dir;
  const test::Blocks sjis = test::FullKanjiBlocks();
  test::Blocks many;
  // Gives 113 blocks of four codes each, from 0x0100-0x0103 up to 0x7100-0x7103. The shift binds
  // tighter than the bitwise or, so 3 is set in the low byte.
  for (int i = 1; i <= 113; ++i)
    many.emplace_back(static_cast<std::uint16_t>(i << 8), static_cast<std::uint16_t>(i << 8 | 3));
  const RealFont rows[] = {
      {"a16.fnt", "TANK16  ", 8, 16, 0, 16, -1},    {"a24.fnt", "TANK24  ", 12, 24, 0, 48, -1},
      {"a32.fnt", "TANK32  ", 16, 32, 0, 64, -1},   {"blank.fnt", "        ", 16, 32, 0, 64, -1},
      {"k16.fnt", "TKNJ16  ", 16, 16, 1, 32, 94},   {"k24.fnt", "TKNJ24  ", 24, 24, 1, 72, 94},
      {"k9x14.fnt", "TKNJ9X14", 9, 14, 1, 28, 113},
  };
  for (const auto& f : rows) {
    SCOPED_TRACE(f.file);
    const std::string bytes =
        f.codetype == 0 ? test::AnkFontBytes(f.xsize, f.ysize, test::PatternGlyph, f.name)
                        : test::KanjiFontBytes(f.xsize, f.ysize, f.tnum == 94 ? sjis : many,
                                               test::PatternGlyph, f.name);
    const std::string path = WriteFile(dir / f.file, bytes);
    FontxHeader info;
    ReadFontxInfo(path, info);
    EXPECT_EQ(FontxKind(path), KindOfCodetype(f.codetype));
    EXPECT_EQ(info.id, "FONTX2");
    // Names are compared with their trailing spaces, so the reader must not trim the padding, not
    // even for the name made of spaces alone.
    EXPECT_EQ(info.name, f.name);
    EXPECT_EQ(info.xsize, f.xsize);
    EXPECT_EQ(info.ysize, f.ysize);
    EXPECT_EQ(info.fontbytes, f.fontbytes);
    if (f.tnum >= 0) {
      EXPECT_EQ(info.tnum, f.tnum);
    }
    EXPECT_FALSE(ProbeFontxFile(path).has_value());
  }
}

}  // namespace
}  // namespace dotbento
