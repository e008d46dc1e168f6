#include "settings/MemoText.h"

#include <gtest/gtest.h>

#include "platform/SjisCodec.h"

namespace dotbento {
namespace {

// 0x8790 (≒ in the NEC row) decodes to U+2252, which encodes to 0x81E0.
const std::string kNecNearlyEqual = "\x87\x90";
const std::string kNearlyEqual = "\x81\xE0";

struct RoundTrip {
  const char* what;
  std::string bytes;
};

// Every byte value but lone line ends, in lines ending in CR LF.
std::string Garbage() {
  std::string out;
  std::uint32_t x = 12345;
  for (int i = 0; i < 20000; ++i) {
    x = x * 1103515245u + 12345u;
    const char c = static_cast<char>(x >> 16);
    out += c == '\r' || c == '\n' ? '\x81' : c;
    if (i % 37 == 36) out += "\r\n";
  }
  return out;
}

void PrintTo(const RoundTrip& r, std::ostream* os) { *os << r.what; }

class MemoTextRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(MemoTextRoundTrip, UnchangedLinesSaveAsTheirOwnBytes) {
  TMemoText memo;
  const TMemoText::Loaded loaded = memo.Load(GetParam().bytes);
  EXPECT_EQ(TMemoText::Join(memo.Encode(loaded.lines)), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MemoTextRoundTrip,
    ::testing::Values(RoundTrip{"empty", ""}, RoundTrip{"one line, no line end", "abc"},
                      RoundTrip{"final CR LF", "abc\r\n"},
                      RoundTrip{"empty lines", "\r\n\r\nx\r\n\r\n"},
                      RoundTrip{"kanji",
                                "\x8a\xbf\x8e\x9a\r\n\xb1\xb2"},  // 漢字, half-width katakana
                      RoundTrip{"NEC row and its twin",
                                kNecNearlyEqual + "\r\n" + kNearlyEqual + "\r\n" + kNecNearlyEqual},
                      RoundTrip{"undecodable bytes", "a\x80z\r\n\xFD\xFE\r\n\x82"},
                      RoundTrip{"user-defined area", "\xF0\x40\xF9\xFC"},
                      RoundTrip{"lead bytes cut by line ends", "\x81\r\n\x82\r\n\x87"},
                      RoundTrip{"binary garbage", Garbage()}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST(MemoText, LinesEndAtCrLfLfAndCrAndFinalLineEndLeavesAnEmptyLine) {
  TMemoText memo;
  EXPECT_EQ(memo.Load("a\r\nb\nc\rd").lines, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(memo.Load("a\r\n").lines, (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(memo.Load("").lines, (std::vector<std::string>{""}));
  // CR LF is one line end, the LF after it another.
  EXPECT_EQ(memo.Load("\r\n\n").lines, (std::vector<std::string>{"", "", ""}));
}

TEST(MemoText, BadOffsetsCountFromTheStartOfTheFile) {
  TMemoText memo;
  const auto loaded = memo.Load("ab\r\nc\x80\r\n\xFF");
  EXPECT_EQ(loaded.badOffsets, (std::vector<std::size_t>{5, 8}));
  // The bytes live on in the text as private-use characters.
  EXPECT_EQ(loaded.lines[1], "c\xEF\x9E\x80");
}

TEST(MemoText, OnlyEditedLinesAreEncodedAfresh) {
  TMemoText memo;
  std::vector<std::string> lines = memo.Load(kNecNearlyEqual + "\r\nab").lines;
  lines[1] = "abc";
  EXPECT_EQ(memo.Encode(lines), (std::vector<std::string>{kNecNearlyEqual, "abc"}));
  lines[0] += "x";
  EXPECT_EQ(memo.Encode(lines)[0], kNearlyEqual + "x");
}

TEST(MemoText, ALineMovedByAnInsertedLineKeepsItsBytes) {
  TMemoText memo;
  std::vector<std::string> lines = memo.Load("a\r\n" + kNecNearlyEqual).lines;
  lines.insert(lines.begin(), "new");
  EXPECT_EQ(memo.Encode(lines), (std::vector<std::string>{"new", "a", kNecNearlyEqual}));
}

TEST(MemoText, TextLoadedWithTwoDifferentCodesIsEncodedAfreshOnceMoved) {
  TMemoText memo;
  std::vector<std::string> lines = memo.Load(kNecNearlyEqual + "\r\n" + kNearlyEqual).lines;
  ASSERT_EQ(lines[0], lines[1]);
  EXPECT_EQ(memo.Encode(lines), (std::vector<std::string>{kNecNearlyEqual, kNearlyEqual}));
  lines.insert(lines.begin(), "");
  // Which of the two a moved line was cannot be known; the plain encoding it is.
  EXPECT_EQ(memo.Encode(lines), (std::vector<std::string>{"", kNearlyEqual, kNearlyEqual}));
}

TEST(MemoText, AKeptLineWhoseTwinCameFirstIsEncodedAfreshOnceMoved) {
  TMemoText memo;
  std::vector<std::string> lines = memo.Load(kNearlyEqual + "\r\n" + kNecNearlyEqual).lines;
  lines.insert(lines.begin(), {"", ""});
  EXPECT_EQ(memo.Encode(lines), (std::vector<std::string>{"", "", kNearlyEqual, kNearlyEqual}));
}

TEST(MemoText, TypedTextEncodesAsShiftJis) {
  TMemoText memo;
  memo.Load("");
  EXPECT_EQ(memo.Encode({"温度：23.8℃", "", "〜"}),
            (std::vector<std::string>{Utf8ToSjis("温度：23.8℃"), "", "\x81\x60"}));
}

}  // namespace
}  // namespace dotbento

namespace dotbento {
namespace {

TEST(MemoTextStore, CharactersWithoutAShiftJisCodeMakeItUtf8WithAMarkAndComeBack) {
  TMemoText memo;
  const std::vector<std::string> sjisOnly = {"漢字 ①", "ｶﾅ", ""};
  const TMemoText::Stored plain = memo.Store(sjisOnly);
  EXPECT_FALSE(plain.utf8);
  EXPECT_EQ(plain.bytes, "\x8A\xBF\x8E\x9A \x87\x40\r\n\xB6\xC5\r\n");
  EXPECT_EQ(plain.missing, "");

  const std::vector<std::string> mixed = {"漢字 é", "🍣🍣 é", "x"};
  const TMemoText::Stored stored = memo.Store(mixed);
  EXPECT_TRUE(stored.utf8);
  EXPECT_EQ(stored.bytes, "\xEF\xBB\xBF漢字 é\r\n🍣🍣 é\r\nx");
  EXPECT_EQ(stored.missing, "é🍣");  // each once, in text order

  TMemoText again;
  const TMemoText::Loaded loaded = again.Load(stored.bytes);
  EXPECT_EQ(loaded.lines, mixed);
  EXPECT_TRUE(loaded.badOffsets.empty());
  EXPECT_EQ(again.Store(loaded.lines).bytes, stored.bytes);
  // A final line end gives the memo its empty last line, as for Shift-JIS.
  EXPECT_EQ(again
                .Load("\xEF\xBB\xBF"
                      "a\r\nb\n")
                .lines,
            (std::vector<std::string>{"a", "b", ""}));
}

TEST(MemoTextStore, TheLayoutReadsAUtf8TextAsShiftJis) {
  EXPECT_EQ(TextFileToSjis("\xEF\xBB\xBF漢 é\r\nA"), "\x8A\xBF ?\r\nA");
  EXPECT_EQ(TextFileToSjis("\x8A\xBF\r\nA"), "\x8A\xBF\r\nA");
  EXPECT_EQ(TextFileToSjis(""), "");
}

}  // namespace
}  // namespace dotbento
