// The registry: a new format is its file and its line in the list below.
#include "ExportFormat.h"

namespace dotbento {

// Each defined in the format's own file.
const ExportFormat& FontxCFormat();
const ExportFormat& U8g2Format();

const std::vector<const ExportFormat*>& ExportFormats() {
  static const std::vector<const ExportFormat*> formats = {
      &FontxCFormat(),
      &U8g2Format(),
  };
  return formats;
}

}  // namespace dotbento
