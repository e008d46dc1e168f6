/*
 * Turns a font that FreeType opens into a FONTX2 font in memory. The public functions check the
 * options, open a face and hand it to ConvertFace, which runs the steps in order: size, charset,
 * entries, cell, blocks, rendering. Later steps rely on the size and character map selected in the
 * face and on entries sorted by key. The loadable flags and slots are indexed like the entries, so
 * these must not be reordered once the cell is chosen. A step that fails throws a ConvertError,
 * while lesser losses are gathered as warnings in the result.
 */
#include "FontConvert.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <unordered_map>

#include "CodeMapping.h"
#include "GlyphInk.h"
#include "fontx/CodeLookup.h"
#include "fontx/FontxValidate.h"
#include "platform/Ascii.h"
#include "platform/FileIO.h"
#include "platform/Messages.h"
#include "platform/SjisCodec.h"

namespace dotbento {
namespace {

// Reasons said in more than one place.
constexpr Wording kEmpty{"is empty", "空のファイルです"};
constexpr Wording kNoFont{"is not a font FreeType opens",
                          "FreeType で開けるフォントではありません"};
constexpr Wording kNoUsableGlyph{"holds no glyph with a usable code",
                                 "使えるコードのグリフがありません"};

constexpr int kMaxPixels = 255;  // a FONTX2 cell and a strike are at most this

// Owns the FreeType library for one conversion. Closing it also frees the faces opened from it, so
// it has to be declared before a face: locals are destroyed in reverse order, and the face must go
// first. A copy would close the same library twice, so copying is deleted.
class FtLibrary {
 public:
  FtLibrary() {
    if (FT_Init_FreeType(&lib_) != 0)
      throw Error(Say({"FreeType cannot be started", "FreeType を起動できません"}));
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
  static FtFace FromData(const FtLibrary& lib, const std::string& data) {
    FtFace face;
    // Index 0 takes the first face, so the further faces of a collection are not reached. A
    // failure is only noted in ok_, which callers test before they use the face; FreeTypeOpens
    // needs it as an answer and not as an exception.
    face.ok_ = FT_New_Memory_Face(lib.get(), reinterpret_cast<const FT_Byte*>(data.data()),
                                  static_cast<FT_Long>(data.size()), 0, &face.face_) == 0;
    return face;
  }
  // FreeType reads the file as it needs it, which saves a copy of the whole.
  static FtFace FromFile(const FtLibrary& lib, const std::string& path) {
    FtFace face;
    face.ok_ = FT_New_Face(lib.get(), path.c_str(), 0, &face.face_) == 0;
    return face;
  }
  // The source gives up its claim, so just one of the two destructors closes the face.
  FtFace(FtFace&& o) noexcept : face_(o.face_), ok_(o.ok_) { o.ok_ = false; }
  ~FtFace() {
    if (ok_) FT_Done_Face(face_);
  }
  FtFace& operator=(FtFace&&) = delete;
  bool ok() const { return ok_; }
  FT_Face get() const { return face_; }

 private:
  FtFace() = default;
  FT_Face face_ = nullptr;
  bool ok_ = false;
};

// Tells how the codes of the face's character map are read: as JIS row and cell, as single bytes,
// or as Unicode code points.
enum class CodeSource { kJis, kAnkBytes, kUnicode };

// One code of the new font and the FreeType glyph drawn for it. For a Unicode-table font the key
// starts as Shift-JIS and becomes a code point in UseUnicodeKeys. Glyph 0 is FreeType's missing
// glyph, so it is never collected and can serve as a mark for removal.
struct Entry {
  std::uint32_t key;  // the code in the file: Shift-JIS, a byte, or a code point
  FT_UInt glyph;
};

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string Count(std::size_t n, const char* noun) {
  return GroupedNumber(static_cast<std::int64_t>(n)) + " " + noun + (n == 1 ? "" : "s");
}

std::string Cell(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// A strike is known by its pixel height (shnmk16 is 16), or by its ppem.
bool StrikeIs(const FT_Bitmap_Size& s, int pixels) {
  // y_ppem is in 64ths of a pixel, and adding 32 rounds it to the nearest pixel: 1000 is 15.625
  // and gives 1032 >> 6 = 16.
  return s.height == pixels || static_cast<int>((s.y_ppem + 32) >> 6) == pixels;
}

std::string StrikeList(FT_Face f) {
  std::string list;
  for (int i = 0; i < f->num_fixed_sizes; ++i)
    list += (i ? ", " : "") + std::to_string(f->available_sizes[i].height);
  return list;
}

}  // namespace

// Only a usage failure keeps its kind in the base class; the others become kOther, and failure_
// tells them apart. The reason is also kept without the input's name in front.
ConvertError::ConvertError(ConvertFailure failure, const std::string& input,
                           const std::string& reason)
    : Error(failure == ConvertFailure::kUsage ? ErrorKind::kUsage : ErrorKind::kOther,
            input + ": " + reason, {input}),
      failure_(failure),
      reason_(reason) {}

std::string ConvertSummary(const Converted& c, std::size_t bytes) {
  return DescribeFigures(FiguresOf(c.font, c.codes, static_cast<std::int64_t>(bytes)));
}

// Gives the first reason against the options, or an empty string when they can be used. A size of
// 0 passes and means that none was asked for.
std::string CheckConvertOptions(const ConvertOptions& o) {
  if (o.size < 0 || o.size > kMaxPixels)
    return Say({"size %1 is outside 1..255", "サイズ %1 が 1..255 の外です"},
               {std::to_string(o.size)});
  // Both sides 0 leaves the cell to the font, which is why the range test below lets 0 through. A
  // cell such as 0x16 has already been turned away here.
  const bool w = o.cellWidth != 0, h = o.cellHeight != 0;
  if (w != h)
    return Say({"a cell needs both its width and its height", "セルには幅と高さの両方が必要です"});
  if (o.cellWidth < 0 || o.cellWidth > kMaxPixels || o.cellHeight < 0 || o.cellHeight > kMaxPixels)
    return Say({"cell %1 is outside 1x1..255x255", "セル %1 が 1x1..255x255 の外です"},
               {Cell(o.cellWidth, o.cellHeight)});
  if (o.name && !IsValidFontName(*o.name))
    return Say({"name \"%1\" is not at most 8 printable ASCII characters",
                "名前 \"%1\" は 8 文字以内の表示できる ASCII 文字ではありません"},
               {*o.name});
  return {};
}

namespace {

Converted ConvertFace(FT_Face f, const std::string& input, const ConvertOptions& o);

// Runs before the font is opened, so options that cannot work fail without the file being read.
void CheckOptions(const std::string& input, const ConvertOptions& o) {
  if (const std::string why = CheckConvertOptions(o); !why.empty())
    throw ConvertError(ConvertFailure::kUsage, input, why);
}

}  // namespace

namespace {

// The face of the font file at path, or a ConvertError saying why there is none.
FtFace OpenFace(const FtLibrary& lib, const std::string& path) {
  // The file is opened once just for its size, because the error kinds of ReadOnlyFile tell a
  // missing file from a folder or an unreadable one. FreeType's refusal alone would not give the
  // user that reason.
  std::int64_t size = 0;
  try {
    size = ReadOnlyFile(path).Size();
  } catch (const Error& e) {
    // This wording stands when no kind below fits; only then is the system's own reason added, if
    // there is an error number.
    std::string why = Say({"cannot be read", "読み込めません"});
    if (e.Kind() == ErrorKind::kNotFound)
      why = Say({"no such file", "ファイルがありません"});
    else if (e.Kind() == ErrorKind::kNotRegular && IsFolder(path))
      why = Say({"is a folder", "フォルダーです"});
    else if (e.Kind() == ErrorKind::kNotRegular)
      why = Say({"is not a regular file", "通常のファイルではありません"});
    else if (e.SysErrno() != 0)
      why += ": " + SystemReason(e.SysErrno());
    throw ConvertError(ConvertFailure::kUnreadable, path, why);
  }
  // An empty file is told apart here, since FreeType would merely refuse it like any other file
  // that is not a font.
  if (size == 0) throw ConvertError(ConvertFailure::kNotAFont, path, Say(kEmpty));
  FtFace face = FtFace::FromFile(lib, path);
  if (!face.ok()) throw ConvertError(ConvertFailure::kNotAFont, path, Say(kNoFont));
  return face;
}

}  // namespace

Converted ConvertFont(const std::string& path, const ConvertOptions& options) {
  CheckOptions(path, options);
  const FtLibrary lib;
  const FtFace face = OpenFace(lib, path);
  return ConvertFace(face.get(), path, options);
}

// A plain yes or no: a missing file, a file that is no font and a FreeType that does not start all
// give false.
bool FreeTypeOpens(const std::string& path) {
  try {
    const FtLibrary lib;
    return FtFace::FromFile(lib, path).ok();
  } catch (const Error&) {
    return false;
  }
}

FontFaceSizes ProbeFontSizes(const std::string& path) {
  const FtLibrary lib;
  const FtFace face = OpenFace(lib, path);
  FontFaceSizes sizes;
  // An outline font reports no strikes, even if it carries some bitmaps, because SetSize renders
  // such a font at the size asked for. For a bitmap font the heights listed are values that
  // SetSize accepts as a size.
  sizes.outline = FT_IS_SCALABLE(face.get());
  for (int i = 0; i < face.get()->num_fixed_sizes && !sizes.outline; ++i)
    sizes.strikes.push_back(face.get()->available_sizes[i].height);
  return sizes;
}

// The input names the data in messages and can also become the font's name. The face reads data in
// place but is closed before the return, so data need only last for the call.
Converted ConvertFontData(const std::string& data, const std::string& input,
                          const ConvertOptions& options) {
  CheckOptions(input, options);
  if (data.empty()) throw ConvertError(ConvertFailure::kNotAFont, input, Say(kEmpty));
  const FtLibrary lib;
  const FtFace face = FtFace::FromData(lib, data);
  if (!face.ok()) throw ConvertError(ConvertFailure::kNotAFont, input, Say(kNoFont));
  return ConvertFace(face.get(), input, options);
}

namespace {

// A step's failure: ConvertError of the input named once per conversion.
struct Fail {
  // A reference, so the string has to outlive the object; ConvertFace keeps both for one
  // conversion. The error is returned and not thrown, which leaves a visible throw at each place
  // that fails.
  const std::string& input;
  ConvertError operator()(ConvertFailure failure, const std::string& why) const {
    return ConvertError(failure, input, why);
  }
};

// The size: an outline font renders at it, a bitmap font picks its strike.
struct FaceSize {
  bool outline = false;
  int ascent = 0, descent = 0;  // a bitmap strike's
};

// Selects the size in the face, which the loading of glyphs later depends on. Only a bitmap font
// gets ascent and descent here; for an outline font ChooseCell works out the baseline from the
// design units.
FaceSize SetSize(FT_Face f, const ConvertOptions& o, const Fail& fail) {
  FaceSize size;
  size.outline = FT_IS_SCALABLE(f);
  if (size.outline) {
    // An outline has no pixel size of its own that could serve as a default.
    if (o.size == 0)
      throw fail(ConvertFailure::kUsage, Say({"an outline font needs --size",
                                              "アウトラインフォントには --size が必要です"}));
    // A width of 0 tells FreeType to use the height for both.
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(o.size)) != 0)
      throw fail(ConvertFailure::kNotAFont,
                 Say({"cannot be set to %1 px", "%1 px にできません"}, {std::to_string(o.size)}));
    return size;
  }
  if (f->num_fixed_sizes <= 0)
    throw fail(ConvertFailure::kNotAFont, Say({"holds neither bitmaps nor outlines",
                                               "ビットマップもアウトラインもありません"}));
  int strike = -1;
  // Without a size only a lone strike is taken; otherwise the first match in the font's order
  // wins. With strikes of 12 and 14 pixels, size 0 finds none and size 14 gives index 1.
  for (int i = 0; i < f->num_fixed_sizes && strike < 0; ++i)
    if (o.size == 0 ? f->num_fixed_sizes == 1 : StrikeIs(f->available_sizes[i], o.size)) strike = i;
  if (strike < 0 && o.size == 0)
    throw fail(ConvertFailure::kUsage,
               Say({"has several sizes (%1): choose one with --size",
                    "複数のサイズ (%1) があります: --size で選んでください"},
                   {StrikeList(f)}));
  if (strike < 0)
    throw fail(ConvertFailure::kUsage,
               Say({"has no %1 px size (it has %2)", "%1 px のサイズがありません (あるのは %2)"},
                   {std::to_string(o.size), StrikeList(f)}));
  // Has to come before the metrics are read, since selecting the strike is what fills them.
  if (FT_Select_Size(f, strike) != 0)
    throw fail(ConvertFailure::kNotAFont,
               Say({"its bitmaps cannot be read", "ビットマップを読み込めません"}));
  // The metrics are in 64ths of a pixel, rounded here. The descender is negative below the
  // baseline and is turned into a depth: 896 and -128 give 14 and 2, a cell 16 pixels high.
  size.ascent = static_cast<int>((f->size->metrics.ascender + 32) >> 6);
  size.descent = static_cast<int>((-f->size->metrics.descender + 32) >> 6);
  return size;
}

// Which codes: the charset of a BDF or PCF font, else its Unicode map.
struct Charset {
  CodeSource source = CodeSource::kUnicode;
  // Matters only when the source is kAnkBytes.
  ByteCharset bytes = ByteCharset::kJisX0201;
};

// Decides how codes are read and selects the matching character map in the face, which
// UnicodeEntries and CharsetEntries then query without naming it. A charset that is not known is
// refused, since its codes would put glyphs in the wrong places.
Charset SelectCharset(FT_Face f, const ConvertOptions& o, const Fail& fail) {
  Charset c;
  const char* encoding = nullptr;
  const char* registry = nullptr;
  // FreeType answers this for BDF and PCF fonts only. For other formats the call fails and the
  // source stays Unicode.
  if (FT_Get_BDF_Charset_ID(f, &encoding, &registry) == 0) {
    // Upper case makes the comparison ignore case, and the prefixes below let a year follow the
    // name, as in JISX0208.1983.
    const std::string reg = AsciiUpper(registry ? registry : "");
    const std::string charset =
        reg.empty() ? std::string() : reg + "-" + AsciiUpper(encoding ? encoding : "");
    if (StartsWith(reg, "JISX0208") || StartsWith(reg, "JISC6226"))
      c.source = CodeSource::kJis;
    else if (StartsWith(reg, "JISX0201") || StartsWith(reg, "ISO8859") || StartsWith(reg, "ISO646"))
      c.source = CodeSource::kAnkBytes;
    else if (reg != "ISO10646")
      throw fail(ConvertFailure::kUnknownCharset,
                 charset.empty() ? Say({"names no charset (CHARSET_REGISTRY)",
                                        "文字セット (CHARSET_REGISTRY) の名前がありません"})
                                 : Say({"has charset %1, which has no known code mapping",
                                        "文字セット %1 のコードの対応がわかりません"},
                                       {charset}));
    c.bytes = StartsWith(reg, "ISO8859")  ? ByteCharset::kIso8859
              : StartsWith(reg, "ISO646") ? ByteCharset::kIso646
                                          : ByteCharset::kJisX0201;
    if (c.source != CodeSource::kUnicode) {
      // These fonts' one map is not selected after opening; its codes are the raw ones.
      if (f->num_charmaps < 1 || FT_Set_Charmap(f, f->charmaps[0]) != 0)
        throw fail(ConvertFailure::kNoGlyphs, Say(kNoUsableGlyph));
    }
  }
  // Without this map selected, the code points asked for in UnicodeEntries would be looked up in
  // another map or in none.
  if (c.source == CodeSource::kUnicode && FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0)
    throw fail(ConvertFailure::kUnknownCharset,
               Say({"has no Unicode character map", "Unicode の文字マップがありません"}));

  // A JIS or byte charset settles the kind, so only a contrary request fails and a matching one
  // passes. For a Unicode source this value is not used: UnicodeEntries decides there.
  const FontKind fixedKind = c.source == CodeSource::kJis ? FontKind::kKanji : FontKind::kAnk;
  if (c.source != CodeSource::kUnicode && o.kind && *o.kind != fixedKind)
    throw fail(ConvertFailure::kUsage,
               fixedKind == FontKind::kKanji
                   ? Say({"is a kanji font by its charset: --kind does not apply",
                          "文字セットから漢字フォントです: --kind は使えません"})
                   : Say({"is an ANK font by its charset: --kind does not apply",
                          "文字セットから ANK フォントです: --kind は使えません"}));
  return c;
}

// The glyphs to take, each under its code in the file, and the kind of font they make.
struct Entries {
  std::vector<Entry> entries;
  FontKind kind = FontKind::kAnk;
  // Codes outside the range of the charset, and bytes whose character has no ANK code.
  // UnicodeEntries leaves both at 0.
  std::size_t skipped = 0, noAnkCode = 0;
};

// A Unicode font: each Shift-JIS code asks for its code point, or for its
// CP932 twin; kanji when asked, or when the font holds kana or kanji.
Entries UnicodeEntries(FT_Face f, const ConvertOptions& o) {
  // Gives the glyph for a Shift-JIS or single-byte code, or 0 if the font has none.
  const auto glyphOf = [&](std::uint16_t code) -> FT_UInt {
    const char32_t cp = Cp932CodePoint(code);
    if (cp == kNoCodePoint) return 0;
    FT_UInt g = FT_Get_Char_Index(f, cp);
    // The twin is tried only when the first lookup found nothing, so a glyph under the code's own
    // code point has precedence.
    const char32_t twin = g == 0 ? Cp932Twin(code) : kNoCodePoint;
    if (twin != kNoCodePoint) g = FT_Get_Char_Index(f, twin);
    return g;
  };
  // Both lists are filled, because the kind may depend on what the double-byte lookup finds; the
  // one not needed is dropped at the end.
  std::vector<Entry> kanji, ank;
  bool japanese = false;
  for (std::uint32_t code = 0x8140; code <= 0xFCFC; ++code) {
    if (!IsSjisDoubleByteCode(static_cast<std::uint16_t>(code))) continue;
    if (const FT_UInt g = glyphOf(static_cast<std::uint16_t>(code))) {
      kanji.push_back({code, g});
      // Only characters with a glyph count, so a font that has Greek and symbols but no kana or
      // kanji stays an ANK font by default.
      japanese = japanese || IsKanaOrKanji(Cp932CodePoint(static_cast<std::uint16_t>(code)));
    }
  }
  for (std::uint32_t code = 0; code <= 0xFF; ++code)
    if (const FT_UInt g = glyphOf(static_cast<std::uint16_t>(code))) ank.push_back({code, g});
  Entries e;
  // A requested kind comes first, then the request for a Unicode table, then the font's content.
  // An ANK kind asked for together with a Unicode table therefore stays ANK here, and ConvertFace
  // refuses the pair.
  e.kind = o.kind
               ? *o.kind
               : (o.codes == CodeTable::kUnicode || japanese ? FontKind::kKanji : FontKind::kAnk);
  e.entries = e.kind == FontKind::kKanji ? std::move(kanji) : std::move(ank);
  return e;
}

// A font of a JIS or single-byte charset: its codes as they are mapped.
Entries CharsetEntries(FT_Face f, const Charset& c) {
  Entries e;
  e.kind = c.source == CodeSource::kJis ? FontKind::kKanji : FontKind::kAnk;
  FT_UInt g = 0;
  // The end of the map shows as glyph 0 and not as a code, since 0 can be a valid code.
  for (FT_ULong code = FT_Get_First_Char(f, &g); g != 0; code = FT_Get_Next_Char(f, code, &g)) {
    if (c.source == CodeSource::kJis) {
      if (const auto sjis = JisToSjis(static_cast<std::uint32_t>(code)))
        e.entries.push_back({*sjis, g});
      else
        ++e.skipped;
    } else if (code <= 0xFF) {
      // Laid out as the viewer reads an ANK font, which is JIS X 0201's own order.
      const auto ankCode = c.bytes == ByteCharset::kJisX0201
                               ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(code))
                               : AnkCodeOf(ByteCodePoint(c.bytes, static_cast<std::uint8_t>(code)));
      // A letter such as byte 0xE9 of ISO 8859 has no ANK code and is counted, while 0x41 stays
      // 0x41.
      if (ankCode)
        e.entries.push_back({*ankCode, g});
      else
        ++e.noAnkCode;
    } else {
      ++e.skipped;
    }
  }
  return e;
}

// The entries in code order, and what was left out of them said.
void SortEntries(Entries& e, CodeSource source, std::vector<std::string>& warnings) {
  // The texts take the count in two forms, with an English noun and as a bare number, so both are
  // passed.
  if (e.skipped)
    warnings.push_back(source == CodeSource::kJis
                           ? Say({"%1 outside the 94x94 JIS X 0208 square skipped",
                                  "JIS X 0208 の 94x94 の外のコード %2 個を飛ばしました"},
                                 {Count(e.skipped, "code"), std::to_string(e.skipped)})
                           : Say({"%1 above 255 skipped", "255 を超えるコード %2 個を飛ばしました"},
                                 {Count(e.skipped, "code"), std::to_string(e.skipped)}));
  if (e.noAnkCode)
    warnings.push_back(
        Say({"%1 without an ANK code left out", "ANK のコードがないグリフ %2 個を除きました"},
            {Count(e.noAnkCode, "glyph"), std::to_string(e.noAnkCode)}));
  // LayBlocks goes through the entries once and needs rising keys. UseUnicodeKeys relies on the
  // same order when it settles duplicates.
  std::sort(e.entries.begin(), e.entries.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
  if (e.kind != FontKind::kAnk) return;
  // The range holds 0xDF - 0xA1 + 1 = 63 codes, and each key occurs once, so the difference is
  // what stays blank: 60 found leave 3.
  const std::size_t kana = static_cast<std::size_t>(
      std::count_if(e.entries.begin(), e.entries.end(),
                    [](const Entry& x) { return x.key >= 0xA1 && x.key <= 0xDF; }));
  if (kana == 0)
    warnings.push_back(Say({"no half-width katakana 0xA1–0xDF in the source: 63 codes blank",
                            "半角カタカナ 0xA1–0xDF がありません: 63 個のコードは空白です"}));
  else if (kana < 63)
    warnings.push_back(Say({"%1 of the half-width katakana 0xA1–0xDF not in the source: blank",
                            "半角カタカナ 0xA1–0xDF のうち %1 個がありません: 空白です"},
                           {std::to_string(63 - kana)}));
}

// The Shift-JIS keys turned into code points, for a Unicode-table font.
void UseUnicodeKeys(std::vector<Entry>& entries, std::vector<std::string>& warnings) {
  std::size_t lost = 0;
  for (Entry& e : entries) {
    const char32_t cp = Cp932CodePoint(static_cast<std::uint16_t>(e.key));
    // Blocks hold 16-bit codes, so a code point above 0xFFFF has no place in the table.
    if (cp == kNoCodePoint || cp > 0xFFFF) {
      ++lost;
      // Marks the entry for the removal below. No entry that is kept has glyph 0, as the
      // collecting steps take none.
      e.glyph = 0;
    } else {
      e.key = cp;
    }
  }
  entries.erase(
      std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.glyph == 0; }),
      entries.end());
  if (lost)
    warnings.push_back(Say({"%1 without a Unicode code point left out",
                            "Unicode のコードポイントがないグリフ %2 個を除きました"},
                           {Count(lost, "glyph"), std::to_string(lost)}));
  // Codes CP932 writes twice (NEC and IBM kanji) keep their lower Shift-JIS code.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
  // Only neighbours are compared, so equal keys must stand together. The first of them stays, and
  // the stable sort has kept the Shift-JIS order among them.
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const Entry& a, const Entry& b) { return a.key == b.key; }),
                entries.end());
}

