#pragma once
// What selecting a font in a list shows, read from the file as it is now: the
// kind its header gives (a file that cannot be read gives the zeros of an ANK
// font), its glyph table (ANK 32x8 from code 0, kanji 16x4 from kanjiStart, a
// Shift-JIS code, or from its code point in a font indexed by Unicode),
// its attribute listing, and what went wrong, as data. Throws nothing of its own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fontx/FontKind.h"
#include "platform/Bitmap.h"
#include "platform/Errors.h"

namespace dotbento {

struct FontSelection {
  std::string status;            // what the status bar says: the font's path
  std::optional<FontKind> kind;  // none: the font shows nothing
  // Each is there when its step ran: the table while the file exists, the
  // listing when nothing failed before it and a kanji font did not vanish
  // between its header and its table.
  std::optional<Bitmap> table;
  std::optional<std::vector<std::string>> listing;  // Shift-JIS lines
  std::optional<Error> failure;  // the step that could not read the file; later steps did not run
  std::optional<Error> missing;  // the file is gone: said once all else is shown
};

FontSelection SelectFont(const std::string& path, std::uint16_t kanjiStart);

}  // namespace dotbento
