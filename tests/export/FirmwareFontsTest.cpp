// The lvgl, gfx and raw exports, each compiled with -Werror against a minimal
// declaration of its library's types beside a small decoder written from the
// format's description; what the decoder draws of each line with the pen at
// the baseline is the LCD's picture of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "export/ExportFormat.h"
#include "settings/MemoText.h"
#include "support/FontBuilder.h"
#include "support/Process.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;
using Rows = std::vector<std::string>;  // a picture: '#' ink, '.' paper

constexpr int kWidth = 598;

// The LCD's picture of one line, from its top left (1,1).
Rows LcdRows(const ExportRequest& r, const std::string& line, int height) {
  LayoutParams p;
  p.ankFontPath = r.ankFontPath;
  p.kanjiFontPath = r.kanjiFontPath;
  p.kanjiCodes = r.kanjiCodes;
  p.limitX = kWidth;
  const LayoutText text = ReadLayoutText(line, TextEncoding::kUtf8);
  Bitmap lcd(kWidth + 2, height + 2);
  DrawText(text.Lines(), p, lcd);
  Rows rows(static_cast<std::size_t>(height), std::string(kWidth, '.'));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (lcd.At(x + 1, y + 1) == kBlack) rows[y][x] = '#';
  return rows;
}

// UTF-8 to code points, for the decoders of formats keyed by Unicode.
constexpr const char* kNextCodePoint = R"(
static unsigned long next_code_point(const unsigned char **s) {
  const unsigned char *p = *s;
  unsigned long cp = *p;
  int n = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
  if (n) cp &= 0x3F >> n;
  while (n-- > 0) cp = cp << 6 | (*++p & 0x3F);
  *s = p + 1;
  return cp;
}
)";

// Every decoder: draw(line, picture) for each line of argv[1], printed as
// rows of '#' and '.' kWidth wide and HEIGHT high, a blank line after each.
constexpr const char* kDecoderMain = R"(
static char picture[256][WIDTH];
static void set(int x, int y) {
  if (x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT) picture[y][x] = '#';
}
int main(int argc, char **argv) {
  char line[4096];
  FILE *in = fopen(argv[argc - 1], "r");
  if (!in) return 2;
  while (fgets(line, sizeof line, in)) {
    line[strcspn(line, "\n")] = 0;
    memset(picture, '.', sizeof picture);
    if (!draw((const unsigned char *)line)) return 3;
    for (int y = 0; y < HEIGHT; ++y) printf("%.*s\n", WIDTH, picture[y]);
    printf("\n");
  }
  return 0;
}
)";

class FirmwareFontTest : public ::testing::Test {
 protected:
  TempDir dir;
  const std::string ank16 = WriteFile(dir / "ank16.fnt", test::AnkFontBytes(8, 16));
  const std::string ank12 = WriteFile(dir / "ank12.fnt", test::AnkFontBytes(6, 12));
  // Symbols, circled numbers and two rows of kanji: runs of codes dense and sparse.
  const std::string kanji16 = WriteFile(
      dir / "kanji16.fnt",
      test::KanjiFontBytes(
          16, 16, {{0x8140, 0x81FC}, {0x8740, 0x879C}, {0x889F, 0x88FC}, {0x8940, 0x89FC}}));

  static ExportRequest Fonts(const std::string& ank, const std::string& kanji) {
    ExportRequest r;
    r.ankFontPath = ank;
    r.kanjiFontPath = kanji;
    r.symbol = "test_font";
    return r;
  }

  // The export written to dir/name; fails the test when it is not.
  std::string Exported(const char* format, const ExportRequest& r, const std::string& name) {
    const std::string path = dir / name;
    const ExportResult result = Export(*FindExportFormat(format), r, path);
    EXPECT_TRUE(result.written) << format;
    return path;
  }

