// export: fonts written in a format for firmware (export/), and export-c, its
// short form for the format fontx-c.
#include <iostream>

#include "CliArgs.h"
#include "CliReport.h"
#include "Commands.h"
#include "export/CSource.h"
#include "export/ExportFormat.h"
#include "fontx/FontxValidate.h"

namespace dotbento::cli {
namespace {

std::string FormatNames() {
  std::string names;
  for (const ExportFormat* f : ExportFormats())
    names += (names.empty() ? "" : ", ") + std::string(f->Name());
  return names;
}

// Whether the format takes the fonts named: a usage error otherwise.
void CheckFonts(const ExportFormat& format, const ExportRequest& r) {
  const std::string name(format.Name());
  const bool ank = !r.ankFontPath.empty(), kanji = !r.kanjiFontPath.empty();
  if (!ank && !kanji) throw UsageError("export: --ank FONT or --kanji FONT is required");
  switch (format.Fonts()) {
    case ExportFonts::kAnk:
      if (kanji) throw UsageError(name + ": takes an ANK font only, not --kanji");
      break;
    case ExportFonts::kKanji:
      if (ank) throw UsageError(name + ": takes a kanji font only, not --ank");
      break;
    case ExportFonts::kAnkOrKanji:
      if (ank && kanji) throw UsageError(name + ": one font, --ank or --kanji");
      break;
    case ExportFonts::kBoth:
      break;
  }
}

// Writes the export and says on standard error what it found and wrote.
int RunExport(const ExportFormat& format, const ExportRequest& request, const std::string& out,
              const std::string& textPath) {
  ExportResult result;
  try {
    result = Export(format, request, out);
  } catch (const Error& e) {
    if (e.Kind() == ErrorKind::kUsage) throw UsageError(e.what());
    throw;
  }
  for (const auto& [path, report] : result.fonts) PrintFontReport(std::cerr, path, report, false);
  for (const auto& [path, report] : result.fonts)
    if (!report.Sound()) {
      std::cerr << "dotbento-cli: " << path << ": not exported: the font has errors\n";
      return kExitProblem;
    }
  PrintMissing(std::cerr, textPath, result.missing);
  return result.missing.empty() ? kExitOk : kExitProblem;
}

}  // namespace

int ExportCommand(const std::vector<std::string>& args) {
  const ExportFormat* format = nullptr;
  ExportRequest request;
  TextArgs text;
  std::string out;
  for (Options o(args); o.Next();) {
    const std::string name = o.Name();
    if (name == "--format") {
      const std::string v = o.Value();
      format = FindExportFormat(v);
      if (!format) throw UsageError("--format: one of " + FormatNames() + ", not " + v);
    } else if (name == "--ank") {
      request.ankFontPath = FontOfKind(name, o.Value(), 0);
    } else if (name == "--kanji") {
      request.kanjiFontPath = FontOfKind(name, o.Value(), 1);
    } else if (name == "--codes") {
      request.kanjiCodes = OptionCodes(name, o.Value());
    } else if (TextOption(o, text)) {
      continue;
    } else if (name == "--symbol") {
      request.symbol = o.Value();
      if (!IsCIdentifier(request.symbol))
        throw UsageError("--symbol: not a C identifier: " + request.symbol);
    } else if (name == "--progmem") {
      request.progmem = true;
    } else if (name == "-o") {
      out = o.Value();
    } else {
      throw UsageError("export: unknown option " + name);
    }
  }
  if (!format) throw UsageError("export: --format FORMAT is required (" + FormatNames() + ")");
  if (out.empty()) throw UsageError("export: -o OUT is required (- for standard output)");
  if (text.encoding && text.path.empty()) throw UsageError("export: --encoding needs --text FILE");
  CheckFonts(*format, request);
  LayoutText read;
  std::vector<TextLine> lines;
  if (!text.path.empty()) {
    read = ReadText(text);
    lines = read.Lines();
    request.text = &lines;
  }
  return RunExport(*format, request, out, text.path);
}

int ExportCCommand(const std::vector<std::string>& args) {
  ExportRequest request;
  std::string font, out;
  for (Options o(args); o.Next();) {
    const std::string name = o.Name();
    if (name == "-o") {
      out = o.Value();
    } else if (name == "--symbol") {
      request.symbol = o.Value();
      if (!IsCIdentifier(request.symbol))
        throw UsageError("--symbol: not a C identifier: " + request.symbol);
    } else if (name == "--progmem") {
      request.progmem = true;
    } else if (!name.empty() && name[0] == '-') {
      throw UsageError("export-c: unknown option " + name);
    } else if (font.empty()) {
      font = name;
    } else {
      throw UsageError("export-c: one font only");
    }
  }
  if (font.empty()) throw UsageError("export-c: FONT is required");
  if (out.empty()) throw UsageError("export-c: -o OUT.h is required (- for standard output)");
  // fontx-c writes the file as it is, whichever kind it holds.
  request.kanjiFontPath = font;
  return RunExport(*FindExportFormat("fontx-c"), request, out, "");
}

}  // namespace dotbento::cli
