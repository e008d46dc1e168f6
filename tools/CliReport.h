#pragma once
// What check, subset and export-c report, as text lines and as JSON (--json):
// the same facts, the JSON as numbers and names a script can compare.
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "fontx/FontxValidate.h"

namespace dotbento::cli {

// "FILE: ok, kanji 16x16, ..." for a sound font (unless summary is false),
// then a "FILE: error: ..." or "FILE: warning: ..." line for each finding.
void PrintFontReport(std::ostream& out, const std::string& path, const FontxReport& report,
                     bool summary = true);

// {"file", "ok", "kind", "width", "height", "codeTable", "glyphs", "blocks",
//  "bytes", "errors": [...], "warnings": [...]}; each finding has "problem",
// "message" and those of "block", "other", "code", "count" that it concerns.
nlohmann::ordered_json FontReportJson(const std::string& path, const FontxReport& report);

// The command line's English for a failure: "PATH: cannot open: Permission
// denied", built from the error's kind, path and errno; what() otherwise.
std::string ErrorText(const std::exception& e);

// {"file", "ok": false, "error": ErrorText} for a file that could not be read.
nlohmann::ordered_json ErrorJson(const std::string& path, const std::exception& e);

// The document on standard output; bytes that are not UTF-8 (in file names)
// become U+FFFD.
void PrintJson(const nlohmann::ordered_json& doc);

}  // namespace dotbento::cli