  // The decoder built by compile (a compiler and its flags, then the source
  // files) and run on the lines; a failed build or run is reported.
  std::vector<Rows> Decoded(const std::string& compile, const std::vector<std::string>& lines,
                            int height) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    const std::string linesFile = WriteFile(dir / "lines.txt", text);
    const std::string sizes =
        " -DWIDTH=" + std::to_string(kWidth) + " -DHEIGHT=" + std::to_string(height);
    const auto built =
        test::RunShell(compile + sizes + " -I" + dir.path() + " -o " + (dir / "decoder"));
    EXPECT_EQ(built.status, 0) << compile << "\n" << built.err.substr(0, 3000);
    if (built.status != 0) return {};
    const auto ran = test::RunShell(dir / "decoder" + " " + linesFile);
    EXPECT_EQ(ran.status, 0) << compile;
    std::vector<Rows> out(1);
    std::istringstream in(ran.out);
    for (std::string row; std::getline(in, row);) {
      if (row.empty())
        out.emplace_back();
      else
        out.back().push_back(row);
    }
    out.pop_back();
    return out;
  }

  // Each line as the decoder draws it is the LCD's picture of it, with ink.
  void ExpectLcdPictures(const std::vector<Rows>& drawn, const ExportRequest& r,
                         const std::vector<std::string>& lines, int height,
                         const std::string& what) {
    ASSERT_EQ(drawn.size(), lines.size()) << what;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Rows lcd = LcdRows(r, lines[i], height);
      EXPECT_EQ(drawn[i], lcd) << what << ": " << lines[i];
      EXPECT_TRUE(std::any_of(lcd.begin(), lcd.end(), [](const std::string& row) {
        return row.find('#') != row.npos;
      })) << lines[i];
    }
  }
};

// Lines of mixed kinds; with fonts of one height every order draws alike.
const std::vector<std::string> kMixedLines = {
    "亜唖娃阿 温 25℃ ①②⑳",
    "ｾｯﾃｲ ｵﾝﾄﾞ ABC xyz ~\\{}",
    "、。・ ｱｲｳ 院陰隠 OK!",
    "伊位依偉囲夷委威尉惟意慰易椅為畏異移維緯胃萎衣謂違遺医井亥域育郁",
};
// With a shorter ANK font: the ANK characters first, as the LCD lowers them
// once a taller glyph came before them in a line.
const std::vector<std::string> kShortAnkLines = {"ABC xyz ｱｲｳ 亜唖", "25 ℃①", "院陰"};

// --- LVGL ---------------------------------------------------------------

// The part of LVGL 8's or 9's interface (LVGL_VERSION_MAJOR) a font file
// names, each member as the version lays it out.
constexpr const char* kLvglHeader = R"(#ifndef LVGL_H
#define LVGL_H
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#ifndef LV_FONT_FMT_TXT_LARGE
#define LV_FONT_FMT_TXT_LARGE 0
#endif
#define LV_ATTRIBUTE_LARGE_CONST
enum { LV_FONT_SUBPX_NONE, LV_FONT_SUBPX_HOR };
typedef struct _lv_font_t lv_font_t;
typedef struct { const lv_font_t *resolved_font; uint16_t adv_w, box_w, box_h; } lv_font_glyph_dsc_t;
#if LVGL_VERSION_MAJOR >= 9
typedef struct { uint32_t header; } lv_draw_buf_t;
struct _lv_font_t {
  bool (*get_glyph_dsc)(const lv_font_t *, lv_font_glyph_dsc_t *, uint32_t, uint32_t);
  const void *(*get_glyph_bitmap)(lv_font_glyph_dsc_t *, lv_draw_buf_t *);
  void (*release_glyph)(const lv_font_t *, lv_font_glyph_dsc_t *);
  int32_t line_height;
  int32_t base_line;
  uint8_t subpx : 2;
  uint8_t kerning : 1;
  uint8_t static_bitmap : 1;
  int8_t underline_position;
  int8_t underline_thickness;
  const void *dsc;
  const lv_font_t *fallback;
  void *user_data;
};
const void *lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t *, lv_draw_buf_t *);
#else
struct _lv_font_t {
  bool (*get_glyph_dsc)(const lv_font_t *, lv_font_glyph_dsc_t *, uint32_t, uint32_t);
  const uint8_t *(*get_glyph_bitmap)(const lv_font_t *, uint32_t);
  int16_t line_height;
  int16_t base_line;
  uint8_t subpx : 2;
  int8_t underline_position;
  int8_t underline_thickness;
  const void *dsc;
  const lv_font_t *fallback;
};
const uint8_t *lv_font_get_bitmap_fmt_txt(const lv_font_t *, uint32_t);
typedef struct { uint32_t last_letter, last_glyph_id; } lv_font_fmt_txt_glyph_cache_t;
#endif
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t *, lv_font_glyph_dsc_t *, uint32_t, uint32_t);
typedef struct {
#if LV_FONT_FMT_TXT_LARGE == 0
  uint32_t bitmap_index : 20;
  uint32_t adv_w : 12;
  uint8_t box_w, box_h;
  int8_t ofs_x, ofs_y;
#else
  uint32_t bitmap_index, adv_w;
  uint16_t box_w, box_h;
  int16_t ofs_x, ofs_y;
#endif
} lv_font_fmt_txt_glyph_dsc_t;
typedef enum {
  LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL,
  LV_FONT_FMT_TXT_CMAP_SPARSE_FULL,
  LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY,
  LV_FONT_FMT_TXT_CMAP_SPARSE_TINY
} lv_font_fmt_txt_cmap_type_t;
typedef struct {
  uint32_t range_start;
  uint16_t range_length, glyph_id_start;
  const uint16_t *unicode_list;
  const void *glyph_id_ofs_list;
  uint16_t list_length;
  lv_font_fmt_txt_cmap_type_t type;
} lv_font_fmt_txt_cmap_t;
typedef struct {
  const uint8_t *glyph_bitmap;
  const lv_font_fmt_txt_glyph_dsc_t *glyph_dsc;
  const lv_font_fmt_txt_cmap_t *cmaps;
  const void *kern_dsc;
  uint16_t kern_scale;
  uint16_t cmap_num : 9;
  uint16_t bpp : 4;
  uint16_t kern_classes : 1;
  uint16_t bitmap_format : 2;
#if LVGL_VERSION_MAJOR >= 9
  uint8_t stride;
#else
  lv_font_fmt_txt_glyph_cache_t *cache;
#endif
} lv_font_fmt_txt_dsc_t;
#endif
)";

