#pragma once
// Argument handling of the command-line tool. UsageError carries a one-line
// message and means exit status 2.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/TextLayout.h"

#include "platform/Errors.h"

namespace dotbento::cli {

struct UsageError : Error {
  explicit UsageError(const std::string& message) : Error(ErrorKind::kUsage, message) {}
};

// What the viewer says of a file that is no FONTX2 font.
inline constexpr const char* kNotFontx = "Unknown Codetype or not Fontx2 file";

// Exit statuses: a file that cannot be read or written outranks a problem
// found in a file, so a script never takes a partial check for a verdict.
enum : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2, kExitProblem = 3 };

// The graver of two statuses of one run.
inline int WorseStatus(int a, int b) {
  const auto rank = [](int s) { return s == kExitFailed ? 2 : s == kExitProblem ? 1 : 0; };
  return rank(a) >= rank(b) ? a : b;
}

// A decimal or "0x" hexadecimal integer within [lo, hi]; nothing else.
std::optional<long long> ParseNumber(std::string_view text, long long lo, long long hi);

// The value of an option as an integer in [lo, hi], or a UsageError naming it.
long long OptionNumber(std::string_view option, std::string_view text, long long lo, long long hi);

struct Size {
  int width, height;
};
// "WxH" with both from 1 to 16384.
Size OptionSize(std::string_view option, std::string_view text);

// Walks "--name value" pairs; flags take no value.
class Options {
 public:
  explicit Options(const std::vector<std::string>& args) : args_(args) {}
  bool Next() { return ++i_ < args_.size(); }
  const std::string& Name() const { return args_[i_]; }
  // The option's value, the next argument; a UsageError when there is none.
  const std::string& Value();

 private:
  const std::vector<std::string>& args_;
  std::size_t i_ = static_cast<std::size_t>(-1);
};

// path, or a UsageError naming option when no regular file is there.
std::string ExistingFile(const std::string& option, const std::string& path);
// path, or a UsageError unless it is a FONTX2 font of codetype (0 or 1).
std::string FontOfKind(const std::string& option, const std::string& path, int codetype);

// Takes o's option when it is one of the layout's (--gap-x, --gap-y, --tab,
// --limit-x, --limit-y) into params.
bool LayoutOption(Options& o, LayoutParams& params);

}  // namespace dotbento::cli
