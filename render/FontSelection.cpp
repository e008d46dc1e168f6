/*
 * Builds what the selection of one font shows, as a record filled step by step. The header gives
 * the kind first, then one open reader serves code table detection, the drawn glyph table and the
 * listing in turn. An Error from those steps lands in failure and ends the work, so fields filled
 * before it stay.
 */
#include "FontSelection.h"

#include <cerrno>

#include "fontx/CodeLookup.h"
#include "fontx/FontxReader.h"
#include "platform/FileIO.h"
#include "platform/Messages.h"
#include "render/AttrListing.h"
#include "render/GlyphTable.h"

namespace dotbento {

FontSelection SelectFont(const std::string& path, std::uint16_t kanjiStart) {
  FontSelection s;
  s.status = path;
  FontxHeader info;
  ReadFontxInfo(path, info);
  s.kind = info.Kind();
  if (!s.kind) return s;
  const bool exists = IsRegularFile(path);
  // A kanji font gone since its header was read shows nothing more.
  if (s.kind == FontKind::kKanji && !exists) return s;
  try {
    if (exists) {
      // One open for the table, its start and the listing.
      FontxReader reader(path);
      // Drawn into a local: if a glyph read throws, s.table stays empty instead of holding a
      // half-drawn table.
      Bitmap table;
      GlyphTableStyle paint =
          s.kind == FontKind::kAnk
              ? GlyphTableStyle{path, &table, 32, 8, 0}
              : GlyphTableStyle{path, &table, 16, 4,
                                GlyphTableStart(DetectCodeTable(reader), kanjiStart)};
      DrawGlyphTable(paint, reader);
      s.table = std::move(table);
      s.listing = FontAttrListing(reader);
    } else {
      s.listing = FontAttrListing(path);
    }
  } catch (const Error& e) {
    s.failure = e;
    return s;
  }
  if (!exists)
    s.missing =
        FileOpenError(path, ENOENT, Say({"There is no such file", "ファイルが見つかりません"}));
  return s;
}

}  // namespace dotbento