// LVGL's reading of a font: a code point's glyph id from the ranges (0:
// none), its box placed line_height - base_line - box_h - ofs_y below the
// line's top and ofs_x right of the pen, its bits row after row from the
// high bit, the pen moved on by the advance rounded from 1/16 pixel.
constexpr const char* kLvglDecoder = R"(
extern const lv_font_t test_font;
#if LVGL_VERSION_MAJOR >= 9
const void *lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t *g, lv_draw_buf_t *b) {
  (void)g; (void)b; return NULL;
}
#else
const uint8_t *lv_font_get_bitmap_fmt_txt(const lv_font_t *f, uint32_t c) {
  (void)f; (void)c; return NULL;
}
#endif
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t *f, lv_font_glyph_dsc_t *g, uint32_t a, uint32_t b) {
  (void)f; (void)g; (void)a; (void)b; return false;
}
static unsigned glyph_id(const lv_font_fmt_txt_dsc_t *d, unsigned long cp) {
  for (unsigned i = 0; i < d->cmap_num; ++i) {
    const lv_font_fmt_txt_cmap_t *m = &d->cmaps[i];
    unsigned long rcp = cp - m->range_start;
    if (cp < m->range_start || rcp >= m->range_length) continue;
    if (m->type == LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY) return m->glyph_id_start + rcp;
    if (m->type != LV_FONT_FMT_TXT_CMAP_SPARSE_TINY) return 0;
    for (unsigned k = 0; k < m->list_length; ++k)
      if (m->unicode_list[k] == rcp) return m->glyph_id_start + k;
    return 0;
  }
  return 0;
}
static int draw(const unsigned char *s) {
  const lv_font_fmt_txt_dsc_t *d = test_font.dsc;
  if (d->bpp != 1 || d->bitmap_format != 0 || test_font.line_height != HEIGHT) return 0;
  int pen = 0;
  while (*s) {
    unsigned id = glyph_id(d, next_code_point(&s));
    if (!id) return 0;
    const lv_font_fmt_txt_glyph_dsc_t *g = &d->glyph_dsc[id];
    int top = test_font.line_height - test_font.base_line - g->box_h - g->ofs_y;
    for (unsigned i = 0; i < (unsigned)g->box_w * g->box_h; ++i)
      if (d->glyph_bitmap[g->bitmap_index + i / 8] & (0x80 >> i % 8))
        set(pen + g->ofs_x + (int)(i % g->box_w), top + (int)(i / g->box_w));
    pen += (g->adv_w + 8) >> 4;
  }
  return 1;
}
)";

std::string LvglDecoderSource() {
  return std::string("#include <stdio.h>\n#include <string.h>\n#include \"lvgl.h\"\n") +
         kNextCodePoint + kDecoderMain + kLvglDecoder;
}

// Fixes the decoder's order: draw() before main() needs its prototype.
std::string WithPrototypes(std::string source) {
  return "static int draw(const unsigned char *s);\nstatic void set(int x, int y);\n" + source;
}

