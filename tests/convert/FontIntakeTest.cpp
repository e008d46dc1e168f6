/*
 * Checks the path from a font a user picks to FONTX files on disk: which pixel size to ask for,
 * which file names count as convertible, how ConvertForIntake names, splits and reuses its output,
 * and what it throws on failure. A last test looks for the Shinonome fonts. Sources are mostly
 * built in a TempDir, so those tests share nothing. Two tests also read fonts installed on the
 * machine, ipag.ttf and the xfonts-shinonome set, and fail where these are absent.
 */
#include "convert/FontIntake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fontx/FontxReader.h"
#include "platform/FileName.h"
#include "support/BdfBuilder.h"
#include "support/FontBuilder.h"
#include "support/WrittenFont.h"

namespace dotbento {
namespace {

// An outline font takes any size, so the question is asked with no choices and the remembered size
// is clamped to 1..255: 0 becomes 1 and 999 becomes 255. A font with strikes asks only when it has
// several, and offers the remembered size only if it is among them; with {12, 24} and 16
// remembered, 12 is offered. A single strike leaves nothing to ask, so the default pixelSize
// stands even though the strike is 14. Only an outline answer is to be remembered.
TEST(PixelSizeToAsk, AsksWhatTheFontCanBeAndOffersTheSizeRemembered) {
  struct Row {
    const char* what;
    FontFaceSizes sizes;
    int remembered;
    PixelSizeQuestion want;
  };
  const Row rows[] = {
      {"outline", {true, {}}, 24, {true, {}, 24, true}},
      {"outline, a remembered size out of range", {true, {}}, 0, {true, {}, 1, true}},
      {"outline, too large", {true, {}}, 999, {true, {}, 255, true}},
      {"strikes with the remembered", {false, {12, 16, 24}}, 16, {true, {12, 16, 24}, 16, false}},
      {"strikes without it", {false, {12, 24}}, 16, {true, {12, 24}, 12, false}},
      {"one strike", {false, {14}}, 16, {false, {}, IntakeOptions().pixelSize, false}},
  };
  for (const Row& row : rows) {
    const PixelSizeQuestion q = PixelSizeToAsk(row.sizes, row.remembered);
    EXPECT_EQ(q.ask, row.want.ask) << row.what;
    EXPECT_EQ(q.choices, row.want.choices) << row.what;
    EXPECT_EQ(q.offered, row.want.offered) << row.what;
    EXPECT_EQ(q.remember, row.want.remember) << row.what;
  }
}

using test::BdfBytes;
using test::BdfFont;
using test::TempDir;
using test::WriteFile;

// One glyph, 0x41, with art as its single row of pixels: two calls with different art give fonts
// that differ in content alone.
BdfFont Latin(const char* art) {
  BdfFont f;
  f.glyphs = {{0x41, 6, 0, 0, {art}}};
  return f;
}

// The steps build on each other in one output folder, so their order matters: each call meets the
// files the earlier ones left.
TEST(FontIntake, NamesAfterTheSourceReusesTheSameAndNumbersClashes) {
  TempDir dir;
  std::filesystem::create_directories(dir / "a");
  std::filesystem::create_directories(dir / "b");
  const std::string first = WriteFile(dir / "a/latin8.bdf", BdfBytes(Latin("#.#")));
  const std::string other = WriteFile(dir / "b/latin8.bdf", BdfBytes(Latin("###")));
  const std::string folder = dir / "data/Dotbento/fonts";  // made when missing

  const auto take = [&](const std::string& source) {
    const std::vector<IntakeFont> fonts = ConvertForIntake(source, folder);
    EXPECT_EQ(fonts.size(), 1u);
    // EXPECT_EQ does not stop the test, so at() is what turns an empty result into an exception
    // instead of undefined behaviour.
    return fonts.at(0);
  };
  const IntakeFont one = take(first);
  EXPECT_EQ(one.path, folder + "/latin8.fnt");
  EXPECT_EQ(one.kind, FontKind::kAnk);
  EXPECT_FALSE(one.reused);
  EXPECT_EQ(FontxKind(one.path), FontKind::kAnk);

  const IntakeFont again = take(first);
  EXPECT_EQ(again.path, one.path);
  EXPECT_TRUE(again.reused);

  const IntakeFont clash = take(other);
  EXPECT_EQ(clash.path, folder + "/latin8-2.fnt");
  EXPECT_FALSE(clash.reused);
  EXPECT_EQ(take(other).path, clash.path);  // found again behind the clash
  EXPECT_EQ(take(first).path, one.path);

  // The source changed: a different font now, so a new name.
  WriteFile(first, BdfBytes(Latin("..#")));
  // Neither latin8.fnt nor latin8-2.fnt holds the new pixels, so the next free number is taken and
  // both older files stay.
  EXPECT_EQ(take(first).path, folder + "/latin8-3.fnt");
  // The full listing proves that the repeated calls added no files. In byte order '-' (0x2D)
  // precedes '.' (0x2E), which puts latin8.fnt last.
  EXPECT_EQ(test::FileNames(folder),
            (std::vector<std::string>{"latin8-2.fnt", "latin8-3.fnt", "latin8.fnt"}));
}

TEST(FontIntake, AUnicodeFontWithBothKindsGivesTwoFiles) {
  TempDir dir;
  BdfFont f;
  f.registry = "ISO10646";
  // U+0041 belongs in the ANK file and U+3042, a hiragana, in the kanji file.
  f.glyphs = {{0x41, 8, 0, 0, {"#"}}, {0x3042, 8, 0, 0, {"##"}}};
  const std::string source = WriteFile(dir / "mixed.font.bdf", BdfBytes(f));
  const std::vector<IntakeFont> fonts = ConvertForIntake(source, dir / "fonts");
  ASSERT_EQ(fonts.size(), 2u);
  // The kanji file comes first and has the plain name; the ANK one adds _ank. Of mixed.font.bdf
  // only "mixed" is kept.
  EXPECT_EQ(fonts[0].path, dir / "fonts/mixed.fnt");
  EXPECT_EQ(fonts[0].kind, FontKind::kKanji);
  EXPECT_EQ(fonts[1].path, dir / "fonts/mixed_ank.fnt");
  EXPECT_EQ(fonts[1].kind, FontKind::kAnk);
  EXPECT_EQ(FontxKind(fonts[0].path), FontKind::kKanji);
  EXPECT_EQ(FontxKind(fonts[1].path), FontKind::kAnk);

  // Kana alone: the kanji file only.
  f.glyphs = {{0x3042, 8, 0, 0, {"##"}}};
  const std::string kana = WriteFile(dir / "kana.bdf", BdfBytes(f));
  EXPECT_EQ(ConvertForIntake(kana, dir / "fonts").size(), 1u);
}

TEST(FontIntake, OutlineFontsAtTheirSize) {
  TempDir dir;
  IntakeOptions o;
  // The size asked for also ends up in the file names, ahead of _ank.
  o.pixelSize = 12;
  const std::vector<IntakeFont> fonts =
      ConvertForIntake("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", dir.path(), o);
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_EQ(fonts[0].path, dir / "ipag_12.fnt");
  EXPECT_EQ(fonts[1].path, dir / "ipag_12_ank.fnt");
  FontxHeader kanji, ank;
  ReadFontxInfo(fonts[0].path, kanji);
  ReadFontxInfo(fonts[1].path, ank);
  EXPECT_EQ(kanji.xsize, 12);
  EXPECT_EQ(kanji.ysize, 12);
  // ANK cells are half as wide as the kanji cells: 12 / 2 = 6.
  EXPECT_EQ(ank.xsize, 6);
  EXPECT_EQ(ank.ysize, 12);
  EXPECT_TRUE(ProbeFontSizes("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf").outline);
}

TEST(FontIntake, FailuresWriteNothing) {
  TempDir dir;
  const std::string junk = WriteFile(dir / "junk.ttf", "not a font");
  const std::string folder = dir / "fonts";
  EXPECT_THROW(ConvertForIntake(junk, folder), ConvertError);
  // The folder did not exist before the call, so its absence shows that a source that cannot be
  // read fails before anything is created.
  EXPECT_FALSE(std::filesystem::exists(folder));
  // The folder cannot be made: a file stands in its way.
  const std::string good = WriteFile(dir / "latin8.bdf", BdfBytes(Latin("#")));
  const std::string blocked = WriteFile(dir / "blocked", "");
  EXPECT_THROW(ConvertForIntake(good, blocked + "/fonts"), FileCreateError);
}

TEST(FontIntake, ConvertibleNames) {
  // Case is ignored, the extension must end the name and something must precede it. A .gz counts
  // behind .pcf but not alone.
  const std::pair<const char*, bool> rows[] = {
      {"shnmk16.pcf.gz", true}, {"/a/b/X.BDF", true}, {"f.pcf", true}, {"f.otb", true},
      {"f.ttf", true},          {"f.OTF", true},      {"f.ttc", true}, {"f.fnt", false},
      {"f.gz", false},          {".ttf", false},      {"ttf", false},  {"f.ttf.txt", false},
  };
  for (auto [name, convertible] : rows) EXPECT_EQ(IsConvertibleFontName(name), convertible) << name;
  EXPECT_EQ(ConvertibleFontPatterns().front(), "*.bdf");
  // One pattern for each distinct ending accepted above: bdf, pcf, pcf.gz, otb, ttf, otf and ttc.
  EXPECT_EQ(ConvertibleFontPatterns().size(), 7u);
}

TEST(FirstRun, FindsTheRegularShinonomeFamilyEachFontInTheFirstFolderThatHasIt) {
  TempDir dir;
  for (const char* d : {"x11a", "x11b"}) std::filesystem::create_directories(dir / d);
  // shnm8x16r lies in both folders; shnmk12b, shnm8x16a and shnmk16mini resemble the family but
  // must be left out. The content is no real font, so the search can go by name only.
  for (const char* f : {"x11b/shnm8x16r.pcf.gz", "x11a/shnm8x16r.pcf.gz", "x11b/shnmk16.pcf.gz",
                        "x11a/shnmk12p.pcf.gz", "x11a/shnmk12b.pcf.gz", "x11a/shnm8x16a.pcf.gz",
                        "x11a/shnmk16min.pcf.gz", "x11a/shnmk16mini.pcf.gz"})
    WriteFile(dir / f, "font");
  // The missing folder is skipped without an error. x11a precedes x11b in the argument, so its
  // shnm8x16r wins. The result follows the family's order, not the folders': shnmk16 from x11b
  // stands between two fonts of x11a.
  EXPECT_EQ(
      FindShinonomeFamily({dir / "none", dir / "x11a", dir / "x11b"}),
      (std::vector<std::string>{dir / "x11a/shnm8x16r.pcf.gz", dir / "x11a/shnmk12p.pcf.gz",
                                dir / "x11b/shnmk16.pcf.gz", dir / "x11a/shnmk16min.pcf.gz"}));
  EXPECT_TRUE(FindShinonomeFamily({dir / "none"}).empty());

  // Debian's own (xfonts-shinonome), through the standard folders.
  std::vector<std::string> names;
  // Only the names are compared, so it does not matter which standard folder holds them.
  for (const std::string& p : FindShinonomeFamily()) names.push_back(GetFileName(p));
  EXPECT_EQ(names,
            (std::vector<std::string>{"shnm6x12r.pcf.gz", "shnm7x14r.pcf.gz", "shnm8x16r.pcf.gz",
                                      "shnm9x18r.pcf.gz", "shnmk12.pcf.gz", "shnmk12min.pcf.gz",
                                      "shnmk12maru.pcf.gz", "shnmk12p.pcf.gz", "shnmk14.pcf.gz",
                                      "shnmk14min.pcf.gz", "shnmk16.pcf.gz", "shnmk16min.pcf.gz"}));
}

}  // namespace
}  // namespace dotbento
