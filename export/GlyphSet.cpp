#include "GlyphSet.h"

#include <algorithm>
#include <map>
#include <optional>

#include "fontx/CodeLookup.h"
#include "fontx/FontxReader.h"
#include "platform/SjisCodec.h"
#include "platform/Utf8.h"

namespace dotbento {
namespace {

struct Source {
  FontSlot font;
  std::uint16_t code;
  bool blank = false;  // a kanji cell the font has no glyph for: drawn blank
};

// The fonts of a request, open, with the kanji font's code table.
struct OpenFonts {
  std::optional<FontxReader> ank, kanji;
  CodeTable table = CodeTable::kShiftJis;

  // The code the layout looks cp up by in the kanji font when it draws cp
  // from there (from a UTF-8 text), whether the font has it or not; nothing
  // when it is drawn from the ANK font or has no code in the table.
  std::optional<std::uint16_t> KanjiCodeOf(char32_t cp) const {
    const std::uint32_t sjis = Cp932Code(cp);
    if (sjis <= 0xFF) return std::nullopt;  // an ANK character
    if (table == CodeTable::kShiftJis)
      return sjis == kNoSjisCode ? std::nullopt : std::optional<std::uint16_t>(sjis);
    return KanjiGlyphCode(*kanji, table, 0, cp);
  }
  bool Has(std::optional<std::uint16_t> code) const {
    return code && kanji->BlockOf(*code).has_value();
  }
};

bool IsControl(char32_t cp) { return cp < 0x20 || cp == 0x7F; }
bool IsKeptByte(char32_t cp) { return cp >= kKeptBytePlane + 0x80 && cp <= kKeptBytePlane + 0xFF; }

// Every character the fonts draw from a UTF-8 text: ANK ones by their code
// points and by the others CP932 writes with their codes (U+00A5 as 0x5C).
std::map<char32_t, Source> WholeFonts(const OpenFonts& f) {
  std::map<char32_t, Source> out;
  for (char32_t cp = 0x20; cp < 0x10000; ++cp) {
    if (IsControl(cp) || IsKeptByte(cp) || (cp >= 0xD800 && cp <= 0xDFFF)) continue;
    const std::uint32_t sjis = Cp932Code(cp);
    if (sjis <= 0xFF) {
      if (f.ank && AnkCodePoint(static_cast<std::uint8_t>(sjis)) != kNoCodePoint)
        out.emplace(cp, Source{FontSlot::kAnk, static_cast<std::uint16_t>(sjis)});
    } else if (f.kanji) {
      if (const auto code = f.KanjiCodeOf(cp); f.Has(code))
        out.emplace(cp, Source{FontSlot::kKanji, *code});
    }
  }
  // The ANK codes' own code points, whatever CP932 writes them with.
  if (f.ank)
    for (int b = 0x20; b <= 0xDF; ++b)
      if (const char32_t cp = AnkCodePoint(static_cast<std::uint8_t>(b)); cp != kNoCodePoint)
        out[cp] = Source{FontSlot::kAnk, static_cast<std::uint16_t>(b)};
  return out;
}

// The characters of the lines, each with the cell the layout draws it in.
std::map<char32_t, Source> TextChars(const OpenFonts& f, const std::vector<TextLine>& lines) {
  std::map<char32_t, Source> out;
  const auto ankChar = [&](char32_t cp, std::uint16_t byte) {
    if (f.ank && cp != kNoCodePoint && !IsControl(cp))
      out.emplace(cp, Source{FontSlot::kAnk, byte});
  };
  const auto kanjiChar = [&](char32_t cp, std::optional<std::uint16_t> code) {
    if (!f.kanji) return;
    if (f.Has(code))
      out.emplace(cp, Source{FontSlot::kKanji, *code});
    else
      out.emplace(cp, Source{FontSlot::kKanji, 0, true});
  };
  for (const TextLine& line : lines) {
    if (!line.utf8.empty()) {
      for (std::size_t i = 0; i < line.utf8.size();) {
        char32_t cp = 0;
        const std::size_t n = DecodeUtf8(line.utf8, i, cp);
        i += n == 0 ? 1 : n;
        if (n == 0 || out.count(cp) || IsKeptByte(cp) || cp > 0xFFFF) continue;
        const std::uint32_t sjis = Cp932Code(cp);
        if (sjis > 0xFF)
          kanjiChar(cp, f.kanji ? f.KanjiCodeOf(cp) : std::nullopt);
        else if (!IsSjisLeadByte(static_cast<unsigned char>(sjis)))
          ankChar(cp, static_cast<std::uint16_t>(sjis));
      }
      continue;
    }
    for (std::size_t i = 0; i < line.sjis.size();) {
      const SjisChar c = NextSjisChar(line.sjis, i);
      i += c.size;
      if (c.cut) continue;
      if (!c.twoByte) {
        ankChar(AnkCodePoint(static_cast<std::uint8_t>(c.code)), c.code);
        continue;
      }
      const char32_t cp = Cp932CodePoint(c.code);
      if (cp == kNoCodePoint || out.count(cp) || !f.kanji) continue;
      // As the layout reads the bytes: their code, or the code point's in a Unicode font.
      kanjiChar(cp, f.table == CodeTable::kShiftJis
                        ? std::optional<std::uint16_t>(c.code)
                        : KanjiGlyphCode(*f.kanji, f.table, c.code, cp));
    }
  }
  return out;
}

}  // namespace

char32_t AnkCodePoint(std::uint8_t code) {
  if (code >= 0x20 && code <= 0x7E) return code;
  if (code >= 0xA1 && code <= 0xDF) return 0xFF61 + (code - 0xA1);
  return kNoCodePoint;
}

bool GlyphSet::Sound() const {
  return std::all_of(fonts.begin(), fonts.end(), [](const auto& f) { return f.second.Sound(); });
}

GlyphSet GatherGlyphs(const ExportRequest& request) {
  GlyphSet set;
  if (!request.ankFontPath.empty())
    set.fonts.emplace_back(request.ankFontPath, ValidateFontx(request.ankFontPath));
  if (!request.kanjiFontPath.empty())
    set.fonts.emplace_back(request.kanjiFontPath,
                           ValidateFontx(request.kanjiFontPath, request.kanjiCodes));
  if (!set.Sound()) return set;

  OpenFonts f;
  if (!request.ankFontPath.empty()) f.ank.emplace(request.ankFontPath);
  if (!request.kanjiFontPath.empty()) {
    f.kanji.emplace(request.kanjiFontPath);
    f.table = request.kanjiCodes.value_or(DetectCodeTable(*f.kanji));
  }
  const int ankHeight = f.ank ? f.ank->Info().ysize : 0;
  set.lineHeight = std::max(ankHeight, f.kanji ? int{f.kanji->Info().ysize} : 0);

  std::map<char32_t, Source> chars;
  if (request.text) {
    LayoutParams params;
    params.ankFontPath = request.ankFontPath;
    params.kanjiFontPath = request.kanjiFontPath;
    params.kanjiCodes = f.table;
    set.missing = CheckCoverage(*request.text, params).missing;
    chars = TextChars(f, *request.text);
  } else {
    chars = WholeFonts(f);
  }

  std::size_t bytes = 0;
  for (const auto& [cp, source] : chars) {
    const FontxReader& font = source.font == FontSlot::kAnk ? *f.ank : *f.kanji;
    bytes += static_cast<std::size_t>(font.FontBytesPerGlyph());
  }
  set.bits.reserve(bytes);
  set.glyphs.reserve(chars.size());
  for (const auto& [cp, source] : chars) {
    const FontxReader& font = source.font == FontSlot::kAnk ? *f.ank : *f.kanji;
    FirmwareGlyph g;
    g.codePoint = cp;
    g.font = source.font;
    g.code = source.code;
    g.width = font.Info().xsize;
    g.height = font.Info().ysize;
    g.ascent = static_cast<std::uint8_t>(set.lineHeight);
    g.bits = set.bits.size();
    // The font's rows are as wide as ours; bytes the file lacks read as zero.
    const auto n = static_cast<std::size_t>(font.FontBytesPerGlyph());
    set.bits.resize(g.bits + n, 0);
    if (const auto pos = font.GlyphPosition(source.code); pos && !source.blank)
      font.ReadBytes(*pos, &set.bits[g.bits], n);
    set.glyphs.push_back(g);
  }
  return set;
}

}  // namespace dotbento
