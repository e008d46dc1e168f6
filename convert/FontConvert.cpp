#include "FontConvert.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>

#include "CodeMapping.h"
#include "fontx/FontxValidate.h"
#include "platform/FileIO.h"
#include "platform/SjisCodec.h"

namespace dotbento {
namespace {

constexpr int kMaxPixels = 255;  // a FONTX2 cell and a strike are at most this
// Far above the largest CJK collections, far below what would stall the machine.
constexpr std::int64_t kMaxFontBytes = std::int64_t{512} << 20;

class FtLibrary {
 public:
  FtLibrary() {
    if (FT_Init_FreeType(&lib_) != 0) throw Error("FreeType cannot be started");
  }
  ~FtLibrary() { FT_Done_FreeType(lib_); }
  FtLibrary(const FtLibrary&) = delete;
  FtLibrary& operator=(const FtLibrary&) = delete;
  FT_Library get() const { return lib_; }

 private:
  FT_Library lib_ = nullptr;
};

class FtFace {
 public:
  // The data must outlive the face: FreeType reads it in place.
  FtFace(const FtLibrary& lib, const std::string& data) {
    ok_ = FT_New_Memory_Face(lib.get(), reinterpret_cast<const FT_Byte*>(data.data()),
                             static_cast<FT_Long>(data.size()), 0, &face_) == 0;
  }
  ~FtFace() {
    if (ok_) FT_Done_Face(face_);
  }
  FtFace(const FtFace&) = delete;
  FtFace& operator=(const FtFace&) = delete;
  bool ok() const { return ok_; }
  FT_Face operator->() const { return face_; }
  FT_Face get() const { return face_; }

