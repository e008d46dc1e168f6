#pragma once
// The text layout on the LCD bitmap: lines of characters set glyph by glyph
// with a single-byte (ANK) font and a double-byte (kanji) font at their own
// size; the kanji font indexed by Shift-JIS or by Unicode.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontx/CodeTable.h"
#include "platform/Bitmap.h"
#include "platform/Errors.h"
#include "platform/Lines.h"
#include "platform/SjisCodec.h"
#include "platform/Utf8.h"

namespace dotbento {

class GlyphCache;

struct LayoutParams {
  std::string ankFontPath;    // empty: none selected
  std::string kanjiFontPath;  // empty: none selected
  std::int32_t gapX = 0;
  std::int32_t gapY = 0;
  std::int32_t tabCount = 4;
  std::int32_t limitX = 360;  // the largest x at which a glyph may start
  std::int32_t limitY = 300;  // the largest y at which a line may start
  // The kanji font's code table; nothing: the one its block table shows.
  std::optional<CodeTable> kanjiCodes;
};

// One line for the layout: its Shift-JIS bytes and, when it came as Unicode,
// its characters in UTF-8 (empty: those the bytes decode to). A Shift-JIS
// font draws the bytes; a Unicode font the characters, so that characters
// without a Shift-JIS code find their glyphs too. The views are not owned.
struct TextLine {
  TextLine() = default;
  TextLine(std::string_view bytes) : sjis(bytes) {}  // a Shift-JIS line
  TextLine(std::string_view bytes, std::string_view chars) : sjis(bytes), utf8(chars) {}
  std::string_view sjis;
  std::string_view utf8;
};

// One character of a line as the layout reads it.
struct LayoutChar {
  std::uint16_t code = 0;  // single-byte: the ANK code; two-byte: its Shift-JIS code (or 0)
  char32_t codePoint = kNoCodePoint;  // read from characters: the character
  std::uint8_t size = 0;              // bytes of the text it takes
  bool twoByte = false;               // drawn from the kanji font
  bool cut = false;                   // a lead byte that ends the line: draws nothing
};

// The character at text[i] (i < text.size()) of a line's characters (UTF-8):
// those with a single-byte Shift-JIS code (ASCII, half-width katakana, kept
// undecodable bytes) are single-byte; an invalid byte is '?', as it is saved.
// Inline, returning whole values: every walk calls it for every character.
inline LayoutChar NextUtf8LayoutChar(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) return {b, kNoCodePoint, 1, false, false};
  char32_t cp = 0;
  const std::size_t n = DecodeUtf8(text, i, cp);
  if (n == 0) return {'?', kNoCodePoint, 1, false, false};
  const auto size = static_cast<std::uint8_t>(n);
  const std::uint32_t code = Cp932Code(cp);
  if (code > 0xFF)
    return {static_cast<std::uint16_t>(code == kNoSjisCode ? 0 : code), cp, size, true, false};
  const auto byte = static_cast<std::uint16_t>(code);
  if (!IsSjisLeadByte(static_cast<unsigned char>(code)))
    return {byte, kNoCodePoint, size, false, false};
  // A kept lead byte: it ends the line as in the bytes, else it has no character.
  return {byte, kNoCodePoint, size, true, i + n >= text.size()};
}
// Whether a line that came as Unicode holds a character Shift-JIS has no code
// for: its bytes say '?' where the character stands, so even a Shift-JIS font
// reads such a line from its characters. Only a line with a '?' (never a
// trail byte) can.
inline bool HasCharWithoutSjisCode(const TextLine& line) {
  if (line.utf8.empty() || line.sjis.find('?') == std::string_view::npos) return false;
  const std::string_view text = line.utf8;
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t cp = 0;
    const std::size_t n = DecodeUtf8(text, i, cp);
    if (n != 0 && Cp932Code(cp) == kNoSjisCode) return true;
    i += n == 0 ? 1 : n;
  }
  return false;
}

// The character at text[i] of a line read from its characters (chars, UTF-8)
// or from its Shift-JIS bytes (NextSjisChar). Inline: every walk calls it.
inline LayoutChar NextLayoutChar(std::string_view text, std::size_t i, bool chars) {
  if (chars) return NextUtf8LayoutChar(text, i);
  const SjisChar s = NextSjisChar(text, i);
  return {s.code, kNoCodePoint, s.size, s.twoByte, s.cut};
}

// SplitLines (platform/Lines.h) belongs to this interface too.

// Lines handed to the layout one at a time, so that a long text is never
// converted past the last line that can draw. The views stay valid until the
// next call.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual bool Next(TextLine& line) = 0;
};

enum class FontSlot : std::uint8_t { kAnk, kKanji };

// One glyph cell of the layout, in drawing order (a later cell covers an
// earlier one). Positions are pixels on the target, clamped to +-2^30.
struct PlacedCell {
  std::int32_t x = 0, y = 0;
  std::int32_t width = 0, height = 0;  // the font's glyph size
  FontSlot font = FontSlot::kAnk;
  bool hasCode = true;       // false: the font's code table has none for it: blank
                             // (so has a character Shift-JIS lacks, in a Shift-JIS font)
  std::uint16_t code = 0;    // looked up in that font (a TAB is the space, 0x20)
  std::uint32_t line = 0;    // index of the line among those read
  std::uint32_t offset = 0;  // byte offset of the character in its line
  std::uint32_t column = 0;  // characters before it in its line
};

