// u8g2: the ANK and kanji fonts merged into one u8g2 font, as C source.
#include "export/CSource.h"
#include "export/ExportFormat.h"
#include "export/GlyphSet.h"
#include "export/U8g2Font.h"
#include "fontx/FontxValidate.h"
#include "platform/FileName.h"

namespace dotbento {
namespace {

// The name passes through CommentSafe because the note ends up inside a C comment. A 16x16 kanji
// font k16.fnt reads as "k16.fnt (kanji 16x16)".
std::string FontNote(const std::string& path, const char* kind, const FontxReport& r) {
  return CommentSafe(GetFileName(path)) + " (" + kind + " " + std::to_string(r.info.xsize) + "x" +
         std::to_string(r.info.ysize) + ")";
}

std::string Source(const std::string& symbol, const GlyphSet& set, const U8g2Font& font) {
  std::string fonts;
  for (const auto& [path, report] : set.fonts)
    fonts +=
        (fonts.empty() ? "" : " and ") + FontNote(path, report.IsKanji() ? "kanji" : "ANK", report);
  const std::string n = std::to_string(font.bytes.size());
  std::string out;
  // Only a starting capacity, roughly six characters a byte; a longer text still grows the string.
  out.reserve(font.bytes.size() * 6 + 1024);
  out += "/* u8g2 font of " + fonts + ":\n   " +
         GroupedNumber(static_cast<std::int64_t>(font.glyphs)) +
         (font.glyphs == 1 ? " glyph" : " glyphs") + ", line height " +
         std::to_string(set.lineHeight) + ", " +
         GroupedNumber(static_cast<std::int64_t>(font.bytes.size())) +
         " bytes, codes Unicode.\n"
         "   Drawn with the pen at the baseline (u8g2_DrawUTF8), a line is the viewer's panel\n"
         "   picture of it; with u8g2_SetFontPosTop the line's top is at y. */\n";
  out += "#include <stdint.h>\n\n";
  // Declared first, so C++ gives the array external linkage as C does.
  out += "extern const uint8_t " + symbol + "[" + n + "];\n";
  // Two heads share the one list of bytes below, and the preprocessor keeps one of them. The
  // generated file includes only stdint.h, so the macro counts only when the including file or the
  // build has defined it.
  out += "#ifdef U8G2_FONT_SECTION\n";
  out += "const uint8_t " + symbol + "[" + n + "] U8G2_FONT_SECTION(\"" + symbol + "\") = {\n";
  out += "#else\n";
  out += "const uint8_t " + symbol + "[" + n + "] = {\n";
  out += "#endif\n";
  AppendHexLines(out, font.bytes);
  out += "};\n";
  return out;
}

class U8g2 : public ExportFormat {
 public:
  std::string_view Name() const override { return "u8g2"; }
  std::string_view Title() const override { return "u8g2 font"; }
  std::string_view Help() const override {
    return "a C file of a u8g2 font, the ANK and kanji fonts merged, keyed by Unicode";
  }
  std::vector<std::string_view> Extensions() const override { return {"c", "h"}; }
  ExportFonts Fonts() const override { return ExportFonts::kBoth; }

  ExportResult Write(const ExportRequest& request, OutputSink& out) const override {
    GlyphSet set = GatherGlyphs(request);
    ExportResult result;
    result.fonts = std::move(set.fonts);
    result.missing = std::move(set.missing);
    // Leaves before anything is written; the caller still gets the reports and the missing list
    // moved in above.
    if (!result.Sound()) return result;
    // Copied back because the move above took the fonts out of set, and Source reads their names
    // and sizes from there.
    set.fonts = result.fonts;
    // Runs before out.Write, so an Error thrown for an oversized cell or glyph comes before any
    // output.
    const U8g2Font font = MakeU8g2Font(set);
    const std::string& named =
        request.kanjiFontPath.empty() ? request.ankFontPath : request.kanjiFontPath;
    // A given symbol is used as it stands. Otherwise the kanji font names the array when both are
    // given: k16.fnt becomes u8g2_font_k16_fnt.
    const std::string symbol =
        request.symbol.empty() ? "u8g2_font_" + CSymbolFor(named) : request.symbol;
    out.Write(Source(symbol, set, font));
    result.glyphs = font.glyphs;
    result.written = true;
    return result;
  }
};

}  // namespace

const ExportFormat& U8g2Format() {
  static const U8g2 format;
  return format;
}

}  // namespace dotbento
