#pragma once
// The program's one integer parser, for numbers in files and on the command
// line. Nothing here skips blanks or takes a number that is only partly there.
#include <cstdint>
#include <optional>
#include <string_view>

namespace dotbento {

// Digits of base 10 or 16 alone (no sign, prefix or blank), or nothing when
// text is empty, holds any other character, or its value passes max.
std::optional<std::uint64_t> ParseDigits(std::string_view text, int base, std::uint64_t max);

// An optional '+' or '-', then decimal digits, or with hex also "0x" or "0X"
// and hex digits; nothing when that is not all of text or the value is
// outside [lo, hi].
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t lo, std::int64_t hi,
                                         bool hex);

}  // namespace dotbento
