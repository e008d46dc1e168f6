// The registry: a new format is its file and its line in the list below.
#include "ExportFormat.h"

namespace dotbento {

// Each defined in the format's own file.
const ExportFormat& FontxCFormat();
const ExportFormat& U8g2Format();
const ExportFormat& LvglFormat();
const ExportFormat& GfxFormat();
const ExportFormat& RawFormat();

const std::vector<const ExportFormat*>& ExportFormats() {
  static const std::vector<const ExportFormat*> formats = {
      &FontxCFormat(), &U8g2Format(), &LvglFormat(), &GfxFormat(), &RawFormat(),
  };
  return formats;
}

}  // namespace dotbento