TEST_F(FirmwareFontTest, LvglFontsDrawEachLineAsTheLcdInBothVersions) {
  WriteFile(dir / "lvgl.h", kLvglHeader);
  WriteFile(dir / "decoder.c", WithPrototypes(LvglDecoderSource()));
  struct Case {
    const char* what;
    ExportRequest request;
    std::vector<std::string> lines;
    int height;
  };
  const Case cases[] = {
      {"whole fonts", Fonts(ank16, kanji16), kMixedLines, 16},
      {"a shorter ANK font", Fonts(ank12, kanji16), kShortAnkLines, 16},
      {"ANK alone", Fonts(ank12, ""), {"ABC ｱｲｳ ~", "xyz"}, 12},
      {"kanji alone", Fonts("", kanji16), {"亜唖娃①②", "、。"}, 16},
  };
  for (const Case& c : cases) {
    const std::string font = Exported("lvgl", c.request, "test_font.c");
    for (const char* version : {"8", "9"}) {
      const std::string compile =
          "gcc -std=c99 -Wall -Wextra -Werror -DLVGL_VERSION_MAJOR=" + std::string(version) +
          " -DLV_LVGL_H_INCLUDE_SIMPLE " + (dir / "decoder.c") + " " + font;
      ExpectLcdPictures(Decoded(compile, c.lines, c.height), c.request, c.lines, c.height,
                        std::string(c.what) + ", LVGL " + version);
    }
  }
}

TEST_F(FirmwareFontTest, LvglRangesKeepDenseRunsAndListTheRest) {
  auto count = [](const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
  };
  // ASCII and the half-width katakana: two dense runs; the two other
  // characters 0x5C and 0x7E are read as, ¥ and ‾, one list between them.
  std::string whole = test::ReadFile(Exported("lvgl", Fonts(ank16, ""), "ank.c"));
  EXPECT_EQ(count(whole, ".type = LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY"), 2u);
  EXPECT_EQ(count(whole, ".type = LV_FONT_FMT_TXT_CMAP_SPARSE_TINY"), 1u);
  EXPECT_NE(whole.find(".range_start = 32, .range_length = 95,"), std::string::npos);
  EXPECT_NE(whole.find(".range_start = 65377, .range_length = 63,"), std::string::npos);
  EXPECT_NE(whole.find(".range_start = 165, .range_length = 8090,"), std::string::npos);
  // A text's scattered characters: one list of their offsets from the first.
  const LayoutText text = ReadLayoutText("温 院 ①\n", TextEncoding::kUtf8);
  const std::vector<TextLine> lines = text.Lines();
  ExportRequest r = Fonts("", kanji16);
  r.text = &lines;
  const std::string sparse = test::ReadFile(Exported("lvgl", r, "text.c"));
  EXPECT_EQ(count(sparse, ".type = LV_FONT_FMT_TXT_CMAP_SPARSE_TINY"), 1u);
  EXPECT_EQ(count(sparse, ".type = LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY"), 0u);
  // From U+2460 ① to U+9662 院, 温 U+6E29 between (no ANK font: the spaces take no room).
  EXPECT_NE(sparse.find(".range_start = 9312, .range_length = 29187,"), std::string::npos)
      << sparse;
}

TEST_F(FirmwareFontTest, LvglGlyphsPastTheSmallDescriptorsAskForTheLargeOnes) {
  // Ink 150 pixels into a cell: more than the small descriptor's offset holds.
  const auto far = [](std::uint16_t code, int fb) {
    std::vector<std::uint8_t> g(static_cast<std::size_t>(fb));
    if (code == 'A' || code == 'B') g[150 / 8] = 0x80 >> (150 % 8);
    return g;
  };
  const std::string wide = WriteFile(dir / "wide.fnt", test::AnkFontBytes(200, 4, far));
  const ExportRequest r = Fonts(wide, "");
  const std::string font = Exported("lvgl", r, "test_font.c");
  WriteFile(dir / "lvgl.h", kLvglHeader);
  WriteFile(dir / "decoder.c", WithPrototypes(LvglDecoderSource()));
  const std::string compile =
      "gcc -std=c99 -Wall -Werror -DLVGL_VERSION_MAJOR=9 "
      "-DLV_LVGL_H_INCLUDE_SIMPLE " +
      (dir / "decoder.c") + " " + font;
  const auto small = test::RunShell(compile + " -I" + dir.path() + " -fsyntax-only");
  EXPECT_NE(small.status, 0);
  EXPECT_NE(small.err.find("set LV_FONT_FMT_TXT_LARGE to 1"), std::string::npos) << small.err;
  ExpectLcdPictures(Decoded(compile + " -DLV_FONT_FMT_TXT_LARGE=1", {"AB"}, 4), r, {"AB"}, 4,
                    "large descriptors");
}