 private:
  FT_Face face_ = nullptr;
  bool ok_ = false;
};

enum class CodeSource { kJis, kAnkBytes, kUnicode };

struct Entry {
  std::uint32_t key;  // the code in the file: Shift-JIS, a byte, or a code point
  FT_UInt glyph;
};

// One glyph's ink, one bit a pixel, rows packed.
struct Ink {
  int left = 0, top = 0, width = 0, rows = 0, advance = 0;
  bool loaded = false;
  std::vector<std::uint8_t> bits;
  bool At(int x, int y) const {
    return bits[static_cast<std::size_t>(y) * ((width + 7) / 8) + x / 8] & (0x80 >> (x % 8));
  }
};

std::string Upper(const char* s) {
  std::string r = s ? s : "";
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string Count(std::size_t n, const char* noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

std::string Cell(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// A strike is known by its pixel height (shnmk16 is 16), or by its ppem.
bool StrikeIs(const FT_Bitmap_Size& s, int pixels) {
  return s.height == pixels || static_cast<int>((s.y_ppem + 32) >> 6) == pixels;
}

std::string StrikeList(FT_Face f) {
  std::string list;
  for (int i = 0; i < f->num_fixed_sizes; ++i)
    list += (i ? ", " : "") + std::to_string(f->available_sizes[i].height);
  return list;
}

Ink CopyInk(const FT_GlyphSlot slot) {
  Ink ink;
  const FT_Bitmap& b = slot->bitmap;
  ink.loaded = true;
  ink.left = slot->bitmap_left;
  ink.top = slot->bitmap_top;
  ink.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (b.pixel_mode != FT_PIXEL_MODE_MONO && b.pixel_mode != FT_PIXEL_MODE_GRAY) return ink;
  ink.width = static_cast<int>(b.width);
  ink.rows = static_cast<int>(b.rows);
  const std::size_t stride = static_cast<std::size_t>((ink.width + 7) / 8);
  ink.bits.assign(stride * static_cast<std::size_t>(ink.rows), 0);
  const int pitch = b.pitch < 0 ? -b.pitch : b.pitch;
  for (int y = 0; y < ink.rows; ++y) {
    // A negative pitch keeps the bottom row first.
    const unsigned char* row =
        b.buffer + static_cast<std::ptrdiff_t>(pitch) * (b.pitch < 0 ? ink.rows - 1 - y : y);
    std::uint8_t* out = ink.bits.data() + stride * static_cast<std::size_t>(y);
    if (b.pixel_mode == FT_PIXEL_MODE_MONO) {
      std::copy(row, row + stride, out);
    } else {
      const int half = (b.num_grays + 1) / 2;  // embedded grey strikes: ink from half on
      for (int x = 0; x < ink.width; ++x)
        if (row[x] >= half) out[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return ink;
}

}  // namespace

ConvertError::ConvertError(ConvertFailure failure, const std::string& input,
                           const std::string& reason)
    : Error(failure == ConvertFailure::kUsage ? ErrorKind::kUsage : ErrorKind::kOther,
            input + ": " + reason, {input}),
      failure_(failure),
      reason_(reason) {}

std::string ConvertSummary(const Converted& c, std::size_t bytes) {
  std::string s = c.kind == FontKind::kKanji ? "kanji " : "ank ";
  s += Cell(c.font.xsize, c.font.ysize);
  if (c.codes == CodeTable::kUnicode) s += " (Unicode)";
  s += ", " + Count(c.glyphs, "glyph");
  if (c.kind == FontKind::kKanji) s += " in " + Count(c.font.blocks.size(), "block");
  return s + ", " + GroupedNumber(static_cast<std::int64_t>(bytes)) + " bytes";
}

std::string CheckConvertOptions(const ConvertOptions& o) {
  if (o.size < 0 || o.size > kMaxPixels)
    return "size " + std::to_string(o.size) + " is outside 1..255";
  const bool w = o.cellWidth != 0, h = o.cellHeight != 0;
  if (w != h) return "a cell needs both its width and its height";
  if (o.cellWidth < 0 || o.cellWidth > kMaxPixels || o.cellHeight < 0 || o.cellHeight > kMaxPixels)
    return "cell " + Cell(o.cellWidth, o.cellHeight) + " is outside 1x1..255x255";
  if (o.name && !IsValidFontName(*o.name))
    return "name \"" + *o.name + "\" is not at most 8 printable ASCII characters";
  return {};
}

Converted ConvertFont(const std::string& path, const ConvertOptions& options) {
  std::string data;
  try {
    data = ReadFileBytes(path, kMaxFontBytes);
  } catch (const Error& e) {
    std::string why = "cannot be read";
    if (e.Kind() == ErrorKind::kNotFound)
      why = "no such file";
    else if (e.SysErrno() == EISDIR)
      why = "is a folder";
    else if (e.Kind() == ErrorKind::kTooLarge)
      why = "is larger than " + std::to_string(kMaxFontBytes >> 20) + " MB";
    else if (e.SysErrno() == EINVAL)
      why = "is not a regular file";
    else if (e.SysErrno() != 0)
      why += ": " + SystemReason(e.SysErrno());
    throw ConvertError(ConvertFailure::kUnreadable, path, why);
  }
  return ConvertFontData(data, path, options);
}

Converted ConvertFontData(const std::string& data, const std::string& input,
                          const ConvertOptions& o) {
  const auto fail = [&](ConvertFailure f, const std::string& why) {
    return ConvertError(f, input, why);
  };
  if (const std::string why = CheckConvertOptions(o); !why.empty())
    throw fail(ConvertFailure::kUsage, why);
  if (data.empty()) throw fail(ConvertFailure::kNotAFont, "is empty");

  FtLibrary lib;
  FtFace face(lib, data);
  if (!face.ok()) throw fail(ConvertFailure::kNotAFont, "is not a font FreeType opens");
  FT_Face f = face.get();

  // The size: an outline font renders at it, a bitmap font picks its strike.
  const bool outline = FT_IS_SCALABLE(f);
  int ascent = 0, descent = 0;
  if (outline) {
    if (o.size == 0) throw fail(ConvertFailure::kUsage, "an outline font needs --size");
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(o.size)) != 0)
      throw fail(ConvertFailure::kNotAFont, "cannot be set to " + std::to_string(o.size) + " px");
  } else if (f->num_fixed_sizes > 0) {
    int strike = -1;
    for (int i = 0; i < f->num_fixed_sizes && strike < 0; ++i)
      if (o.size == 0 ? f->num_fixed_sizes == 1 : StrikeIs(f->available_sizes[i], o.size))
        strike = i;
    if (strike < 0 && o.size == 0)
      throw fail(ConvertFailure::kUsage,
                 "has several sizes (" + StrikeList(f) + "): choose one with --size");
    if (strike < 0)
      throw fail(ConvertFailure::kUsage,
                 "has no " + std::to_string(o.size) + " px size (it has " + StrikeList(f) + ")");
    if (FT_Select_Size(f, strike) != 0)
      throw fail(ConvertFailure::kNotAFont, "its bitmaps cannot be read");
    ascent = static_cast<int>((f->size->metrics.ascender + 32) >> 6);
    descent = static_cast<int>((-f->size->metrics.descender + 32) >> 6);
  } else {
    throw fail(ConvertFailure::kNotAFont, "holds neither bitmaps nor outlines");
  }

  // Which codes: the charset of a BDF or PCF font, else its Unicode map.
  CodeSource source = CodeSource::kUnicode;
  const char* encoding = nullptr;
  const char* registry = nullptr;
  if (FT_Get_BDF_Charset_ID(f, &encoding, &registry) == 0) {
    const std::string reg = Upper(registry);
    const std::string charset = reg.empty() ? std::string() : reg + "-" + Upper(encoding);
    if (StartsWith(reg, "JISX0208") || StartsWith(reg, "JISC6226"))
      source = CodeSource::kJis;
    else if (StartsWith(reg, "JISX0201") || StartsWith(reg, "ISO8859") || StartsWith(reg, "ISO646"))
      source = CodeSource::kAnkBytes;
    else if (reg != "ISO10646")
      throw fail(ConvertFailure::kUnknownCharset,
                 charset.empty() ? "names no charset (CHARSET_REGISTRY)"
                                 : "has charset " + charset + ", which has no known code mapping");
    if (source != CodeSource::kUnicode) {
      // These fonts' one map is not selected after opening; its codes are the raw ones.
      if (f->num_charmaps < 1 || FT_Set_Charmap(f, f->charmaps[0]) != 0)
        throw fail(ConvertFailure::kNoGlyphs, "holds no glyph with a usable code");
    }
  }
  if (source == CodeSource::kUnicode && FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0)
    throw fail(ConvertFailure::kUnknownCharset, "has no Unicode character map");

  const FontKind fixedKind = source == CodeSource::kJis ? FontKind::kKanji : FontKind::kAnk;
  if (source != CodeSource::kUnicode && o.kind && *o.kind != fixedKind)
    throw fail(ConvertFailure::kUsage, std::string("is ") +
                                           (fixedKind == FontKind::kKanji ? "a kanji" : "an ANK") +
                                           " font by its charset: --kind does not apply");

  std::vector<Entry> entries;
  std::size_t skipped = 0;
  FontKind kind = fixedKind;
  if (source == CodeSource::kUnicode) {
    // Each Shift-JIS code asks for its code point, or for its CP932 twin.
    const auto glyphOf = [&](std::uint16_t code) -> FT_UInt {
      const char32_t cp = Cp932CodePoint(code);
      if (cp == kNoCodePoint) return 0;
      FT_UInt g = FT_Get_Char_Index(f, cp);
      const char32_t twin = g == 0 ? Cp932Twin(code) : kNoCodePoint;
      if (twin != kNoCodePoint) g = FT_Get_Char_Index(f, twin);
      return g;
    };
    std::vector<Entry> kanji, ank;
    bool japanese = false;
    for (std::uint32_t code = 0x8140; code <= 0xFCFC; ++code) {
      if (!IsSjisDoubleByteCode(static_cast<std::uint16_t>(code))) continue;
      if (const FT_UInt g = glyphOf(static_cast<std::uint16_t>(code))) {
        kanji.push_back({code, g});
        japanese = japanese || IsKanaOrKanji(Cp932CodePoint(static_cast<std::uint16_t>(code)));
      }
    }
    for (std::uint32_t code = 0; code <= 0xFF; ++code)
      if (const FT_UInt g = glyphOf(static_cast<std::uint16_t>(code))) ank.push_back({code, g});
    kind = o.kind
               ? *o.kind
               : (o.codes == CodeTable::kUnicode || japanese ? FontKind::kKanji : FontKind::kAnk);
    entries = kind == FontKind::kKanji ? std::move(kanji) : std::move(ank);
  } else {
    FT_UInt g = 0;
    for (FT_ULong c = FT_Get_First_Char(f, &g); g != 0; c = FT_Get_Next_Char(f, c, &g)) {
      if (source == CodeSource::kJis) {
        if (const auto sjis = JisToSjis(static_cast<std::uint32_t>(c)))
          entries.push_back({*sjis, g});
        else
          ++skipped;
      } else if (c <= 0xFF) {
        entries.push_back({static_cast<std::uint32_t>(c), g});
      } else {
        ++skipped;
      }
    }
  }
  if (kind == FontKind::kAnk && o.codes == CodeTable::kUnicode)
    throw fail(ConvertFailure::kUsage,
               "an ANK font keeps its single-byte codes: --codes unicode makes kanji fonts");

  Converted out;
  out.kind = kind;
  out.codes = o.codes;
  if (skipped)
    out.warnings.push_back(Count(skipped, "code") +
                           (source == CodeSource::kJis
                                ? " outside the 94x94 JIS X 0208 square skipped"
                                : " above 255 skipped"));

  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
  if (o.codes == CodeTable::kUnicode) {
    std::size_t lost = 0;
    for (Entry& e : entries) {
      const char32_t cp = Cp932CodePoint(static_cast<std::uint16_t>(e.key));
      if (cp == kNoCodePoint || cp > 0xFFFF) {
        ++lost;
        e.glyph = 0;
      } else {
        e.key = cp;
      }
    }
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.glyph == 0; }),
        entries.end());
    if (lost)
      out.warnings.push_back(Count(lost, "glyph") + " without a Unicode code point left out");
    // Codes CP932 writes twice (NEC and IBM kanji) keep their lower Shift-JIS code.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const Entry& a, const Entry& b) { return a.key == b.key; }),
                  entries.end());
  }
  if (entries.empty()) throw fail(ConvertFailure::kNoGlyphs, "holds no glyph with a usable code");

