// export-c: a font file as a C array for firmware.
#include <iostream>

#include "CliArgs.h"
#include "CliReport.h"
#include "Commands.h"
#include "fontx/FontxCArray.h"
#include "platform/FileIO.h"

namespace dotbento::cli {

// Writes a font file as a C array in a header. The loop gathers the font, the output and the
// array's options, and the checks after it run before the font is read. Standard output and a
// named file take separate paths, but both yield one report, which is printed in either case and
// whose Sound() decides the exit status.
int ExportCCommand(const std::vector<std::string>& args) {
  std::string font, out;
  CArrayOptions options;
  for (Options o(args); o.Next();) {
    const std::string name = o.Name();
    if (name == "-o") {
      out = o.Value();
    } else if (name == "--symbol") {
      options.symbol = o.Value();
      if (!IsCIdentifier(options.symbol))
        throw UsageError("--symbol: not a C identifier: " + options.symbol);
    } else if (name == "--progmem") {
      options.progmem = true;
    } else if (!name.empty() && name[0] == '-') {
      // Tested after the known options, so whatever still starts with a dash is unknown and not a
      // font's name.
      throw UsageError("export-c: unknown option " + name);
    } else if (font.empty()) {
      font = name;
    } else {
      throw UsageError("export-c: one font only");
    }
  }
  if (font.empty()) throw UsageError("export-c: FONT is required");
  if (out.empty()) throw UsageError("export-c: -o OUT.h is required (- for standard output)");
  // Has to follow the check for FONT, because the default symbol is made from its path.
  if (options.symbol.empty()) options.symbol = CSymbolFor(font);

  FontxReport report;
  if (out == "-") {
    const std::string bytes = ReadFileBytes(font, kMaxCArrayFontBytes);
    report = ValidateFontx(font);
    // Nothing reaches standard output for an unsound font; the report printed below says why.
    if (report.Sound()) WriteOutput(out, CArrayHeader(font, bytes, report, options));
  } else {
    report = ExportCArray(font, out, options);
  }
  PrintFontReport(std::cerr, font, report, false);
  if (!report.Sound()) {
    std::cerr << "dotbento-cli: " << font << ": not exported: the font has errors\n";
    return kExitProblem;
  }
  return kExitOk;
}

}  // namespace dotbento::cli
