#pragma once
// What the formats written from a glyph set share: the part of a cell that
// holds ink, the cell's place in the line, the default symbol and the
// gathering, checking and writing around a format's own source text.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ExportFormat.h"
#include "GlyphSet.h"

namespace dotbento {

struct InkBox {
  int x = 0, y = 0;  // from the cell's top left
  int w = 0, h = 0;  // 0 x 0: no ink
};

InkBox FindInk(const GlyphSet& set, const FirmwareGlyph& glyph);

// The box's pixels row by row as one run of bits, the first in the high bit
// of the first byte, the last byte padded with zeros: as LVGL and Adafruit
// GFX read a glyph.
void AppendBoxBits(std::vector<std::uint8_t>& out, const GlyphSet& set, const FirmwareGlyph& glyph,
                   const InkBox& box);

// The line's row the cell's top lies on.
inline int CellTop(const FirmwareGlyph& glyph, int lineHeight) { return lineHeight - glyph.ascent; }

// "0x41 A": a code and its character, safe in a comment.
std::string CharComment(const char* hexFormat, std::uint32_t code, char32_t cp);

// The glyphs of the request gathered and, when the fonts are sound, the
// source text made of them (with the symbol asked for, or the file name of
// the kanji font, else of the ANK font, made an identifier, and a line that
// names the fonts) written into out.
using FirmwareSource = std::function<std::string(const GlyphSet& set, const std::string& symbol,
                                                 const std::string& about)>;
ExportResult WriteFirmwareFont(const ExportRequest& request, OutputSink& out,
                               const FirmwareSource& source);

}  // namespace dotbento
