// Broken fonts, one row each, through every operation that reads a font:
// nothing may crash, hang or read outside the file (the sanitizer build runs
// this too). Files that cannot be opened fail with a message naming them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "fontx/FontxReader.h"
#include "platform/Errors.h"
#include "render/AttrListing.h"
#include "render/GlyphTable.h"
#include "render/TextLayout.h"
#include "support/FontBuilder.h"
#include "support/ReferenceLayout.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

enum class Kind { kFile, kDirectory, kFifo, kMissing };

// kNone has no initializer, so it is the empty optional: the probe's answer for what is no font.
constexpr std::optional<FontKind> kAnk = FontKind::kAnk, kKanji = FontKind::kKanji, kNone;

struct Row {
  const char* what;
  Kind kind;
  std::string bytes;
  std::optional<FontKind> probe;     // what the probe answers
  std::optional<ErrorKind> refused;  // why intake refuses it; none: taken
};

// Each block's first code lies above its last, as in 0x8240 to 0x8140, yet intake takes the font.
std::string Reversed() {
  return test::KanjiFontBytes(16, 16, {{0x8240, 0x8140}, {0x8340, 0x8240}});
}

// Seventeen header bytes, a block count of 255 and two stray bytes make the 20. At four bytes a
// block the table alone would need 1020.
std::string Tnum255() { return test::Header("T255", 16, 16, 1) + '\xFF' + "xx"; }

std::vector<Row> Rows() {
  const std::string kanji = test::KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81FC}});
  std::vector<Row> rows = {
      {"xsize 0", Kind::kFile, test::AnkFontBytes(0, 16), kAnk, {}},
      {"ysize 0", Kind::kFile, test::AnkFontBytes(8, 0), kAnk, {}},
      {"kanji of xsize and ysize 0",
       Kind::kFile,
       test::KanjiFontBytes(0, 0, {{0x8140, 0x8150}}),
       kKanji,
       {}},
      {"blocks reversed", Kind::kFile, Reversed(), kKanji, {}},
      {"tnum 255 in a 20-byte file", Kind::kFile, Tnum255(), kKanji, ErrorKind::kFontBlocks},
      {"no blocks", Kind::kFile, test::KanjiFontBytes(16, 16, {}), kKanji, {}},
      {"largest glyphs, no data", Kind::kFile, test::Header("BIG", 255, 255, 0), kAnk, {}},
      {"empty file", Kind::kFile, "", kNone, ErrorKind::kNotFont},
      {"directory named .fnt", Kind::kDirectory, "", kNone, ErrorKind::kNotRegular},
      {"FIFO named .fnt", Kind::kFifo, "", kNone, ErrorKind::kNotRegular},
      {"missing file", Kind::kMissing, "", kNone, ErrorKind::kNotFound},
  };
  // The double-byte font cut at every offset up to past its block table.
  for (std::size_t len = 0; len <= 18 + 8 + 40; ++len) {
    // The header takes 17 bytes, the block count is the 18th, and two blocks of four bytes end at
    // 26. A longer cut loses only glyph data, which is no ground for refusal; the longest, 66
    // bytes, stops 8 bytes into the second 32-byte glyph.
    std::optional<ErrorKind> refused;
    if (len < 17)
      refused = ErrorKind::kNotFont;
    else if (len < 18)
      refused = ErrorKind::kFontHeader;
    else if (len < 26)
      refused = ErrorKind::kFontBlocks;
    // From 17 to 25 bytes the two answers part: the probe can already tell the kind, while intake
    // refuses the file.
    rows.push_back(
        {"cut kanji font", Kind::kFile, kanji.substr(0, len), len >= 17 ? kKanji : kNone, refused});
  }
  return rows;
}

TEST(MalformedFont, EveryOperationHoldsUp) {
  TempDir dir;
  int n = 0;
  for (const Row& row : Rows()) {
    const std::string path = dir / ("f" + std::to_string(n++) + ".fnt");
    SCOPED_TRACE(std::string(row.what) + " (" + std::to_string(row.bytes.size()) + " bytes)");
    switch (row.kind) {
      case Kind::kFile:
        WriteFile(path, row.bytes);
        break;
      case Kind::kDirectory:
        std::filesystem::create_directory(path);
        break;
      case Kind::kFifo:
        // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so
        // an operation that simply opened it would hang.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
      case Kind::kMissing:
        break;
    }
    EXPECT_EQ(FontxKind(path), row.probe);
    const std::optional<Error> refusal = ProbeFontxFile(path);
    EXPECT_EQ(refusal ? std::optional<ErrorKind>(refusal->Kind()) : std::nullopt, row.refused);
    if (refusal) {
      EXPECT_EQ(refusal->Path(), path);
      EXPECT_NE(std::string(refusal->what()).find(path), std::string::npos) << refusal->what();
    }
    FontxHeader info;
    ReadFontxInfo(path, info);

    Bitmap table;
    GlyphTableStyle paint{path, &table, 16, 4, 0x8140};
    LayoutParams p;
    // The one file fills both slots whatever its kind, so each row is also tried as the wrong sort
    // of font.
    p.ankFontPath = p.kanjiFontPath = path;
    // The text includes a bad trail byte, 0xFF, and a lone lead byte at the end of a line. The
    // second string is written in two pieces because \x40B would be read as a single escape.
    const std::vector<std::string_view> text = {"A\x81\x40\t\x81\xFF",
                                                "\x82\x40"
                                                "B\x8A"};
    Bitmap lcd(600, 600);
    if (row.kind == Kind::kFile) {
      EXPECT_NO_THROW(DrawGlyphTable(paint));
      EXPECT_EQ(table.Width(), 16 * info.xsize);
      // Each cell is the glyph of its code, whatever the file lacks.
      FontxReader reader(path);
      // A font with a zero dimension gives an empty table, which has no cells to compare.
      // Otherwise cell 17, for example, is column 1 of row 1 and holds code 0x8151.
      for (int cell = 0; cell < 64 && !table.Empty(); ++cell) {
        Bitmap shown(info.xsize, info.ysize);
        for (int y = 0; y < info.ysize; ++y)
          for (int x = 0; x < info.xsize; ++x)
            shown.SetPixel(x, y,
                           table.At((cell % 16) * info.xsize + x, (cell / 16) * info.ysize + y));
        ASSERT_EQ(shown, reader.GetGlyph(static_cast<std::uint16_t>(0x8140 + cell))) << cell;
      }
      EXPECT_NO_THROW(FontAttrListing(path));
      EXPECT_NO_THROW(DrawText(text, p, lcd));
      Bitmap expected(600, 600);
      test::ReferenceDrawText(text, p, expected);
      EXPECT_EQ(lcd, expected);
    } else {
      EXPECT_THROW(DrawGlyphTable(paint), FileOpenError);
      EXPECT_NO_THROW(DrawText(text, p, lcd));  // not a file: skipped
      EXPECT_EQ(lcd, Bitmap(600, 600));
      // The render says why each font drew nothing.
      struct Lines : LineSource {
        bool Next(TextLine&) override { return false; }
      } none;
      // The source yields no line, so both failures come from opening the fonts, one for each
      // slot, and not from any character.
      const DrawReport report = DrawTextReport(none, p, lcd);
      ASSERT_EQ(report.failures.size(), 2u);
      for (const FontFailure& f : report.failures) {
        // Every row that is not a plain file sets refused, so there is a value to read here.
        EXPECT_EQ(f.error.Kind(), *row.refused);
        EXPECT_EQ(f.error.Path(), path);
        EXPECT_TRUE(f.missing);
      }
    }
  }
}

}  // namespace
}  // namespace dotbento