// The cell and where the baseline lies in it.
struct CellShape {
  // The baseline is counted in rows from the top of the cell, as the ascent is.
  int width = 0, height = 0, baseline = 0;
  // Indexed like the entries, so it holds only as long as their order does.
  std::vector<bool> loadable;  // per entry: its metrics could be read
};

// An outline gets its cell from the size asked for, a bitmap font from its strike and advances. A
// cell given in the options replaces either, and the result must fit a byte on each side.
CellShape ChooseCell(FT_Face f, const FaceSize& size, const Entries& e, const ConvertOptions& o,
                     const Fail& fail) {
  CellShape cell;
  // Outlines keep this value for every entry; one that cannot be loaded shows up only in
  // RenderGlyphs.
  cell.loadable.assign(e.entries.size(), true);
  if (size.outline) {
    cell.height = o.size;
    // A kanji cell is square and an ANK cell half as wide, rounded up: size 15 gives 15x15 or
    // 8x15.
    cell.width = e.kind == FontKind::kKanji ? o.size : (o.size + 1) / 2;
    // FreeType's scaled ascender rounds up and pushes glyphs out of the cell's bottom.
    const double span = static_cast<double>(f->ascender) - f->descender;
    // Splits the height in the ratio of ascender to descender. With 880 and -120 at size 16 it is
    // 16 * 880 / 1000 = 14.08, so 14 rows lie above the baseline and 2 below. A span that is not
    // positive puts the baseline at the bottom edge.
    cell.baseline = span > 0 ? static_cast<int>(std::lround(o.size * f->ascender / span)) : o.size;
  } else {
    // A bitmap font's cell width is its most common advance, which its metrics
    // give without reading a bitmap.
    std::map<int, std::size_t> advances;
    // A glyph that fails here is only noted: it has no vote on the width, and RenderGlyphs leaves
    // its cell blank.
    for (std::size_t i = 0; i < e.entries.size(); ++i) {
      if (FT_Load_Glyph(f, e.entries[i].glyph, FT_LOAD_BITMAP_METRICS_ONLY) != 0)
        cell.loadable[i] = false;
      else
        ++advances[static_cast<int>((f->glyph->advance.x + 32) >> 6)];
    }
    std::size_t most = 0;
    // The map runs from narrow to wide and only a larger count replaces the choice, so a tie goes
    // to the narrower advance. If no glyph could be loaded the width stays 0, which the range test
    // below refuses unless the options give a cell.
    for (auto [advance, n] : advances)
      if (n > most) most = n, cell.width = advance;
    cell.height = size.ascent + size.descent;
    cell.baseline = size.ascent;
  }
  // The baseline is left as it was, so a taller cell gains its rows at the bottom: 16 rows with
  // the baseline at 14, made 20, have 6 below it.
  if (o.cellWidth) cell.width = o.cellWidth, cell.height = o.cellHeight;
  // ConvertFace stores both sides in one byte each, where a larger value would wrap.
  if (cell.width < 1 || cell.width > kMaxPixels || cell.height < 1 || cell.height > kMaxPixels)
    throw fail(ConvertFailure::kCellTooLarge,
               Say({"its cell %1 does not fit FONTX2 (1x1 to 255x255)",
                    "セル %1 は FONTX2 に収まりません (1x1 から 255x255)"},
                   {Cell(cell.width, cell.height)}));
  return cell;
}

