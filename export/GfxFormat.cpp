// gfx: an Adafruit GFX font (GFXfont) as a C header: an ANK font's ASCII and
// half-width katakana on their 8-bit codes, glyphs cut to their ink.
#include <cstdio>
#include <map>
#include <string>

#include "CSource.h"
#include "ExportFormat.h"
#include "FirmwareFont.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Utf8.h"

namespace dotbento {
namespace {

// GFXglyph: a 16-bit bitmap offset, 8-bit sizes and advance, signed 8-bit
// offsets; GFXfont: an 8-bit line advance.
constexpr std::size_t kOffsetLimit = 0xFFFF;
constexpr int kByteLimit = 255;
// Only x's upper and y's lower limit are tested: x counts from the cell's left, so it is never
// negative, and y is never above 0.
constexpr int kOffsetMax = 127, kOffsetMin = -128;

// One row of the glyph table, held in wider types so that CutGlyphs can check the values before
// they are printed; cp serves the row's comment only.
struct GfxGlyph {
  std::size_t offset = 0;
  int w = 0, h = 0, advance = 0, x = 0, y = 0;
  char32_t cp = 0;
};

std::string Hex2(unsigned v) {
  char s[8];
  std::snprintf(s, sizeof s, "0x%02X", v);
  return s;
}

Error TooLarge(const std::string& what) {
  return Error(ErrorKind::kUsage, Say({"gfx: the glyphs are too large for Adafruit GFX: %1",
                                       "gfx: グリフが Adafruit GFX には大きすぎます: %1"},
                                      {what}));
}

// The glyphs by their 8-bit codes, cut to their ink, with the rows of the
// bitmaps array.
struct GfxGlyphs {
  std::vector<std::uint8_t> bitmap;
  std::map<unsigned, GfxGlyph> byCode;
  std::string bits;
};

// Goes through the glyphs once, adding each one's bits to the shared bitmap and its bytes to the
// printed rows, so an offset must be taken before AppendBoxBits runs. The first value that does
// not fit GFX's fields throws, and no source text is made.
GfxGlyphs CutGlyphs(const GlyphSet& set) {
  const int lineHeight = set.lineHeight;
  if (lineHeight > kByteLimit) throw TooLarge("line height " + std::to_string(lineHeight));
  GfxGlyphs cut;
  std::vector<std::uint8_t>& bitmap = cut.bitmap;
  std::string& bits = cut.bits;
  for (const FirmwareGlyph& g : set.glyphs) {
    // 0 marks a glyph that is not from the ANK font, as only ANK codes are the 8-bit ones GFX
    // draws.
    const unsigned code = g.font == FontSlot::kAnk ? g.code : 0u;
    if (code == 0) {
      std::string c;
      AppendUtf8(c, g.codePoint);
      throw Error(ErrorKind::kUsage,
                  Say({"Adafruit GFX draws 8-bit codes only: %1 has none",
                       "Adafruit GFX は 8 ビットのコードしか描けません: %1 にはありません"},
                      {c}));
    }
    const InkBox box = FindInk(set, g);
    GfxGlyph out;
    out.offset = bitmap.size();
    out.w = box.w;
    out.h = box.h;
    out.advance = g.width;
    out.x = box.x;
    // From the cursor on the baseline, lineHeight below the line's top.
    out.y = box.h == 0 ? 0 : CellTop(g, lineHeight) + box.y - lineHeight;
    out.cp = g.codePoint;
    // Only a glyph's start must fit in 16 bits: one at offset 65535 passes and its own bytes may
    // run past that, but one at 65536 throws.
    if (out.offset > kOffsetLimit) throw TooLarge(std::to_string(out.offset) + " bytes");
    if (out.advance > kByteLimit || out.x > kOffsetMax)
      throw TooLarge("cell width " + std::to_string(g.width));
    if (out.y < kOffsetMin) throw TooLarge("line height " + std::to_string(lineHeight));
    AppendBoxBits(bitmap, set, g, box);
    bits += "    /* " + CharComment("0x%02X", code, g.codePoint) + " */";
    if (out.offset == bitmap.size()) bits += " /* no ink */";
    for (std::size_t i = out.offset; i < bitmap.size(); ++i) {
      bits += i == out.offset ? " " : (i - out.offset) % 12 == 0 ? "\n    " : " ";
      AppendHexByte(bits, bitmap[i]);
      bits += ',';
    }
    bits += '\n';
    // Code points rise through the set, so when two share a code the higher one stays in the
    // table: in a whole font U+00A5 replaces U+005C at 0x5C. Both draw the same font cell.
    cut.byCode[code] = out;
  }
  return cut;
}

// The rows of the glyph table from the first code to the last, none for
// codes between without a glyph.
std::string GlyphTable(const std::map<unsigned, GfxGlyph>& glyphs) {
  std::string out;
  if (glyphs.empty()) {
    // Keeps the array from being empty, which standard C++ does not allow; GfxSource gives such a
    // font a range that never reaches this row.
    out += "    {0, 0, 0, 0, 0, 0}, /* none */\n";
  } else {
    // GFX finds a row by the code minus the first code, so a gap needs its rows too, or later
    // characters would draw the wrong glyphs. Between 0x7E and 0xA1 that makes 34 rows of zeros.
    for (unsigned code = glyphs.begin()->first; code <= glyphs.rbegin()->first; ++code) {
      const auto it = glyphs.find(code);
      if (it == glyphs.end()) {
        out += "    {0, 0, 0, 0, 0, 0}, /* " + Hex2(code) + ": none */\n";
        continue;
      }
      const GfxGlyph& g = it->second;
      out += "    {" + std::to_string(g.offset) + ", " + std::to_string(g.w) + ", " +
             std::to_string(g.h) + ", " + std::to_string(g.advance) + ", " + std::to_string(g.x) +
             ", " + std::to_string(g.y) + "}, /* " + CharComment("0x%02X", code, g.cp) + " */\n";
    }
  }
  return out;
}

// The source function given to WriteFirmwareFont, which has already passed about through
// CommentSafe, so it goes into the comment as it is. The font object names both arrays, so they
// are written before it.
std::string GfxSource(const GlyphSet& set, const std::string& symbol, const std::string& about) {
  const int lineHeight = set.lineHeight;
  const GfxGlyphs glyphs = CutGlyphs(set);
  // An empty font's range holds no code.
  const unsigned first = glyphs.byCode.empty() ? 1 : glyphs.byCode.begin()->first;
  // With first 1 and last 0 no code passes GFX's range test, so an empty font draws nothing.
  const unsigned last = glyphs.byCode.empty() ? 0 : glyphs.byCode.rbegin()->first;
  const std::string guard = symbol + "_GFXFONT_H";
  std::string out;
  out += "/* " + CommentSafe(symbol) +
         ": an Adafruit GFX font, ASCII and half-width katakana on their 8-bit codes\n"
         " * (0xA1-0xDF), line height " +
         std::to_string(lineHeight) + ".\n * " + about +
         "\n"
         " * Include it after Adafruit_GFX.h; setFont(&" +
         CommentSafe(symbol) + ") and setCursor(x, top + " + std::to_string(lineHeight) +
         "): the cursor on the\n"
         " * baseline, each character's cell from the line's top, as the preview shows it.\n"
         " * Half-width katakana are printed with their Shift-JIS bytes. */\n";
  out += "#ifndef " + guard + "\n#define " + guard + "\n\n";
  out += "const uint8_t " + symbol + "Bitmaps[] PROGMEM = {\n";
  // Also needed when there are glyphs but none has ink: their rows are then comments only, and the
  // initialiser would hold no value.
  if (glyphs.bitmap.empty()) out += "    0x00, /* no ink in any glyph */\n";
  out += glyphs.bits + "};\n\n";
  out += "/* bitmap offset, width, height, advance, x offset, y offset from the baseline */\n";
  out += "const GFXglyph " + symbol + "Glyphs[] PROGMEM = {\n";
  out += GlyphTable(glyphs.byCode);
  out += "};\n\n";
  // The casts drop const, because GFXfont's pointers are to non-const data.
  out += "const GFXfont " + symbol + " PROGMEM = {(uint8_t *)" + symbol + "Bitmaps, (GFXglyph *)" +
         symbol + "Glyphs, " + Hex2(first) + ", " + Hex2(last) + ", " + std::to_string(lineHeight) +
         "};\n\n#endif\n";
  return out;
}

class Gfx : public ExportFormat {
 public:
  std::string_view Name() const override { return "gfx"; }
  std::string_view Title() const override { return "Adafruit GFX font"; }
  std::string_view Help() const override { return "an Adafruit GFX font of an ANK font (header)"; }
  std::vector<std::string_view> Extensions() const override { return {"h"}; }
  ExportFonts Fonts() const override { return ExportFonts::kAnk; }
  std::string_view FontsNote() const override {
    return "Adafruit GFX draws 8-bit codes only, no kanji";
  }
  ExportResult Write(const ExportRequest& request, OutputSink& out) const override {
    // Refused here, before WriteFirmwareFont validates or opens a font.
    if (!request.kanjiFontPath.empty())
      throw Error(
          ErrorKind::kUsage,
          Say({"gfx: Adafruit GFX draws 8-bit codes only, no kanji font",
               "gfx: Adafruit GFX は 8 ビットのコードしか描けないので漢字フォントは使えません"}));
    return WriteFirmwareFont(request, out, GfxSource);
  }
};

}  // namespace

const ExportFormat& GfxFormat() {
  static const Gfx format;
  return format;
}

}  // namespace dotbento
