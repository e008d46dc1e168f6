// check: is each font sound, and do the fonts cover a text.
#include <iostream>
#include <nlohmann/json.hpp>

#include "CliArgs.h"
#include "CliReport.h"
#include "Commands.h"
#include "fontx/FontxValidate.h"
#include "platform/Errors.h"

namespace dotbento::cli {
namespace {

using json = nlohmann::ordered_json;

struct CheckArgs {
  std::vector<std::string> fonts;  // every font to validate, in order, once each
  bool asJson = false;
  std::optional<CodeTable> codes;  // the kanji fonts' table; none: each font's own
};

// Paths are compared as written, so "a.fnt" and "./a.fnt" count as two fonts. A repeated path
// keeps its first place.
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
      a.codes = OptionCodes(name, o.Value());
    } else if (!name.empty() && name[0] == '-' && name != "-") {
      throw UsageError("check: unknown option " + name);
    } else {
      AddFont(a, name);
    }
  }
  if (a.fonts.empty()) throw UsageError("check: no font named");
  return a;
}

// Validates one font: its lines (or JSON), and the status it earns.
int CheckFont(const std::string& path, const CheckArgs& a, json& fonts) {
  const bool asJson = a.asJson;
  FontxReport report;
  try {
    report = ValidateFontx(path, a.codes);
  } catch (const Error& e) {
    if (asJson)
      fonts.push_back(ErrorJson(path, e));
    else
      std::cerr << "dotbento-cli: " << ErrorText(e) << "\n";
    return kExitFailed;
  }
  if (asJson) {
    fonts.push_back(FontReportJson(path, report));
  } else {
    PrintFontReport(std::cout, path, report);
  }
  return report.Sound() ? kExitOk : kExitProblem;
}

}  // namespace

int CheckCommand(const std::vector<std::string>& args) {
  const CheckArgs a = ParseCheck(args);
  int status = kExitOk;
  json doc = {{"fonts", json::array()}};
  for (const std::string& font : a.fonts)
    status = WorseStatus(status, CheckFont(font, a, doc["fonts"]));
  if (a.asJson) {
    doc["status"] = status;
    PrintJson(doc);
  }
  return status;
}

}  // namespace dotbento::cli