TEST_F(FirmwareFontTest, CommentsKeepOutMarksThatWouldStopTheCompile) {
  // A Unicode font with the direction marks U+202A..U+202E, under a file name
  // holding one: a comment naming either would fail -Werror (bidi-chars).
  const std::string marks =
      WriteFile(dir / "marks\u202E.fnt", test::KanjiFontBytes(16, 16, {{0x2020, 0x2030}}));
  ExportRequest r = Fonts("", marks);
  r.kanjiCodes = CodeTable::kUnicode;
  WriteFile(dir / "lvgl.h", kLvglHeader);
  for (const char* format : {"lvgl", "raw"}) {
    const std::string font = Exported(format, r, std::string("marks.") + format + ".h");
    const std::string source = test::ReadFile(font);
    EXPECT_EQ(source.find("\u202E"), std::string::npos) << format;
    EXPECT_NE(source.find("marks?.fnt"), std::string::npos) << format;
    WriteFile(dir / "use.c", "#include \"lvgl.h\"\n#include \"" + font + "\"\n");
    const auto built = test::RunShell(
        "gcc -std=c99 -Wall -Werror -DLVGL_VERSION_MAJOR=9 -DLV_LVGL_H_INCLUDE_SIMPLE -I" +
        dir.path() + " -c " + (dir / "use.c") + " -o /dev/null");
    EXPECT_EQ(built.status, 0) << format << "\n" << built.err.substr(0, 2000);
  }
}

// --- Adafruit GFX -------------------------------------------------------

// gfxfont.h's two types, and PROGMEM as a board without program memory has it.
constexpr const char* kGfxHeader = R"(#ifndef GFX_TYPES_H
#define GFX_TYPES_H
#include <stdint.h>
#define PROGMEM
typedef struct {
  uint16_t bitmapOffset;
  uint8_t width, height, xAdvance;
  int8_t xOffset, yOffset;
} GFXglyph;
typedef struct {
  uint8_t *bitmap;
  GFXglyph *glyph;
  uint16_t first, last;
  uint8_t yAdvance;
} GFXfont;
#endif
)";

// Adafruit GFX's writing of a line: each byte of the text (half-width
// katakana as their Shift-JIS bytes) between first and last is a glyph, its
// box at xOffset, yOffset from the cursor on the baseline (yAdvance below
// the top here), its bits row after row from the high bit; the cursor moves
// on by xAdvance.
constexpr const char* kGfxDecoder = R"(
static int draw(const unsigned char *s) {
  const GFXfont *f = &test_font;
  int x = 0, baseline = f->yAdvance;
  if (f->yAdvance != HEIGHT) return 0;
  while (*s) {
    unsigned c = *s++;
    if (c >= 0xEF) {  /* U+FF61..U+FF9F: the bytes 0xA1..0xDF */
      unsigned cp = (c & 0x0F) << 12 | (s[0] & 0x3F) << 6 | (s[1] & 0x3F);
      s += 2;
      c = cp - 0xFF61 + 0xA1;
    }
    if (c < f->first || c > f->last) return 0;
    const GFXglyph *g = &f->glyph[c - f->first];
    unsigned bit = 0;
    for (int yy = 0; yy < g->height; ++yy)
      for (int xx = 0; xx < g->width; ++xx, ++bit)
        if (f->bitmap[g->bitmapOffset + bit / 8] & (0x80 >> bit % 8))
          set(x + g->xOffset + xx, baseline + g->yOffset + yy);
    x += g->xAdvance;
  }
  return 1;
}
)";

