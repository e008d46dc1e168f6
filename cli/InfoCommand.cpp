// info FONT...: the viewer's attribute listing of each font.
#include <iostream>

#include "CliArgs.h"
#include "Commands.h"
#include "fontx/FontxReader.h"
#include "platform/SjisCodec.h"
#include "render/AttrListing.h"

namespace dotbento::cli {
namespace {

// Prints the attribute listing of each font named. The operand rule collects the paths, and
// RunInfo takes them in order, converting each line from Shift-JIS to UTF-8 for output. A file
// that is not a FONTX2 font is named on standard error and skipped, and the others are still
// listed.
constexpr const char* kName = "info";

using Fonts = std::vector<std::string>;

const Rules<Fonts>& InfoRules() {
  static const Rules<Fonts> rules = {
      {Operand("FONT...", "FONTX2 fonts; one that is not a FONTX2 font is named on standard error"),
       [](Fonts& fonts, const std::string& v) { fonts.push_back(v); }},
  };
  return rules;
}

int RunInfo(const std::vector<std::string>& args) {
  const Fonts fonts = ParseArguments(kName, InfoRules(), args);
  if (fonts.empty()) throw UsageError("info: no font named");
  int status = 0;
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    const std::string& path = fonts[i];
    if (!FontxKind(path)) {
      std::cerr << "dotbento-cli: " << path << ": " << kNotFontx << "\n";
      // Stays 1 even if later fonts are fine, so one bad file among several shows in the exit
      // status.
      status = 1;
      continue;
    }
    // A single font gets no heading; with several, a blank line comes before each heading but that
    // of the first name.
    if (fonts.size() > 1) std::cout << (i > 0 ? "\n" : "") << "==> " << path << " <==\n";
    for (const std::string& line : FontAttrListing(path))
      std::cout << SjisToUtf8(line).utf8 << "\n";
  }
  return status;
}

}  // namespace

Command InfoCommand() {
  return {kName, "Prints the header and the code-block table of each font.", OptionsOf(InfoRules()),
          RunInfo};
}

}  // namespace dotbento::cli
