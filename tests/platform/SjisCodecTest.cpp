#include "platform/SjisCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Utf8.h"

namespace dotbento {
namespace {

using Offsets = std::vector<std::size_t>;

struct RoundTrip {
  std::string sjis, utf8;
};

TEST(SjisCodec, DecodesAndEncodesBothWays) {
  const RoundTrip rows[] = {
      {"", ""},
      {"Hello, ~\\ 0x7E", "Hello, ~\\ 0x7E"},
      {std::string("a\0b\r\n", 5), std::string("a\0b\r\n", 5)},
      {"\x8A\xBF\x8E\x9A", "漢字"},
      {"\xB1\xDF", "ｱﾟ"},
      {"\x87\x40", "①"},
      {"\x81\x60", "～"},
      {"\x81\x40", "　"},
      {"\x95\x5C\x83\x5C", "表ソ"},  // second byte 0x5C stays inside its character
      {"\xF0\x40\xF9\xFC", "\xEE\x80\x80\xEE\x9D\x97"},  // user-defined area: U+E000, U+E757
      {"A\x82\xA0\x31\xB1", "Aあ1ｱ"},
  };
  for (const RoundTrip& row : rows) {
    SCOPED_TRACE(row.utf8);
    const SjisDecoded d = SjisToUtf8(row.sjis);
    EXPECT_EQ(d.utf8, row.utf8);
    EXPECT_TRUE(d.badOffsets.empty());
    std::size_t lost = 99;
    EXPECT_EQ(Utf8ToSjis(row.utf8, &lost), row.sjis);
    EXPECT_EQ(lost, 0u);
  }
}

TEST(SjisCodec, EncodesLinuxVariantsAsWindowsWritesThem) {
  const RoundTrip rows[] = {
      {"\x81\x60", "\u301C"},
      {"\x81\x61", "\u2016"},
      {"\x81\x7C", "\u2212"},
      {"\x81\x91", "\u00A2"},
      {"\x81\x92", "\u00A3"},
      {"\x81\xCA", "\u00AC"},
      {"\x81\x5C", "\u2014"},
      {"\x5C", "\u00A5"},
      {"\x7E", "\u203E"},
      {"\xFA\x55", "\u00A6"},
      // The Windows code points themselves, for comparison.
      {"\x81\x60", "\uFF5E"},
      {"\x81\x61", "\u2225"},
      {"\x81\x7C", "\uFF0D"},
      {"\x81\x5C", "\u2015"},
      {"\x81\xCA", "\uFFE2"},
      {"\xFA\x55", "\uFFE4"},
  };
  for (const RoundTrip& row : rows) {
    SCOPED_TRACE(row.utf8);
    std::size_t lost = 99;
    EXPECT_EQ(Utf8ToSjis(row.utf8, &lost), row.sjis);
    EXPECT_EQ(lost, 0u);
  }
}

TEST(SjisCodec, KeepsUndecodableBytesAsPrivateUseAndReportsThem) {
  struct Row {
    std::string sjis, utf8;
    Offsets bad;
  };
  const Row rows[] = {
      {"\x80", "\uF780", {0}},
      {"\xA0", "\uF7A0", {0}},
      {"\xFD\xFE\xFF", "\uF7FD\uF7FE\uF7FF", {0, 1, 2}},
      {"A\x81", "A\uF781", {1}},     // lead byte cut off at the end
      {"\x81\x30", "\uF7810", {0}},  // invalid trail: the ASCII stays
      {"\x85\x41", "\uF785A", {0}},  // unassigned row
      {"\x81\x81\x81", "＝\uF781", {2}},
      {"\x82\xA0\xFF\x82\xA0", "あ\uF7FFあ", {2}},
      {"\xFF\xFC\x4B", "\uF7FF黑", {0}},  // a lead byte right after a bad one
      {"\xEF\x7F\x81\xFD", "\uF7EF\x7F\uF781\uF7FD", {0, 2, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.utf8);
    const SjisDecoded d = SjisToUtf8(row.sjis);
    EXPECT_EQ(d.utf8, row.utf8);
    EXPECT_EQ(d.badOffsets, row.bad);
    std::size_t lost = 99;
    EXPECT_EQ(Utf8ToSjis(d.utf8, &lost), row.sjis);
    EXPECT_EQ(lost, 0u);
  }
}

TEST(SjisCodec, WritesQuestionMarkForWhatHasNoCode) {
  struct Row {
    std::string utf8, sjis;
    std::size_t lost;
  };
  const Row rows[] = {
      {"\U0001F600", "?", 1},
      {"한", "?", 1},
      {"a😀b한글c", "a?b??c", 3},
      {"\u00A0\u0080", "??", 2},  // no C1 or NBSP in this code page
      {"\uF77F", "?", 1},         // just below the byte carriers
      {"\xC3", "?", 1},           // cut-off sequence
      {"\xE6\xBC", "??", 2},
      {"x\xE6\xBCy", "x??y", 2},
      {"\xC0\xAF", "??", 2},       // overlong '/'
      {"\xE0\x80\xAF", "???", 3},  // overlong '/'
      {"\xED\xA0\x80", "???", 3},  // surrogate
      {"\xFF"
       "漢",
       "?\x8A\xBF", 1},
      {"\xE6\xBC\uF781", "??\x81", 2},  // cut off right before a byte carrier
      {"😀\uF7FF😀\uF780", "?\xFF?\x80", 2},
      {"\xEF\x9E", "??", 2},  // a byte carrier cut off
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.sjis);
    std::size_t lost = 99;
    EXPECT_EQ(Utf8ToSjis(row.utf8, &lost), row.sjis);
    EXPECT_EQ(lost, row.lost);
    EXPECT_EQ(Utf8ToSjis(row.utf8), row.sjis);
  }
}

// Long texts are converted a few hundred bytes at a time: no character may be
// split, whatever the alignment.
TEST(SjisCodec, LongTextsConvertWholeCharactersAtAnyAlignment) {
  for (int shift = 0; shift < 4; ++shift) {
    SCOPED_TRACE(shift);
    std::string utf8(shift, 'a'), sjis(shift, 'a');
    for (int i = 0; i < 300; ++i) {
      utf8 += "あ한😀\uF7FE";
      sjis += "\x82\xA0??\xFE";
    }
    const std::string invalid(700, '\x80');
    std::size_t lost = 0;
    EXPECT_EQ(Utf8ToSjis(utf8 + invalid, &lost), sjis + std::string(700, '?'));
    EXPECT_EQ(lost, 600u + 700u);
  }
}

// Lines of text cut at every '\n' (no character holds one, in either encoding).
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t from = 0;;) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    lines.push_back(text.substr(from, end - from));
    if (end == text.size()) return lines;
    from = end + 1;
  }
}

