/*
 * Turns option values into checked numbers, sizes, code tables and font paths, reads the text to
 * lay out and writes a command's output. Bad values end in a UsageError that names the option, so
 * callers need no checks of their own. The numeric helpers build on ParseNumber, which reports
 * failure as an empty optional and leaves the message to OptionNumber or OptionSize.
 */
#include "CliArgs.h"

#include <algorithm>
#include <iostream>

#include "fontx/FontxReader.h"
#include "platform/FileIO.h"
#include "platform/Numbers.h"
#include "render/PanelFit.h"
#include "settings/MemoText.h"

namespace dotbento::cli {
std::string ExistingFile(const std::string& option, const std::string& path) {
  // Tested first so that a path that exists but is no regular file gets its own message instead of
  // "no such file".
  if (IsNotRegularFile(path)) throw UsageError(option + ": " + path + " is not a regular file");
  if (!IsRegularFile(path)) throw UsageError(option + ": no such file: " + path);
  return path;
}

std::string FontOfKind(const std::string& option, const std::string& path, FontKind kind) {
  ExistingFile(option, path);
  if (FontxKind(path) != kind)
    throw UsageError(option + ": " + path + ": not a " +
                     (kind == FontKind::kAnk ? "single-byte" : "double-byte") + " FONTX2 font");
  return path;
}

LayoutParams PanelLayout(const LayoutParams& p, const std::optional<PanelSize>& panel,
                         const std::vector<std::string>& args) {
  // With --panel 320x240 --limit-x 100, limitX is put back to 100 while limitY keeps the panel's
  // limit. The names are looked up in args because p alone cannot tell a default from a given
  // value.
  LayoutParams out = WithPanelLimits(p, panel);
  const auto given = [&](const char* name) {
    return std::find(args.begin(), args.end(), name) != args.end();
  };
  if (given("--limit-x")) out.limitX = p.limitX;
  if (given("--limit-y")) out.limitY = p.limitY;
  return out;
}

void WriteOutput(const std::string& out, const std::string& bytes, Flush flush) {
  if (out != "-") return WriteFileAtomic(out, bytes, flush);
  std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushed before the test, since a failed write may show only when the buffer empties.
  std::cout.flush();
  if (!std::cout) throw FileCreateError(out, 0);
}

void RefuseOutputOverInput(const std::string& command, const std::string& out,
                           const std::vector<NamedInput>& inputs) {
  std::vector<std::string> paths;
  for (const NamedInput& in : inputs) paths.push_back(in.path);
  // Standard output is checked through its descriptor, so a redirection onto an input is caught
  // too. The index found in paths also fits inputs, as both have the same order.
  if (const auto i = InputAt(out == "-" ? "/dev/fd/1" : out, paths))
    throw UsageError(command + ": " + (out == "-" ? "standard output" : out) + " is the " +
                     inputs[*i].what + " itself");
}

CodeTable OptionCodes(std::string_view option, std::string_view value) {
  if (value == "sjis") return CodeTable::kShiftJis;
  if (value == "unicode") return CodeTable::kUnicode;
  throw UsageError(std::string(option) + ": sjis or unicode, not " + std::string(value));
}

LayoutText ReadText(const TextArgs& t) {
  LayoutText text = ReadLayoutText(ReadFileBytes(t.path, kMaxTextFileBytes), t.encoding);
  if (text.invalid > 0)
    std::cerr << "dotbento-cli: warning: " << t.path << ": " << text.invalid
              << (text.invalid == 1 ? " byte is" : " bytes are") << " not UTF-8 and "
              << (text.invalid == 1 ? "draws" : "draw") << " as '?'\n";
  return text;
}

std::optional<long long> ParseNumber(std::string_view text, long long lo, long long hi) {
  // At most twelve digits after the sign and the prefix.
  std::string_view digits = text.substr(!text.empty() && (text[0] == '-' || text[0] == '+'));
  // "0x" alone keeps its prefix here and is left for ParseInteger to judge.
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    digits.remove_prefix(2);
  // Leading zeros count: thirteen digits are refused even when their value is 1.
  if (digits.size() > 12) return std::nullopt;
  return ParseInteger(text, lo, hi, true);
}

long long OptionNumber(std::string_view option, std::string_view text, long long lo, long long hi) {
  if (auto v = ParseNumber(text, lo, hi)) return *v;
  throw UsageError(std::string(option) + ": not a number from " + std::to_string(lo) + " to " +
                   std::to_string(hi) + ": " + std::string(text));
}

Size OptionSize(std::string_view option, std::string_view text) {
  // Splits at the first x, so "16x0x10" is 16 by 16, but "0x10x16" fails because its width reads
  // as 0.
  const std::size_t x = text.find_first_of("xX");
  const auto w =
      x == std::string_view::npos ? std::nullopt : ParseNumber(text.substr(0, x), 1, 16384);
  const auto h =
      x == std::string_view::npos ? std::nullopt : ParseNumber(text.substr(x + 1), 1, 16384);
  if (!w || !h)
    throw UsageError(std::string(option) +
                     ": not a size WxH from 1x1 to 16384x16384: " + std::string(text));
  return {static_cast<int>(*w), static_cast<int>(*h)};
}

}  // namespace dotbento::cli
