// raw: glyph bitmaps for firmware that draws them itself, as a C header:
// whole cells in columns of the line's height, by rows or by 8-row pages of
// columns, with a table of codes, offsets and widths.
#include <algorithm>
#include <cstdio>

#include "CSource.h"
#include "ExportFormat.h"
#include "FirmwareFont.h"
#include "platform/Utf8.h"

namespace dotbento {
namespace {

// Words of the header comment wrap before this many characters a line.
constexpr std::size_t kCommentColumns = 76;

// These settings steer both the bytes AppendGlyph writes and the formulas RawParagraphs prints, so
// a new one has to be handled in both or the header describes a layout it does not hold. The two
// are independent, and all four combinations work.
struct RawOptions {
  bool columns = false;   // 8-row pages of column bytes (SSD1306, ST7565); else rows
  bool lsbFirst = false;  // the first pixel of a byte (leftmost, or topmost) in bit 0
};

// Pixel (x, y) of the glyph's whole line-high column.
bool Ink(const GlyphSet& set, const FirmwareGlyph& g, int height, int x, int y) {
  // From here y is a row of the glyph's own cell, negative above it. With CellTop 3, line row 2
  // becomes -1 and reads as blank.
  y -= CellTop(g, height);
  // The bounds are tested before set.Ink, so rows above or below the cell never reach the bitmap.
  // x has no lower test because the callers count up from 0.
  return y >= 0 && y < g.height && x < g.width && set.Ink(g, x, y);
}

// Each glyph starts on a fresh byte and its size depends only on its width and the line height,
// never on its ink. The printed index formulas rely on that.
void AppendGlyph(std::vector<std::uint8_t>& out, const GlyphSet& set, const FirmwareGlyph& g,
                 int height, const RawOptions& options) {
  // Bit i belongs to the i-th pixel of a byte: for i = 2 this is 0x04 with lsbFirst and 0x20
  // without.
  auto bit = [&](int i) { return options.lsbFirst ? 1u << i : 0x80u >> i; };
  if (options.columns) {
    for (int page = 0; page < (height + 7) / 8; ++page) {
      for (int x = 0; x < g.width; ++x) {
        unsigned byte = 0;
        // The second test stops at the line's last row. At height 12 the second page has only rows
        // 8 to 11, and its other four bits stay 0.
        for (int i = 0; i < 8 && page * 8 + i < height; ++i)
          if (Ink(set, g, height, x, page * 8 + i)) byte |= bit(i);
        out.push_back(static_cast<std::uint8_t>(byte));
      }
    }
    return;
  }
  for (int y = 0; y < height; ++y) {
    // Rows share no byte: a glyph 10 wide takes two bytes a row, the second with 2 pixels and 6
    // zero bits.
    for (int x0 = 0; x0 < g.width; x0 += 8) {
      unsigned byte = 0;
      for (int i = 0; i < 8 && x0 + i < g.width; ++i)
        if (Ink(set, g, height, x0 + i, y)) byte |= bit(i);
      out.push_back(static_cast<std::uint8_t>(byte));
    }
  }
}

std::string Hex4(char32_t cp) {
  // Four digits are a minimum, not a limit: 0x41 gives 0x0041 and 0x1F600 gives 0x1F600. Even
  // eight digits fit the buffer with the prefix and the closing null.
  char s[16];
  std::snprintf(s, sizeof s, "0x%04X", static_cast<unsigned>(cp));
  return s;
}

// The paragraphs of the file's comment: what it holds and how a glyph is laid
// out; a line that starts with a space is kept as it is.
std::vector<std::string> RawParagraphs(const GlyphSet& set, const std::string& symbol,
                                       const std::string& about, const RawOptions& options) {
  const int height = set.lineHeight;
  const std::string h = std::to_string(height);
  const std::string pages = std::to_string((height + 7) / 8);
  const std::string first = options.lsbFirst ? "bit 0 (0x01)" : "bit 7 (0x80)";
  const std::string then = options.lsbFirst ? "bit 1" : "bit 6";
  // True when every cell starts at the line's top row, and also for a set with no glyphs. It only
  // picks the wording below; the bitmaps come out the same either way.
  const bool hanging = std::all_of(set.glyphs.begin(), set.glyphs.end(),
                                   [&](const FirmwareGlyph& g) { return CellTop(g, height) == 0; });
  std::vector<std::string> text = {
      symbol + ": glyph bitmaps for drawing code of your own, " +
          std::to_string(set.glyphs.size()) + " glyphs, line height " + h + ".",
      about, "",
      symbol +
          "_glyphs lists the characters by rising code (Unicode code points: a binary "
          "search finds one), each with the offset of its bitmap in " +
          symbol + "_bitmaps and its width. Every glyph is " + h +
          " rows tall, the line's height, and as wide as its cell: " +
          (hanging ? "its cell from the line's top, the rows below a shorter cell blank."
                   : "its cell where the line places it, the other rows blank.") +
          " To draw a line, put each glyph's pixel (x, y) at (pen + x, top + y) and move the pen "
          "on by its width: this is the panel picture of the line.",
      ""};
  if (options.columns) {
    text.push_back("Layout: columns. A glyph is (" + h + " + 7) / 8 = " + pages +
                   " pages of 8 rows, the top page first; a page is width bytes, one for each "
                   "column from the left, and in each byte the page's top row is " +
                   first + ", the next " + then +
                   ", and so on (rows past the last are 0): the order SSD1306 and ST7565 "
                   "controllers take a page in. A glyph takes " +
                   pages + " * width bytes; pixel (x, y) of glyph g is set when");
    // The leading spaces make BlockComment keep the formula on one line. It must mirror
    // AppendGlyph's column loops: at width 8, pixel (3, 10) is byte 1 * 8 + 3 = 11 of the glyph,
    // at y % 8 = 2.
    text.push_back("  " + symbol + "_bitmaps[g.offset + (y / 8) * g.width + x] & " +
                   (options.lsbFirst ? "(0x01 << (y % 8))" : "(0x80 >> (y % 8))"));
  } else {
    text.push_back("Layout: rows. A glyph is " + h +
                   " rows, the top first, each (width + 7) / 8 bytes; in each byte the leftmost "
                   "of its 8 pixels is " +
                   first + ", the next " + then +
                   ", and so on (pixels past the width are 0). A glyph takes " + h +
                   " * ((width + 7) / 8) bytes; pixel (x, y) of glyph g is set when");
    // The same for the row loops: at width 10, pixel (9, 2) is byte 2 * 2 + 1 = 5 of the glyph, at
    // x % 8 = 1.
    text.push_back("  " + symbol + "_bitmaps[g.offset + y * ((g.width + 7) / 8) + x / 8] & " +
                   (options.lsbFirst ? "(0x01 << (x % 8))" : "(0x80 >> (x % 8))"));
  }
  return text;
}

// The paragraphs as one comment, each wrapped at kCommentColumns.
std::string BlockComment(const std::vector<std::string>& text) {
  // No newline yet: while out is still just this opener, the first wrapped line joins it instead
  // of starting with a star of its own.
  std::string out = "/*";
  for (const std::string& paragraph : text) {
    if (paragraph.empty()) {
      out += " *\n";
      continue;
    }
    if (paragraph[0] == ' ') {
      out += " * " + paragraph + "\n";
      continue;
    }
    std::string line;
    for (std::size_t at = 0; at < paragraph.size();) {
      std::size_t end = paragraph.find(' ', at);
      if (end == std::string::npos) end = paragraph.size();
      const std::string word = paragraph.substr(at, end - at);
      // The 1 is the joining space. The limit leaves out the 3-character prefix, and a word longer
      // than the limit gets a line of its own, uncut.
      if (!line.empty() && line.size() + 1 + word.size() > kCommentColumns) {
        out += (out == "/*" ? " " : " * ") + line + "\n";
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
      at = end + 1;
    }
    out += (out == "/*" ? " " : " * ") + line + "\n";
  }
  out += " */\n";
  return out;
}

// The rows of the bitmaps array and of the glyph table.
struct RawArrays {
  std::size_t bytes = 0;
  std::string bits, table;
};

RawArrays Arrays(const GlyphSet& set, const RawOptions& options) {
  const int height = set.lineHeight;
  std::vector<std::uint8_t> bitmap;
  RawArrays out;
  std::string& bits = out.bits;
  std::string& table = out.table;
  for (const FirmwareGlyph& g : set.glyphs) {
    // Taken before the glyph is appended, so it is the total size of the glyphs before it. In
    // columns at height 16, widths 8 and 5 take 16 and 10 bytes, giving offsets 0, 16 and then 26.
    const std::size_t offset = bitmap.size();
    AppendGlyph(bitmap, set, g, height, options);
    const std::string comment = CharComment("0x%04X", g.codePoint, g.codePoint);
    bits += "    /* " + comment + " */";
    for (std::size_t i = offset; i < bitmap.size(); ++i) {
      // Counting from the glyph's own start puts its first byte on a new line under its comment,
      // then breaks after every 16 bytes.
      bits += (i - offset) % 16 == 0 ? "\n    " : " ";
      AppendHexByte(bits, bitmap[i]);
      bits += ',';
    }
    bits += '\n';
    // Rows keep the order of set.glyphs and nothing is sorted here, so the rising codes the header
    // promises must already hold in the set.
    table += "    {" + Hex4(g.codePoint) + ", " + std::to_string(offset) + ", " +
             std::to_string(g.width) + "}, /* " + comment + " */\n";
  }
  // A placeholder keeps the C initializer from being empty. The two tests are separate because
  // glyphs of width 0 add table rows but no bytes.
  if (bitmap.empty()) bits += "    0x00, /* no glyphs */\n";
  if (set.glyphs.empty()) table += "    {0, 0, 0}, /* no glyphs */\n";
  // The placeholder is not counted, so RawSource raises a size of 0 to 1 when it declares the
  // array.
  out.bytes = bitmap.size();
  return out;
}

std::string RawSource(const GlyphSet& set, const std::string& symbol, const std::string& about,
                      const RawOptions& options) {
  const std::string h = std::to_string(set.lineHeight);
  const RawArrays arrays = Arrays(set, options);
  std::string out = BlockComment(RawParagraphs(set, symbol, about, options));
  const std::string guard = symbol + "_RAW_H";
  out += "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n";
  out += "#define " + symbol + "_HEIGHT " + h + "\n";
  // The true count, 0 for an empty set even though the table then has one placeholder row, so a
  // loop up to it skips that row.
  out += "#define " + symbol + "_COUNT " + std::to_string(set.glyphs.size()) + "\n\n";
  out += "typedef struct {\n    uint32_t code;\n    uint32_t offset;\n    uint8_t width;\n} " +
         symbol + "_glyph;\n\n";
  out += "const uint8_t " + symbol + "_bitmaps[" +
         std::to_string(std::max<std::size_t>(arrays.bytes, 1)) + "] = {\n" + arrays.bits +
         "};\n\n";
  out += "const " + symbol + "_glyph " + symbol + "_glyphs[" +
         std::to_string(std::max<std::size_t>(set.glyphs.size(), 1)) + "] = {\n" + arrays.table +
         "};\n\n#endif\n";
  return out;
}

class Raw : public ExportFormat {
 public:
  std::string_view Name() const override { return "raw"; }
  std::string_view Title() const override { return "raw glyph bitmaps"; }
  std::string_view Help() const override {
    return "glyph bitmaps and a table of codes, offsets and widths (header)";
  }
  std::vector<std::string_view> Extensions() const override { return {"h"}; }
  ExportFonts Fonts() const override { return ExportFonts::kBoth; }
  ExportResult Write(const ExportRequest& request, OutputSink& out) const override {
    RawOptions options;
    options.columns = request.rawLayout == RawLayout::kColumns;
    // Row bytes read left to right from the high bit; a page column from its
    // lowest bit down, as the controllers take them.
    options.lsbFirst =
        request.bitOrder.value_or(options.columns ? BitOrder::kLsbFirst : BitOrder::kMsbFirst) ==
        BitOrder::kLsbFirst;
    // The callback holds options by reference, so it may only run before Write returns.
    return WriteFirmwareFont(
        request, out,
        [&](const GlyphSet& set, const std::string& symbol, const std::string& about) {
          return RawSource(set, symbol, about, options);
        });
  }
};

}  // namespace

const ExportFormat& RawFormat() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // Raw has no fields, and each Write builds its own options, so sharing one object mixes no
  // settings.
  static const Raw format;
  return format;
}

}  // namespace dotbento