std::string Garbage(std::size_t lines, std::uint32_t seed) {
  std::string text;
  for (std::size_t i = 0; i < lines * 61; ++i) {
    text += static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    if (i % 61 == 60) text += '\n';
  }
  return text;
}

// From kSjisTablesFrom bytes on a text converts through tables, below it
// through the converter itself: a long text must come out as its lines do
// one by one, with every byte and every pair (each after a space, so that it
// starts a character), and garbage.
TEST(SjisCodec, ALongTextConvertsAsItsLinesDoAlone) {
  std::string sjis = Garbage(3000, 7);
  for (int c = 0; c <= 0xFFFF; ++c) {
    if (c <= 0xFF) sjis += {' ', static_cast<char>(c)};
    sjis += {' ', static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
    if (c % 64 == 63) sjis += '\n';
  }
  ASSERT_GE(sjis.size(), kSjisTablesFrom);
  const SjisDecoded whole = SjisToUtf8(sjis);
  std::string utf8;
  Offsets bad;
  std::size_t at = 0;
  for (std::string_view line : Lines(sjis)) {
    ASSERT_LT(line.size(), kSjisTablesFrom);
    const SjisDecoded alone = SjisToUtf8(line);
    utf8 += (at ? "\n" : "") + alone.utf8;
    for (std::size_t b : alone.badOffsets) bad.push_back(at + b);
    at += line.size() + 1;
  }
  EXPECT_TRUE(whole.utf8 == utf8);
  EXPECT_EQ(whole.badOffsets, bad);

  // Back: every code point (a sample past the first plane), byte carriers,
  // bytes that are no UTF-8.
  std::string text = whole.utf8 + '\n' + Garbage(2000, 11);
  for (char32_t cp = 0; cp <= 0x10FFFF; cp += cp < 0x10000 ? 1 : 0x107) {
    if (cp == '\n' || (cp >= 0xD800 && cp <= 0xDFFF)) continue;
    AppendUtf8(text, cp);
    if (cp % 64 == 63) text += '\n';
  }
  ASSERT_GE(text.size(), kSjisTablesFrom);
  std::size_t lost = 0, lostAlone = 0;
  const std::string back = Utf8ToSjis(text, &lost);
  std::string expected;
  bool first = true;
  for (std::string_view line : Lines(text)) {
    ASSERT_LT(line.size(), kSjisTablesFrom);
    std::size_t n = 0;
    expected += (first ? "" : "\n") + Utf8ToSjis(line, &n);
    lostAlone += n;
    first = false;
  }
  EXPECT_TRUE(back == expected);
  EXPECT_EQ(lost, lostAlone);
}

// A text of many megabytes is decoded in parts side by side, cut after line
// ends: as its pieces of one megabyte are, one by one (each through the same
// tables, whose results the test above holds to the converter's).
TEST(SjisCodec, AVeryLongTextDecodesAsItsPiecesDo) {
  std::string sjis;
  for (std::uint32_t seed = 1; sjis.size() < (std::size_t{10} << 20); ++seed)
    sjis += Garbage(1000, seed) + "\x87\x90\x81\xE0\r";  // no LF: a piece runs on
  SjisMarks marks;
  const SjisDecoded whole = SjisToUtf8Marked(sjis, marks);
  std::string utf8;
  Offsets bad, changed, twins;
  for (std::size_t at = 0; at < sjis.size();) {
    const std::size_t lf = sjis.find('\n', at + (std::size_t{1} << 20));
    const std::size_t end = lf == std::string::npos ? sjis.size() : lf + 1;
    SjisMarks pieceMarks;
    const SjisDecoded piece = SjisToUtf8Marked(sjis.substr(at, end - at), pieceMarks);
    utf8 += piece.utf8;
    for (std::size_t b : piece.badOffsets) bad.push_back(at + b);
    for (std::size_t c : pieceMarks.changed) changed.push_back(at + c);
    for (std::size_t t : pieceMarks.twins) twins.push_back(at + t);
    at = end;
  }
  EXPECT_TRUE(whole.utf8 == utf8);
  EXPECT_EQ(whole.badOffsets, bad);
  EXPECT_EQ(marks.changed, changed);
  EXPECT_EQ(marks.twins, twins);
  EXPECT_TRUE(SjisToUtf8(sjis).utf8 == utf8);
}

TEST(SjisCodec, EverySingleByteSurvivesARoundTrip) {
  for (int b = 0; b <= 0xFF; ++b) {
    const std::string in(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToSjis(SjisToUtf8(in).utf8), in) << std::hex << b;
  }
}

// Codes that decode to a character whose preferred code is another one:
// NEC row 13 twins of JIS symbols, the NEC-selected IBM extensions, and IBM
// extensions that have an NEC or JIS twin.
std::set<int> ExpectedDuplicates() {
  std::set<int> s = {0x8790, 0x8791, 0x8792, 0x8795, 0x8796, 0x8797, 0x879A,
                     0x879B, 0x879C, 0xFA54, 0xFA58, 0xFA59, 0xFA5A, 0xFA5B};
  for (int c = 0xFA4A; c <= 0xFA53; ++c) s.insert(c);
  for (int c = 0xED40; c <= 0xEEFC; ++c) {
    const std::string in{static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
    if (SjisToUtf8(in).badOffsets.empty()) s.insert(c);
  }
  return s;
}

TEST(SjisCodec, EveryTwoBytePairSurvivesARoundTripButKnownDuplicates) {
  std::set<int> duplicates;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int trail = 0; trail <= 0xFF; ++trail) {
      const std::string in{static_cast<char>(lead), static_cast<char>(trail)};
      const SjisDecoded d = SjisToUtf8(in);
      const std::string back = Utf8ToSjis(d.utf8);
      if (back == in) continue;
      const int code = lead << 8 | trail;
      duplicates.insert(code);
      // A duplicate must be a twin that shows the same character, not a loss.
      EXPECT_TRUE(d.badOffsets.empty()) << std::hex << code;
      ASSERT_EQ(back.size(), 2u) << std::hex << code;
      EXPECT_EQ(SjisToUtf8(back).utf8, d.utf8) << std::hex << code;
    }
  }
  EXPECT_EQ(duplicates, ExpectedDuplicates());
  EXPECT_EQ(duplicates.size(), 398u);
}

