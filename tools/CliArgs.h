#pragma once
// Argument handling of the command-line tool. UsageError carries a one-line
// message and means exit status 2.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Errors.h"

namespace dotbento::cli {

struct UsageError : Error {
  explicit UsageError(const std::string& message) : Error(ErrorKind::kUsage, message) {}
};

// What the viewer says of a file that is no FONTX2 font.
inline constexpr const char* kNotFontx = "Unknown Codetype or not Fontx2 file";

// A decimal or "0x" hexadecimal integer within [lo, hi]; nothing else.
std::optional<long long> ParseNumber(std::string_view text, long long lo, long long hi);

// The value of an option as an integer in [lo, hi], or a UsageError naming it.
long long OptionNumber(std::string_view option, std::string_view text, long long lo, long long hi);

struct Size {
  int width, height;
};
// "WxH" with both from 1 to 16384.
Size OptionSize(std::string_view option, std::string_view text);

}  // namespace dotbento::cli
