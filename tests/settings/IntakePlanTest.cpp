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
  TIntakePlan plan = PlanDrop(drop);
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
  TIntakePlan plan = PlanFonts({dir / "s.otb", a1});
  EXPECT_EQ(plan.ank, (Paths{a1}));
  ASSERT_EQ(plan.convert.size(), 1u);
  EXPECT_EQ(plan.convert[0].ankAt, 0u);
}

}  // namespace
}  // namespace dotbento
