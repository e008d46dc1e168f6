/*
 * Cuts a double-byte font down to the requested codes. The requests are sorted, split into held
 * and absent, and the held ones regrouped into blocks. Glyphs are then copied from the open reader
 * in block order.
 */
#include "FontxSubset.h"

#include <algorithm>

#include "fontx/CodeLookup.h"
#include "fontx/FontxReader.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace dotbento {

FontxSubset SubsetFontx(const std::string& fontPath, std::vector<std::uint16_t> codes,
                        std::optional<CodeTable> table) {
  FontxReader reader(fontPath);
  const FontxHeader& info = reader.Info();
  if (info.Kind() != FontKind::kKanji)
    throw Error(
        ErrorKind::kNotFont,
        Say({"%1: not a double-byte (kanji) font", "%1: 2 バイト (漢字) フォントではありません"},
            {fontPath}),
        {fontPath});
  // BuildBlocks needs ascending codes without repeats: 5, 5 would give two blocks holding the same
  // code.
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());

  FontxSubset out;
  std::vector<std::uint16_t> held;
  for (std::uint16_t c : codes) (reader.BlockOf(c) ? held : out.absent).push_back(c);

  FontxFont& f = out.font;
  f.name = info.name.substr(0, 8);
  f.xsize = info.xsize;
  f.ysize = info.ysize;
  f.kind = FontKind::kKanji;
  f.blocks = table.value_or(DetectCodeTable(reader)) == CodeTable::kUnicode
                 ? BuildUnicodeBlocks(held)
                 : BuildBlocks(held);
  const std::size_t fb = f.GlyphBytes();
  // GlyphCount depends on kind and blocks, so both are set first.
  f.glyph.assign(f.GlyphCount() * fb, 0);
  std::size_t i = 0;
  for (const FontxBlock& b : f.blocks) {
    // A 32-bit counter can pass an end of 0xFFFF and stop; i runs on across the blocks.
    for (std::uint32_t c = b.start; c <= b.end; ++c, ++i) {
      const auto code = static_cast<std::uint16_t>(c);
      // Bridged codes the font lacks stay blank; bytes the file lacks read as 0.
      if (const auto pos = reader.GlyphPosition(code)) reader.ReadBytes(*pos, f.Glyph(i), fb);
    }
  }
  return out;
}

}  // namespace dotbento
