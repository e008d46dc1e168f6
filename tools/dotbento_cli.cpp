// dotbento-cli: the font core on the command line.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "CliArgs.h"
#include "CliPictures.h"
#include "fontx/fontx.h"
#include "platform/Errors.h"
#include "platform/SjisCodec.h"
#include "render/AttrListing.h"

namespace dotbento::cli {
namespace {

constexpr const char* kUsage =
    "usage: dotbento-cli info FONT... | glyph FONT CODE | render --text FILE [options] -o OUT.png"
    " | table FONT [--start CODE] -o OUT.png"
    " | sheet --text FILE [--ank FONT] KANJI_FONT... [options] -o OUT.png";
constexpr const char* kNotFontx = "Unknown Codetype or not Fontx2 file";

// A file that is not FONTX2 is named on standard error and skipped, so the fonts after it are
// still listed; a single such file is enough to make the exit status 1.
int Info(const std::vector<std::string>& fonts) {
  if (fonts.empty()) throw UsageError("info: no font named");
  int status = 0;
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    const std::string& path = fonts[i];
    const int codetype = CheckFontxFile(path);
    if (codetype != 0 && codetype != 1) {
      std::cerr << path << ": " << kNotFontx << "\n";
      status = 1;
      continue;
    }
    if (fonts.size() > 1) std::cout << (i > 0 ? "\n" : "") << "==> " << path << " <==\n";
    // The listing comes as Shift_JIS lines, which are converted here because the output is UTF-8.
    for (const std::string& line : FontAttrListing(path))
      std::cout << SjisToUtf8(line).utf8 << "\n";
  }
  return status;
}

// Draws the glyph as text, one character per pixel and one line per pixel row, so an 8x16 glyph
// gives 16 lines of 8 characters. With a single font there is nothing to go on to, so a file that
// is not FONTX2 throws, where Info would carry on.
int Glyph(const std::vector<std::string>& args) {
  if (args.size() != 2) throw UsageError("glyph: expected FONT CODE");
  // The upper bound 0xFFFF lets the code be narrowed to 16 bits for GetGlyph without losing
  // anything.
  const long long code = OptionNumber("CODE", args[1], 0, 0xFFFF);
  const int codetype = CheckFontxFile(args[0]);
  if (codetype != 0 && codetype != 1) throw Error(args[0] + ": " + kNotFontx);
  TFONTX_FILE font(args[0]);
  const Bitmap& g = font.GetGlyph(static_cast<std::uint16_t>(code));
  for (int y = 0; y < g.Height(); ++y) {
    std::string row;
    for (int x = 0; x < g.Width(); ++x) row += g.At(x, y) == kBlack ? '#' : '.';
    std::cout << row << "\n";
  }
  return 0;
}

int Run(int argc, char** argv) {
  if (argc < 2) throw UsageError("no command");
  const std::string command = argv[1];
  // The argc check above keeps argv + 2 within the array; with a command and nothing after it the
  // range is empty, and each command judges that for itself.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "info") return Info(args);
  if (command == "glyph") return Glyph(args);
  if (command == "render") return RenderCommand(args);
  if (command == "table") return TableCommand(args);
  if (command == "sheet") return SheetCommand(args);
  if (command == "--help" || command == "-h") {
    std::cout << kUsage << "\n";
    return 0;
  }
  throw UsageError("unknown command: " + command);
}

}  // namespace
}  // namespace dotbento::cli

// UsageError has its own handler, placed first, so that a bad command line shows the usage and
// exits with 2; other failures print just their message and exit with 1.
int main(int argc, char** argv) {
  try {
    return dotbento::cli::Run(argc, argv);
  } catch (const dotbento::cli::UsageError& e) {
    std::cerr << "dotbento-cli: " << e.what() << "\n" << dotbento::cli::kUsage << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "dotbento-cli: " << e.what() << "\n";
    return 1;
  }
}
