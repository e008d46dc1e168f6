// convert IN -o OUT [options]: any font FreeType opens as a FONTX2 file.
#include <iostream>

#include "CliArgs.h"
#include "Commands.h"
#include "convert/FontConvert.h"
#include "platform/FileIO.h"

namespace dotbento::cli {

int ConvertCommand(const std::vector<std::string>& args) {
  std::string in, out;
  bool haveOut = false;
  ConvertOptions opt;
  for (Options o(args); o.Next();) {
    const std::string name = o.Name();
    if (name == "-o") {
      out = o.Value();
      haveOut = true;
    } else if (name == "--kind") {
      const std::string v = o.Value();
      if (v != "ank" && v != "kanji") throw UsageError("--kind: ank or kanji, not " + v);
      opt.kind = v == "ank" ? FontKind::kAnk : FontKind::kKanji;
    } else if (name == "--size") {
      opt.size = static_cast<int>(OptionNumber(name, o.Value(), 1, 255));
    } else if (name == "--cell") {
      const Size s = OptionSize(name, o.Value());
      if (s.width > 255 || s.height > 255)
        throw UsageError("--cell: a FONTX2 cell is at most 255x255");
      opt.cellWidth = s.width;
      opt.cellHeight = s.height;
    } else if (name == "--name") {
      opt.name = o.Value();
    } else if (name == "--codes") {
      opt.codes = OptionCodes(name, o.Value());
    } else if (name.size() > 1 && name[0] == '-') {
      throw UsageError("convert: unknown option " + name);
    } else if (in.empty()) {
      in = name;
    } else {
      throw UsageError("convert: one input only, not also " + name);
    }
  }
  if (in.empty()) throw UsageError("convert: no input font named");
  if (!haveOut || out.empty()) throw UsageError("convert: -o OUT is missing");
  if (const std::string why = CheckConvertOptions(opt); !why.empty())
    throw UsageError("convert: " + why);
  if (out != "-" && IsSameFile(in, out))
    throw UsageError("convert: " + out + " is the input itself");

  Converted c;
  try {
    c = ConvertFont(in, opt);
  } catch (const ConvertError& e) {
    std::cerr << "dotbento-cli: " << e.what() << "\n";
    return e.Failure() == ConvertFailure::kUsage ? 2 : 1;
  }
  const std::string bytes = FontxBytes(c.font);
  try {
    WriteOutput(out, bytes);
  } catch (const Error& e) {
    const std::string why = SystemReason(e.SysErrno());
    std::cerr << "dotbento-cli: " << out << ": cannot be written" << (why.empty() ? "" : ": ")
              << why << "\n";
    return 1;
  }
  // Warnings only with a file written: a failure is the one line above.
  for (const std::string& w : c.warnings) std::cerr << in << ": warning: " << w << "\n";
  std::cerr << out << ": " << ConvertSummary(c, bytes.size()) << "\n";
  return 0;
}

}  // namespace dotbento::cli
