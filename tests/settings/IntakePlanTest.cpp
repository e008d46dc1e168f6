/*
 * Fonts and texts handed to the program are sorted into a plan, and converted fonts are later
 * merged into it. The planners judge real files in a temporary folder by content, splitting them
 * into ANK fonts, kanji fonts, fonts to convert, a text and refusals. A font to convert carries
 * the positions it would have taken in the two font lists. AddConverted uses these to put the
 * results in drop order, and takes one group of results for each font to convert, in the order of
 * plan.convert.
 */
#include <gtest/gtest.h>

#include "settings/Intake.h"
#include "support/BdfBuilder.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

using Paths = std::vector<std::string>;

// A font FreeType opens, under any name.
std::string Bdf() {
  test::BdfFont f;
  f.glyphs = {{'A', 6, 0, 0, {"##", "##"}}};
  return test::BdfBytes(f);
}

TEST(IntakePlan, FontsOfOtherFormatsAreConvertedWhereTheyStandInTheDrop) {
  TempDir dir;
  const std::string a1 = WriteFile(dir / "a1.fnt", test::AnkFontBytes(8, 16));
  const std::string k1 =
      WriteFile(dir / "k1.FNT", test::KanjiFontBytes(16, 16, {{0x8140, 0x817E}}));
  const std::string a2 = WriteFile(dir / "a2.fnt", test::AnkFontBytes(8, 16));
  // Taken by their content: the names say nothing.
  const Paths drop = {WriteFile(dir / "x.bdf", Bdf()),
                      a1,
                      WriteFile(dir / "y", Bdf()),
                      k1,
                      WriteFile(dir / "z.TTF", Bdf()),
                      a2,
                      WriteFile(dir / "notes.md", "# notes\n"),
                      WriteFile(dir / "w.bin", Bdf())};
  IntakePlan plan = PlanDrop(drop);
  ASSERT_EQ(plan.refused.size(), 1u);
  EXPECT_EQ(plan.refused[0].Path(), dir / "notes.md");
  EXPECT_EQ(std::string(plan.refused[0].what()),
            dir / "notes.md" + ": neither a FONTX2 font nor a font FreeType opens");
  EXPECT_EQ(plan.ank, (Paths{a1, a2}));
  EXPECT_EQ(plan.kanji, (Paths{k1}));
  // Entries follow the drop: x.bdf, y, z.TTF, w.bin. Their positions count the FONTX2 fonts that
  // came before them: only a1 and k1 precede z.TTF, so both of its positions are 1, while w.bin
  // follows a2 too and belongs at ANK position 2.
  ASSERT_EQ(plan.convert.size(), 4u);
  EXPECT_EQ(plan.convert[2].path, dir / "z.TTF");
  EXPECT_EQ(plan.convert[2].kanjiAt, 1u);
  EXPECT_EQ(plan.convert[2].ankAt, 1u);

  // Describes a conversion result by path and kind alone; no file of that name is written in this
  // test.
  const auto font = [&](const char* name, FontKind kind) {
    IntakeFont f;
    f.path = dir / name;
    f.kind = kind;
    return f;
  };
  // x gives an ANK font, y failed, z both kinds, w a kanji font.
  AddConverted(plan, {{font("x.fnt", FontKind::kAnk)},
                      {},
                      {font("z_16.fnt", FontKind::kKanji), font("z_16_ank.fnt", FontKind::kAnk)},
                      {font("w_16.fnt", FontKind::kKanji)}});
  // Positions refer to the lists before any result went in, so earlier insertions must be allowed
  // for. x goes in at 0 and pushes a1 to index 1; the ANK half of z, planned at 1, then lands at
  // index 2, still between a1 and a2.
  EXPECT_EQ(plan.ank, (Paths{dir / "x.fnt", a1, dir / "z_16_ank.fnt", a2}));
  // z and w were both planned at kanji position 1, after k1. Equal positions keep the order of the
  // drop, so z_16 comes before w_16.
  EXPECT_EQ(plan.kanji, (Paths{k1, dir / "z_16.fnt", dir / "w_16.fnt"}));
  // Merging uses up the conversions, so the same results are not still pending afterwards.
  EXPECT_TRUE(plan.convert.empty());
}

