/*
 * Turns an export request into one written C source text and supplies the bitmap helpers that a
 * format can build it with. WriteFirmwareFont gathers the glyphs, settles the symbol and the line
 * naming the fonts, then calls the format's source function. That function can measure a cell with
 * FindInk and pass the box to AppendBoxBits, which reads the same pixels from the set.
 */
#include "FirmwareFont.h"

#include <algorithm>
#include <cstdio>

#include "CSource.h"
#include "platform/FileName.h"
#include "platform/Utf8.h"

namespace dotbento {

InkBox FindInk(const GlyphSet& set, const FirmwareGlyph& glyph) {
  // Left and top start past the cell's end, right and bottom at -1, so the first ink pixel sets
  // all four; right still below 0 means no ink.
  int left = glyph.width, right = -1, top = glyph.height, bottom = -1;
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (!set.Ink(glyph, x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

void AppendBoxBits(std::vector<std::uint8_t>& out, const GlyphSet& set, const FirmwareGlyph& glyph,
                   const InkBox& box) {
  unsigned acc = 0;
  int n = 0;
  for (int y = box.y; y < box.y + box.h; ++y) {
    for (int x = box.x; x < box.x + box.w; ++x) {
      acc = (acc << 1) | (set.Ink(glyph, x, y) ? 1u : 0u);
      if (++n == 8) {
        out.push_back(static_cast<std::uint8_t>(acc));
        acc = 0;
        n = 0;
      }
    }
  }
  // Rows are not padded, only the end: a 5 x 3 box has 15 bits, so the last 7 move up one place.
  if (n > 0) out.push_back(static_cast<std::uint8_t>(acc << (8 - n)));
}

std::string CharComment(const char* hexFormat, std::uint32_t code, char32_t cp) {
  char head[16];
  std::snprintf(head, sizeof head, hexFormat, static_cast<unsigned>(code));
  std::string s = head;
  if (cp > 0x20 && cp != 0x7F) {
    s += ' ';
    AppendUtf8(s, cp);
  }
  return CommentSafe(s);
}

ExportResult WriteFirmwareFont(const ExportRequest& request, OutputSink& out,
                               const FirmwareSource& source) {
  const GlyphSet set = GatherGlyphs(request);
  ExportResult result;
  result.fonts = set.fonts;
  if (!set.Sound()) return result;
  result.missing = set.missing;
  const std::string& named =
      request.kanjiFontPath.empty() ? request.ankFontPath : request.kanjiFontPath;
  const std::string symbol = request.symbol.empty() ? CSymbolFor(named) : request.symbol;
  std::string about = "Made from";
  if (!request.ankFontPath.empty()) about += " " + GetFileName(request.ankFontPath) + " (ANK)";
  if (!request.ankFontPath.empty() && !request.kanjiFontPath.empty()) about += " and";
  if (!request.kanjiFontPath.empty())
    about += " " + GetFileName(request.kanjiFontPath) + " (kanji)";
  if (request.text) about += ", the characters of a text only";
  // The text is complete before Write is entered, so a source function that throws leaves out
  // untouched.
  out.Write(source(set, symbol, CommentSafe(about + ".")));
  result.glyphs = set.glyphs.size();
  result.written = true;
  return result;
}

}  // namespace dotbento
