/*
 * Checks two text-to-number parsers with tables of input, limits and expected result, where
 * nullopt stands for refused text and so stays distinct from a parsed 0.
 */
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace dotbento {
namespace {

TEST(ParseDigits, OnlyDigitsOfTheBaseAndNothingPastMax) {
  // Leading zeros are accepted, but a sign, a blank or a 0x prefix is not a digit and refuses the
  // whole text. The limit is inclusive: in base 16 fF is 255 and passes, 100 is 256 and does not.
  const struct {
    std::string text;
    int base;
    std::uint64_t max;
    std::optional<std::uint64_t> want;
  } rows[] = {
      {"0", 10, 9, 0},
      {"0042", 10, 100, 42},
      {"4294967295", 10, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {"4294967296", 10, 0xFFFFFFFFu, std::nullopt},
      {"99999999999999999999999", 10, UINT64_MAX, std::nullopt},  // would wrap 64 bits
      {"18446744073709551615", 10, UINT64_MAX, UINT64_MAX},
      {"fF", 16, 255, 255},
      {"100", 16, 255, std::nullopt},
      {"ff", 10, 255, std::nullopt},
      {"", 10, 9, std::nullopt},
      {"+1", 10, 9, std::nullopt},
      {" 1", 10, 9, std::nullopt},
      {"1 ", 10, 9, std::nullopt},
      {"0x1", 16, 9, std::nullopt},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ParseDigits(row.text, row.base, row.max), row.want) << row.text;
}

TEST(ParseInteger, SignPrefixAndRange) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // Both bounds are inclusive and the sign comes before the prefix, so -0X10 is -16 and just meets
  // lo. The magnitude of kMin is one more than kMax, so it cannot be parsed as a positive int64
  // and then negated.
  const struct {
    std::string text;
    std::int64_t lo, hi;
    bool hex;
    std::optional<std::int64_t> want;
  } rows[] = {
      {"-2147483648", INT32_MIN, INT32_MAX, false, INT32_MIN},
      {"2147483648", INT32_MIN, INT32_MAX, false, std::nullopt},
      {"+7", 0, 9, false, 7},
      {"-0", 0, 9, false, 0},
      {"-", kMin, kMax, false, std::nullopt},
      {"0x1F", 0, 255, true, 31},
      {"-0X10", -16, 0, true, -16},
      {"0x1F", 0, 255, false, std::nullopt},
      {"0x", 0, 255, true, std::nullopt},
      {"-9223372036854775808", kMin, kMax, false, kMin},
      {"9223372036854775808", kMin, kMax, false, std::nullopt},
      {"10", 0, 9, false, std::nullopt},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ParseInteger(row.text, row.lo, row.hi, row.hex), row.want) << row.text;
}

}  // namespace
}  // namespace dotbento
