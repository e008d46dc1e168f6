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

struct CheckArgs {
  std::vector<std::string> fonts;  // every font to validate, in order, once each
  TextArgs text;
  LayoutParams layout;
  PanelOptions panel;
  bool asJson = false;
};

void AddFont(CheckArgs& a, const std::string& path) {
  for (const std::string& f : a.fonts)
    if (f == path) return;
  a.fonts.push_back(path);
}

CheckArgs ParseCheck(const std::vector<std::string>& args) {
  CheckArgs a;
  for (Options o(args); o.Next();) {
    const std::string name = o.Name();
    if (name == "--json") {
      a.asJson = true;
    } else if (name == "--codes") {
      a.layout.kanjiCodes = OptionCodes(name, o.Value());
    } else if (TextOption(o, a.text, false)) {  // an unreadable text is a failure (1)
      continue;
    } else if (name == "--ank") {
      a.layout.ankFontPath = FontOfKind(name, o.Value(), 0);
      AddFont(a, a.layout.ankFontPath);
    } else if (name == "--kanji") {
      a.layout.kanjiFontPath = FontOfKind(name, o.Value(), 1);
      AddFont(a, a.layout.kanjiFontPath);
    } else if (name == "--panel") {
      PanelOption(o, a.panel);
    } else if (LayoutOption(o, a.layout)) {
      continue;
    } else if (!name.empty() && name[0] == '-' && name != "-") {
      throw UsageError("check: unknown option " + name);
    } else {
      AddFont(a, name);
    }
  }
  if (a.text.path.empty() && a.fonts.empty())
    throw UsageError("check: no font or --text FILE named");
  if (a.text.path.empty() && a.panel.panel) throw UsageError("check: --panel needs --text FILE");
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
    json failed = json::array();
    ReportFailure(a.text.path, e, a.asJson, failed);
    if (a.asJson) doc["text"] = failed[0];
    return kExitFailed;
  }
  const CoverageReport r = CheckCoverage(text.Lines(), a.layout, a.panel.panel);
  int status = r.missing.empty() && r.cuts.empty() ? kExitOk : kExitProblem;
  json failures = json::array();
  for (const FontFailure& f : r.failures) {
    ReportFailure(f.error.Path(), f.error, a.asJson, failures);
    status = kExitFailed;
  }
  if (a.asJson) {
    doc["text"] = CoverageJson(a.text.path, r, a.panel.panel);
    if (!failures.empty()) doc["text"]["fontErrors"] = std::move(failures);
  } else {
    PrintCoverage(std::cout, a.text.path, r, a.panel.panel);
  }
  return status;
}

}  // namespace

int CheckCommand(const std::vector<std::string>& args) {
  const CheckArgs a = ParseCheck(args);
  int status = kExitOk;
  json doc = {{"fonts", json::array()}};
  for (const std::string& font : a.fonts)
    status = WorseStatus(status, CheckFont(font, a, doc["fonts"]));
  if (!a.text.path.empty()) status = WorseStatus(status, CheckText(a, doc));
  if (a.asJson) {
    doc["status"] = status;
    PrintJson(doc);
  }
  return status;
}

}  // namespace dotbento::cli