TEST(IntakePlan, ChosenFontsAreTakenByTheirContent) {
  TempDir dir;
  const std::string a1 = WriteFile(dir / "a1.fnt", test::AnkFontBytes(8, 16));
  // FONTX2 files the desktop knows by their signature, named otherwise.
  const std::string bin =
      WriteFile(dir / "k.bin", test::KanjiFontBytes(16, 16, {{0x8140, 0x817E}}));
  const std::string bare = WriteFile(dir / "ANKFONT", test::AnkFontBytes(8, 8));
  IntakePlan plan = PlanFonts({WriteFile(dir / "s.otb", Bdf()), a1, bin, bare});
  EXPECT_EQ(plan.ank, (Paths{a1, bare}));
  EXPECT_EQ(plan.kanji, (Paths{bin}));
  ASSERT_EQ(plan.convert.size(), 1u);
  // s.otb was chosen first, so its ANK result belongs before a1 although a1 and bare are already
  // listed.
  EXPECT_EQ(plan.convert[0].ankAt, 0u);
  EXPECT_TRUE(plan.refused.empty());
}

// The first text file of a drop is the text, beside fonts too; the window
// then says so. A FONTX2 file named .txt is a font.
TEST(IntakePlan, ATextBesideFontsIsTheText) {
  TempDir dir;
  const std::string a1 = WriteFile(dir / "a1.bin", test::AnkFontBytes(8, 16));
  const std::string t1 = WriteFile(dir / "menu.TXT", "A");
  const std::string t2 = WriteFile(dir / "other.txt", "B");
  const std::string fontx = WriteFile(dir / "font.txt", test::AnkFontBytes(8, 8));
  // t1 is the first real text. fontx lies between the two texts but counts as a font, and t2 is
  // refused because the plan holds one text only.
  IntakePlan plan = PlanDrop({a1, t1, fontx, t2});
  EXPECT_EQ(plan.ank, (Paths{a1, fontx}));
  EXPECT_EQ(plan.text, t1);
  EXPECT_TRUE(plan.textBesideFonts);
  ASSERT_EQ(plan.refused.size(), 1u);
  EXPECT_EQ(plan.refused[0].Path(), t2);
  // The same t2 is accepted when it comes alone, so its refusal above was due to its place in the
  // drop and not to its content.
  plan = PlanDrop({t2});
  EXPECT_EQ(plan.text, t2);
  EXPECT_FALSE(plan.textBesideFonts);
  EXPECT_TRUE(plan.refused.empty());
}

TEST(IntakePlan, ARefusedFontLeavesTheOthersOfItsBatch) {
  TempDir dir;
  const std::string a1 = WriteFile(dir / "a1.fnt", test::AnkFontBytes(8, 16));
  const std::string k1 =
      WriteFile(dir / "k1.fnt", test::KanjiFontBytes(16, 16, {{0x8140, 0x817E}}));
  const std::string text = WriteFile(dir / "t.fnt", "no font");
  // The first 18 bytes are still recognised as a FONTX2 font, so the refusal is kFontBlocks and
  // not kNotFont.
  const std::string cut =
      WriteFile(dir / "cut.fnt", test::KanjiFontBytes(16, 16, {{0x8140, 0x817E}}).substr(0, 18));
  const IntakePlan plan =
      PlanDrop({text, a1, dir / "gone.fnt", WriteFile(dir / "x.bdf", Bdf()), cut, k1});
  EXPECT_EQ(plan.ank, (Paths{a1}));
  EXPECT_EQ(plan.kanji, (Paths{k1}));
  ASSERT_EQ(plan.convert.size(), 1u);
  EXPECT_EQ(plan.convert[0].ankAt, 1u);  // after a1, whatever was refused before it
  EXPECT_EQ(plan.convert[0].kanjiAt, 0u);
  const std::pair<std::string, ErrorKind> refused[] = {{text, ErrorKind::kNotFont},
                                                       {dir / "gone.fnt", ErrorKind::kNotFound},
                                                       {cut, ErrorKind::kFontBlocks}};
  // Refusals come in drop order. The sizes must match before the loop, which indexes the expected
  // array by the plan's count.
  ASSERT_EQ(plan.refused.size(), std::size(refused));
  for (std::size_t i = 0; i < plan.refused.size(); ++i) {
    SCOPED_TRACE(refused[i].first);
    EXPECT_EQ(plan.refused[i].Path(), refused[i].first);
    EXPECT_EQ(plan.refused[i].Kind(), refused[i].second);
    EXPECT_NE(std::string(plan.refused[i].what()).find(refused[i].first), std::string::npos);
  }
}

}  // namespace
}  // namespace dotbento
