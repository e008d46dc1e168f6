// The pictures the program carries are what the painter paints now, pixel for
// pixel, each in its place.
#include <gtest/gtest.h>

#include "window/IconPainting.h"
#include "window/Icons.h"

namespace dotbento {
namespace {

TEST(Icons, EveryCarriedPictureIsWhatThePainterPaints) {
  const struct {
    const char* list;
    IconSet carried;
    std::vector<QImage> painted;
    int count;
  } lists[] = {
      {"tool bar", MakeImageList1(), PaintToolPictures(), tiCount},
      {"menus", MakeImgListSmall(), PaintMenuPictures(), miCount},
  };
  for (const auto& l : lists) {
    ASSERT_EQ(l.carried.Count(), l.count) << l.list;
    ASSERT_EQ(static_cast<int>(l.painted.size()), l.count) << l.list;
    for (int i = 0; i < l.count; ++i) {
      const QImage carried =
          l.carried.Pixmap(i).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      EXPECT_FALSE(carried.isNull()) << l.list << " " << i;
      EXPECT_EQ(carried, l.painted[static_cast<std::size_t>(i)]) << l.list << " " << i;
    }
    EXPECT_TRUE(l.carried.Pixmap(l.count).isNull()) << l.list;
  }
}

}  // namespace
}  // namespace dotbento