TEST(SjisCodec, MarksTheCharactersThatComeBackAsOtherBytes) {
  std::string sjis = "\x87\x90";
  Offsets want = {0};
  const std::set<int> duplicates = ExpectedDuplicates();
  for (int c = 0; c <= 0xFFFF; ++c) {
    sjis += ' ';
    if (duplicates.count(c)) want.push_back(sjis.size());
    sjis += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
  }
  SjisMarks marks{{99}, {99}};
  const SjisDecoded marked = SjisToUtf8Marked(sjis, marks);
  EXPECT_EQ(marks.changed, want);
  EXPECT_TRUE(marked.utf8 == SjisToUtf8(sjis).utf8);
  EXPECT_EQ(marked.badOffsets, SjisToUtf8(sjis).badOffsets);
  // Each twin is what a changed character is written back as.
  std::set<std::string> writtenBack, twins;
  for (std::size_t at : marks.changed)
    writtenBack.insert(Utf8ToSjis(SjisToUtf8(sjis.substr(at, 2)).utf8));
  for (std::size_t at : marks.twins) twins.insert(sjis.substr(at, 2));
  EXPECT_EQ(twins, writtenBack);
  // Short texts too.
  EXPECT_EQ(SjisToUtf8Marked("a\x81\xE0\x87\x90", marks).utf8, "a≒≒");
  EXPECT_EQ(marks.changed, (Offsets{3}));
  EXPECT_EQ(marks.twins, (Offsets{1}));
}

