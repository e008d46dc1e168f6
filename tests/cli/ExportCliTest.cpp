// export: the command over every format, its fonts and its text.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/FontBuilder.h"
#include "support/Process.h"

namespace dotbento {
namespace {

using test::RunCli;
using test::TempDir;
using test::WriteFile;

// The output of export-c is the reference for export --format fontx-c. One goes to standard output
// and the other to f.h, so their equality also shows that the default symbol does not come from
// the output's name.
TEST(ExportCli, FontxCIsExportCByAnotherName) {
  TempDir dir;
  const std::string ank = WriteFile(dir / "a.fnt", test::AnkFontBytes(8, 16));
  const std::string kanji =
      WriteFile(dir / "k.fnt", test::KanjiFontBytes(16, 16, {{0x8140, 0x8142}}));
  // Both font kinds are tried because export takes them through separate options, while export-c
  // takes the font as a plain argument. f.h is overwritten on the second pass.
  for (const auto& [option, font] : {std::pair{"--ank", ank}, std::pair{"--kanji", kanji}}) {
    const auto shortForm = RunCli("export-c " + font + " --progmem -o -");
    ASSERT_EQ(shortForm.status, 0) << shortForm.err;
    const auto r = RunCli("export --format fontx-c " + std::string(option) + " " + font +
                          " --progmem -o " + (dir / "f.h"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::ReadFile(dir / "f.h"), shortForm.out) << option;
  }
}

TEST(ExportCli, RefusesWhatItCannotDo) {
  TempDir dir;
  const std::string ank = WriteFile(dir / "a.fnt", test::AnkFontBytes(8, 16));
  const std::string kanji =
      WriteFile(dir / "k.fnt", test::KanjiFontBytes(16, 16, {{0x8140, 0x8142}}));
  // 40 bytes hold the 18-byte header, one 4-byte block entry and 18 bytes of glyphs, less than the
  // 32 a single 16x16 glyph needs. The header still reads as a double-byte font, so the refusal is
  // for damage, status 3, not for its kind.
  const std::string cut = WriteFile(dir / "cut.fnt", test::ReadFile(kanji).substr(0, 40));
  const std::string text = WriteFile(dir / "t.txt", "A");
  // A whole, readable font: fontx-c could carry it, and what is refused is its size in the gfx
  // format.
  const std::string tall = WriteFile(dir / "tall.fnt", test::AnkFontBytes(8, 200));
  const std::string out = dir / "out.h";
  struct Row {
    std::string args;
    int status;
    std::string inErr;
  };
  // Each row has one thing wrong, so the expected words can be tied to it. The two "not a" rows
  // swap the good fonts between the options, and the last three give layout options a format or
  // value they do not go with.
  const Row rows[] = {
      {"--ank " + ank + " -o " + out, 2, "--format FORMAT is required"},
      {"--format nope --ank " + ank + " -o " + out, 2, "--format: one of fontx-c"},
      {"--format fontx-c --ank " + ank, 2, "-o OUT is required"},
      {"--format fontx-c -o " + out, 2, "--ank FONT or --kanji FONT"},
      {"--format fontx-c --ank " + ank + " --kanji " + kanji + " -o " + out, 2, "one font"},
      {"--format fontx-c --ank " + ank + " --text " + text + " -o " + out, 2, "whole font"},
      {"--format fontx-c --ank " + kanji + " -o " + out, 2, "not a single-byte"},
      {"--format fontx-c --kanji " + ank + " -o " + out, 2, "not a double-byte"},
      {"--format fontx-c --ank " + ank + " --symbol 1x -o " + out, 2, "--symbol"},
      {"--format fontx-c --ank " + ank + " --encoding sjis -o " + out, 2, "needs --text"},
      {"--format fontx-c --kanji " + cut + " -o " + out, 3, cut + ": not exported"},
      {"--format gfx --ank " + ank + " --kanji " + kanji + " -o " + out, 2,
       "Adafruit GFX draws 8-bit codes only"},
      {"--format gfx --ank " + tall + " -o " + out, 2, "too large for Adafruit GFX"},
      {"--format lvgl --ank " + ank + " --layout columns -o " + out, 2, "for --format raw"},
      {"--format raw --ank " + ank + " --layout diagonal -o " + out, 2, "--layout: rows or"},
      {"--format raw --ank " + ank + " --bit-order middle -o " + out, 2, "--bit-order: msb or"},
  };
  for (const Row& row : rows) {
    const auto r = RunCli("export " + row.args);
    EXPECT_EQ(r.status, row.status) << row.args << "\n" << r.err;
    EXPECT_NE(r.err.find(row.inErr), std::string::npos) << row.args << "\n" << r.err;
    // All rows name the same output, so a file written by one row would make the later ones fail
    // too; the first failure reported is the one to look at.
    EXPECT_FALSE(std::filesystem::exists(out)) << row.args;
  }
}

TEST(ExportCli, U8g2ListsWhatATextLacksAndStillWrites) {
  TempDir dir;
  const std::string ank = WriteFile(dir / "a.fnt", test::AnkFontBytes(8, 16));
  // The block covers 0x889F to 0x88FC: 亜 is its first code, while 熙 at 0xEAA4 lies far outside.
  const std::string kanji =
      WriteFile(dir / "k.fnt", test::KanjiFontBytes(16, 16, {{0x889F, 0x88FC}}));
  // The space, O and K come from the ANK font and 亜 from the kanji font, which leaves 熙 as the one
  // character neither has.
  const std::string text = WriteFile(dir / "menu.txt", "亜 OK\n熙\n");
  const std::string fonts = " --ank " + ank + " --kanji " + kanji;
  const auto r =
      RunCli("export --format u8g2 --text " + text + fonts + " -o " + (dir / "menu_font.c"));
  // Status 3 here goes with a written file, unlike the damaged font above, so a script cannot take
  // 3 to mean that there is no output.
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find(text + ": missing 熙 U+7199 SJIS 0xEAA4"), std::string::npos) << r.err;
  const std::string written = test::ReadFile(dir / "menu_font.c");
  // Without --symbol the name comes from the kanji font, k.fnt, not from the ANK font, the text or
  // the output file.
  EXPECT_NE(written.find("U8G2_FONT_SECTION(\"u8g2_font_k_fnt\")"), std::string::npos);
  const auto out = RunCli("export --format u8g2 --text " + text + fonts + " -o -");
  EXPECT_EQ(out.status, 3);
  // The list of missing characters must go to standard error, or it would end up inside the C
  // source here.
  EXPECT_EQ(out.out, written);
  // Without --text there is nothing to be missing, so the status is 0, and the whole fonts, 256
  // and 94 codes, must outweigh the few glyphs of the text.
  const auto whole = RunCli("export --format u8g2" + fonts + " --symbol f -o -");
  EXPECT_EQ(whole.status, 0) << whole.err;
  EXPECT_NE(whole.out.find("const uint8_t f["), std::string::npos);
  EXPECT_GT(whole.out.size(), written.size());
}

}  // namespace
}  // namespace dotbento