// The kanji font's blocks, and each entry's glyph slot in the file.
std::vector<std::size_t> LayBlocks(FontxFont& font, const std::vector<Entry>& entries,
                                   const ConvertOptions& o) {
  // Holds, for each entry, the index of its glyph in the font's glyph data.
  std::vector<std::size_t> slot(entries.size());
  if (font.kind != FontKind::kKanji) {
    // An ANK font has no blocks, and its code is the slot: 0x41 is glyph 65.
    for (std::size_t i = 0; i < entries.size(); ++i) slot[i] = entries[i].key;
    return slot;
  }
  std::vector<std::uint16_t> keys(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i)
    keys[i] = static_cast<std::uint16_t>(entries[i].key);
  font.blocks = o.codes == CodeTable::kUnicode ? BuildUnicodeBlocks(keys) : BuildBlocks(keys);
  // base counts the slots of the blocks already passed. With blocks 0x8140..0x8142 and
  // 0x8150..0x8151, code 0x8151 gets slot 3 + 1 = 4.
  std::size_t base = 0, i = 0;
  for (const FontxBlock& b : font.blocks) {
    // Only the end of the block is tested. That is enough because the blocks are built from these
    // same sorted keys; a key before b.start would make the subtraction wrap.
    for (; i < entries.size() && entries[i].key <= b.end; ++i)
      slot[i] = base + (entries[i].key - b.start);
    // Both ends belong to the block, hence the 1. The sum is wider than 16 bits, so a block of
    // 0..0xFFFF counts 65536.
    base += static_cast<std::size_t>(b.end - b.start) + 1;
  }
  return slot;
}

