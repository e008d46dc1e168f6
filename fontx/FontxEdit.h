#pragma once
// A FONTX2 font held whole in memory to change its glyphs: an ANK font's 256
// fixed codes, or a kanji font's blocks (Shift-JIS or Unicode indexed), to
// which a missing code is added by the converter's block rule. Loading,
// adding and saving report failures as Error values naming the file (or the
// code) and the reason; nothing here throws but bad_alloc.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "fontx/CodeTable.h"
#include "fontx/FontxWriter.h"
#include "platform/Errors.h"

namespace dotbento {

class EditableFont {
 public:
  // The whole font at path, or why it cannot be edited: it cannot be read, is
  // no FONTX2 font, or its block table is reversed, out of order or overlapping
  // (the reader and a writer would disagree on its glyphs).
  static std::variant<EditableFont, Error> Load(const std::string& path);
  // A font already in memory; its blocks must be as FontxBytes takes them.
  EditableFont(FontxFont font, CodeTable table);

  const FontxFont& Font() const { return font_; }
  bool Kanji() const { return font_.kind == FontKind::kKanji; }
  CodeTable Table() const { return table_; }
  int Width() const { return font_.xsize; }
  int Height() const { return font_.ysize; }
  std::size_t GlyphBytes() const { return font_.GlyphBytes(); }

  // Whether the font has a glyph for code (an ANK font: every code to 0xFF).
  bool Has(std::uint16_t code) const { return Index(code).has_value(); }
  // The glyph bits of code, GlyphBytes() of them; nothing when the font lacks it.
  std::optional<std::vector<std::uint8_t>> Glyph(std::uint16_t code) const;
  // Why the font cannot hold code (an ANK code past 0xFF, a code the kanji
  // font's table has no place for), or nothing when it can.
  std::optional<Error> CannotHold(std::uint16_t code) const;
  // Gives code the bits (GlyphBytes() of them, else a kRange error), adding
  // the code when the font lacks it: its block grows, a new block is made, or
  // the nearest blocks merge, as the converter lays its blocks out. Every other
  // glyph keeps its bytes.
  std::optional<Error> SetGlyph(std::uint16_t code, const std::vector<std::uint8_t>& bits);

  // The file's bytes (FontxBytes).
  std::string Bytes() const;
  // Written whole to a temporary file beside path and renamed over it: a
  // failure leaves path as it was and says why (kCannotWrite, path, errno).
  // A read-only file at path is refused, not replaced.
  std::optional<Error> Save(const std::string& path) const;

 private:
  std::optional<std::size_t> Index(std::uint16_t code) const;
  void Reindex();

  FontxFont font_;
  CodeTable table_ = CodeTable::kShiftJis;
  std::vector<std::size_t> first_;  // glyph index of each block's start code
};

}  // namespace dotbento
