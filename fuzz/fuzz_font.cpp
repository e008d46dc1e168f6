// A font file through everything that reads fonts: probe, header, reader,
// block table, glyphs of codes the input picks, a glyph table, and a layout
// with the input as both fonts.
#include <cstdint>

#include "FuzzFile.h"
#include "fontx/FontxReader.h"
#include "platform/Errors.h"
#include "render/AttrListing.h"
#include "render/GlyphTable.h"
#include "render/LcdFrame.h"
#include "render/TextLayout.h"

using namespace dotbento;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = fuzz::WriteInput("font.fnt", data, size);
  const std::optional<FontKind> kind = FontxKind(path);
  FontxHeader info;
  ReadFontxInfo(path, info);
  // Codes to look at: the last bytes of the input, two at a time.
  std::uint16_t codes[4] = {0x41, 0x8140, 0x889F, 0xFFFF};
  for (std::size_t i = 0; i < 4 && 2 * i + 1 < size; ++i)
    codes[i] = static_cast<std::uint16_t>(data[size - 1 - 2 * i] << 8 | data[size - 2 - 2 * i]);
  try {
    FontxReader font(path);
    FontxBlockEntry t;
    for (std::size_t i = 0; i < font.TableCount(); ++i)
      font.GetTable(static_cast<std::uint16_t>(i), t);
    for (std::uint16_t c : codes) font.GetGlyph(c);
    FontAttrListing(path);
    Bitmap table;
    // A few cells are enough to reach every path; a full table of 255x255
    // glyphs would only make the run slow.
    GlyphTableStyle paint{path, &table, 4, 2,
                          kind == FontKind::kAnk ? std::uint16_t{0x3F} : codes[0]};
    DrawGlyphTable(paint);
  } catch (const Error&) {
    // Refused fonts (a block table past 2 GB) are a normal outcome.
  }
  std::string line1 = "A\t\x81\x40 B";
  for (std::uint16_t c : codes)
    line1 += std::string{static_cast<char>(c >> 8), static_cast<char>(c)};
  const std::vector<std::string_view> text = {line1,
                                              "\x88\x9F"
                                              "xyz\x8A",
                                              "", "\xB1\xB2"};
  LayoutParams p;
  p.ankFontPath = p.kanjiFontPath = path;
  Bitmap lcd(200, 120), view;  // small, for speed; clipping is exercised all the same
  try {
    DrawText(text, p, lcd);
  } catch (const Error&) {
  }
  ComposeLcd(lcd, 210, 130, codes[0] & 0xFF, codes[1], codes[2] & 1, view);
  return 0;
}