// Each glyph rendered into its slot, and what did not fit said.
// False when cancel was set first.
bool RenderGlyphs(FT_Face f, const std::vector<Entry>& entries, const CellShape& cell,
                  const std::vector<std::size_t>& slot, FontxFont& font,
                  std::vector<std::string>& warnings, const std::atomic<bool>* cancel) {
  // Starting from zeros leaves a slot blank when its code has no glyph or its glyph cannot be
  // loaded. The count comes from the kind and the blocks, so LayBlocks must have run.
  font.glyph.assign(font.GlyphCount() * font.GlyphBytes(), 0);
  std::size_t outsidePixels = 0, outsideGlyphs = 0, unloadable = 0;
  std::string firstOutside;  // the codes of the first few, to look them up
  // Codes sharing one glyph take its first cell: a font mapping thousands of
  // codes to one costly outline renders it once.
  struct Done {
    std::size_t slot;
    // The number of pixels outside the cell, or nothing when the glyph failed.
    std::optional<std::size_t> rendered;
  };
  std::unordered_map<FT_UInt, Done> done;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Looked at before each entry, so a cancel waits for one glyph at most. Relaxed order is
    // enough, as the flag announces no other data.
    if (cancel && cancel->load(std::memory_order_relaxed)) return false;
    std::optional<std::size_t> rendered;
    if (cell.loadable[i]) {
      if (const auto seen = done.find(entries[i].glyph); seen != done.end()) {
        // The earlier count is taken over too, so each code that shares a glyph adds its own
        // pixels to the totals.
        rendered = seen->second.rendered;
        if (rendered)
          std::copy_n(font.Glyph(seen->second.slot), font.GlyphBytes(), font.Glyph(slot[i]));
      } else {
        // Loaded, then rendered within the cell's bounds: FT_LOAD_RENDER would
        // make the whole bitmap of a glyph however far it reaches.
        if (FT_Load_Glyph(f, entries[i].glyph, FT_LOAD_TARGET_MONO) == 0)
          rendered =
              RenderIntoCell(f->glyph, cell.baseline, cell.width, cell.height, font.Glyph(slot[i]));
        // A failure is stored as well, so further codes of that glyph are counted without loading
        // it again.
        done.emplace(entries[i].glyph, Done{slot[i], rendered});
      }
    }
    // Nothing differs from 0 here: 0 means that the glyph was drawn and fitted entirely.
    if (!rendered) {
      ++unloadable;
      continue;
    }
    const std::size_t outside = *rendered;
    outsidePixels += outside;
    // The counter rises only when something fell outside. The first three codes are listed, and a
    // fourth brings the dots in the message.
    if (outside && ++outsideGlyphs <= 3)
      firstOutside += (firstOutside.empty() ? "" : ", ") +
                      HexCode(entries[i].key, font.kind == FontKind::kKanji ? 4 : 2);
  }
  if (unloadable)
    warnings.push_back(Say({"%1 that FreeType cannot load left blank",
                            "FreeType が読み込めないグリフ %2 個を空白にしました"},
                           {Count(unloadable, "glyph"), std::to_string(unloadable)}));
  // The two languages pick different arguments: English the counts with their nouns, Japanese the
  // bare numbers. The list therefore carries both forms, and its order must match the placeholders
  // of both texts.
  if (outsidePixels)
    warnings.push_back(
        Say({"%1 of %2 fell outside the %3 cell: %6 %7",
             "グリフ %5 個のピクセル %4 個が %3 のセルからはみ出しました (コード %7)"},
            {Count(outsidePixels, "pixel"), Count(outsideGlyphs, "glyph"),
             Cell(cell.width, cell.height), std::to_string(outsidePixels),
             std::to_string(outsideGlyphs), outsideGlyphs == 1 ? "code" : "codes",
             firstOutside + (outsideGlyphs > 3 ? ", ..." : "")}));
  return true;
}

