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
};

// The fonts of a request, open, with the kanji font's code table.
struct OpenFonts {
  std::optional<FontxReader> ank, kanji;
  CodeTable table = CodeTable::kShiftJis;

  // The code the layout looks cp up by in the kanji font when it draws cp from
  // there (from a UTF-8 text) and the font has it.
  std::optional<std::uint16_t> KanjiCodeFor(char32_t cp) const {
    if (!kanji) return std::nullopt;
    const std::uint32_t sjis = Cp932Code(cp);
    if (sjis <= 0xFF) return std::nullopt;  // an ANK character
    std::optional<std::uint16_t> code;
    if (table == CodeTable::kShiftJis) {
      if (sjis == kNoSjisCode) return std::nullopt;
      code = static_cast<std::uint16_t>(sjis);
    } else {
      code = KanjiGlyphCode(*kanji, table, 0, cp);
    }
    return Has(code);
  }
  std::optional<std::uint16_t> Has(std::optional<std::uint16_t> code) const {
    if (code && kanji->BlockOf(*code)) return code;
    return std::nullopt;
  }
};

bool IsControl(char32_t cp) { return cp < 0x20 || cp == 0x7F; }

// Every character the fonts draw from a UTF-8 text.
std::map<char32_t, Source> WholeFonts(const OpenFonts& f) {
  std::map<char32_t, Source> out;
  if (f.ank)
    for (int b = 0x20; b <= 0xDF; ++b)
      if (const char32_t cp = AnkCodePoint(static_cast<std::uint8_t>(b)); cp != kNoCodePoint)
        out.emplace(cp, Source{FontSlot::kAnk, static_cast<std::uint16_t>(b)});
  if (!f.kanji) return out;
  std::vector<char32_t> candidates;
  for (const FontxBlockEntry& t : f.kanji->Tables()) {
    const unsigned lo = std::min(t.startCode, t.endCode), hi = std::max(t.startCode, t.endCode);
    for (unsigned c = lo; c <= hi; ++c) {
      const auto code = static_cast<std::uint16_t>(c);
      if (f.table == CodeTable::kShiftJis) {
        candidates.push_back(Cp932CodePoint(code));
        candidates.push_back(Cp932Twin(code));
      } else if (c < 0xD800 || c > 0xDFFF) {
        candidates.push_back(c);
        candidates.push_back(TwinCodePoint(c));
      }
    }
  }
  for (const char32_t cp : candidates)
    if (cp != kNoCodePoint && !IsControl(cp) && !out.count(cp))
      if (const auto code = f.KanjiCodeFor(cp)) out.emplace(cp, Source{FontSlot::kKanji, *code});
  return out;
}

// The characters of the lines, each with the glyph the layout draws it with.
std::map<char32_t, Source> TextChars(const OpenFonts& f, const std::vector<TextLine>& lines) {
  std::map<char32_t, Source> out;
  const auto ankChar = [&](char32_t cp, std::uint16_t byte) {
    if (f.ank && cp != kNoCodePoint && !IsControl(cp))
      out.emplace(cp, Source{FontSlot::kAnk, byte});
  };
  for (const TextLine& line : lines) {
    if (!line.utf8.empty()) {
      for (std::size_t i = 0; i < line.utf8.size();) {
        char32_t cp = 0;
        const std::size_t n = DecodeUtf8(line.utf8, i, cp);
        i += n == 0 ? 1 : n;
        if (n == 0 || out.count(cp) || (cp >= kKeptBytePlane + 0x80 && cp <= kKeptBytePlane + 0xFF))
          continue;
        const std::uint32_t sjis = Cp932Code(cp);
        if (sjis > 0xFF) {
          if (const auto code = f.KanjiCodeFor(cp))
            out.emplace(cp, Source{FontSlot::kKanji, *code});
        } else if (!IsSjisLeadByte(static_cast<unsigned char>(sjis))) {
          ankChar(cp, static_cast<std::uint16_t>(sjis));
        }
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
      const auto code =
          f.Has(f.table == CodeTable::kShiftJis ? std::optional<std::uint16_t>(c.code)
                                                : KanjiGlyphCode(*f.kanji, f.table, c.code, cp));
      if (code) out.emplace(cp, Source{FontSlot::kKanji, *code});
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
    g.ascent = static_cast<std::uint8_t>(source.font == FontSlot::kAnk ? g.height : set.lineHeight);
    g.bits = set.bits.size();
    // The font's rows are as wide as ours; bytes the file lacks read as zero.
    const auto n = static_cast<std::size_t>(font.FontBytesPerGlyph());
    set.bits.resize(g.bits + n, 0);
    if (const auto pos = font.GlyphPosition(source.code))
      font.ReadBytes(*pos, &set.bits[g.bits], n);
    set.glyphs.push_back(g);
  }
  return set;
}

}  // namespace dotbento
