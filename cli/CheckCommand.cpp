// check: is each font sound, and do the fonts cover a text.
#include <iostream>
#include <nlohmann/json.hpp>

#include "CliArgs.h"
#include "CliReport.h"
#include "Commands.h"
#include "fontx/FontxValidate.h"
#include "platform/Errors.h"
#include "render/TextCoverage.h"

namespace dotbento::cli {
namespace {

using json = nlohmann::ordered_json;

constexpr const char* kName = "check";

// Filled by the setters in CheckRules, then completed by ParseCheck. A font given with --ank or
// --kanji stands in both fonts and layout, since it is validated like an operand and also draws
// the text.
struct CheckArgs {
  std::vector<std::string> fonts;  // every font to validate, in order, once each
  TextArgs text;
  LayoutParams layout;
  PanelOptions panel;
  bool asJson = false;
};

// Paths are compared as spelled: a font named as an operand and again with --ank is checked once,
// but a.fnt and ./a.fnt count as two.
void AddFont(CheckArgs& a, const std::string& path) {
  for (const std::string& f : a.fonts)
    if (f == path) return;
  a.fonts.push_back(path);
}

const Rules<CheckArgs>& CheckRules() {
  using A = CheckArgs;
  // Built on the first call; at namespace scope it could be initialized before the shared options
  // of CliOptions.cpp that it reads. ParseCheck and CheckCommand use this one table, so the parser
  // and the listed options agree.
  static const Rules<A> rules = {
      {Flag("--json", "prints one JSON document instead of lines"),
       [](A& a, const std::string&) { a.asJson = true; }},
      {ValueOption("--codes", "sjis|unicode",
                   "the code table of the kanji fonts, checked and drawn with (default: the one "
                   "each font's block table shows)"),
       [](A& a, const std::string& v) { a.layout.kanjiCodes = OptionCodes("--codes", v); }},
      {Operand("FONT...", "FONTX2 fonts to check: header, block table, file size").Optional(),
       [](A& a, const std::string& v) { AddFont(a, v); }},
      // An unreadable text is a failure (1), found when it is read.
      kTextReadOption.For(&A::text).Meaning(
          "the text whose characters the fonts must draw: UTF-8 when it starts with a "
          "byte-order mark or is valid UTF-8 with a non-ASCII character, else Shift-JIS"),
      kEncodingOption.For(&A::text),
      {ValueOption("--ank", "FONT", "the single-byte (ANK) font, checked too"),
       [](A& a, const std::string& v) {
         // A missing file or one of the wrong kind is a UsageError here, before any font is
         // checked; the same path as a plain operand is left to CheckFont, which reports it and
         // lets the run go on.
         a.layout.ankFontPath = FontOfKind("--ank", v, FontKind::kAnk);
         AddFont(a, a.layout.ankFontPath);
       }},
      {ValueOption("--kanji", "FONT", "the double-byte (kanji) font, checked too"),
       [](A& a, const std::string& v) {
         a.layout.kanjiFontPath = FontOfKind("--kanji", v, FontKind::kKanji);
         AddFont(a, a.layout.kanjiFontPath);
       }},
      kPanelOption.For(&A::panel).Meaning(
          "also reports the text the layout puts outside a WxH panel"),
      kGapXOption.For(&A::layout)
          .Meaning("pixels added after each character, for --panel (default 0)"),
      kGapYOption.For(&A::layout).Meaning("pixels added after each line, for --panel (default 0)"),
      kTabOption.For(&A::layout)
          .Meaning("the ANK characters a tab advances, for --panel (default 4)"),
      kLimitXOption.For(&A::layout),
      kLimitYOption.For(&A::layout),
  };
  return rules;
}

CheckArgs ParseCheck(const std::vector<std::string>& args) {
  CheckArgs a = ParseArguments(kName, CheckRules(), args);
  if (a.text.path.empty() && a.fonts.empty())
    throw UsageError("check: no font or --text FILE named");
  // The panel only serves the coverage report, so without a text it would be silently ignored.
  if (a.text.path.empty() && a.panel.panel) throw UsageError("check: --panel needs --text FILE");
  // Applied once all arguments are in, so --limit-x and --limit-y win over the panel's edges
  // whether they stand before or after --panel.
  a.layout = PanelLayout(a.layout, a.panel.panel, args);
  return a;
}

void ReportFailure(const std::string& path, const std::exception& e, bool asJson, json& list) {
  if (asJson)
    list.push_back(ErrorJson(path, e));
  else
    std::cerr << "dotbento-cli: " << ErrorText(e) << "\n";
}

// Validates one font: its lines (or JSON), and the status it earns.
int CheckFont(const std::string& path, const CheckArgs& a, json& fonts) {
  const bool asJson = a.asJson;
  FontxReport report;
  try {
    report = ValidateFontx(path, a.layout.kanjiCodes);  // none: each font's own table
  } catch (const Error& e) {
    // Recorded, not rethrown: the loop in RunCheck goes on to the other fonts and the text.
    ReportFailure(path, e, asJson, fonts);
    return kExitFailed;
  }
  if (asJson)
    fonts.push_back(FontReportJson(path, report));
  else
    PrintFontReport(std::cout, path, report);
  return report.Sound() ? kExitOk : kExitProblem;
}

// Covers the text with the fonts: its lines (or JSON), and the status it earns.
int CheckText(const CheckArgs& a, json& doc) {
  LayoutText text;
  try {
    text = ReadText(a.text);
  } catch (const Error& e) {
    // ReportFailure appends to a list, so a one-use array serves here. It gets its element only
    // with --json, hence the same test before failed[0] is read.
    json failed = json::array();
    ReportFailure(a.text.path, e, a.asJson, failed);
    if (a.asJson) doc["text"] = failed[0];
    return kExitFailed;
  }
  const CoverageReport r = CheckCoverage(text.Lines(), a.layout, a.panel.panel);
  int status = r.Sound() ? kExitOk : kExitProblem;
  json failures = json::array();
  for (const FontFailure& f : r.failures) {
    ReportFailure(f.error.Path(), f.error, a.asJson, failures);
    // Overrides even kExitProblem: when a font failed, characters found missing are no verdict on
    // the text.
    status = kExitFailed;
  }
  if (a.asJson) {
    doc["text"] = CoverageJson(a.text.path, r, a.panel.panel);
    // Must follow the assignment above, which replaces the whole "text" value.
    if (!failures.empty()) doc["text"]["fontErrors"] = std::move(failures);
  } else {
    PrintCoverage(std::cout, a.text.path, r, a.panel.panel);
  }
  return status;
}

int RunCheck(const std::vector<std::string>& args) {
  const CheckArgs a = ParseCheck(args);
  int status = kExitOk;
  json doc = {{"fonts", json::array()}};
  for (const std::string& font : a.fonts)
    status = WorseStatus(status, CheckFont(font, a, doc["fonts"]));
  // An unsound font (3) followed by an unreadable text (1) ends as 1, because WorseStatus ranks a
  // failure above a problem, not by the larger number.
  if (!a.text.path.empty()) status = WorseStatus(status, CheckText(a, doc));
  if (a.asJson) {
    // ordered_json keeps insertion order, so the status prints last, after the fonts and the text.
    doc["status"] = status;
    PrintJson(doc);
  }
  return status;
}

}  // namespace

Command CheckCommand() {
  return {kName,
          "Checks that each font is sound and that the fonts draw every character of a text.",
          OptionsOf(CheckRules()), RunCheck};
}

}  // namespace dotbento::cli
