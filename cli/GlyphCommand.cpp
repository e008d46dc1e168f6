// glyph FONT CODE: one glyph as text art.
#include <iostream>

#include "CliArgs.h"
#include "Commands.h"
#include "fontx/FontxReader.h"
#include "platform/Errors.h"

namespace dotbento::cli {

int GlyphCommand(const std::vector<std::string>& args) {
  if (args.size() != 2) throw UsageError("glyph: expected FONT CODE");
  const long long code = OptionNumber("CODE", args[1], 0, 0xFFFF);
  const int codetype = CheckFontxFile(args[0]);
  if (codetype != 0 && codetype != 1) throw Error(args[0] + ": " + kNotFontx);
  FontxReader font(args[0]);
  const Bitmap& g = font.GetGlyph(static_cast<std::uint16_t>(code));
  for (int y = 0; y < g.Height(); ++y) {
    std::string row;
    for (int x = 0; x < g.Width(); ++x) row += g.At(x, y) == kBlack ? '#' : '.';
    std::cout << row << "\n";
  }
  return 0;
}

}  // namespace dotbento::cli
