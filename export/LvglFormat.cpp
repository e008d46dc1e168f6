// lvgl: an LVGL font as C source: lv_font_fmt_txt at 1 bit per pixel, glyphs
// cut to their ink, code points in ranges (dense runs as they are, the rest
// as lists of codes), for LVGL 8 and 9.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <limits>

#include "CSource.h"
#include "ExportFormat.h"
#include "FirmwareFont.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Utf8.h"

namespace dotbento {
namespace {

// What LVGL's small glyph descriptor holds (lv_font_fmt_txt_glyph_dsc_t
// without LV_FONT_FMT_TXT_LARGE): 20-bit bitmap index, 12-bit advance in
// 1/16 pixel, 8-bit box, signed 8-bit offsets.
constexpr std::size_t kSmallBitmapLimit = std::size_t{1} << 20;
constexpr int kSmallBoxLimit = 255;
constexpr int kSmallOffsetLimit = 127;
constexpr int kSmallAdvanceLimit = 4095 / 16;
// A range's length and its list's entries are 16-bit; the table has at most
// 511 ranges (a 9-bit count); glyph ids are 16-bit, 0 meaning none.
constexpr std::uint32_t kRangeSpan = 0xFFFF;
constexpr std::size_t kMaxRanges = 511;
constexpr std::size_t kMaxGlyphs = 0xFFFF - 1;
// Bytes a range costs on a 32-bit target, and a code in a sparse list.
constexpr std::size_t kRangeBytes = 20;
constexpr std::size_t kSparseCodeBytes = 2;

struct LvglRange {
  std::uint32_t start = 0, length = 0;     // code points start..start+length-1
  std::size_t firstGlyph = 0, glyphs = 0;  // the glyphs (in code order) it maps
  bool listed = false;  // its codes are listed (sparse); else every code has a glyph
};

struct Run {
  std::uint32_t first = 0, last = 0;  // code points
  std::size_t firstGlyph = 0;         // index into the glyphs
};

// Runs of consecutive code points, in order.
std::vector<Run> RunsOf(const std::vector<std::uint32_t>& codes) {
  std::vector<Run> runs;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (!runs.empty() && codes[i] == runs.back().last + 1)
      runs.back().last = codes[i];
    else
      runs.push_back({codes[i], codes[i], i});
  }
  return runs;
}

// The runs split into ranges at the least cost: a range of one run is dense
// (its ids follow its codes, no list); a range of several lists its codes.
// rangeCost is what one range is counted as.
std::vector<LvglRange> CheapestRanges(const std::vector<Run>& runs, std::size_t rangeCost) {
  const std::size_t n = runs.size();
  // glyphs before run i
  std::vector<std::size_t> before(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i)
    before[i + 1] = before[i] + (runs[i].last - runs[i].first + 1);
  // cost[j]: runs 0..j-1 done; from[j]: where the last range began, dense[j]: it is one dense run.
  std::vector<long long> cost(n + 1, 0);
  std::vector<std::size_t> from(n + 1, 0);
  std::vector<bool> dense(n + 1, false);
  // Candidates i for a listed range ending at run j, by rising key
  // cost[i] - codes before i: a monotonic queue, dropping those whose span
  // from run i to run j is too long for a range.
  std::deque<std::size_t> starts;
  const auto sparse = static_cast<long long>(kSparseCodeBytes);
  auto key = [&](std::size_t i) { return cost[i] - sparse * static_cast<long long>(before[i]); };
  for (std::size_t j = 0; j < n; ++j) {
    while (!starts.empty() && key(starts.back()) >= key(j)) starts.pop_back();
    starts.push_back(j);
    while (runs[j].last - runs[starts.front()].first + 1 > kRangeSpan) starts.pop_front();
    cost[j + 1] = cost[j] + static_cast<long long>(rangeCost);
    from[j + 1] = j;
    dense[j + 1] = true;
    const std::size_t i = starts.front();
    if (i < j) {  // a list of one run costs more than the run dense
      const long long listed = key(i) + static_cast<long long>(rangeCost) +
                               sparse * static_cast<long long>(before[j + 1]);
      if (listed < cost[j + 1]) {
        cost[j + 1] = listed;
        from[j + 1] = i;
        dense[j + 1] = false;
      }
    }
  }
  std::vector<LvglRange> ranges;
  for (std::size_t j = n; j > 0; j = from[j]) {
    const Run& first = runs[from[j]];
    const Run& last = runs[j - 1];
    LvglRange r;
    r.start = first.first;
    r.length = last.last - first.first + 1;
    r.firstGlyph = first.firstGlyph;
    r.glyphs = before[j] - before[from[j]];
    r.listed = !dense[j];
    ranges.push_back(r);
  }
  std::reverse(ranges.begin(), ranges.end());
  return ranges;
}

void AppendNumber(std::string& out, long long v) { out += std::to_string(v); }

// The ranges for code points in rising order: the smallest table within
// LVGL's limits.
std::vector<LvglRange> LvglRanges(const std::vector<std::uint32_t>& codes) {
  const std::vector<Run> runs = RunsOf(codes);
  // Dearer ranges until the table fits: in the end every range spans up to
  // 65535 codes, at most 17 of them over all of Unicode.
  for (std::size_t rangeCost = kRangeBytes;; rangeCost *= 2) {
    std::vector<LvglRange> ranges = CheapestRanges(runs, rangeCost);
    if (ranges.size() <= kMaxRanges) return ranges;
  }
}

// The glyphs as LVGL's arrays hold them, in code order.
struct LvglGlyphs {
  std::vector<std::uint8_t> bitmap;
  std::string descriptors;  // glyph_dsc's rows
  std::string bits;         // glyph_bitmap's rows
  std::vector<std::uint32_t> codes;
  bool large = false;  // some glyph needs LV_FONT_FMT_TXT_LARGE
};

LvglGlyphs CutGlyphs(const GlyphSet& set) {
  const int lineHeight = set.lineHeight;
  LvglGlyphs out;
  std::vector<std::uint8_t>& bitmap = out.bitmap;
  std::string& dsc = out.descriptors;
  std::string& bits = out.bits;
  for (const FirmwareGlyph& g : set.glyphs) {
    out.codes.push_back(static_cast<std::uint32_t>(g.codePoint));
    const InkBox box = FindInk(set, g);
    const std::size_t index = bitmap.size();
    AppendBoxBits(bitmap, set, g, box);
    // LVGL puts the box's bottom ofs_y above the baseline, the line's bottom.
    const int ofsY = box.h == 0 ? 0 : lineHeight - CellTop(g, lineHeight) - box.y - box.h;
    if (index >= kSmallBitmapLimit || g.width > kSmallAdvanceLimit || box.w > kSmallBoxLimit ||
        box.h > kSmallBoxLimit || box.x > kSmallOffsetLimit || ofsY > kSmallOffsetLimit ||
        ofsY < -kSmallOffsetLimit - 1)
      out.large = true;
    dsc += "    {";
    AppendNumber(dsc, static_cast<long long>(index));
    dsc += ", ";
    AppendNumber(dsc, g.width * 16LL);
    dsc += ", ";
    AppendNumber(dsc, box.w);
    dsc += ", ";
    AppendNumber(dsc, box.h);
    dsc += ", ";
    AppendNumber(dsc, box.x);
    dsc += ", ";
    AppendNumber(dsc, ofsY);
    dsc += "}, /* " + CharComment("U+%04X", g.codePoint, g.codePoint) + " */\n";

    bits += "    /* " + CharComment("U+%04X", g.codePoint, g.codePoint) + " */\n   ";
    if (index == bitmap.size()) bits += " /* no ink */";
    for (std::size_t i = index; i < bitmap.size(); ++i) {
      bits += i > index && (i - index) % 12 == 0 ? "\n    " : " ";
      AppendHexByte(bits, bitmap[i]);
      bits += ',';
    }
    bits += '\n';
  }
  return out;
}

// The comment that says what the file is, and the checks of the LVGL it is built against.
std::string LvglPreamble(const GlyphSet& set, const std::string& symbol, const std::string& about,
                         bool large) {
  std::string out;
  out += "/* " + CommentSafe(symbol) + ": an LVGL font (lv_font_fmt_txt, 1 bit per pixel), " +
         std::to_string(set.glyphs.size()) + " glyphs, line height " +
         std::to_string(set.lineHeight) + ".\n";
  out += " * " + about + "\n";
  out += " * Declare it with LV_FONT_DECLARE(" + CommentSafe(symbol) +
         "); a label draws a line of text as\n"
         " * the panel picture shows it: each cell placed in the line as there, the pen\n"
         " * moving on by the cell's width. */\n\n";
  out +=
      "#ifdef __has_include\n"
      "#if __has_include(\"lvgl.h\")\n"
      "#ifndef LV_LVGL_H_INCLUDE_SIMPLE\n"
      "#define LV_LVGL_H_INCLUDE_SIMPLE\n"
      "#endif\n"
      "#endif\n"
      "#endif\n"
      "#ifdef LV_LVGL_H_INCLUDE_SIMPLE\n"
      "#include \"lvgl.h\"\n"
      "#else\n"
      "#include \"lvgl/lvgl.h\"\n"
      "#endif\n\n"
      "#if !defined(LVGL_VERSION_MAJOR) || LVGL_VERSION_MAJOR < 8\n"
      "#error \"this font needs LVGL 8 or later\"\n"
      "#endif\n";
  if (large)
    out +=
        "#if !LV_FONT_FMT_TXT_LARGE\n"
        "#error \"this font's glyphs are too large for LVGL's small descriptors: set "
        "LV_FONT_FMT_TXT_LARGE to 1 in lv_conf.h\"\n"
        "#endif\n";
  return out;
}

std::string LvglGlyphArrays(const LvglGlyphs& glyphs) {
  std::string out = "\nstatic LV_ATTRIBUTE_LARGE_CONST const uint8_t glyph_bitmap[] = {\n";
  if (glyphs.bitmap.empty()) out += "    0x00, /* no ink in any glyph */\n";
  out += glyphs.bits;
  out += "};\n\n";
  out +=
      "/* bitmap index, advance (1/16 px), box width, box height, box x, box bottom above the "
      "baseline */\n";
  out += "static const lv_font_fmt_txt_glyph_dsc_t glyph_dsc[] = {\n";
  out += "    {0, 0, 0, 0, 0, 0}, /* id 0: none */\n";
  out += glyphs.descriptors;
  out += "};\n\n";
  return out;
}

// The sparse ranges' lists of codes, then the table of ranges.
std::string LvglCodeMaps(const std::vector<LvglRange>& ranges,
                         const std::vector<std::uint32_t>& codes) {
  std::string out;
  std::string cmaps;
  for (std::size_t r = 0; r < ranges.size(); ++r) {
    const LvglRange& range = ranges[r];
    std::string list = "NULL";
    if (range.listed) {
      list = "unicode_list_" + std::to_string(r);
      out += "static const uint16_t " + list + "[] = {";
      for (std::size_t i = 0; i < range.glyphs; ++i) {
        out += i % 12 == 0 ? "\n   " : "";
        out += ' ';
        AppendNumber(out, codes[range.firstGlyph + i] - range.start);
        out += ',';
      }
      out += "\n};\n\n";
    }
    cmaps +=
        "    {.range_start = " + std::to_string(range.start) +
        ", .range_length = " + std::to_string(range.length) +
        ", .glyph_id_start = " + std::to_string(range.firstGlyph + 1) +
        ",\n     .unicode_list = " + list + ", .glyph_id_ofs_list = NULL, .list_length = " +
        std::to_string(range.listed ? range.glyphs : 0) + ", .type = " +
        (range.listed ? "LV_FONT_FMT_TXT_CMAP_SPARSE_TINY" : "LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY") +
        "},\n";
  }
  if (ranges.empty())
    cmaps +=
        "    {.range_start = 0, .range_length = 0, .glyph_id_start = 0, .unicode_list = NULL,\n"
        "     .glyph_id_ofs_list = NULL, .list_length = 0, .type = "
        "LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY},\n";
  return out + "static const lv_font_fmt_txt_cmap_t cmaps[] = {\n" + cmaps + "};\n\n";
}

// The font's descriptor and the lv_font_t the program names.
std::string LvglFontObjects(const GlyphSet& set, const std::string& symbol,
                            std::size_t rangeCount) {
  std::string out =
      "#if LVGL_VERSION_MAJOR == 8\n"
      "static lv_font_fmt_txt_glyph_cache_t cache;\n"
      "#endif\n\n"
      "static const lv_font_fmt_txt_dsc_t font_dsc = {\n"
      "    .glyph_bitmap = glyph_bitmap,\n"
      "    .glyph_dsc = glyph_dsc,\n"
      "    .cmaps = cmaps,\n"
      "    .kern_dsc = NULL,\n"
      "    .kern_scale = 0,\n"
      "    .cmap_num = " +
      std::to_string(std::max<std::size_t>(rangeCount, 1)) +
      ",\n"
      "    .bpp = 1,\n"
      "    .kern_classes = 0,\n"
      "    .bitmap_format = 0,\n"
      "#if LVGL_VERSION_MAJOR == 8\n"
      "    .cache = &cache,\n"
      "#endif\n"
      "};\n\n";
  out += "const lv_font_t " + symbol +
         " = {\n"
         "    .get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt,\n"
         "    .get_glyph_bitmap = lv_font_get_bitmap_fmt_txt,\n"
         "    .line_height = " +
         std::to_string(set.lineHeight) +
         ",\n"
         "    .base_line = 0,\n"
         "    .subpx = LV_FONT_SUBPX_NONE,\n"
         "    .underline_position = 1,\n"
         "    .underline_thickness = 1,\n"
         "    .dsc = &font_dsc,\n"
         "};\n";
  return out;
}

std::string LvglSource(const GlyphSet& set, const std::string& symbol, const std::string& about) {
  if (set.glyphs.size() > kMaxGlyphs)
    throw Error(ErrorKind::kUsage,
                Say({"lvgl: LVGL takes at most %1 glyphs in a font, not %2",
                     "lvgl: LVGL のフォントは %1 字までです（%2 字あります）"},
                    {std::to_string(kMaxGlyphs), std::to_string(set.glyphs.size())}));
  const LvglGlyphs glyphs = CutGlyphs(set);
  const std::vector<LvglRange> ranges = LvglRanges(glyphs.codes);
  return LvglPreamble(set, symbol, about, glyphs.large) + LvglGlyphArrays(glyphs) +
         LvglCodeMaps(ranges, glyphs.codes) + LvglFontObjects(set, symbol, ranges.size());
}

class Lvgl : public ExportFormat {
 public:
  std::string_view Name() const override { return "lvgl"; }
  std::string_view Title() const override { return "LVGL font"; }
  std::string_view Help() const override { return "an LVGL 8 or 9 font (C file)"; }
  std::vector<std::string_view> Extensions() const override { return {"c"}; }
  ExportFonts Fonts() const override { return ExportFonts::kBoth; }
  ExportResult Write(const ExportRequest& request, OutputSink& out) const override {
    return WriteFirmwareFont(request, out, LvglSource);
  }
};

}  // namespace

const ExportFormat& LvglFormat() {
  static const Lvgl format;
  return format;
}

}  // namespace dotbento
