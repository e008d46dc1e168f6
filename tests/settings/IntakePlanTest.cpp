#include <gtest/gtest.h>

#include "settings/Intake.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

using Paths = std::vector<std::string>;

TEST(IntakePlan, FontsOfOtherFormatsAreConvertedWhereTheyStandInTheDrop) {
  TempDir dir;
  const std::string a1 = WriteFile(dir / "a1.fnt", test::AnkFontBytes(8, 16));
  const std::string k1 =
      WriteFile(dir / "k1.FNT", test::KanjiFontBytes(16, 16, {{0x8140, 0x817E}}));
  const std::string a2 = WriteFile(dir / "a2.fnt", test::AnkFontBytes(8, 16));
  // Not opened while planning: their names alone bring them in.
  const Paths drop = {dir / "x.bdf", a1, dir / "y.pcf.gz", k1,
                      dir / "z.TTF", a2, dir / "notes.md", dir / "w.ttc"};
  IntakePlan plan = PlanDrop(drop);
  EXPECT_TRUE(plan.refused.empty());
  EXPECT_EQ(plan.ank, (Paths{a1, a2}));
  EXPECT_EQ(plan.kanji, (Paths{k1}));
  ASSERT_EQ(plan.convert.size(), 4u);
  EXPECT_EQ(plan.convert[2].path, dir / "z.TTF");
  EXPECT_EQ(plan.convert[2].kanjiAt, 1u);
  EXPECT_EQ(plan.convert[2].ankAt, 1u);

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
  EXPECT_EQ(plan.ank, (Paths{dir / "x.fnt", a1, dir / "z_16_ank.fnt", a2}));
  EXPECT_EQ(plan.kanji, (Paths{k1, dir / "z_16.fnt", dir / "w_16.fnt"}));
  EXPECT_TRUE(plan.convert.empty());
}

TEST(IntakePlan, ChosenFontsAreConvertedByTheirNames) {
  TempDir dir;
  const std::string a1 = WriteFile(dir / "a1.fnt", test::AnkFontBytes(8, 16));
  IntakePlan plan = PlanFonts({dir / "s.otb", a1});
  EXPECT_EQ(plan.ank, (Paths{a1}));
  ASSERT_EQ(plan.convert.size(), 1u);
  EXPECT_EQ(plan.convert[0].ankAt, 0u);
}

TEST(IntakePlan, ARefusedFontLeavesTheOthersOfItsBatch) {
  TempDir dir;
  const std::string a1 = WriteFile(dir / "a1.fnt", test::AnkFontBytes(8, 16));
  const std::string k1 =
      WriteFile(dir / "k1.fnt", test::KanjiFontBytes(16, 16, {{0x8140, 0x817E}}));
  const std::string text = WriteFile(dir / "t.fnt", "no font");
  const std::string cut =
      WriteFile(dir / "cut.fnt", test::KanjiFontBytes(16, 16, {{0x8140, 0x817E}}).substr(0, 18));
  const IntakePlan plan = PlanDrop({text, a1, dir / "gone.fnt", dir / "x.bdf", cut, k1});
  EXPECT_EQ(plan.ank, (Paths{a1}));
  EXPECT_EQ(plan.kanji, (Paths{k1}));
  ASSERT_EQ(plan.convert.size(), 1u);
  EXPECT_EQ(plan.convert[0].ankAt, 1u);  // after a1, whatever was refused before it
  EXPECT_EQ(plan.convert[0].kanjiAt, 0u);
  const std::pair<std::string, ErrorKind> refused[] = {{text, ErrorKind::kNotFont},
                                                       {dir / "gone.fnt", ErrorKind::kNotFound},
                                                       {cut, ErrorKind::kFontBlocks}};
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
