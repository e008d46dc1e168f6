/*
 * Bytes of a text file become UTF-8 lines for editing and go back to bytes without loss. Load
 * splits and decodes the file and leaves the MemoText remembering the original bytes of its lines;
 * Encode and Store, called later on the same object, reuse those bytes for unchanged lines and
 * encode the others afresh. This matters because several Shift-JIS codes can decode to one
 * character. Further tests cover how the encoding is detected, what the layout reads, and when a
 * memo is stored as UTF-8.
 */
#include "settings/MemoText.h"

#include <gtest/gtest.h>

#include "platform/SjisCodec.h"
#include "render/TextLayout.h"

namespace dotbento {
namespace {

// 0x8790 (≒ in the NEC row) decodes to U+2252, which encodes to 0x81E0.
const std::string kNecNearlyEqual = "\x87\x90";
const std::string kNearlyEqual = "\x81\xE0";

// One file content for the round trip; what names the test instance and is printed when it fails.
struct RoundTrip {
  const char* what;
  std::string bytes;
};

// Every byte value but lone line ends, in lines ending in CR LF.
std::string Garbage() {
  // The seed is fixed and the unsigned arithmetic wraps, so each call gives the same bytes. A line
  // end follows every 37th byte, which makes 540 of them and 21080 bytes in all, with no line end
  // after the last 20 bytes.
  std::string out;
  std::uint32_t x = 12345;
  for (int i = 0; i < 20000; ++i) {
    x = x * 1103515245u + 12345u;
    const char c = static_cast<char>(x >> 16);
    // Join puts CR LF between lines, so a lone CR or LF would come back as two bytes and break the
    // round trip.
    out += c == '\r' || c == '\n' ? '\x81' : c;
    if (i % 37 == 36) out += "\r\n";
  }
  return out;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RoundTrip.
void PrintTo(const RoundTrip& r, std::ostream* os) { *os << r.what; }

class MemoTextRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(MemoTextRoundTrip, UnchangedLinesSaveAsTheirOwnBytes) {
  MemoText memo;
  const MemoText::Loaded loaded = memo.Load(GetParam().bytes);
  EXPECT_EQ(MemoText::Join(memo.Encode(loaded.lines)), GetParam().bytes);
}

// In the row of cut lead bytes, 0x81 stands right before CR. A decoder that took the CR as its
// trail byte would lose the line end, so lines have to be split there first or the pair rejected.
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
                      RoundTrip{"binary garbage", Garbage()},
                      RoundTrip{"long binary garbage",
                                [] {
                                  std::string bytes;  // decoded through the codec's tables
                                  while (bytes.size() < kSjisTablesFrom) bytes += Garbage();
                                  return bytes;
                                }()}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "final CR LF"
      // becomes final_CR_LF. Two rows whose names differ only in other characters would clash.
      std::string n = info.param.what;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST(MemoText, LinesEndAtCrLfLfAndCrAndFinalLineEndLeavesAnEmptyLine) {
  MemoText memo;
  // The same memo is loaded repeatedly; each Load replaces what the one before it left.
  EXPECT_EQ(memo.Load("a\r\nb\nc\rd").lines, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(memo.Load("a\r\n").lines, (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(memo.Load("").lines, (std::vector<std::string>{""}));
  // CR LF is one line end, the LF after it another.
  EXPECT_EQ(memo.Load("\r\n\n").lines, (std::vector<std::string>{"", "", ""}));
}

TEST(MemoText, BadOffsetsCountFromTheStartOfTheFile) {
  MemoText memo;
  const auto loaded = memo.Load("ab\r\nc\x80\r\n\xFF");
  // Offsets count line ends too: a, b, CR, LF and c take 0 to 4, so 0x80 is at 5, and after
  // another CR LF 0xFF is at 8. A byte that cannot be decoded becomes U+F700 plus its value, here
  // U+F780.
  EXPECT_EQ(loaded.badOffsets, (std::vector<std::size_t>{5, 8}));
  // The bytes live on in the text as private-use characters.
  EXPECT_EQ(loaded.lines[1], "c\xEF\x9E\x80");
}

TEST(MemoText, OnlyEditedLinesAreEncodedAfresh) {
  MemoText memo;
  std::vector<std::string> lines = memo.Load(kNecNearlyEqual + "\r\nab").lines;
  lines[1] = "abc";
  EXPECT_EQ(memo.Encode(lines), (std::vector<std::string>{kNecNearlyEqual, "abc"}));
  lines[0] += "x";
  // Encode compares with the loaded text, not with the last call. Once edited, the whole line
  // loses its old bytes, not just the added part.
  EXPECT_EQ(memo.Encode(lines)[0], kNearlyEqual + "x");
}

TEST(MemoText, ALineMovedByAnInsertedLineKeepsItsBytes) {
  MemoText memo;
  std::vector<std::string> lines = memo.Load("a\r\n" + kNecNearlyEqual).lines;
  lines.insert(lines.begin(), "new");
  // The line went from index 1 to 2, so its bytes are found again by its text and not by its index
  // alone.
  EXPECT_EQ(memo.Encode(lines), (std::vector<std::string>{"new", "a", kNecNearlyEqual}));
}

TEST(MemoText, TextLoadedWithTwoDifferentCodesIsEncodedAfreshOnceMoved) {
  MemoText memo;
  std::vector<std::string> lines = memo.Load(kNecNearlyEqual + "\r\n" + kNearlyEqual).lines;
  ASSERT_EQ(lines[0], lines[1]);
  // The two lines hold equal text, yet at their loaded indices each still gets its own bytes.
  EXPECT_EQ(memo.Encode(lines), (std::vector<std::string>{kNecNearlyEqual, kNearlyEqual}));
  lines.insert(lines.begin(), "");
  // Which of the two a moved line was cannot be known; the plain encoding it is.
  EXPECT_EQ(memo.Encode(lines), (std::vector<std::string>{"", kNearlyEqual, kNearlyEqual}));
}

TEST(MemoText, AKeptLineWhoseTwinCameFirstIsEncodedAfreshOnceMoved) {
  MemoText memo;
  std::vector<std::string> lines = memo.Load(kNearlyEqual + "\r\n" + kNecNearlyEqual).lines;
  // Two lines are inserted so that the old ones land at 2 and 3, past the loaded indices 0 and 1.
  // With one, the first would sit at index 1, where the same text was loaded from other bytes.
  lines.insert(lines.begin(), {"", ""});
  EXPECT_EQ(memo.Encode(lines), (std::vector<std::string>{"", "", kNearlyEqual, kNearlyEqual}));
}

// A long text is decoded through the codec's tables, with marks in place of
// a round trip: its lines keep their bytes as a short text's do, moved or not.
TEST(MemoText, ALongTextKeepsItsBytesAsAShortOne) {
  // The filler ends with a line end, so the text appended to it starts on a line of its own.
  std::string prefix;
  while (prefix.size() < kSjisTablesFrom) prefix += "filler\r\n";
  const std::string texts[] = {
      kNecNearlyEqual + "\r\nab",
      "a\r\n" + kNecNearlyEqual,
      kNecNearlyEqual + "\r\n" + kNearlyEqual,
      kNearlyEqual + "\r\n" + kNecNearlyEqual,
      kNecNearlyEqual + "x\r\n" + kNecNearlyEqual + "\r\n" + kNecNearlyEqual + "x",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    MemoText shortText, longText;
    std::vector<std::string> s = shortText.Load(text).lines;
    std::vector<std::string> l = longText.Load(prefix + text).lines;
    // Counted before the insertion below, so it stays the number of the text's lines while both
    // vectors grow by one. Comparing that many from the end skips the filler and the inserted
    // line.
    const auto own = static_cast<std::ptrdiff_t>(s.size());  // the text's own lines, last
    for (bool moved : {false, true}) {
      if (moved) {
        s.insert(s.begin(), "");
        l.insert(l.begin(), "");
      }
      const std::vector<std::string> se = shortText.Encode(s), le = longText.Encode(l);
      EXPECT_EQ(std::vector<std::string>(le.end() - own, le.end()),
                std::vector<std::string>(se.end() - own, se.end()));
    }
  }
}

TEST(MemoText, TypedTextEncodesAsShiftJis) {
  MemoText memo;
  // An empty text leaves no old bytes to reuse, so each line here is encoded afresh.
  memo.Load("");
  EXPECT_EQ(memo.Encode({"温度：23.8℃", "", "〜"}),
            (std::vector<std::string>{Utf8ToSjis("温度：23.8℃"), "", "\x81\x60"}));
}

}  // namespace
}  // namespace dotbento

namespace dotbento {
namespace {

TEST(MemoTextStore, CharactersWithoutAShiftJisCodeMakeItUtf8WithAMarkAndComeBack) {
  MemoText memo;
  const std::vector<std::string> sjisOnly = {"漢字 ①", "ｶﾅ", ""};
  // Nothing was loaded into this memo, and it stores as Shift-JIS as long as every character has a
  // code there.
  const MemoText::Stored plain = memo.Store(sjisOnly);
  EXPECT_FALSE(plain.utf8);
  EXPECT_EQ(plain.bytes, "\x8A\xBF\x8E\x9A \x87\x40\r\n\xB6\xC5\r\n");
  EXPECT_EQ(plain.missing, "");

  const std::vector<std::string> mixed = {"漢字 é", "🍣🍣 é", "x"};
  const MemoText::Stored stored = memo.Store(mixed);
  EXPECT_TRUE(stored.utf8);
  EXPECT_EQ(stored.bytes, "\xEF\xBB\xBF漢字 é\r\n🍣🍣 é\r\nx");
  EXPECT_EQ(stored.missing, "é🍣");  // each once, in text order

  MemoText again;
  const MemoText::Loaded loaded = again.Load(stored.bytes);
  EXPECT_EQ(loaded.lines, mixed);
  EXPECT_TRUE(loaded.badOffsets.empty());
  // Loaded from UTF-8, the text is stored with its mark again, so saving repeatedly does not
  // change the file.
  EXPECT_EQ(again.Store(loaded.lines).bytes, stored.bytes);
  // A final line end gives the memo its empty last line, as for Shift-JIS.
  EXPECT_EQ(again
                .Load("\xEF\xBB\xBF"
                      "a\r\nb\n")
                .lines,
            (std::vector<std::string>{"a", "b", ""}));
}

// "漢字" in UTF-8, cut inside its second character.
const std::string kCutUtf8 = std::string("漢字").substr(0, 5);

// Without a mark, a text counts as UTF-8 only if it is valid throughout and has at least one
// multi-byte sequence. Plain ASCII therefore stays Shift-JIS, and one cut or overlong sequence
// sends the whole text there, its bytes unchanged.
TEST(TextEncoding, Utf8ByItsMarkOrByValidMultiByteSequences) {
  const struct {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
    std::string sjis;  // what the layout reads
  } rows[] = {
      {"a byte-order mark", "\xEF\xBB\xBF漢 é\r\nA", TextEncoding::kUtf8, "\x8A\xBF ?\r\nA"},
      {"the mark alone", "\xEF\xBB\xBF", TextEncoding::kUtf8, ""},
      {"UTF-8 Japanese", "漢字ｶﾅ\r\n", TextEncoding::kUtf8, "\x8A\xBF\x8E\x9A\xB6\xC5\r\n"},
      {"one two-byte sequence", "caf\xC3\xA9", TextEncoding::kUtf8, "caf?"},
      {"plain ASCII, the same bytes", "abc\tdef\r\n", TextEncoding::kShiftJis, "abc\tdef\r\n"},
      {"empty", "", TextEncoding::kShiftJis, ""},
      {"Shift-JIS Japanese", "\x8A\xBF\x8E\x9A\r\n\xB6\xC5", TextEncoding::kShiftJis,
       "\x8A\xBF\x8E\x9A\r\n\xB6\xC5"},
      {"UTF-8 cut inside a sequence", "ab" + kCutUtf8, TextEncoding::kShiftJis, "ab" + kCutUtf8},
      {"an overlong sequence", "a\xC0\xAF", TextEncoding::kShiftJis, "a\xC0\xAF"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(DetectTextEncoding(row.bytes), row.encoding);
    const LayoutText t = ReadLayoutText(row.bytes);
    EXPECT_EQ(t.encoding, row.encoding);
    EXPECT_EQ(t.sjis, row.sjis);
    // A valid character without a Shift-JIS code, such as é, reads as '?' but is not counted as
    // invalid.
    EXPECT_EQ(t.invalid, 0u);
  }
}

TEST(TextEncoding, AForcedEncodingReadsTheBytesAsThatWhatever) {
  const std::string sjis = "\x8A\xBF\r\nA";
  const LayoutText asUtf8 = ReadLayoutText(sjis, TextEncoding::kUtf8);
  EXPECT_EQ(asUtf8.sjis, "??\r\nA");  // each byte that is no UTF-8 is a '?'
  EXPECT_EQ(asUtf8.invalid, 2u);
  // When Shift-JIS is forced, the byte-order mark is not stripped but read as text.
  const LayoutText asSjis = ReadLayoutText("\xEF\xBB\xBF漢", TextEncoding::kShiftJis);
  EXPECT_EQ(asSjis.sjis, "\xEF\xBB\xBF漢");
  EXPECT_TRUE(asSjis.utf8.empty());
}

TEST(TextEncoding, AUtf8TextsLinesCarryBothForms) {
  const LayoutText t = ReadLayoutText("\xEF\xBB\xBF漢\r\n\ré🍣\nA");
  const std::vector<TextLine> lines = t.Lines();
  ASSERT_EQ(lines.size(), 4u);
  // After the mark, CR LF ends the first line and the lone CR the empty second one. In the third,
  // é and 🍣 take two and four bytes in UTF-8 but give one '?' each.
  const std::pair<std::string_view, std::string_view> want[] = {
      {"\x8A\xBF", "漢"}, {"", ""}, {"??", "é🍣"}, {"A", "A"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].sjis, want[i].first) << i;
    EXPECT_EQ(lines[i].utf8, want[i].second) << i;
  }
  // A Shift-JIS text's lines are its bytes alone.
  const LayoutText s = ReadLayoutText("\x8A\xBF\r\nA");
  for (const TextLine& l : s.Lines()) EXPECT_TRUE(l.utf8.empty());
}

// The text in one string, as the memo takes it, and each line's bytes, as the
// coverage tally takes them: what Load and Encode give line by line.
TEST(MemoTextLoad, OneStringAndTheLinesBytesAsLoadAndEncodeGiveThem) {
  std::string longGarbage;
  while (longGarbage.size() < kSjisTablesFrom) longGarbage += Garbage();
  const std::string rows[] = {
      "",
      "a\rb\r\n\nc\r",
      kNecNearlyEqual + "\r\n" + kNearlyEqual + "\r\n" + kNecNearlyEqual,
      "\x81\r\n\x82\r\n\x87",
      Garbage(),
      longGarbage,  // through the codec's tables
      "\xEF\xBB\xBF漢字\r\nｶﾅ 🍣\r\n",
      "\xEF\xBB\xBF" + kCutUtf8,
  };
  for (const std::string& bytes : rows) {
    SCOPED_TRACE(bytes.substr(0, 20));
    MemoText byLines, joined;
    const MemoText::Loaded loaded = byLines.Load(bytes);
    const MemoText::LoadedText text = joined.LoadText(bytes);
    std::string want;
    // The joined text has LF between lines and none added at the end: "a\rb\r\n\nc\r" gives a, b,
    // an empty line, c and an empty line, joined as "a\nb\n\nc\n".
    for (std::size_t i = 0; i < loaded.lines.size(); ++i) want += (i ? "\n" : "") + loaded.lines[i];
    EXPECT_TRUE(text.text == want);
    EXPECT_EQ(text.badOffsets, loaded.badOffsets);
    EXPECT_EQ(text.encoding, loaded.encoding);
    EXPECT_TRUE(text.sjis == byLines.Encode(loaded.lines));
    // LoadText must leave the memo remembering the original bytes just as Load does, or a save
    // after it would encode unchanged lines afresh.
    EXPECT_TRUE(joined.Encode(loaded.lines) == byLines.Encode(loaded.lines));
  }
}

TEST(MemoTextStore, ATextIsSavedInTheEncodingItWasReadIn) {
  const struct {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
  } rows[] = {
      {"UTF-8 without a mark", "漢字 é\r\n🍣", TextEncoding::kUtf8},
      {"UTF-8 with a mark", "\xEF\xBB\xBF漢字\r\nｶﾅ\r\n", TextEncoding::kUtf8},
      {"UTF-8 with a mark, cut inside a sequence", "\xEF\xBB\xBF" + kCutUtf8, TextEncoding::kUtf8},
      {"plain ASCII", "abc\r\n", TextEncoding::kShiftJis},
      {"Shift-JIS", "\x8A\xBF\x8E\x9A\r\n\xB6\xC5\x87\x90", TextEncoding::kShiftJis},
      {"UTF-8 cut inside a sequence", "a\r\n" + kCutUtf8, TextEncoding::kShiftJis},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    MemoText memo;
    const MemoText::Loaded loaded = memo.Load(row.bytes);
    EXPECT_EQ(loaded.encoding, row.encoding);
    EXPECT_EQ(memo.Encoding(), row.encoding);
    const MemoText::Stored stored = memo.Store(loaded.lines);
    // The mark is kept or left out as it was read. The cut sequence is kept under either encoding:
    // with a mark the text stays UTF-8, without one it is read as Shift-JIS.
    EXPECT_EQ(stored.bytes, row.bytes);  // no byte lost
    EXPECT_EQ(stored.utf8, row.encoding == TextEncoding::kUtf8);
    // Even é and 🍣 are not reported here, since a text read as UTF-8 does not have to change its
    // encoding to hold them.
    EXPECT_EQ(stored.missing, "");
  }
}

TEST(MemoTextStore, BytesOfAMarkedUtf8TextThatAreNoUtf8ComeBackInPlace) {
  MemoText memo;
  const std::string bytes =
      "\xEF\xBB\xBF"
      "a\xFF\r\n" +
      kCutUtf8;
  const MemoText::Loaded loaded = memo.Load(bytes);
  // Offsets include the three bytes of the mark: a is at 3 and 0xFF at 4. 漢 fills 7 to 9 on the
  // next line, and the two bytes left of the cut character follow at 10 and 11.
  EXPECT_EQ(loaded.badOffsets, (std::vector<std::size_t>{4, 10, 11}));
  EXPECT_EQ(loaded.lines, (std::vector<std::string>{"a\uF7FF", "漢\uF7E5\uF7AD"}));
  // The memo's lines, typed on, keep the bytes where they stood.
  EXPECT_EQ(memo.Store({"a\uF7FFb", "漢\uF7E5\uF7AD"}).bytes,
            "\xEF\xBB\xBF"
            "a\xFF"
            "b\r\n" +
                kCutUtf8);
  // The layout sees the kept bytes as their own codes.
  EXPECT_EQ(memo.Encode(loaded.lines)[0], "a\xFF");
}

}  // namespace
}  // namespace dotbento
