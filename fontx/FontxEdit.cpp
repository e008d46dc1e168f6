/*
 * Keeps a whole FONTX2 font in memory, finds glyphs by code, replaces or adds them and writes the
 * font back. Load turns away empty cells and blocks out of order, since Index finds a kanji code
 * by binary search over ascending blocks. The glyph bits lie in block order, and first_ runs
 * parallel to the blocks with the glyph index at which each starts. Whatever changes the blocks
 * must therefore call Reindex before the next lookup, as the constructor and SetGlyph do.
 */
#include "FontxEdit.h"

#include <algorithm>
#include <cstring>

#include "CodeLookup.h"
#include "FontxValidate.h"
#include "platform/FileIO.h"
#include "platform/Messages.h"

namespace dotbento {
namespace {

constexpr std::size_t kAnkCodes = 256;

// The offset is a dummy 0, as the detection looks only at start and end codes.
CodeTable TableOf(const FontxFont& font) {
  std::vector<FontxBlockEntry> entries;
  for (const FontxBlock& b : font.blocks) entries.push_back({b.start, b.end, 0});
  return DetectCodeTable(entries);
}

}  // namespace

std::variant<EditableFont, Error> EditableFont::Load(const std::string& path) {
  FontxFont font;
  try {
    font = LoadFontx(path);
  } catch (const Error& e) {
    return e;
  }
  if (font.xsize == 0 || font.ysize == 0)
    return Error(
        ErrorKind::kFontHeader,
        Say({"The font %1 has an empty cell (%2x%3)", "フォント %1 のセルが空です (%2x%3)"},
            {path, std::to_string(font.xsize), std::to_string(font.ysize)}),
        {path});
  // Sharing a single code already counts as overlap: a block ending at 0x817E must be followed by
  // one starting at 0x817F or later. The message numbers blocks from 0.
  for (std::size_t i = 1; i < font.blocks.size(); ++i)
    if (font.blocks[i].start <= font.blocks[i - 1].end)
      return Error(ErrorKind::kFontBlocks,
                   Say({"Code block %2 of the file %1 is out of order or overlaps the one "
                        "before: `dotbento-cli check` shows the table",
                        "ファイル %1 のコードブロック %2 が昇順でないか重なっています "
                        "(`dotbento-cli check` で表を確かめてください)"},
                       {path, std::to_string(i)}),
                   {path});
  // Determined before the font is moved away in the next statement.
  const CodeTable table = TableOf(font);
  return EditableFont(std::move(font), table);
}

EditableFont::EditableFont(FontxFont font, CodeTable table)
    : font_(std::move(font)), table_(table) {
  Reindex();
}

// Blocks 0x0020-0x0020 and 0x3041-0x3043 give first_ = {0, 1}. An ANK font without blocks leaves
// it empty, and Index does not consult it there.
void EditableFont::Reindex() {
  first_.clear();
  std::size_t at = 0;
  for (const FontxBlock& b : font_.blocks) {
    first_.push_back(at);
    at += static_cast<std::size_t>(b.end - b.start) + 1;
  }
}

// With those two blocks, 0x3042 lands in the second and yields 1 + 1 = 2; 0x3000 finds the same
// block, but starts before it, so there is no glyph.
std::optional<std::size_t> EditableFont::Index(std::uint16_t code) const {
  if (!Kanji()) return code < kAnkCodes ? std::optional<std::size_t>(code) : std::nullopt;
  const auto& blocks = font_.blocks;
  // The first block ending at or after code: the blocks ascend and never overlap.
  const auto it = std::lower_bound(blocks.begin(), blocks.end(), code,
                                   [](const FontxBlock& b, std::uint16_t c) { return b.end < c; });
  if (it == blocks.end() || it->start > code) return std::nullopt;
  return first_[static_cast<std::size_t>(it - blocks.begin())] + (code - it->start);
}

// Hands out a copy, which stays valid when SetGlyph later replaces the glyph store.
std::optional<std::vector<std::uint8_t>> EditableFont::Glyph(std::uint16_t code) const {
  const std::optional<std::size_t> i = Index(code);
  if (!i) return std::nullopt;
  const std::uint8_t* g = font_.Glyph(*i);
  return std::vector<std::uint8_t>(g, g + GlyphBytes());
}

// Has comes first, so a code that merely pads a block is accepted although the table has no such
// character: 0x817F inside a block 0x8140-0x8180, for example.
std::optional<Error> EditableFont::CannotHold(std::uint16_t code) const {
  if (Has(code)) return std::nullopt;
  if (!Kanji())
    return Error(ErrorKind::kRange, Say({"%1 is past an ANK font's codes 0x00 to 0xFF",
                                         "%1 は ANK フォントのコード 0x00 から 0xFF の外です"},
                                        {HexCode(code, 4)}));
  if (!IsValidBlockCode(table_, code))
    return Error(ErrorKind::kRange, table_ == CodeTable::kShiftJis
                                        ? Say({"%1 is no two-byte Shift-JIS code",
                                               "%1 は 2 バイトの Shift-JIS コードではありません"},
                                              {HexCode(code, 4)})
                                        : Say({"%1 is a surrogate, no character",
                                               "%1 はサロゲートで、文字ではありません"},
                                              {HexCode(code, 4)}));
  return std::nullopt;
}

// Both refusals come before any change, so an error leaves the font as it was.
std::optional<Error> EditableFont::SetGlyph(std::uint16_t code,
                                            const std::vector<std::uint8_t>& bits) {
  if (bits.size() != GlyphBytes())
    return Error(ErrorKind::kRange,
                 Say({"A glyph of this font takes %1 bytes, not %2",
                      "このフォントのグリフは %1 バイトで、%2 バイトではありません"},
                     {std::to_string(GlyphBytes()), std::to_string(bits.size())}));
  if (std::optional<Error> e = CannotHold(code)) return e;
  // Only kanji fonts get here: an ANK font has its codes up to 0xFF, and CannotHold refused the
  // rest.
  if (!Has(code)) {
    // The codes the blocks cover now (padding included) and the new one, laid
    // out again by the converter's rule: runs of codes, the nearest merged.
    std::vector<std::uint16_t> codes;
    codes.reserve(font_.GlyphCount() + 1);
    // The counter is 32 bits wide because a 16-bit one would wrap at a block ending at 0xFFFF and
    // loop forever.
    for (const FontxBlock& b : font_.blocks)
      for (std::uint32_t c = b.start; c <= b.end; ++c)
        codes.push_back(static_cast<std::uint16_t>(c));
    codes.insert(std::upper_bound(codes.begin(), codes.end(), code), code);
    FontxFont grown = font_;
    grown.blocks = table_ == CodeTable::kUnicode ? BuildUnicodeBlocks(codes) : BuildBlocks(codes);
    grown.glyph.clear();
    const std::size_t fb = GlyphBytes();
    for (const FontxBlock& b : grown.blocks)
      for (std::uint32_t c = b.start; c <= b.end; ++c) {
        // Index still answers from the old blocks and first_, which is why font_ is replaced only
        // after this loop.
        const std::optional<std::size_t> old = Index(static_cast<std::uint16_t>(c));
        // Codes the old font lacked, the new one and any padding from merged blocks, start out
        // blank.
        if (old)
          grown.glyph.insert(grown.glyph.end(), font_.Glyph(*old), font_.Glyph(*old) + fb);
        else
          grown.glyph.resize(grown.glyph.size() + fb, 0);
      }
    font_ = std::move(grown);
    Reindex();
  }
  // The code has a glyph by now, old or just added, and the size check above keeps the copy within
  // it.
  std::memcpy(font_.Glyph(*Index(code)), bits.data(), bits.size());
  return std::nullopt;
}

std::string EditableFont::Bytes() const { return FontxBytes(font_); }

std::optional<Error> EditableFont::Save(const std::string& path) const {
  // The rename would replace a read-only file as easily as any other.
  if (PathTaken(path) && !MayWrite(path))
    return FileCreateError(path, Say({"the file is read-only", "読み取り専用のファイルです"}));
  try {
    WriteFontxFile(path, font_);
  } catch (const Error& e) {
    return e;
  }
  return std::nullopt;
}

}  // namespace dotbento
