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

// Runs export and export-c, two commands with their own rule tables that meet in RunExport. Each
// fills an ExportArgs through ParseArguments; export then checks the format against the fonts and
// options and reads the text if one is named, while export-c fixes the format to fontx-c.
// RunExport does the export, prints what was found in the fonts and turns the result into an exit
// status. The format names in the help and the errors come from ExportFormats(), so a format
// listed there shows up in both.
std::string FormatNames() {
  std::string names;
  for (const ExportFormat* f : ExportFormats())
    names += (names.empty() ? "" : ", ") + std::string(f->Name());
  return names;
}

// "NAME: what it writes" of each format, as --format's help lists them.
const std::string& FormatsHelp() {
  // Built on the first call and kept for the rest of the program: ExportRules passes a pointer
  // into this string to ValueOption, and a temporary's characters would be gone by the end of the
  // statement.
  static const std::string help = [] {
    std::string text;
    for (const ExportFormat* f : ExportFormats())
      text += (text.empty() ? "" : "; ") + std::string(f->Name()) + ": " + std::string(f->Help());
    return text;
  }();
  return help;
}

// Whether the format takes the fonts named: a usage error otherwise.
void CheckFonts(const ExportFormat& format, const ExportRequest& r) {
  const std::string name(format.Name());
  // An empty path stands for a font that was not given.
  const bool ank = !r.ankFontPath.empty(), kanji = !r.kanjiFontPath.empty();
  if (!ank && !kanji) throw UsageError("export: --ank FONT or --kanji FONT is required");
  // At least one font is named by now, so refusing the wrong kind also catches the lack of the
  // right one: --kanji alone for an ANK format fails the kanji test, and no separate test for a
  // missing --ank is needed.
  switch (format.Fonts()) {
    case ExportFonts::kAnk:
      if (kanji)
        throw UsageError(
            name + ": takes an ANK font only, not --kanji" +
            (format.FontsNote().empty() ? "" : ": " + std::string(format.FontsNote())));
      break;
    case ExportFonts::kKanji:
      if (ank) throw UsageError(name + ": takes a kanji font only, not --ank");
      break;
    case ExportFonts::kAnkOrKanji:
      if (ank && kanji) throw UsageError(name + ": one font, --ank or --kanji");
      break;
    // One font or both pass, since only the case of none has been ruled out above.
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
    // A usage failure found during the export becomes UsageError, so it ends with status 2 like a
    // bad argument found while parsing. Other errors go on unchanged.
    if (e.Kind() == ErrorKind::kUsage) throw UsageError(e.what());
    throw;
  }
  // The findings of all the fonts are printed before the next loop looks for an unsound one,
  // because that loop returns at the first it meets and would leave the other font's findings
  // unsaid.
  for (const auto& [path, report] : result.fonts) PrintFontFindings(path, report);
  for (const auto& [path, report] : result.fonts)
    if (!report.Sound()) {
      std::cerr << "dotbento-cli: " << path << ": not exported: the font has errors\n";
      return kExitProblem;
    }
  PrintMissing(std::cerr, textPath, result.missing);
  // Characters the fonts lack do not throw: they are listed, and only the status tells a script
  // that the export is incomplete.
  return result.missing.empty() ? kExitOk : kExitProblem;
}

// Shared by both commands so that they can share rules; export-c leaves format, text and
// rawOptions at their defaults and uses font, which export does not set.
struct ExportArgs {
  const ExportFormat* format = nullptr;
  ExportRequest request;
  TextArgs text;
  std::string out;
  std::string font;         // export-c's
  bool rawOptions = false;  // --layout or --bit-order given
};

// One rule for both commands, so a name is checked the same way in each; export-c changes only the
// help text.
const Rule<ExportArgs> kSymbolRule{
    ValueOption("--symbol", "NAME",
                "the array's name (default: the font's file name made a C identifier)"),
    [](ExportArgs& a, const std::string& v) {
      if (!IsCIdentifier(v)) throw UsageError("--symbol: not a C identifier: " + v);
      a.request.symbol = v;
    }};
const Rule<ExportArgs> kProgmemRule{
    Flag("--progmem", "fontx-c: places the array in program memory where PROGMEM is defined (AVR)"),
    [](ExportArgs& a, const std::string&) { a.request.progmem = true; }};

