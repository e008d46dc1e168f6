// subset: a kanji font reduced to the characters of a text, for firmware.
#include <iostream>

#include "CliArgs.h"
#include "CliReport.h"
#include "Commands.h"
#include "fontx/FontxReader.h"
#include "fontx/FontxValidate.h"
#include "fontx/FontxWriter.h"
#include "platform/FileIO.h"
#include "render/TextCoverage.h"

namespace dotbento::cli {

namespace {

constexpr const char* kName = "subset";

// An empty font or out means that it was not given. An empty codes leaves the choice of the code
// table to the validation of the font.
struct SubsetArgs {
  TextArgs text;
  std::string font, out;
  std::optional<CodeTable> codes;
};

// The rules are built once, on the first call, and serve twice: RunSubset parses with them and
// SubsetCommand lists its options from them, so the help cannot drift from what is accepted.
const Rules<SubsetArgs>& SubsetRules() {
  using A = SubsetArgs;
  static const Rules<A> rules = {
      // An unreadable text is a failure (1), found when it is read.
      kTextReadOption.For(&A::text).Required(),
      kEncodingOption.For(&A::text),
      {Operand("FONT", "a sound double-byte (kanji) font; a Unicode font's subset keeps its table"),
       [](A& a, const std::string& v) {
         // A path already stored means that an earlier operand was taken, so a second font is
         // refused instead of replacing the first.
         if (!a.font.empty()) throw UsageError("subset: one font only");
         a.font = ExistingFile("FONT", v);
       }},
      {ValueOption("--codes", "sjis|unicode",
                   "the font's code table (default: as its block table shows)"),
       [](A& a, const std::string& v) { a.codes = OptionCodes("--codes", v); }},
      {ValueOption("-o", "OUT", "the FONTX2 font to write; - writes it to standard output")
           .Required(),
       [](A& a, const std::string& v) { a.out = v; }},
  };
  return rules;
}

int RunSubset(const std::vector<std::string>& args) {
  const SubsetArgs a = ParseArguments(kName, SubsetRules(), args);
  const std::string &font = a.font, &out = a.out;
  const TextArgs& text = a.text;
  // The three values themselves are tested here, so one given as an empty string ends as a usage
  // error too.
  if (text.path.empty()) throw UsageError("subset: --text FILE is required");
  if (font.empty()) throw UsageError("subset: FONT is required");
  if (out.empty()) throw UsageError("subset: -o OUT is required (- for standard output)");
  // Comes before the font is opened, so a clash of paths is reported before any work is done.
  RefuseOutputOverInput("subset", out, {{font, "font"}, {text.path, "text"}});
  // An ANK font gets its own explanation here, ahead of the general check of the kind on the next
  // line.
  if (FontxKind(font) == FontKind::kAnk)
    throw UsageError("subset: " + font +
                     " is a single-byte (ANK) font: its 256 glyphs are fixed, only a kanji "
                     "font can be subset");
  FontOfKind("FONT", font, FontKind::kKanji);

  // From here on report.table is used and not a.codes, which may be empty: the cut and the closing
  // figures must read the codes by the same table.
  const FontxReport report = ValidateFontx(font, a.codes);
  PrintFontFindings(font, report);
  // Stops before the text is read and before WriteOutput, so a font with errors leaves no output
  // behind.
  if (!report.Sound()) {
    std::cerr << "dotbento-cli: " << font << ": no subset written: the font has errors\n";
    return kExitProblem;
  }
  const LayoutText read = ReadText(text);
  const TextSubset s = SubsetForText(read.Lines(), font, report.table);
  PrintMissing(std::cerr, text.path, s.missing);
  const FontxFont& f = s.subset.font;
  // Without blocks not one character was found. PrintMissing has listed them by now, and a font
  // without glyphs is not written.
  if (f.blocks.empty()) {
    std::cerr << "dotbento-cli: " << text.path << ": no character of it is in " << font
              << ": no subset written\n";
    return kExitProblem;
  }
  // The font is laid out in memory first, so the size reported below is that of the bytes written.
  // The report goes to standard error because the font itself may be going to standard output.
  const std::string bytes = FontxBytes(f);
  WriteOutput(out, bytes);
  // As check describes the file, and of how many codes it was cut.
  std::cerr << out << ": "
            << DescribeFigures(FiguresOf(f, report.table, static_cast<std::int64_t>(bytes.size())))
            << ", from " << GroupedNumber(report.glyphs)
            << (report.glyphs == 1 ? " code\n" : " codes\n");
  // Written all the same: what it lacks is a problem a script must see.
  return s.missing.empty() ? kExitOk : kExitProblem;
}

}  // namespace

Command SubsetCommand() {
  return {kName,
          "Writes a kanji font reduced to the two-byte characters of a text; what the font lacks "
          "is listed.",
          OptionsOf(SubsetRules()), RunSubset};
}

}  // namespace dotbento::cli