  // Every glyph once, through the one load call FreeType offers for both kinds.
  std::vector<Ink> inks(entries.size());
  std::size_t unloadable = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (FT_Load_Glyph(f, entries[i].glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0)
      inks[i] = CopyInk(f->glyph);
    else
      ++unloadable;
  }
  if (unloadable)
    out.warnings.push_back(Count(unloadable, "glyph") + " that FreeType cannot load left blank");

  int width, height, baseline;
  if (outline) {
    height = o.size;
    width = kind == FontKind::kKanji ? o.size : (o.size + 1) / 2;
    // FreeType's scaled ascender rounds up and pushes glyphs out of the cell's bottom.
    const double span = static_cast<double>(f->ascender) - f->descender;
    baseline = span > 0 ? static_cast<int>(std::lround(o.size * f->ascender / span)) : o.size;
  } else {
    std::map<int, std::size_t> advances;
    for (const Ink& ink : inks)
      if (ink.loaded) ++advances[ink.advance];
    width = 0;
    std::size_t most = 0;
    for (auto [advance, n] : advances)
      if (n > most) most = n, width = advance;
    height = ascent + descent;
    baseline = ascent;
  }
  if (o.cellWidth) width = o.cellWidth, height = o.cellHeight;
  if (width < 1 || width > kMaxPixels || height < 1 || height > kMaxPixels)
    throw fail(ConvertFailure::kCellTooLarge,
               "its cell " + Cell(width, height) + " does not fit FONTX2 (1x1 to 255x255)");

