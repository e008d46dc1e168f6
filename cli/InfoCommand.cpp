// info FONT...: the viewer's attribute listing of each font.
#include <iostream>

#include "CliArgs.h"
#include "Commands.h"
#include "fontx/FontxReader.h"
#include "platform/SjisCodec.h"
#include "render/AttrListing.h"

namespace dotbento::cli {

int InfoCommand(const std::vector<std::string>& fonts) {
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
    for (const std::string& line : FontAttrListing(path))
      std::cout << SjisToUtf8(line).utf8 << "\n";
  }
  return status;
}

}  // namespace dotbento::cli
