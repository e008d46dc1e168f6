/*
 * Turns dotted version text into four 32-bit numbers. ParseVersion does the work: it splits the
 * text, reads the parts and hands over a result only when all four are good. The other entry
 * points feed it the compiled-in text or AppVersion, and either let VersionError through or turn
 * it into a message and an exit status.
 */
#include "Version.h"

#include <limits>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/Messages.h"
#include "platform/Numbers.h"

#ifndef DOTBENTO_VERSION_TEXT
#error "DOTBENTO_VERSION_TEXT must come from the build (the project version)"
#endif

namespace dotbento {

VersionInfo AppVersion;

VersionError::VersionError(std::string_view text)
    : Error(ErrorKind::kVersion,
            Say({"The version number \"%1\" is not valid (four decimal numbers are needed)",
                 "バージョン番号 \"%1\" が正しくありません (4 つの 10 進数が必要です)"},
                {text})) {}

std::string_view BuiltVersionText() { return DOTBENTO_VERSION_TEXT; }

namespace {

// The parts are views into text, so they last only as long as the text does.
std::vector<std::string_view> SplitDots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The start may equal the size, after a final dot or for an empty text; that round adds no part
  // and moves start past the end. "1..2." gives "1" and "2".
  while (start <= text.size()) {
    std::size_t dot = text.find('.', start);
    if (dot == std::string_view::npos) dot = text.size();
    if (dot > start) parts.push_back(text.substr(start, dot - start));
    start = dot + 1;
  }
  return parts;
}

// Digits only: no sign, no spaces; leading zeros are fine.
bool ReadDecimal(std::string_view part, std::uint32_t& out) {
  const auto v = ParseDigits(part, 10, std::numeric_limits<std::uint32_t>::max());
  if (v) out = static_cast<std::uint32_t>(*v);
  return v.has_value();
}

}  // namespace

void ParseVersion(std::string_view text, VersionInfo& v) {
  const std::vector<std::string_view> parts = SplitDots(text);
  // Empty parts do not count, so "1.2..3" has three parts and fails here.
  if (parts.size() < 4) throw VersionError(text);
  // The numbers go into a local first, so a bad third part cannot leave v half filled.
  VersionInfo r;
  std::uint32_t* fields[] = {&r.major, &r.minor, &r.release, &r.build};
  for (std::size_t i = 0; i < 4; ++i) {
    if (!ReadDecimal(parts[i], *fields[i])) throw VersionError(text);
  }
  // Copied before v is assigned, which keeps this right even if text is a view of v.text.
  r.text = std::string(text);
  v = std::move(r);
}

void GetVersionInfo() { ParseVersion(BuiltVersionText(), AppVersion); }

int ParseVersionOrReport(std::string_view text, VersionInfo& v, std::ostream& err) {
  try {
    ParseVersion(text, v);
    return 0;
  } catch (const Error& e) {
    err << "Dotbento: " << e.what() << '\n';
    return kVersionErrorExit;
  }
}

int GetVersionInfoOrReport(std::ostream& err) {
  return ParseVersionOrReport(BuiltVersionText(), AppVersion, err);
}

}  // namespace dotbento