TEST(SjisCodec, PicksTheCodesWindowsWritesForDuplicates) {
  const RoundTrip rows[] = {
      {"\x81\xE0", "≒"},   // not NEC 0x8790
      {"\x87\x54", "Ⅰ"},   // NEC, not IBM 0xFA4A
      {"\xFA\x40", "ⅰ"},   // IBM, not NEC-selected 0xEEEF
      {"\xFA\x5C", "纊"},  // IBM, not NEC-selected 0xED40
      {"\x87\x82", "№"},   // NEC, not IBM 0xFA59
  };
  for (const RoundTrip& row : rows) EXPECT_EQ(Utf8ToSjis(row.utf8), row.sjis) << row.utf8;
}

std::string Utf8Of(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

std::string CodeBytes(std::uint16_t code) {
  if (code <= 0xFF) return std::string(1, static_cast<char>(code));
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

TEST(SjisCodec, CodePointOfEachCodeAsTheTextsDecodeIt) {
  struct Row {
    std::uint16_t code;
    char32_t cp;
  };
  const Row rows[] = {
      {0x0000, 0x0000},       {0x005C, 0x005C},       {0x007E, 0x007E},
      {0x00A1, 0xFF61},       {0x00DF, 0xFF9F},       {0x0080, kNoCodePoint},
      {0x00FD, kNoCodePoint}, {0x8140, 0x3000},       {0x817E, 0x00D7},
      {0x817F, kNoCodePoint}, {0x8160, 0xFF5E},       {0x889F, 0x4E9C},
      {0x8540, kNoCodePoint}, {0xF040, 0xE000},       {0xFC4B, 0x9ED1},
      {0xFC4C, kNoCodePoint}, {0x2121, kNoCodePoint}, {0xA1A1, kNoCodePoint},
  };
  for (const Row& row : rows) EXPECT_EQ(Cp932CodePoint(row.code), row.cp) << std::hex << row.code;
  // The table agrees with the text decoder on every single byte and every pair.
  for (std::uint32_t code = 0; code < 0x10000; ++code) {
    const int lead = static_cast<int>(code >> 8);
    if (code > 0xFF && lead < 0x81) continue;
    const SjisDecoded d = SjisToUtf8(CodeBytes(static_cast<std::uint16_t>(code)));
    const char32_t cp = Cp932CodePoint(static_cast<std::uint16_t>(code));
    const bool oneCharacter =
        d.badOffsets.empty() && (code <= 0xFF || (lead <= 0x9F || (lead >= 0xE0 && lead <= 0xFC)));
    if (oneCharacter)
      ASSERT_EQ(Utf8Of(cp), d.utf8) << std::hex << code;
    else
      ASSERT_EQ(cp, kNoCodePoint) << std::hex << code;
  }
}

// The code table is filled a row at a time on first use: threads asking for
// codes of rows not yet filled, all at once and in different orders, see
// what one thread sees afterwards. Run in a fresh process, where no row is
// filled yet.
TEST(SjisCodecDeathTest, CodePointsAskedFromManyThreadsAtOnceAgree) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto run = [] {
    constexpr int kThreads = 8;
    std::vector<std::vector<char32_t>> seen(kThreads, std::vector<char32_t>(0x10000));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&seen, t] {
        for (std::uint32_t i = 0; i < 0x10000; ++i) {
          // Each thread starts at another row and walks the codes in another order.
          const std::uint32_t code =
              (i * (2 * t + 1) + static_cast<std::uint32_t>(t) * 9973) & 0xFFFF;
          seen[t][code] = Cp932CodePoint(static_cast<std::uint16_t>(code));
        }
      });
    for (std::thread& th : threads) th.join();
    for (std::uint32_t code = 0; code < 0x10000; ++code)
      for (int t = 0; t < kThreads; ++t)
        if (seen[t][code] != Cp932CodePoint(static_cast<std::uint16_t>(code))) std::_Exit(1);
    std::_Exit(seen[0][0x889F] == 0x4E9C && seen[3][0x8540] == kNoCodePoint ? 0 : 2);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST(SjisCodec, TwinsAreTheOtherCodePointsOfACode) {
  const std::pair<std::uint16_t, char32_t> rows[] = {
      {0x8160, 0x301C}, {0x817C, 0x2212}, {0x8161, 0x2016},       {0x815C, 0x2014},
      {0x8191, 0x00A2}, {0x005C, 0x00A5}, {0x889F, kNoCodePoint}, {0x0041, kNoCodePoint},
  };
  for (auto [code, twin] : rows) {
    EXPECT_EQ(Cp932Twin(code), twin) << std::hex << code;
    // A twin is written with the code it is the twin of.
    if (twin != kNoCodePoint) {
      EXPECT_EQ(Utf8ToSjis(Utf8Of(twin)), CodeBytes(code)) << std::hex << code;
    }
  }
}

TEST(SjisCodec, CodeOfEachCharacterAsTheTextsEncodeIt) {
  const std::pair<char32_t, std::uint32_t> rows[] = {
      {0x0041, 0x41},        {0xFF71, 0xB1},         {0x00A5, 0x5C},        {0x203E, 0x7E},
      {0x6F22, 0x8ABF},      {0x301C, 0x8160},       {0xFF5E, 0x8160},      {0x2252, 0x81E0},
      {0x00A6, 0xFA55},      {0xE000, 0xF040},       {0xF780, 0x80},        {0xF781, 0x81},
      {0x00E9, kNoSjisCode}, {0x1F363, kNoSjisCode}, {0xD800, kNoSjisCode},
  };
  for (auto [cp, code] : rows) EXPECT_EQ(Cp932Code(cp), code) << std::hex << cp;
  // The table agrees with the text encoder on every character of the plane.
  std::string all, expected;
  for (char32_t cp = 0; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    all += Utf8Of(cp);
    const std::uint32_t code = Cp932Code(cp);
    expected += code == kNoSjisCode ? "?" : CodeBytes(static_cast<std::uint16_t>(code));
  }
  EXPECT_EQ(Utf8ToSjis(all), expected);
}

TEST(SjisCodec, TwinCodePointsPairBothWays) {
  const std::pair<char32_t, char32_t> pairs[] = {
      {0x301C, 0xFF5E}, {0x2212, 0xFF0D}, {0x2016, 0x2225}, {0x00A2, 0xFFE0},
      {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2}, {0x2014, 0x2015},
  };
  for (auto [a, b] : pairs) {
    EXPECT_EQ(TwinCodePoint(a), b) << std::hex << a;
    EXPECT_EQ(TwinCodePoint(b), a) << std::hex << b;
  }
  // No twin: a plain kanji, one of two codes of one character, a single byte,
  // a character without a code.
  for (char32_t cp : {0x6F22, 0x2252, 0x005C, 0x00A5, 0x00E9})
    EXPECT_EQ(TwinCodePoint(cp), kNoCodePoint) << std::hex << cp;
}

}  // namespace
}  // namespace dotbento

