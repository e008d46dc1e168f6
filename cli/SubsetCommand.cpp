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

int SubsetCommand(const std::vector<std::string>& args) {
  TextArgs text;
  std::string font, out;
  std::optional<CodeTable> codes;
  for (Options o(args); o.Next();) {
    const std::string name = o.Name();
    if (TextOption(o, text, false))  // an unreadable text is a failure (1)
      continue;
    else if (name == "--codes")
      codes = OptionCodes(name, o.Value());
    else if (name == "-o")
      out = o.Value();
    else if (!name.empty() && name[0] == '-')
      throw UsageError("subset: unknown option " + name);
    else if (font.empty())
      font = ExistingFile("FONT", name);
    else
      throw UsageError("subset: one font only");
  }
  if (text.path.empty()) throw UsageError("subset: --text FILE is required");
  if (font.empty()) throw UsageError("subset: FONT is required");
  if (out.empty()) throw UsageError("subset: -o OUT is required (- for standard output)");
  if (out != "-" && IsSameFile(font, out))
    throw UsageError("subset: " + out + " is the font itself");
  if (CheckFontxFile(font) == 0)
    throw UsageError("subset: " + font +
                     " is a single-byte (ANK) font: its 256 glyphs are fixed, only a kanji "
                     "font can be subset");
  FontOfKind("FONT", font, 1);

  const FontxReport report = ValidateFontx(font, codes);
  PrintFontReport(std::cerr, font, report, false);
  if (!report.Sound()) {
    std::cerr << "dotbento-cli: " << font << ": no subset written: the font has errors\n";
    return kExitProblem;
  }
  const LayoutText read = ReadText(text);
  const TextSubset s = SubsetForText(read.Lines(), font, report.table);
  PrintMissing(std::cerr, text.path, s.missing);
  const FontxFont& f = s.subset.font;
  if (f.blocks.empty()) {
    std::cerr << "dotbento-cli: " << text.path << ": no character of it is in " << font
              << ": no subset written\n";
    return kExitProblem;
  }
  const std::string bytes = FontxBytes(f);
  WriteOutput(out, bytes);
  std::cerr << out << ": kanji " << int{f.xsize} << "x" << int{f.ysize} << ", "
            << CodeTableName(report.table) << ", " << f.GlyphCount()
            << (f.GlyphCount() == 1 ? " glyph in " : " glyphs in ") << f.blocks.size()
            << (f.blocks.size() == 1 ? " block, " : " blocks, ")
            << GroupedNumber(static_cast<std::int64_t>(bytes.size())) << " bytes, from "
            << report.glyphs << " glyphs\n";
  return kExitOk;
}

}  // namespace dotbento::cli
