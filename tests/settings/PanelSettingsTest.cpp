// The panel section of the settings file, written and read back as at a restart.
#include "settings/PanelSettings.h"

#include <gtest/gtest.h>

#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

TEST(PanelSettings, UserSizesAndChoicesSurviveARestart) {
  TempDir dir;
  const std::string path = dir / "s.ini";
  {
    IniFile ini(WriteFile(path, "[property]\r\nfont_gapx=1\r\n"));
    PanelSettings s;
    ASSERT_TRUE(AddUserPanel(s.userSizes, "200x100").size);
    ASSERT_TRUE(AddUserPanel(s.userSizes, "64x48").size);
    s.panel = PanelSize{64, 48};
    s.lcdScale = 4;
    s.lcdGrid = true;
    WritePanelSettings(ini, s);
    ini.Save();
  }
  EXPECT_EQ(test::ReadFile(path),
            "[property]\r\nfont_gapx=1\r\n[panels]\r\nsizes=200x100,64x48\r\npanel=64x48\r\n"
            "lcd_scale=4\r\nlcd_grid=1\r\n");
  const PanelSettings back = ReadPanelSettings(IniFile(path));
  EXPECT_EQ(back.userSizes, (std::vector<PanelSize>{{200, 100}, {64, 48}}));
  EXPECT_EQ(back.panel, (PanelSize{64, 48}));
  EXPECT_EQ(back.lcdScale, 4);
  EXPECT_TRUE(back.lcdGrid);

  // No panel and no sizes of one's own are kept too.
  IniFile ini(path);
  WritePanelSettings(ini, PanelSettings());
  ini.Save();
  const PanelSettings none = ReadPanelSettings(IniFile(path));
  EXPECT_TRUE(none.userSizes.empty());
  EXPECT_FALSE(none.panel);
  EXPECT_NE(test::ReadFile(path).find("\r\nsizes=\r\npanel=none\r\n"), std::string::npos);
}

TEST(PanelSettings, DamagedValuesReadAsDefaultsOrAreLeftOut) {
  TempDir dir;
  const auto read = [&](const std::string& body) {
    return ReadPanelSettings(IniFile(WriteFile(dir / "s.ini", "[Panels]\r\n" + body)));
  };
  PanelSettings s =
      read("sizes= 240x241 ,foo,128x64,240x241,,0x5,700x10,64x48,\r\npanel=64X48\r\n");
  EXPECT_EQ(s.userSizes, (std::vector<PanelSize>{{240, 241}, {64, 48}}));
  EXPECT_EQ(s.panel, (PanelSize{64, 48}));
  EXPECT_EQ(read("panel=128x64\r\n").panel, (PanelSize{128, 64}));  // a preset
  // A chosen size that is in no list could not be shown as chosen.
  EXPECT_FALSE(read("sizes=64x48\r\npanel=100x100\r\n").panel);
  EXPECT_FALSE(read("panel=0x0\r\n").panel);
  const std::pair<const char*, int> scales[] = {{"8", 8}, {"0x3", 3}, {"9", 1},
                                                {"0", 1}, {"-2", 1},  {"x", 1}};
  for (const auto& [text, scale] : scales)
    EXPECT_EQ(read(std::string("lcd_scale=") + text + "\r\n").lcdScale, scale) << text;
  s = read("");
  EXPECT_TRUE(s.userSizes.empty());
  EXPECT_FALSE(s.panel);
  EXPECT_EQ(s.lcdScale, 1);
  EXPECT_FALSE(s.lcdGrid);
  // More sizes than the list keeps: the first ones stay.
  std::string many;
  for (int w = 1; w <= 300; ++w) many += std::to_string(w) + "x1,";
  s = read("sizes=" + many + "\r\n");
  ASSERT_EQ(s.userSizes.size(), kMaxUserPanels);
  EXPECT_EQ(s.userSizes.back(), (PanelSize{static_cast<int>(kMaxUserPanels), 1}));
}

}  // namespace
}  // namespace dotbento
