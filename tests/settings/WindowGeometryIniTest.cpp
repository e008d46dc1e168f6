#include "settings/WindowGeometry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "platform/IniFile.h"

namespace dotbento {
namespace {

class WindowRectIni : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "formpos-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    path_ = dir_ + "/dotbento.ini";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_, path_;
};

constexpr DesktopRect kOneMonitor{0, 0, 1920, 1080};

TEST_F(WindowRectIni, MissingSectionGivesCentredDefaultSize) {
  const IniFile ini(path_);
  const WindowRect r = LoadWindowRect(ini, "Form1", kOneMonitor);
  EXPECT_EQ(r.width, 544);
  EXPECT_EQ(r.height, 690);
  EXPECT_EQ(r.left, 688);
  EXPECT_EQ(r.top, 195);
  EXPECT_FALSE(r.maximized);
}

TEST_F(WindowRectIni, CentresTheStoredSizeAndKeepsStoredPlace) {
  WriteFileAtomic(path_, "[form1]\r\nWIDTH=800\r\nheight=x\r\n[fmZoom]\r\nleft=-5\r\ntop=0x10\r\n");
  const IniFile ini(path_);
  const WindowRect a = LoadWindowRect(ini, "Form1", {-1920, 100, 3840, 1080});
  EXPECT_EQ(a.width, 800);
  EXPECT_EQ(a.height, 690);  // unreadable value
  EXPECT_EQ(a.left, -400);
  EXPECT_EQ(a.top, 100 + 540 - 345);
  const WindowRect b = LoadWindowRect(ini, "fmZoom", kOneMonitor);
  EXPECT_EQ(b.left, -5);
  EXPECT_EQ(b.top, 16);
}

TEST_F(WindowRectIni, CentringOverflowRaisesEvenWithStoredPlace) {
  WriteFileAtomic(path_, "[Form1]\r\nleft=1\r\ntop=2\r\n");
  const IniFile ini(path_);
  const std::int32_t max = std::numeric_limits<std::int32_t>::max();
  EXPECT_THROW(LoadWindowRect(ini, "Form1", {max - 100, 0, 1920, 1080}), OverflowError);
}

TEST_F(WindowRectIni, SavesInOrderAndReadsBack) {
  IniFile ini(path_);
  SaveWindowRect(ini, "Form1", {-10, 20, 300, 400});
  SaveWindowRect(ini, "fmZoom", {5, 6, 7, 8, true});
  ini.Save();
  EXPECT_EQ(ReadFileBytes(path_, 1 << 20),
            "[Form1]\r\nleft=-10\r\ntop=20\r\nwidth=300\r\nheight=400\r\nmaximized=0\r\n"
            "[fmZoom]\r\nleft=5\r\ntop=6\r\nwidth=7\r\nheight=8\r\nmaximized=1\r\n");
  const WindowRect r = LoadWindowRect(IniFile(path_), "Form1", kOneMonitor);
  EXPECT_EQ(r.left, -10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.width, 300);
  EXPECT_EQ(r.height, 400);
  EXPECT_FALSE(r.maximized);
  EXPECT_TRUE(LoadWindowRect(IniFile(path_), "fmZoom", kOneMonitor).maximized);
}

}  // namespace
}  // namespace dotbento
