/*
 * ParseInteger strips the sign and prefix, leaves the digits to ParseDigits as an unsigned
 * magnitude, then applies the sign and the range.
 */
#include "Numbers.h"

namespace dotbento {

std::optional<std::uint64_t> ParseDigits(std::string_view text, int base, std::uint64_t max) {
  if (text.empty()) return std::nullopt;
  const auto b = static_cast<std::uint64_t>(base);
  std::uint64_t v = 0;
  for (const char c : text) {
    std::uint64_t d;
    if (c >= '0' && c <= '9')
      d = static_cast<std::uint64_t>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = static_cast<std::uint64_t>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = static_cast<std::uint64_t>(c - 'A' + 10);
    else
      return std::nullopt;
    // Tested before multiplying, so v never wraps: with max 255 and base 10, v = 25 takes a 5 (250
    // / 10 = 25) but not a 6 (249 / 10 = 24).
    if (v > (max - d) / b) return std::nullopt;  // v * b + d would pass max
    v = v * b + d;
  }
  return v;
}

std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t lo, std::int64_t hi,
                                         bool hex) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // A bare "0x" is too short for the prefix, stays decimal and fails at the 'x'.
  if (hex && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // The magnitude of the most negative value is one more than the largest.
  const std::uint64_t max = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  const std::optional<std::uint64_t> m = ParseDigits(text, base, max);
  if (!m) return std::nullopt;
  // Negated while unsigned, where wrapping is defined: a magnitude of 2^63 becomes the lowest
  // int64_t, which negating a signed value could not reach.
  const std::int64_t v =
      negative ? static_cast<std::int64_t>(0 - *m) : static_cast<std::int64_t>(*m);
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

}  // namespace dotbento
