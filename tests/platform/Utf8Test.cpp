#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace dotbento {
namespace {

TEST(Utf8, EveryScalarValueEncodesAndDecodesBack) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string s = "x";
    AppendUtf8(s, cp);
    const std::size_t want = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    ASSERT_EQ(s.size(), 1 + want) << std::hex << cp;
    char32_t back = 0;
    ASSERT_EQ(DecodeUtf8(s, 1, back), want) << std::hex << cp;
    ASSERT_EQ(back, cp);
  }
}

TEST(Utf8, RefusesWhatIsNoValidSequence) {
  const char* rows[] = {
      "\x80",              // a continuation byte alone
      "\xC0\xAF",          // overlong '/'
      "\xC1\xBF",          // overlong
      "\xE0\x80\xAF",      // overlong in three bytes
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xF5\x80\x80\x80",  // no such lead byte
      "\xE6\xBC",          // cut inside a sequence
      "\xE6\x41\xA2",      // a byte that does not continue
      "\xFF",
  };
  for (const char* row : rows) {
    char32_t cp = 0;
    EXPECT_EQ(DecodeUtf8(row, 0, cp), 0u) << testing::PrintToString(row);
  }
}

}  // namespace
}  // namespace dotbento
