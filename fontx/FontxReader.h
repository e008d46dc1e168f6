#pragma once
// FONTX2 fonts: the probe, the header and a reader that turns codes into glyphs.
// Paths are native byte strings. Only the reader's constructor throws (the file
// cannot be opened, or its block table cannot be addressed); the probe and the
// header reader swallow every failure.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fontx/FontKind.h"
#include "platform/Bitmap.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"

namespace dotbento {

// The header fields; a new record holds empty texts and zeros.
struct FontxHeader {
  std::string id;    // signature bytes up to the first zero among the six
  std::string name;  // name bytes up to the first zero among the eight
  std::uint8_t xsize = 0;
  std::uint8_t ysize = 0;
  std::uint8_t codetype = 0;  // 0 single-byte, 1 double-byte, else as found
  std::uint8_t tnum = 0;      // byte 17; a block count only when codetype is 1
  std::int32_t fontbytes = 0;

  std::optional<FontKind> Kind() const { return KindOfCodetype(codetype); }
};

// Bytes per glyph: ((xsize - 1) div 8 + 1) * ysize, truncating toward zero.
constexpr std::int32_t FontBytes(std::uint8_t xsize, std::uint8_t ysize) {
  return ((static_cast<std::int32_t>(xsize) - 1) / 8 + 1) * ysize;
}

// The kind of the FONTX2 font at path; nothing when the file is none, of
// another code type, or unreadable ("Unknown Codetype or not Fontx2 file").
std::optional<FontKind> FontxKind(const std::string& path);
// FontxKind of each path, in order. Long lists are read by a few threads
// side by side: the time goes to the system calls, a few per file.
std::vector<std::optional<FontKind>> FontxKinds(const std::vector<std::string>& paths);

// Why the font at path cannot be taken in, or nothing when it can: the file
// cannot be opened (FileOpenError), is no FONTX2 file or of another code type
// (kNotFont), is too short for its header (kFontHeader) or its block table
// (kFontBlocks), or the table points past 2 GB (kFontTooFar). Glyph bytes the
// file lacks do not refuse it: they draw blank.
// kind, when given, gets FontxKind's answer for the file.
std::optional<Error> ProbeFontxFile(const std::string& path,
                                    std::optional<FontKind>* kind = nullptr);

// Fills info from the header; fields whose bytes cannot be read keep their value.
void ReadFontxInfo(const std::string& path, FontxHeader& info);
// The same from a file already open.
void ReadFontxInfo(const ReadOnlyFile& file, FontxHeader& info);

// Draws fontbytes of glyph bits as xsize x ysize black-on-white pixels, rows
// contiguous; every pixel is written.
void GlyphToPixels(const std::uint8_t* bits, int xsize, int ysize, Pixel* out);

// Whether fontbytes of glyph bits draw any ink; the padding bits of a row's
// last byte are never drawn, so they do not count.
bool GlyphHasInk(const std::uint8_t* bits, int xsize, int ysize);

struct FontxBlockEntry {
  std::uint16_t startCode = 0;
  std::uint16_t endCode = 0;
  std::int32_t offset = 0;  // file offset of the glyph of startCode
};

// One open font. Keeps its file open for its whole life; GetGlyph returns the
// reader's own bitmap, valid until the next GetGlyph.
class FontxReader {
 public:
  static constexpr std::size_t kGlyphBufSize = 65537;

  explicit FontxReader(const std::string& path);
  virtual ~FontxReader();
  FontxReader(const FontxReader&) = delete;
  FontxReader& operator=(const FontxReader&) = delete;

  // Throws IndexError when index is not below the number of blocks.
  void GetTable(std::uint16_t index, FontxBlockEntry& header) const;
  // Reads the glyph of code into glyphBuf and copies all of glyphBuf into buf.
  // A code the font has no glyph for, and every byte the file cannot supply
  // (past its end, before its start, an I/O error), reads as zero.
  void ReadGlyph(std::uint16_t code, std::uint8_t* buf /* kGlyphBufSize bytes */);
  // The glyph of code by the same rule, blank for a code the font lacks.
  const Bitmap& GetGlyph(std::uint16_t code);
  // The block holding code, or nothing when code lies outside every block.
  std::optional<std::size_t> BlockOf(std::uint16_t code) const;

  // Where the glyph of code lies in the file (below zero when a reversed block
  // moved it before the start), or nothing when the font has no glyph for it
  // (a code outside every block, other code types): it is blank.
  std::optional<std::int64_t> GlyphPosition(std::uint16_t code) const;
  // Reads up to n bytes of the font file at pos; fewer near its end. Bytes
  // before the file's start (pos < 0) are none of its own: buf keeps them as
  // the caller left them. Returns the bytes read. Throws FileReadError on an
  // I/O error.
  std::size_t ReadBytes(std::int64_t pos, std::uint8_t* buf, std::size_t n) const {
    if (pos < 0) {
      const std::size_t skip =
          -pos < static_cast<std::int64_t>(n) ? static_cast<std::size_t>(-pos) : n;
      buf += skip;
      n -= skip;
      pos = 0;
    }
    return n == 0 ? 0 : stream_.Read(pos, buf, n);
  }

  const FontxHeader& Info() const { return info_; }
  // The file's state when the reader opened it.
  const FileIdentity& Identity() const { return stream_.Identity(); }
  std::int32_t FontBytesPerGlyph() const { return fontbytes_; }
  std::size_t TableCount() const { return tables_.size(); }
  const std::vector<FontxBlockEntry>& Tables() const { return tables_; }
  std::uint16_t CurCode() const { return curCode_; }

 private:
  void ReadGlyphBytes(std::uint16_t code);
  std::uint16_t FindBlock(std::uint16_t key, std::uint16_t lo, std::uint16_t hi) const;

  ReadOnlyFile stream_;
  FontxHeader info_;  // from stream_: header and glyphs come from one open
  std::uint8_t* Buf() const;
  // All zero when made (value-initialised), as a new reader's glyph must be.
  mutable std::unique_ptr<std::array<std::uint8_t, kGlyphBufSize>> glyphBuf_;
  Bitmap bitmap_;
  std::vector<FontxBlockEntry> tables_;
  std::uint16_t curCode_ = 0;
  std::int32_t fontbytes_ = 0;
};

}  // namespace dotbento