  FontxFont& font = out.font;
  font.name = o.name ? *o.name : DefaultFontName(input);
  font.xsize = static_cast<std::uint8_t>(width);
  font.ysize = static_cast<std::uint8_t>(height);
  font.codetype = kind == FontKind::kKanji ? 1 : 0;
  std::vector<std::size_t> slot(entries.size());
  if (kind == FontKind::kKanji) {
    std::vector<std::uint16_t> keys(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
      keys[i] = static_cast<std::uint16_t>(entries[i].key);
    font.blocks = BuildBlocks(keys);
    std::size_t base = 0, i = 0;
    for (const FontxBlock& b : font.blocks) {
      for (; i < entries.size() && entries[i].key <= b.end; ++i)
        slot[i] = base + (entries[i].key - b.start);
      base += static_cast<std::size_t>(b.end - b.start) + 1;
    }
  } else {
    for (std::size_t i = 0; i < entries.size(); ++i) slot[i] = entries[i].key;
  }
  const std::size_t stride = static_cast<std::size_t>((width + 7) / 8);
  font.glyph.assign(font.GlyphCount() * font.GlyphBytes(), 0);

  std::size_t outsidePixels = 0, outsideGlyphs = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Ink& ink = inks[i];
    std::uint8_t* cell = font.Glyph(slot[i]);
    std::size_t outside = 0;
    for (int y = 0; y < ink.rows; ++y) {
      const int cy = baseline - ink.top + y;
      for (int x = 0; x < ink.width; ++x) {
        if (!ink.At(x, y)) continue;
        const int cx = ink.left + x;
        if (cx < 0 || cx >= width || cy < 0 || cy >= height) {
          ++outside;
          continue;
        }
        cell[stride * static_cast<std::size_t>(cy) + static_cast<std::size_t>(cx / 8)] |=
            static_cast<std::uint8_t>(0x80 >> (cx % 8));
      }
    }
    outsidePixels += outside;
    outsideGlyphs += outside ? 1 : 0;
  }
  if (outsidePixels)
    out.warnings.push_back(Count(outsidePixels, "pixel") + " of " + Count(outsideGlyphs, "glyph") +
                           " fell outside the " + Cell(width, height) + " cell");
  out.glyphs = entries.size();
  return out;
}

}  // namespace dotbento
