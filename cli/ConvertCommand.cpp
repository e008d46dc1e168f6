// convert IN -o OUT [options]: any font FreeType opens as a FONTX2 file.
#include <iostream>

#include "CliArgs.h"
#include "Commands.h"
#include "convert/FontConvert.h"
#include "platform/FileIO.h"

namespace dotbento::cli {

namespace {

// Turns one font into a FONTX2 file. A rule table pairs each option's declaration with a lambda
// that stores its value in ConvertArgs; RunConvert parses with the table and ConvertCommand lists
// its options from it, so the two agree. RunConvert then checks the options as a set, converts in
// memory and writes only after the conversion has succeeded. Bad arguments leave as UsageError,
// while failed conversions and writes are printed here and become the exit status.
constexpr const char* kName = "convert";

struct ConvertArgs {
  std::string in, out;
  bool haveOut = false;
  ConvertOptions options;
};

const Rules<ConvertArgs>& ConvertRules() {
  using A = ConvertArgs;
  static const Rules<A> rules = {
      {Operand("IN", "the font to convert"),
       [](A& a, const std::string& v) {
         // An empty in means no input has been taken yet, so a second operand is refused instead
         // of replacing the first.
         if (!a.in.empty()) throw UsageError("convert: one input only, not also " + v);
         a.in = v;
       }},
      {ValueOption("-o", "OUT", "the FONTX2 font to write; - writes to standard output").Required(),
       [](A& a, const std::string& v) { a.out = v, a.haveOut = true; }},
      {ValueOption("--kind", "ank|kanji",
                   "the kind of font to make from a Unicode source (TTF, OTF, TTC, OTB, or a "
                   "BDF or PCF font of ISO 10646); a charset's own kind is fixed (default: kanji "
                   "when it holds kana or kanji)"),
       [](A& a, const std::string& v) {
         if (v != "ank" && v != "kanji") throw UsageError("--kind: ank or kanji, not " + v);
         // Only the two accepted words get this far, so anything but ank is kanji.
         a.options.kind = v == "ank" ? FontKind::kAnk : FontKind::kKanji;
       }},
      {ValueOption("--size", "PX",
                   "for outline fonts (TTF, OTF, TTC), the pixel size they are rendered at "
                   "(needed); for a bitmap font with several strikes, the one to take"),
       [](A& a, const std::string& v) {
         a.options.size = static_cast<int>(OptionNumber("--size", v, 1, 255));
       }},
      {ValueOption("--cell", "WxH", "the cell, up to 255x255 (default: the font's own)"),
       [](A& a, const std::string& v) {
         const Size s = OptionSize("--cell", v);
         // Either side is enough to refuse: 8x256 fails on its height alone. A FONTX2 header holds
         // each side in one byte.
         if (s.width > 255 || s.height > 255)
           throw UsageError("--cell: a FONTX2 cell is at most 255x255");
         a.options.cellWidth = s.width;
         a.options.cellHeight = s.height;
       }},
      {ValueOption(
           "--name", "NAME",
           "the font name, up to 8 ASCII characters (default: the family name and pixel height, "
           "else IN's file name)"),
       [](A& a, const std::string& v) { a.options.name = v; }},
      {ValueOption("--codes", "sjis|unicode",
                   "the code table: Shift-JIS (default), or Unicode code points in a kanji font"),
       [](A& a, const std::string& v) { a.options.codes = OptionCodes("--codes", v); }},
  };
  return rules;
}

int RunConvert(const std::vector<std::string>& args) {
  const ConvertArgs a = ParseArguments(kName, ConvertRules(), args);
  const std::string &in = a.in, &out = a.out;
  const bool haveOut = a.haveOut;
  const ConvertOptions& opt = a.options;
  if (in.empty()) throw UsageError("convert: no input font named");
  if (!haveOut || out.empty()) throw UsageError("convert: -o OUT is missing");
  // Needs all the options parsed, as it judges them together; an empty string means it has no
  // objection.
  if (const std::string why = CheckConvertOptions(opt); !why.empty())
    throw UsageError("convert: " + why);
  // Done before the conversion, so a refused output costs no work and nothing has been written
  // yet.
  RefuseOutputOverInput("convert", out, {{in, "input"}});

  // Declared outside the try because the writing and the summary below still need the result.
  Converted c;
  try {
    c = ConvertFont(in, opt);
  } catch (const ConvertError& e) {
    std::cerr << "dotbento-cli: " << e.what() << "\n";
    // A conversion that fails because of the options given counts as a usage error, status 2; any
    // other failure is status 1.
    return e.Failure() == ConvertFailure::kUsage ? 2 : 1;
  }
  // The whole file is built in memory before OUT is touched, and its size goes into the summary.
  const std::string bytes = FontxBytes(c.font);
  try {
    WriteOutput(out, bytes);
  } catch (const Error& e) {
    // The system's reason may be empty; the message then ends at "cannot be written", without a
    // colon.
    const std::string why = SystemReason(e.SysErrno());
    std::cerr << "dotbento-cli: " << out << ": cannot be written" << (why.empty() ? "" : ": ")
              << why << "\n";
    return 1;
  }
  // Warnings only with a file written: a failure is the one line above.
  for (const std::string& w : c.warnings) std::cerr << in << ": warning: " << w << "\n";
  // Goes to standard error, since OUT may be standard output and would then carry the font's
  // bytes.
  std::cerr << out << ": " << ConvertSummary(c, bytes.size()) << "\n";
  return 0;
}

}  // namespace

Command ConvertCommand() {
  return {kName,
          "Converts a font that FreeType opens (BDF, PCF, .pcf.gz, OTB, TTF, OTF, TTC) into a "
          "FONTX2 font; a summary line and any warnings go to standard error.",
          OptionsOf(ConvertRules()), RunConvert};
}

}  // namespace dotbento::cli
