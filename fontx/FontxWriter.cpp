/*
 * Builds, checks, writes and loads FONTX2 fonts held in memory as a FontxFont. Its glyph bytes lie
 * contiguous in block order, so the blocks alone decide which code a glyph belongs to. FontxBytes
 * passes the font through Check before it lays out header, block table and glyphs, and
 * WriteFontxFile stores that result. LoadFontx goes the other way through a FontxReader and
 * refuses reversed blocks. BuildBlocks turns a list of codes into the blocks such a font needs.
 */
#include "FontxWriter.h"

#include <algorithm>

#include "FontxReader.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "platform/Messages.h"

namespace dotbento {
namespace {

constexpr std::size_t kNameBytes = 8;
constexpr std::size_t kAnkGlyphs = 256;
// The block count is stored in a single byte.
constexpr std::size_t kMaxBlocks = 255;

// Low byte first: 0x8140 is written as 40 81.
void Put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

// A reversed block counts as empty. The full range 0..0xFFFF gives 65,536, which 16 bits could not
// hold.
std::size_t CodesIn(const std::vector<FontxBlock>& blocks) {
  std::size_t n = 0;
  for (const FontxBlock& b : blocks)
    if (b.end >= b.start) n += static_cast<std::size_t>(b.end - b.start) + 1;
  return n;
}

// Throws on the first rule broken. Blocks are checked before the glyph size, which is worked out
// from them; for an ANK font they are ignored.
void Check(const FontxFont& f) {
  if (f.name.size() > kNameBytes)
    throw Error(
        Say({"The font name %1 is longer than 8 bytes", "フォント名 %1 は 8 バイトを超えています"},
            {f.name}));
  if (f.kind == FontKind::kKanji) {
    if (f.blocks.size() > kMaxBlocks)
      throw Error(Say(
          {"There are %1 code blocks (at most 255)", "コードブロックが %1 個あります (最大 255)"},
          {std::to_string(f.blocks.size())}));
    for (std::size_t i = 0; i < f.blocks.size(); ++i) {
      const FontxBlock& b = f.blocks[i];
      // The reader's binary search finds a glyph only in ascending, disjoint blocks.
      if (b.end < b.start || (i > 0 && b.start <= f.blocks[i - 1].end))
        throw Error(Say({"Code block %1 is out of order or overlaps the one before",
                         "コードブロック %1 が昇順でないか重なっています"},
                        {std::to_string(i)}));
    }
  }
  if (f.glyph.size() != f.GlyphCount() * f.GlyphBytes())
    throw Error(
        Say({"The glyphs take %1 bytes where the blocks need %2",
             "グリフのバイト数 %1 が %2 と合いません"},
            {std::to_string(f.glyph.size()), std::to_string(f.GlyphCount() * f.GlyphBytes())}));
}

}  // namespace

// codes must ascend without repeats, as each is compared only with the end of the last run. A
// maxBlocks of 0 means no limit.
std::vector<FontxBlock> BuildBlocks(const std::vector<std::uint16_t>& codes,
                                    std::size_t maxBlocks) {
  std::vector<FontxBlock> runs;
  for (std::uint16_t c : codes) {
    // The sum is wider than 16 bits, so an end of 0xFFFF does not wrap round to match code 0.
    if (!runs.empty() && runs.back().end + 1u == c)
      runs.back().end = c;
    else
      runs.push_back({c, c});
  }
  if (runs.size() <= maxBlocks || maxBlocks == 0) return runs;
  // Closing one gap leaves every other gap as it was, so the gaps to close are
  // simply the smallest ones.
  std::vector<std::size_t> gaps(runs.size() - 1);
  for (std::size_t i = 0; i < gaps.size(); ++i) gaps[i] = i;
  const auto width = [&](std::size_t i) { return runs[i + 1].start - runs[i].end; };
  // Each closed gap joins two runs and so saves one block. Codes 1, 2, 5, 9 with at most 2 blocks
  // form runs 1..2, 5, 9 with widths 3 and 4; one gap must close, giving 1..5 and 9.
  const std::size_t close = runs.size() - maxBlocks;
  // Brings the close smallest gaps to the front, in no set order. Equal widths go by position, so
  // the same codes always give the same blocks.
  std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(close - 1), gaps.end(),
                   [&](std::size_t a, std::size_t b) {
                     return width(a) != width(b) ? width(a) < width(b) : a < b;
                   });
  std::vector<bool> closed(runs.size() - 1, false);
  for (std::size_t i = 0; i < close; ++i) closed[gaps[i]] = true;
  std::vector<FontxBlock> blocks{runs[0]};
  for (std::size_t i = 1; i < runs.size(); ++i) {
    // Gap i - 1 lies just before run i.
    if (closed[i - 1])
      blocks.back().end = runs[i].end;
    else
      blocks.push_back(runs[i]);
  }
  return blocks;
}

