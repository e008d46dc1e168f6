#pragma once
// The program's version: four numbers and the text they came from, compiled in
// from the build's project version. Parsing failures throw VersionError (a
// dotbento::Error); nothing here touches Qt, so it can run before QApplication.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/Errors.h"

namespace dotbento {

struct VersionInfo {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t release = 0;
  std::uint32_t build = 0;
  std::string text;  // the whole text, unchanged
};

// Zero and empty until GetVersionInfo fills it.
extern VersionInfo AppVersion;

// A version text without four non-negative decimal numbers that fit 32 bits.
struct VersionError : Error {
  explicit VersionError(std::string_view text);
};

// The text compiled into this build ("0.1.0.0" form).
std::string_view BuiltVersionText();

// Splits text at "." dropping empty parts; the first four parts become the
// numbers, further parts are kept in text only. On failure v is unchanged.
void ParseVersion(std::string_view text, VersionInfo& v);

// Fills AppVersion from BuiltVersionText(). Throws VersionError.
void GetVersionInfo();

// Exit status for an unusable version text: a build fault (EX_SOFTWARE).
inline constexpr int kVersionErrorExit = 70;

// For main() before any window: parses text into v; on failure writes
// "Dotbento: <message>" and a newline to err and returns kVersionErrorExit, else 0.
int ParseVersionOrReport(std::string_view text, VersionInfo& v, std::ostream& err);

// ParseVersionOrReport(BuiltVersionText(), AppVersion, err).
int GetVersionInfoOrReport(std::ostream& err);

}  // namespace dotbento