const Rules<ExportArgs>& ExportRules() {
  using A = ExportArgs;
  static const Rules<A> rules = {
      {ValueOption("--format", "FORMAT", FormatsHelp().c_str()).Required(),
       [](A& a, const std::string& v) {
         // A null result means that no format has this name; once parsing has passed, format is
         // null only if --format was not given.
         a.format = FindExportFormat(v);
         if (!a.format) throw UsageError("--format: one of " + FormatNames() + ", not " + v);
       }},
      kAnkFontOption<ExportRequest>.For(&A::request),
      kKanjiFontOption<ExportRequest>.For(&A::request),
      kKanjiCodesOption<ExportRequest>.For(&A::request),
      kTextOption.For(&A::text).Meaning(
          "only the characters of the text (the firmware's strings); those the fonts lack are "
          "listed and the status is 3"),
      kEncodingOption.For(&A::text).Inside("--text"),
      kSymbolRule,
      kProgmemRule,
      {ValueOption("--layout", "rows|columns",
                   "raw: each glyph by rows of bytes, or by pages of 8 rows of one byte per "
                   "column as SSD1306 and ST7565 take them (default rows)"),
       [](A& a, const std::string& v) {
         if (v != "rows" && v != "columns") throw UsageError("--layout: rows or columns, not " + v);
         a.request.rawLayout = v == "rows" ? RawLayout::kRows : RawLayout::kColumns;
         // Recorded even when the value equals the default, as with --layout rows: the layout
         // alone cannot show that the option was given, and RunExportCommand refuses it for
         // formats other than raw.
         a.rawOptions = true;
       }},
      {ValueOption("--bit-order", "msb|lsb",
                   "raw: a byte's first pixel (leftmost, or topmost) in its high or its low bit "
                   "(default: msb for rows, lsb for columns)"),
       [](A& a, const std::string& v) {
         if (v != "msb" && v != "lsb") throw UsageError("--bit-order: msb or lsb, not " + v);
         a.request.bitOrder = v == "msb" ? BitOrder::kMsbFirst : BitOrder::kLsbFirst;
         a.rawOptions = true;
       }},
      {ValueOption("-o", "OUT", "the file to write; - writes to standard output").Required(),
       [](A& a, const std::string& v) { a.out = v; }},
  };
  return rules;
}

const Rules<ExportArgs>& ExportCRules() {
  using A = ExportArgs;
  static const Rules<A> rules = {
      {Operand("FONT", "a FONTX2 font; one with errors is not exported"),
       [](A& a, const std::string& v) {
         // An empty font means none has been taken yet, so a second operand is an error and does
         // not replace the first.
         if (!a.font.empty()) throw UsageError("export-c: one font only");
         a.font = v;
       }},
      {ValueOption("-o", "OUT.h", "the header to write; - writes to standard output").Required(),
       [](A& a, const std::string& v) { a.out = v; }},
      kSymbolRule.Meaning("the array's name (default: the file name made a C identifier)"),
      kProgmemRule.Meaning("places the array in program memory where PROGMEM is defined (AVR)"),
  };
  return rules;
}

int RunExportCommand(const std::vector<std::string>& args) {
  // Not const, unlike in the other commands: the text's lines are attached to the request further
  // down.
  ExportArgs a = ParseArguments("export", ExportRules(), args);
  ExportRequest& request = a.request;
  const TextArgs& text = a.text;
  // Comes first because the checks below dereference the format.
  if (!a.format) throw UsageError("export: --format FORMAT is required (" + FormatNames() + ")");
  if (a.out.empty()) throw UsageError("export: -o OUT is required (- for standard output)");
  // An encoding without a text would have no effect, so it is refused and not silently ignored.
  if (text.encoding && text.path.empty()) throw UsageError("export: --encoding needs --text FILE");
  if (a.rawOptions && a.format->Name() != "raw")
    throw UsageError("export: --layout and --bit-order are for --format raw");
  CheckFonts(*a.format, request);
  // Paths that were not given are passed as empty strings: with --ank alone, both the kanji font
  // and the text are empty here.
  RefuseOutputOverInput(
      "export", a.out,
      {{request.ankFontPath, "font"}, {request.kanjiFontPath, "font"}, {text.path, "text"}});
  // Both are declared outside the if because request.text points at lines, which must live until
  // RunExport returns.
  LayoutText read;
  std::vector<TextLine> lines;
  if (!text.path.empty()) {
    read = ReadText(text);
    lines = read.Lines();
    request.text = &lines;
  }
  return RunExport(*a.format, request, a.out, text.path);
}

int RunExportCCommand(const std::vector<std::string>& args) {
  ExportArgs a = ParseArguments("export-c", ExportCRules(), args);
  if (a.font.empty()) throw UsageError("export-c: FONT is required");
  if (a.out.empty()) throw UsageError("export-c: -o OUT.h is required (- for standard output)");
  RefuseOutputOverInput("export-c", a.out, {{a.font, "font"}});
  // fontx-c writes the file as it is, whichever kind it holds.
  a.request.kanjiFontPath = a.font;
  // The name fontx-c has to stay known to FindExportFormat, as its result is dereferenced at once.
  // The text path is empty because export-c takes no text, so the request's text is left unset.
  return RunExport(*FindExportFormat("fontx-c"), a.request, a.out, "");
}

}  // namespace

Command ExportCommand() {
  return {"export",
          "Writes sound fonts in a format that firmware draws with; drawn with the pen at the "
          "baseline, a line is the panel picture of it (gap 0).",
          OptionsOf(ExportRules()), RunExportCommand};
}

Command ExportCCommand() {
  return {"export-c",
          "Writes a sound font file's bytes as a C array in a header, for firmware: export "
          "--format fontx-c.",
          OptionsOf(ExportCRules()), RunExportCCommand};
}

}  // namespace dotbento::cli
