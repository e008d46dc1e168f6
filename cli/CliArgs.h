#pragma once
// Argument handling of the command-line tool, free of Qt so that every
// subcommand can use it. UsageError carries a one-line message and means exit
// status 2; the file checks throw UsageError too.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontx/CodeTable.h"
#include "fontx/FontKind.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "render/Panels.h"
#include "render/TextLayout.h"
#include "settings/MemoText.h"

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

std::string ExistingFile(const std::string& option, const std::string& path);
// path, when it is a FONTX2 font of that kind; else a UsageError naming option.
std::string FontOfKind(const std::string& option, const std::string& path, FontKind kind);

// The panel picture's options, once --panel named a size (CliOptions.h).
struct PanelOptions {
  std::optional<PanelSize> panel;
  std::optional<int> scale;  // --scale N, 1..16
  bool grid = false;
};

// The layout on a chosen panel: the panel's edges are the limits, unless
// --limit-x or --limit-y is among args (its value in p stays).
LayoutParams PanelLayout(const LayoutParams& p, const std::optional<PanelSize>& panel,
                         const std::vector<std::string>& args);

// bytes to the file out, atomically, or to standard output for "-";
// FileCreateError when that fails.
void WriteOutput(const std::string& out, const std::string& bytes, Flush flush = Flush::kToDisk);

// An input of a command and what it is ("font", "text", "input").
struct NamedInput {
  std::string path;
  const char* what;
};
// A UsageError "COMMAND: OUT is the font itself" when out ("-": standard
// output) is one of the inputs, by device and inode: checked before anything
// is written, so that no command destroys what it reads.
void RefuseOutputOverInput(const std::string& command, const std::string& out,
                           const std::vector<NamedInput>& inputs);

// "sjis" or "unicode", the value of --codes; else a UsageError naming option.
CodeTable OptionCodes(std::string_view option, std::string_view value);

// The text to lay out: --text FILE, read as --encoding says or as detected
// (the options in CliOptions.h).
struct TextArgs {
  std::string path;
  std::optional<TextEncoding> encoding;
};
// The text file as the layout takes it (TextLine views into it). Bytes of a
// UTF-8 text that are no UTF-8 are said on standard error: they draw as '?'.
LayoutText ReadText(const TextArgs& t);

}  // namespace dotbento::cli
