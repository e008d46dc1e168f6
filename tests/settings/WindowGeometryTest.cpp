#include "settings/WindowGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Errors.h"

namespace dotbento {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(WindowGeometry, CentresOnTheDesktopWithTruncatingHalves) {
  struct Row {
    std::int32_t deskOrigin, deskExtent, extent, origin;
  };
  const Row rows[] = {
      {0, 1920, kDefaultFormWidth, 688},  // one 1920x1080 monitor at 0,0
      {0, 1080, kDefaultFormHeight, 195},
      {0, 1921, 545, 688},       // both halves drop their odd pixel
      {-1920, 3840, 544, -272},  // a monitor left of the primary one
      {100, 50, 544, -147},      // window larger than the desktop
      {0, -5, 4, -4},            // -5 div 2 is -2, not -3
      {0, 0, -3, 1},
      {kMax - 2000, 1920, 544, kMax - 1312},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CentredOrigin(row.deskOrigin, row.deskExtent, row.extent), row.origin)
        << row.deskOrigin << " " << row.deskExtent << " " << row.extent;
  }
}

TEST(WindowGeometry, AFirstWindowOnARoomyScreenTakesTheSizeItWantsCentredOnThatScreen) {
  const DesktopRect desktop{0, 0, 3520, 1200};
  const WindowRect usual = DefaultWindowRect(desktop);
  const struct {
    const char* what;
    ScreenRect screen;
    std::int32_t width, height;
    WindowRect want;
  } rows[] = {
      {"1600x1000", {0, 0, 1600, 1000}, 870, 950, {365, 25, 870, 950}},
      {"a second screen, right of the first",
       {1920, 0, 1600, 1200},
       870,
       950,
       {2285, 125, 870, 950}},
      {"larger than the screen", {0, 0, 1600, 1000}, 2000, 1100, {0, 0, 1600, 1000}},
      {"one pixel short in width", {0, 0, 1599, 1200}, 870, 950, usual},
      {"one pixel short in height", {0, 0, 1920, 999}, 870, 950, usual},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const WindowRect got = FirstWindowRect(desktop, r.screen, r.width, r.height);
    EXPECT_EQ(got.left, r.want.left);
    EXPECT_EQ(got.top, r.want.top);
    EXPECT_EQ(got.width, r.want.width);
    EXPECT_EQ(got.height, r.want.height);
    EXPECT_FALSE(got.maximized);
  }
}

TEST(WindowGeometry, CentringOverflowIsAnError) {
  // Evaluated left to right: the sum overflows although the result would fit.
  EXPECT_THROW(CentredOrigin(kMax - 900, 1920, 544), OverflowError);
  EXPECT_THROW(CentredOrigin(kMin, 0, 2), OverflowError);
  EXPECT_THROW(CentredOrigin(kMin, -2, 0), OverflowError);
  EXPECT_EQ(CentredOrigin(kMin, 0, 1), kMin);  // 1 div 2 is 0
}

TEST(WindowGeometry, FitKeepsTheTitleBarOnAScreenAndTheSizeWithinIt) {
  // Two screens side by side, the right one lower and with a panel on top.
  const std::vector<ScreenRect> two{{0, 0, 1280, 1024}, {1280, 30, 1920, 1050}};
  const FrameMargins openbox{1, 20, 1, 1};
  struct Row {
    const char* what;
    WindowRect stored, fitted;
    FrameMargins frame;
  };
  const Row rows[] = {
      {"on the first screen", {100, 50, 700, 600}, {100, 50, 700, 600}, openbox},
      {"on the second screen", {2000, 100, 700, 600}, {2000, 100, 700, 600}, openbox},
      {"maximised keeps its flag", {100, 50, 700, 600, true}, {100, 50, 700, 600, true}, openbox},
      {"hanging below the bottom", {100, 900, 700, 600}, {100, 900, 700, 600}, openbox},
      {"title bar below the bottom", {100, 1010, 700, 600}, {100, 403, 700, 600}, openbox},
      {"title bar above the top", {100, -5, 700, 600}, {100, 0, 700, 600}, openbox},
      {"off the left edge", {-50, 50, 700, 600}, {0, 50, 700, 600}, openbox},
      {"under the panel", {1500, 10, 700, 600}, {1500, 30, 700, 600}, openbox},
      {"across both screens", {1000, 100, 700, 600}, {1280, 100, 700, 600}, openbox},
      {"on no screen: the first",
       {5000, 5000, 700, 600},
       {1280 - 702, 1024 - 621, 700, 600},
       openbox},
      {"far off on no screen", {kMin, kMin, 700, 600}, {0, 0, 700, 600}, openbox},
      {"larger than its screen", {0, 0, kMax, kMax}, {0, 0, 1278, 1003}, openbox},
      {"frame not known yet", {0, 0, kMax, kMax}, {0, 0, 1280, 1024}, {}},
      {"title room before the frame is known", {100, 1010, 700, 600}, {100, 424, 700, 600}, {}},
      {"no size", {100, 50, 0, -7}, {100, 50, 1, 1}, openbox},
      {"largest extents", {kMax, kMax, kMax, kMax}, {0, 0, 1278, 1003}, openbox},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const WindowRect got = FitOnScreens(row.stored, two, row.frame);
    EXPECT_EQ(got.left, row.fitted.left);
    EXPECT_EQ(got.top, row.fitted.top);
    EXPECT_EQ(got.width, row.fitted.width);
    EXPECT_EQ(got.height, row.fitted.height);
    EXPECT_EQ(got.maximized, row.fitted.maximized);
  }
  const WindowRect alone = FitOnScreens({kMax, kMin, 0, 5}, {}, openbox);
  EXPECT_EQ(alone.left, kMax);
  EXPECT_EQ(alone.top, kMin);
  EXPECT_EQ(alone.width, 1);
  EXPECT_EQ(alone.height, 5);
}

TEST(WindowGeometry, TabStopUnitsAreHalfTheProductTowardZero) {
  EXPECT_EQ(TabStopUnits(4, 8), 16);
  EXPECT_EQ(TabStopUnits(3, 5), 7);
  EXPECT_EQ(TabStopUnits(-3, 5), -7);
  EXPECT_EQ(TabStopUnits(0, 65535), 0);
  EXPECT_EQ(TabStopUnits(32768, 65535), 1073725440);
  EXPECT_THROW(TabStopUnits(32769, 65535), OverflowError);
  EXPECT_THROW(TabStopUnits(kMin, 2), OverflowError);
}

}  // namespace
}  // namespace dotbento