std::size_t FontxFont::GlyphBytes() const {
  return static_cast<std::size_t>(FontBytes(xsize, ysize));
}

// An ANK font has 256 glyphs whatever its blocks hold.
std::size_t FontxFont::GlyphCount() const {
  return kind == FontKind::kKanji ? CodesIn(blocks) : kAnkGlyphs;
}

std::string FontxBytes(const FontxFont& font) {
  Check(font);
  std::string out = "FONTX2";
  out += font.name;
  // Pads a short name with spaces to its fixed eight bytes. Check has refused longer names, which
  // this would cut.
  out.resize(6 + kNameBytes, ' ');
  out += static_cast<char>(font.xsize);
  out += static_cast<char>(font.ysize);
  out += static_cast<char>(CodetypeOf(font.kind));
  if (font.kind == FontKind::kKanji) {
    out += static_cast<char>(font.blocks.size());
    for (const FontxBlock& b : font.blocks) {
      Put16(out, b.start);
      Put16(out, b.end);
    }
  }
  out.append(reinterpret_cast<const char*>(font.glyph.data()), font.glyph.size());
  return out;
}

void WriteFontxFile(const std::string& path, const FontxFont& font) {
  // The bytes are built first, so a font that Check refuses throws before the file is touched.
  WriteFileAtomic(path, FontxBytes(font));
}

FontxFont LoadFontx(const std::string& path) {
  FontxReader reader(path);  // throws when it cannot be opened
  // The reader's constructor does not refuse other kinds of file, so the kind is asked for
  // separately.
  const std::optional<FontKind> kind = FontxKind(path);
  if (!kind) throw Error(path + ": Unknown Codetype or not Fontx2 file");
  const FontxHeader& info = reader.Info();
  FontxFont font;
  font.name = info.name;
  font.xsize = info.xsize;
  font.ysize = info.ysize;
  font.kind = *kind;
  std::vector<std::int64_t> offsets;
  if (font.kind == FontKind::kKanji) {
    for (std::uint16_t i = 0; i < reader.TableCount(); ++i) {
      FontxBlockEntry t;
      reader.GetTable(i, t);
      // A reversed block would count as no glyphs in GlyphCount, and Check would refuse it on
      // writing.
      if (t.endCode < t.startCode)
        throw Error(Say({"Code block %2 of the file %1 is reversed",
                         "ファイル %1 のコードブロック %2 は逆順です"},
                        {path, std::to_string(i)}));
      font.blocks.push_back({t.startCode, t.endCode});
      offsets.push_back(t.offset);
    }
  } else {
    // ANK glyphs start right after the 17-byte header.
    offsets.push_back(17);
  }
  // The limit below is twice the file size plus 64 KiB: a 1,000-byte file may name up to 67,536
  // glyph bytes.
  const std::size_t bytes = font.GlyphCount() * font.GlyphBytes();
  // Bytes past the end read as 0, as the reader shows them; but a table that
  // promises far more than the file holds is no font and must not cost gigabytes.
  if (static_cast<std::int64_t>(bytes) > 2 * reader.Identity().size + 65536)
    throw Error(Say({"The file %1 lacks most of the glyphs its code-block table names",
                     "ファイル %1 はコードブロック表が示すグリフの多くを持っていません"},
                    {path}));
  font.glyph.assign(bytes, 0);
  std::size_t at = 0;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const std::size_t n =
        (font.kind == FontKind::kKanji ? font.blocks[i].end - font.blocks[i].start + 1u
                                       : kAnkGlyphs) *
        font.GlyphBytes();
    reader.ReadBytes(offsets[i], font.glyph.data() + at, n);
    // Moves on by the full n even after a short read, so the next block's glyphs still land in
    // their place.
    at += n;
  }
  return font;
}

}  // namespace dotbento