namespace dotbento {
namespace {

TEST(NextSjisChar, LeadBytesTakeTheNextByteEveryOtherByteStandsAlone) {
  const struct {
    std::string text;
    std::uint16_t code;
    int size;
    bool twoByte, cut;
  } rows[] = {
      {"A", 'A', 1, false, false},
      {"\x80"
       "A",
       0x80, 1, false, false},
      {"\x81\x40", 0x8140, 2, true, false},
      {"\x9F\xFC", 0x9FFC, 2, true, false},
      {"\xA0"
       "A",
       0xA0, 1, false, false},
      {"\xA1"
       "A",
       0xA1, 1, false, false},
      {"\xDF"
       "A",
       0xDF, 1, false, false},
      {"\xE0\x40", 0xE040, 2, true, false},
      {"\xFC\x4B", 0xFC4B, 2, true, false},
      {"\xFD"
       "A",
       0xFD, 1, false, false},
      {"\xFF"
       "A",
       0xFF, 1, false, false},
      {"\x8A", 0x8A, 1, true, true},
      {"\x8A\x0A", 0x8A0A, 2, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.code);
    const SjisChar c = NextSjisChar(row.text, 0);
    EXPECT_EQ(c.code, row.code);
    EXPECT_EQ(c.size, row.size);
    EXPECT_EQ(c.twoByte, row.twoByte);
    EXPECT_EQ(c.cut, row.cut);
  }
  // Walking a mixed line: ｱ漢A then a cut lead byte.
  const std::string line =
      "\xB1\x8A\xBF"
      "A\x93";
  std::vector<std::uint16_t> codes;
  for (std::size_t i = 0; i < line.size();) {
    const SjisChar c = NextSjisChar(line, i);
    codes.push_back(c.code);
    i += c.size;
  }
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{0xB1, 0x8ABF, 'A', 0x93}));
}

}  // namespace
}  // namespace dotbento
