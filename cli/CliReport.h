#pragma once
// What check, subset and export-c report, as text lines and as JSON (--json):
// the same facts, the JSON as numbers and names a script can compare.
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "fontx/FontxValidate.h"
#include "render/TextCoverage.h"

namespace dotbento::cli {

// "FILE: ok, kanji 16x16, ..." for a sound font (unless summary is false),
// then a "FILE: error: ..." or "FILE: warning: ..." line for each finding.
void PrintFontReport(std::ostream& out, const std::string& path, const FontxReport& report,
                     bool summary = true);
// The findings alone, as diagnostics on standard error: "dotbento-cli: FILE: error: ...".
void PrintFontFindings(const std::string& path, const FontxReport& report);

// {"file", "ok", "kind", "width", "height", "codeTable", "glyphs", "blocks",
//  "bytes", "errors": [...], "warnings": [...]}; each finding has "problem",
// "message" and those of "block", "other", "code", "count" that it concerns.
nlohmann::ordered_json FontReportJson(const std::string& path, const FontxReport& report);

// "熙 U+7199 SJIS 0xEAA4" ("SJIS 0x8540 (no Unicode character)" for a code
// CP932 lacks; a control character shows its code point only).
std::string CharText(const TextChar& c);

// "missing 熙 U+7199 SJIS 0xEAA4: 2 times, first at 1:1", with word for "missing";
// a blank glyph adds "(blank glyph)" after the codes.
std::string CharUseText(const char* word, const TextChar& c);
std::string MissingText(const MissingChar& c);

// The two-byte characters a font lacks, one "PATH: missing ..." line each.
void PrintMissing(std::ostream& out, const std::string& path,
                  const std::vector<MissingChar>& missing);

// A text's coverage as lines: each missing character (a blank glyph of one
// that is no space too), each cut line; "ok, ..." when nothing is missing or cut.
void PrintCoverage(std::ostream& out, const std::string& path, const CoverageReport& report,
                   const std::optional<PanelSize>& panel);

// {"file", "ok", "characters", "missing": [...], "panel", "cuts": [...]}; a
// missing character has "char", "unicode", "sjis", "count", "line", "column"
// and "reason" (not-in-font, no-font, no-sjis-code, blank).
nlohmann::ordered_json CoverageJson(const std::string& path, const CoverageReport& report,
                                    const std::optional<PanelSize>& panel);
nlohmann::ordered_json MissingJson(const MissingChar& c);

// The command line's English for a failure: "PATH: cannot open: Permission
// denied", built from the error's kind, path and errno; what() otherwise.
std::string ErrorText(const std::exception& e);

// {"file", "ok": false, "error": ErrorText} for a file that could not be read.
nlohmann::ordered_json ErrorJson(const std::string& path, const std::exception& e);

// The document on standard output; bytes that are not UTF-8 (in file names)
// become U+FFFD.
void PrintJson(const nlohmann::ordered_json& doc);

}  // namespace dotbento::cli
