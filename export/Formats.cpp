// The registry, made from its list (Formats.def).
#include "ExportFormat.h"

namespace dotbento {

// Each defined in the format's own file.
#define DOTBENTO_EXPORT_FORMAT(function, file) const ExportFormat& function();
#include "Formats.def"
#undef DOTBENTO_EXPORT_FORMAT

const std::vector<const ExportFormat*>& ExportFormats() {
  static const std::vector<const ExportFormat*> formats = {
#define DOTBENTO_EXPORT_FORMAT(function, file) &function(),
#include "Formats.def"
#undef DOTBENTO_EXPORT_FORMAT
  };
  return formats;
}

}  // namespace dotbento
