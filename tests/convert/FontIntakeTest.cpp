#include "convert/FontIntake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fontx/FontxReader.h"
#include "support/BdfBuilder.h"
#include "support/FontBuilder.h"
#include "support/WrittenFont.h"

namespace dotbento {
namespace {

using test::BdfBytes;
using test::BdfFont;
using test::TempDir;
using test::WriteFile;

BdfFont Latin(const char* art) {
  BdfFont f;
  f.glyphs = {{0x41, 6, 0, 0, {art}}};
  return f;
}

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
  EXPECT_EQ(take(first).path, folder + "/latin8-3.fnt");
  EXPECT_EQ(test::FileNames(folder),
            (std::vector<std::string>{"latin8-2.fnt", "latin8-3.fnt", "latin8.fnt"}));
}

TEST(FontIntake, AUnicodeFontWithBothKindsGivesTwoFiles) {
  TempDir dir;
  BdfFont f;
  f.registry = "ISO10646";
  f.glyphs = {{0x41, 8, 0, 0, {"#"}}, {0x3042, 8, 0, 0, {"##"}}};
  const std::string source = WriteFile(dir / "mixed.font.bdf", BdfBytes(f));
  const std::vector<IntakeFont> fonts = ConvertForIntake(source, dir / "fonts");
  ASSERT_EQ(fonts.size(), 2u);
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
  EXPECT_EQ(ank.xsize, 6);
  EXPECT_EQ(ank.ysize, 12);
  EXPECT_TRUE(ProbeFontSizes("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf").outline);
}

TEST(FontIntake, FailuresWriteNothing) {
  TempDir dir;
  const std::string junk = WriteFile(dir / "junk.ttf", "not a font");
  const std::string folder = dir / "fonts";
  EXPECT_THROW(ConvertForIntake(junk, folder), ConvertError);
  EXPECT_FALSE(std::filesystem::exists(folder));
  // The folder cannot be made: a file stands in its way.
  const std::string good = WriteFile(dir / "latin8.bdf", BdfBytes(Latin("#")));
  const std::string blocked = WriteFile(dir / "blocked", "");
  EXPECT_THROW(ConvertForIntake(good, blocked + "/fonts"), FileCreateError);
}

TEST(FontIntake, ConvertibleNames) {
  const std::pair<const char*, bool> rows[] = {
      {"shnmk16.pcf.gz", true}, {"/a/b/X.BDF", true}, {"f.pcf", true}, {"f.otb", true},
      {"f.ttf", true},          {"f.OTF", true},      {"f.ttc", true}, {"f.fnt", false},
      {"f.gz", false},          {".ttf", false},      {"ttf", false},  {"f.ttf.txt", false},
  };
  for (auto [name, convertible] : rows) EXPECT_EQ(IsConvertibleFontName(name), convertible) << name;
  EXPECT_EQ(ConvertibleFontPatterns().front(), "*.bdf");
  EXPECT_EQ(ConvertibleFontPatterns().size(), 7u);
}

TEST(FirstRun, FindsShinonomeAndConvertsIt) {
  TempDir dir;
  std::filesystem::create_directories(dir / "x11a");
  std::filesystem::create_directories(dir / "x11b");
  WriteFile(dir / "x11b/shnm8x16r.pcf.gz", "later");
  std::filesystem::copy_file("/usr/share/fonts/X11/misc/shnm8x16r.pcf.gz",
                             dir / "x11a/shnm8x16r.pcf.gz");
  const ShinonomeFonts found = FindShinonomeFonts({dir / "none", dir / "x11a", dir / "x11b"});
  EXPECT_EQ(found.ank, dir / "x11a/shnm8x16r.pcf.gz");  // the first folder that has it
  EXPECT_EQ(found.kanji, "");

  // Debian's own, through the standard folders.
  const ShinonomeFonts debian = FindShinonomeFonts();
  EXPECT_EQ(debian.ank, "/usr/share/fonts/X11/misc/shnm8x16r.pcf.gz");
  EXPECT_EQ(debian.kanji, "/usr/share/fonts/X11/misc/shnmk16.pcf.gz");

  std::vector<std::string> failures;
  const std::vector<IntakeFont> fonts = ConvertFirstRunFonts(dir / "fonts", failures);
  EXPECT_TRUE(failures.empty());
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_EQ(fonts[0].path, dir / "fonts/shnm8x16r.fnt");
  EXPECT_EQ(fonts[0].kind, FontKind::kAnk);
  EXPECT_EQ(fonts[1].path, dir / "fonts/shnmk16.fnt");
  EXPECT_EQ(fonts[1].kind, FontKind::kKanji);
  // A second first run (settings lost) finds its files again.
  const std::vector<IntakeFont> again = ConvertFirstRunFonts(dir / "fonts", failures);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_TRUE(again[0].reused && again[1].reused);

  // A broken font is named, the other still taken.
  WriteFile(dir / "x11b/shnmk16.pcf.gz", "broken");
  const std::vector<IntakeFont> some =
      ConvertFirstRunFonts(dir / "fonts2", failures, {dir / "x11a", dir / "x11b"});
  ASSERT_EQ(some.size(), 1u);
  EXPECT_EQ(some[0].kind, FontKind::kAnk);
  EXPECT_EQ(failures, std::vector<std::string>{dir / "x11b/shnmk16.pcf.gz" +
                                               ": is not a font FreeType opens"});
}

}  // namespace
}  // namespace dotbento