TEST_F(FirmwareFontTest, GfxFontsDrawAsciiAndKatakanaOnTheirCodesAsTheLcd) {
  WriteFile(dir / "gfx_types.h", kGfxHeader);
  const std::vector<std::string> lines = {"ABC xyz ~\\{}|", "ｱｲｳｴｵ ｶﾞｷﾞ ｡｢｣､･ｦﾟ", "0123 !?"};
  for (const auto& [font, height] : {std::pair{ank16, 16}, std::pair{ank12, 12}}) {
    const ExportRequest r = Fonts(font, "");
    const std::string header = Exported("gfx", r, "test_font.h");
    EXPECT_NE(test::ReadFile(header).find("(GFXglyph *)test_fontGlyphs, 0x20, 0xDF, " +
                                          std::to_string(height) + "};"),
              std::string::npos);
    const std::string source = std::string("#include <stdio.h>\n#include <string.h>\n") +
                               "#include \"gfx_types.h\"\n#include \"test_font.h\"\n" +
                               "#include \"test_font.h\"\n" + kGfxDecoder + kDecoderMain;
    WriteFile(dir / "decoder.c", WithPrototypes(source));
    WriteFile(dir / "decoder.cpp", WithPrototypes(source));
    for (const std::string& compile :
         {"gcc -std=c99 -Wall -Wextra -Werror " + (dir / "decoder.c"),
          "g++ -std=c++17 -Wall -Wextra -Werror " + (dir / "decoder.cpp")})
      ExpectLcdPictures(Decoded(compile, lines, height), r, lines, height, compile);
  }
}

// --- raw ----------------------------------------------------------------

TEST_F(FirmwareFontTest, RawBitmapsDrawAsTheirCommentSaysInEveryLayout) {
  struct Case {
    RawLayout layout;
    std::optional<BitOrder> order;
    const char* formula;  // as the comment gives it and the decoder reads it
  };
  const Case cases[] = {
      {RawLayout::kRows, std::nullopt,
       "test_font_bitmaps[g.offset + y * ((g.width + 7) / 8) + x / 8] & (0x80 >> (x % 8))"},
      {RawLayout::kRows, BitOrder::kLsbFirst,
       "test_font_bitmaps[g.offset + y * ((g.width + 7) / 8) + x / 8] & (0x01 << (x % 8))"},
      {RawLayout::kColumns, std::nullopt,
       "test_font_bitmaps[g.offset + (y / 8) * g.width + x] & (0x01 << (y % 8))"},
      {RawLayout::kColumns, BitOrder::kMsbFirst,
       "test_font_bitmaps[g.offset + (y / 8) * g.width + x] & (0x80 >> (y % 8))"},
  };
  struct Fonts2 {
    ExportRequest request;
    std::vector<std::string> lines;
  };
  const Fonts2 fonts[] = {{Fonts(ank16, kanji16), kMixedLines},
                          {Fonts(ank12, kanji16), kShortAnkLines}};
  for (const Case& c : cases) {
    for (Fonts2 f : fonts) {
      f.request.rawLayout = c.layout;
      f.request.bitOrder = c.order;
      const std::string header = Exported("raw", f.request, "test_font.h");
      EXPECT_NE(test::ReadFile(header).find(std::string(" *   ") + c.formula + "\n"),
                std::string::npos)
          << c.formula;
      // A binary search of the table, then the comment's formula for each pixel.
      const std::string decoder = std::string(R"(
static const test_font_glyph *find(unsigned long cp) {
  int lo = 0, hi = test_font_COUNT - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (test_font_glyphs[mid].code == cp) return &test_font_glyphs[mid];
    if (test_font_glyphs[mid].code < cp) lo = mid + 1; else hi = mid - 1;
  }
  return 0;
}
static int draw(const unsigned char *s) {
  int pen = 0;
  if (test_font_HEIGHT != HEIGHT) return 0;
  while (*s) {
    const test_font_glyph *p = find(next_code_point(&s));
    if (!p) return 0;
    const test_font_glyph g = *p;
    for (int y = 0; y < test_font_HEIGHT; ++y)
      for (int x = 0; x < g.width; ++x)
        if ()") + c.formula + R"() set(pen + x, y);
    pen += g.width;
  }
  return 1;
}
)";
      const std::string source =
          std::string("#include <stdio.h>\n#include <string.h>\n#include \"test_font.h\"\n") +
          kNextCodePoint + kDecoderMain + decoder;
      WriteFile(dir / "decoder.c", WithPrototypes(source));
      WriteFile(dir / "decoder.cpp", WithPrototypes(source));
      const int height = 16;
      for (const std::string& compile :
           {"gcc -std=c99 -pedantic -Wall -Wextra -Werror " + (dir / "decoder.c"),
            "g++ -std=c++17 -Wall -Wextra -Werror " + (dir / "decoder.cpp")})
        ExpectLcdPictures(Decoded(compile, f.lines, height), f.request, f.lines, height,
                          std::string(c.formula) + " " + compile);
    }
  }
}

}  // namespace
}  // namespace dotbento
