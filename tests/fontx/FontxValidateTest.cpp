/*
 * Checks the FONTX2 validator by building small fonts in memory, damaging them in known ways,
 * writing them to a temporary directory and comparing the report with the one expected. E and W
 * build the expected errors and warnings, while Cut and WithByte do the damage. Later tests turn
 * such reports into English and Japanese text and check which code table a font is judged by.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "fontx/FontxValidate.h"
#include "platform/Errors.h"
#include "support/FontBuilder.h"
#include "support/MessageLanguage.h"

namespace dotbento {

// Stands outside the unnamed namespace because std::vector's comparison finds it by
// argument-dependent lookup, which searches dotbento, the namespace of FontxFinding, and not the
// unnamed one inside it.
bool operator==(const FontxFinding& a, const FontxFinding& b) {
  return a.problem == b.problem && a.error == b.error && a.block == b.block && a.other == b.other &&
         a.code == b.code && a.count == b.count && a.text == b.text;
}
// GoogleTest finds this by the same lookup when a comparison fails. std::dec has to follow the
// code, since the base sticks to the stream and would turn the count into hex too.
void PrintTo(const FontxFinding& f, std::ostream* os) {
  *os << "{problem " << static_cast<int>(f.problem) << (f.error ? " error" : " warning")
      << " block " << f.block << " other " << f.other << " code 0x" << std::hex << f.code
      << std::dec << " count " << f.count << " text '" << f.text << "'}";
}

namespace {

using test::AnkFontBytes;
using test::KanjiFontBytes;
using test::TempDir;
using test::WriteFile;
using P = FontxProblem;

// An expected error. Block and other stay -1 where the finding names no block, so a row gives just
// the fields its fault fills in.
FontxFinding E(P p, int block = -1, int other = -1, std::uint32_t code = 0,
               std::int64_t count = 0) {
  return {p, true, block, other, code, count, {}};
}
FontxFinding W(P p, std::int64_t count = 0, std::string text = {}) {
  return {p, false, -1, -1, 0, count, std::move(text)};
}

// n must not exceed the length of s: the unsigned subtraction would wrap and substr would hand
// back the whole string, with nothing cut.
std::string Cut(std::string s, std::size_t n) { return s.substr(0, s.size() - n); }
// Changes its own copy, so the shared font stays intact and calls can be nested to set several
// bytes.
std::string WithByte(std::string s, std::size_t at, char b) {
  s[at] = b;
  return s;
}

// The codes are split at 0x817F because 0x7F is not a trail byte in Shift-JIS.
const test::Blocks kTwo = {{0x8140, 0x817E}, {0x8180, 0x81FC}};

struct Row {
  const char* what;
  std::string bytes;
  std::vector<FontxFinding> findings;
  std::optional<CodeTable> table = std::nullopt;  // the one to check against; none: the file's
};

TEST(ValidateFontx, FindsEachFaultOfHeaderTableAndSize) {
  const std::string kanji = KanjiFontBytes(16, 16, kTwo);  // 6042 bytes
  const std::string ank = AnkFontBytes(8, 16);             // 4113 bytes
  // A 16x16 glyph takes 32 bytes, so 40 bytes off the end remove 0x81FC and 8 bytes of 0x81FB: two
  // glyphs cut, the first 0x81FB. Cutting 135 glyphs and one byte loses the second block's 125 and
  // touches 11 of the first block's 63, so the first damaged code is 0x8140 + 52 = 0x8174 and the
  // count is 136.
  const Row rows[] = {
      {"sound kanji font", kanji, {}},
      {"sound ANK font", ank, {}},
      {"sound 12x12 kanji font of one block", KanjiFontBytes(12, 12, {{0x889F, 0x88FC}}), {}},
      {"sound 24x24 kanji font", KanjiFontBytes(24, 24, {{0x8140, 0x84BE}, {0x889F, 0x9872}}), {}},
      {"sound 5x7 ANK font", AnkFontBytes(5, 7), {}},
      {"a block padded across trail 0x7F is sound", KanjiFontBytes(16, 16, {{0x8140, 0x81FC}}), {}},
      {"cut inside the last glyph but one", Cut(kanji, 40), {E(P::kGlyphsCut, -1, -1, 0x81FB, 2)}},
      {"cut inside the first block",
       Cut(kanji, 125 * 32 + 10 * 32 + 1),
       {E(P::kGlyphsCut, -1, -1, 0x8174, 136)}},
      {"ANK font cut short", Cut(ank, 20), {E(P::kGlyphsCut, -1, -1, 0xFE, 2)}},
      {"extra bytes after a kanji font", kanji + "12345", {W(P::kExtraBytes, 5)}},
      {"extra bytes after an ANK font", ank + "x", {W(P::kExtraBytes, 1)}},
      {"overlapping blocks",
       KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8170, 0x81FC}}),
       {E(P::kOverlapping, 1, 0, 0x8170)}},
      {"a block starting at the end of the one before",
       KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x817E, 0x81FC}}),
       {E(P::kOverlapping, 1, 0, 0x817E)}},
      {"unordered blocks",
       KanjiFontBytes(16, 16, {{0x8240, 0x827E}, {0x8140, 0x817E}}),
       {E(P::kUnordered, 1, 0, 0x8140)}},
      {"inverted block, the next one checked against the block before it",
       KanjiFontBytes(16, 16, {{0x8240, 0x827E}, {0x82FC, 0x8280}, {0x8250, 0x8260}}),
       {E(P::kInverted, 1, -1, 0x82FC), E(P::kOverlapping, 2, 0, 0x8250)}},
      {"tnum 0", KanjiFontBytes(16, 16, {}), {E(P::kNoBlocks)}},
      {"block table cut off",
       Cut(KanjiFontBytes(16, 16, kTwo), 6042 - 24),
       {E(P::kTableCut, -1, -1, 0, 1)}},
      {"codes outside Shift-JIS",
       KanjiFontBytes(16, 16, {{0x0020, 0x007E}, {0x8140, 0x81FD}}),
       {E(P::kBadCode, 0, -1, 0x0020, 2)},
       CodeTable::kShiftJis},
      {"a bad end code alone",
       KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81FD}}),
       {E(P::kBadCode, 1, -1, 0x81FD, 1)},
       CodeTable::kShiftJis},
      {"codes outside Shift-JIS make a sound Unicode font",
       KanjiFontBytes(16, 16, {{0x0020, 0x007E}, {0x8140, 0x81FD}}),
       {}},
      {"not a FONTX2 file", WithByte(ank, 4, 'Y'), {E(P::kNotFontx)}},
      {"four bytes", "FONT", {E(P::kNotFontx)}},
      {"lower-case signature",
       WithByte(WithByte(ank, 0, 'f'), 3, 't'),
       {W(P::kSignature, 0, "fONtX2")}},
      {"code type 2", WithByte(ank, 16, 2), {E(P::kCodeType, -1, -1, 2)}},
      {"header cut before the code type", ank.substr(0, 15), {E(P::kHeaderCut, -1, -1, 0, 15)}},
      {"kanji header cut before tnum", kanji.substr(0, 17), {E(P::kHeaderCut, -1, -1, 0, 17)}},
      {"cell 0 wide", AnkFontBytes(0, 16), {E(P::kEmptyCell)}},
      {"cell 0 high", KanjiFontBytes(16, 0, kTwo), {E(P::kEmptyCell)}},
  };
  TempDir dir;
  for (const Row& row : rows) {
    const std::string path = WriteFile(dir / "f.fnt", row.bytes);
    const FontxReport r = ValidateFontx(path, row.table);
    EXPECT_EQ(r.findings, row.findings) << row.what;
    EXPECT_EQ(r.fileSize, static_cast<std::int64_t>(row.bytes.size())) << row.what;
    // Soundness depends on errors alone: a font with five extra bytes gets a warning and must
    // still be sound.
    const bool errors = std::any_of(row.findings.begin(), row.findings.end(),
                                    [](const FontxFinding& f) { return f.error; });
    EXPECT_EQ(r.Sound(), !errors) << row.what;
    // Without the ink count: the same findings, no glyph counted.
    const FontxReport quick = ValidateFontx(path, row.table, InkCount::kSkipped);
    EXPECT_EQ(quick.findings, row.findings) << row.what;
    // Skipping the ink count must not change how many glyphs the file is said to hold, so this is
    // compared with the full run.
    EXPECT_EQ(quick.glyphs, r.glyphs) << row.what;
    EXPECT_EQ(quick.inked, 0) << row.what;
  }
}

TEST(DescribeFinding, InTheMessagesLanguage) {
  const struct {
    std::string bytes;
    const char* english;
    const char* japanese;
  } rows[] = {
      {AnkFontBytes(8, 16).substr(0, 15), "the file ends inside the header, after 15 bytes",
       "ヘッダーの途中でファイルが終わっています (15 バイト)"},
      {KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8170, 0x81FC}}),
       "block 1 starts at 0x8170, inside block 0",
       "ブロック 1 は 0x8170 から始まり、ブロック 0 の中にあります"},
      {KanjiFontBytes(16, 16, {{0x0020, 0x007E}, {0x8140, 0x81FD}}),
       "2 blocks start or end at codes that are no two-byte Shift-JIS codes, the first block 0 "
       "(0x0020..0x007E)",
       "2 個のブロックの始まりか終わりが 2 バイトの Shift-JIS コードではありません。最初はブロック "
       "0 (0x0020..0x007E)"},
  };
  TempDir dir;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.english);
    // Checked against Shift-JIS: the 0x0020 block would make a sound Unicode font.
    const FontxReport r = ValidateFontx(WriteFile(dir / "f.fnt", row.bytes), CodeTable::kShiftJis);
    ASSERT_EQ(r.findings.size(), 1u);
    EXPECT_EQ(DescribeFinding(r, r.findings[0]), row.english);
    // Lives until the end of the round, so the next row's English check runs in English again. One
    // report serves both languages.
    test::ScopedMessageLanguage japanese(Language::kJapanese);
    EXPECT_EQ(DescribeFinding(r, r.findings[0]), row.japanese);
  }
}

TEST(ValidateFontx, CountsGlyphsAndBlocksAndNamesTheCodeTable) {
  TempDir dir;
  FontxReport r = ValidateFontx(WriteFile(dir / "k.fnt", KanjiFontBytes(16, 16, kTwo)));
  EXPECT_EQ(r.glyphs, 63 + 125);
  ASSERT_EQ(r.blocks.size(), 2u);
  EXPECT_EQ(r.blocks[1].startCode, 0x8180);
  EXPECT_EQ(r.blocks[1].endCode, 0x81FC);
  EXPECT_EQ(DescribeFont(r),
            "ok, kanji 16x16, Shift-JIS, 188 codes in 2 blocks, 188 glyphs with ink, 6,042 bytes");

  r = ValidateFontx(WriteFile(dir / "a.fnt", AnkFontBytes(8, 16)));
  // An ANK font has no block table: its 256 glyphs of 16 bytes follow the 17-byte header directly,
  // which gives 4,113 bytes.
  EXPECT_EQ(r.glyphs, 256);
  EXPECT_EQ(DescribeFont(r),
            "ok, ANK 8x16, single-byte, 256 codes, 256 glyphs with ink, 4,113 bytes");

  // One 12x12 glyph is 12 rows of 2 bytes, so 18 + 4 + 24 = 46 bytes are cut to 45. The damaged
  // glyph is not counted as inked, and the error takes the leading "ok" off the description.
  r = ValidateFontx(WriteFile(dir / "c.fnt", Cut(KanjiFontBytes(12, 12, {{0x889F, 0x889F}}), 1)));
  EXPECT_EQ(DescribeFont(r),
            "kanji 12x12, Shift-JIS, 1 code in 1 block, 0 glyphs with ink, 45 bytes");
}

TEST(ValidateFontx, ChecksBlocksAgainstTheTableAskedFor) {
  TempDir dir;
  // 95 + 17 + 2 = 114 codes of 32 bytes, after 18 header bytes and 12 of block table, make 3,678
  // bytes. The last block runs one code into the surrogates, which begin at 0xD800.
  const std::string unicode =
      WriteFile(dir / "u.fnt",
                KanjiFontBytes(16, 16, {{0x0020, 0x007E}, {0x4E00, 0x4E10}, {0xD7FF, 0xD800}}));
  const FontxReport r = ValidateFontx(unicode, CodeTable::kUnicode);
  EXPECT_EQ(r.table, CodeTable::kUnicode);
  EXPECT_EQ(r.findings, (std::vector<FontxFinding>{E(P::kBadCode, 2, -1, 0xD800, 1)}));
  // Left to itself the check takes the table the file is indexed by.
  EXPECT_EQ(ValidateFontx(unicode).table, CodeTable::kUnicode);
  const FontxReport sjis = ValidateFontx(unicode, CodeTable::kShiftJis);
  // In Shift-JIS all three blocks are bad, yet they share one finding, which counts them and names
  // the first block's start.
  EXPECT_EQ(sjis.findings, (std::vector<FontxFinding>{E(P::kBadCode, 0, -1, 0x0020, 3)}));
  EXPECT_EQ(DescribeFont(r),
            "kanji 16x16, Unicode, 114 codes in 3 blocks, 114 glyphs with ink, 3,678 bytes");
}

TEST(ValidateFontx, AFileThatCannotBeReadThrows) {
  TempDir dir;
  // On POSIX systems a directory can be opened for reading and fails only when it is read, so this
  // is a different case from the missing file.
  std::filesystem::create_directory(dir / "dir.fnt");
  EXPECT_THROW(ValidateFontx(dir / "missing.fnt"), FileOpenError);
  EXPECT_THROW(ValidateFontx(dir / "dir.fnt"), FileOpenError);
}

TEST(GroupedNumber, ThousandsSeparated) {
  const std::pair<std::int64_t, const char*> rows[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {220339, "220,339"}, {1234567, "1,234,567"}};
  for (auto [n, text] : rows) EXPECT_EQ(GroupedNumber(n), text);
}

}  // namespace
}  // namespace dotbento