enum class LineCut : std::uint8_t {
  kNone,    // every character was placed (a lead byte ending the line draws nothing)
  kLimitX,  // a character started past limitX: it and the rest are not placed
  kLimitY,  // the line starts below limitY: nothing of it is placed
};

struct PlacedLine {
  std::int32_t y = 0;  // top of the line, clamped like the cells
  std::uint32_t firstCell = 0, cellCount = 0;
  LineCut cut = LineCut::kNone;
  // Where placing stopped: the first character not placed (kLimitX), else the
  // line's size in bytes and characters (0 for kLimitY).
  std::uint32_t cutOffset = 0;
  std::uint32_t cutColumn = 0;
};

// A font that could not be used for a render: it took no room, the other
// font drew as usual.
struct FontFailure {
  FontSlot font;
  Error error;           // names the file (Path()) and why (Kind(), SysErrno())
  bool missing = false;  // no regular file was at the path when the walk began
  bool partly = false;   // it failed under the render: what it read was drawn, the rest blank
};

struct TextPlacement {
  std::vector<PlacedCell> cells;
  std::vector<PlacedLine> lines;  // every line read, in order
  // The walk stopped at a line below limitY that no later line could rise
  // above and that holds characters (the last in lines): further lines were
  // not asked for.
  bool stoppedAtLimitY = false;
  std::vector<FontFailure> failures;  // at most one for each font
};

// Lays the lines out on a width x height target without drawing. A font with
// an empty path takes no room; one that is missing or cannot be opened takes
// no room and is reported in failures. Repeats of a TAB's space that fall
// wholly outside the target are not listed (the x they take still counts).
// Without any usable font no line is read. Throws nothing of its own.
TextPlacement LayOutText(LineSource& lines, const LayoutParams& params, int width, int height);
TextPlacement LayOutText(const std::vector<std::string_view>& lines, const LayoutParams& params,
                         int width, int height);
TextPlacement LayOutText(const std::vector<TextLine>& lines, const LayoutParams& params, int width,
                         int height);

// What a render did besides its pixels.
struct DrawReport {
  Rect covered;                       // the part of target the glyph cells cover
  Rect changed;                       // outside it, target's pixels are as they were
  std::vector<FontFailure> failures;  // fonts that drew nothing (missing, unopenable, I/O error)
  TextPlacement placement;            // the walk drawn, for what else the caller shows of it
};

// What one render onto a picture leaves for the next render onto it: that
// one draws again only where its cells differ (another place or glyph, or a
// font read afresh), so a keystroke costs the cells it moved.
class RenderMemory {
 public:
  // The picture was changed by others, or the last render did not finish.
  void Forget() { valid_ = false; }

 private:
  friend struct RenderMemoryAccess;
  // How a line was walked: a line read the same way from the same place
  // with the same fonts in the same state places the same cells.
  struct LineStart {
    long long y = 0, tallest = 0, tallestAfter = 0;
    std::size_t text = 0, size = 0;  // its bytes in text_
    bool chars = false;
    bool placed = false;  // false: it started below limitY
  };
  bool valid_ = false;
  int width_ = 0, height_ = 0;
  std::uint64_t fonts_[2] = {0, 0};  // the glyph cache's serials of the fonts read
  std::vector<PlacedCell> cells_;
  std::vector<PlacedLine> lines_;
  // Of the walk: its parameters, each font's state at its end (there, read),
  // and its lines.
  LayoutParams params_;
  bool walkFonts_[2] = {false, false};
  std::uint64_t walkSerials_[2] = {0, 0};
  std::vector<LineStart> starts_;
  std::string text_;
};

// Clears target to white and draws the layout on it; never throws for a font.
// Glyphs come from the program's glyph cache, or from the cache given. With
// a memory, target holds what the last render with it drew (unless
// forgotten), and only what differs is drawn again (report.changed).
DrawReport DrawTextReport(LineSource& lines, const LayoutParams& params, Bitmap& target);
DrawReport DrawTextReport(LineSource& lines, const LayoutParams& params, Bitmap& target,
                          RenderMemory& memory);
DrawReport DrawTextReport(LineSource& lines, const LayoutParams& params, Bitmap& target,
                          GlyphCache& cache, RenderMemory* memory = nullptr);
// The same onto black ink on white paper.
DrawReport DrawTextReport(LineSource& lines, const LayoutParams& params, InkBitmap& target,
                          RenderMemory& memory);
DrawReport DrawTextReport(LineSource& lines, const LayoutParams& params, InkBitmap& target,
                          GlyphCache& cache, RenderMemory* memory);
DrawReport DrawTextReport(const std::vector<std::string_view>& lines, const LayoutParams& params,
                          Bitmap& target);
DrawReport DrawTextReport(const std::vector<TextLine>& lines, const LayoutParams& params,
                          Bitmap& target);

// Clears target to white and lays the lines out on it. A font that does not
// exist (or an empty path) is skipped and takes no room; one that exists but
// cannot be used takes no room either, the other font draws all it can, and
// then the first such failure is thrown (FileOpenError, Error).
// Each font is opened at most once per call and read as it is on disk.
// Returns the part of target the glyph cells cover: white all around it.
Rect DrawText(const std::vector<std::string_view>& lines, const LayoutParams& params,
              Bitmap& target);
Rect DrawText(const std::vector<TextLine>& lines, const LayoutParams& params, Bitmap& target);
Rect DrawText(LineSource& lines, const LayoutParams& params, Bitmap& target);
// Throws the first failure of a report as DrawText does; a missing font is none.
void ThrowFontFailure(const DrawReport& report);

}  // namespace dotbento
