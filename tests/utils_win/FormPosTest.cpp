#include "utils_win/FormPos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/Errors.h"

namespace dotbento {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(FormPos, CentresOnTheDesktopWithTruncatingHalves) {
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
    // The origin is deskOrigin + deskExtent/2 - extent/2, each half cut toward zero. With a
    // negative extent, 0 + 0 - (-3/2) is 0 - (-1) = 1.
    EXPECT_EQ(CentredOrigin(row.deskOrigin, row.deskExtent, row.extent), row.origin)
        << row.deskOrigin << " " << row.deskExtent << " " << row.extent;
  }
}

TEST(FormPos, CentringOverflowIsAnError) {
  // Evaluated left to right: the sum overflows although the result would fit.
  EXPECT_THROW(CentredOrigin(kMax - 900, 1920, 544), OverflowError);
  // Here the subtraction overflows (kMin - 1); in the next line it is already the sum, kMin +
  // (-1).
  EXPECT_THROW(CentredOrigin(kMin, 0, 2), OverflowError);
  EXPECT_THROW(CentredOrigin(kMin, -2, 0), OverflowError);
  EXPECT_EQ(CentredOrigin(kMin, 0, 1), kMin);  // 1 div 2 is 0
}

TEST(FormPos, TabStopUnitsAreHalfTheProductTowardZero) {
  EXPECT_EQ(TabStopUnits(4, 8), 16);
  EXPECT_EQ(TabStopUnits(3, 5), 7);
  EXPECT_EQ(TabStopUnits(-3, 5), -7);
  EXPECT_EQ(TabStopUnits(0, 65535), 0);
  // 32768 * 65535 = 2147450880 just fits in 32 bits. One more row of 65535 does not, and that
  // throws although half of it would fit.
  EXPECT_EQ(TabStopUnits(32768, 65535), 1073725440);
  EXPECT_THROW(TabStopUnits(32769, 65535), OverflowError);
  EXPECT_THROW(TabStopUnits(kMin, 2), OverflowError);
}

}  // namespace
}  // namespace dotbento