Converted ConvertFace(FT_Face f, const std::string& input, const ConvertOptions& o) {
  const Fail fail{input};
  const FaceSize size = SetSize(f, o, fail);
  const Charset charset = SelectCharset(f, o, fail);
  Entries e =
      charset.source == CodeSource::kUnicode ? UnicodeEntries(f, o) : CharsetEntries(f, charset);
  // Tested only now, because the kind of a Unicode font is not known until its entries are
  // collected.
  if (e.kind == FontKind::kAnk && o.codes == CodeTable::kUnicode)
    throw fail(
        ConvertFailure::kUsage,
        Say({"an ANK font keeps its single-byte codes: --codes unicode makes kanji fonts",
             "ANK フォントは 1 バイトのコードのままです: --codes unicode は漢字フォント用です"}));

  Converted out;
  out.kind = e.kind;
  out.fromUnicode = charset.source == CodeSource::kUnicode;
  out.codes = o.codes;
  // Must run while the keys are still Shift-JIS or bytes: it counts katakana by byte value, and
  // UseUnicodeKeys depends on its order.
  SortEntries(e, charset.source, out.warnings);
  if (o.codes == CodeTable::kUnicode) UseUnicodeKeys(e.entries, out.warnings);
  // Comes after the change of keys, which can remove entries, and before ChooseCell, which needs
  // glyphs to measure.
  if (e.entries.empty()) throw fail(ConvertFailure::kNoGlyphs, Say(kNoUsableGlyph));

  const CellShape cell = ChooseCell(f, size, e, o, fail);
  FontxFont& font = out.font;
  // The family names the font where a file name may be a distribution's alias.
  const std::string family = FamilyFontName(f->family_name ? f->family_name : "", cell.height);
  // A name in the options wins, even an empty one. The file's name is used only when the family
  // has no ASCII letter or digit.
  font.name = o.name ? *o.name : !family.empty() ? family : DefaultFontName(input);
  font.xsize = static_cast<std::uint8_t>(cell.width);
  font.ysize = static_cast<std::uint8_t>(cell.height);
  font.kind = e.kind;
  // Needs font.kind set. LayBlocks in turn sets the blocks and so the number of glyphs for which
  // RenderGlyphs makes room.
  const std::vector<std::size_t> slot = LayBlocks(font, e.entries, o);
  if (!RenderGlyphs(f, e.entries, cell, slot, font, out.warnings, o.cancel))
    throw fail(ConvertFailure::kCancelled, Say({"cancelled", "中止しました"}));
  // Counts codes, so a glyph shared by three codes counts three times; blank filler slots inside
  // blocks do not count.
  out.glyphs = e.entries.size();
  return out;
}

}  // namespace
}  // namespace dotbento
