/*
 * Checks the in-memory picture and the helpers around it: drawing, resizing, copying, finding what
 * changed, and converting colours. Most drawing tests paint a tiny bitmap and compare it with rows
 * of characters made by Art, so a failure prints the picture itself. The rectangle tests compare
 * numbers instead. Clipping runs through all of it: coordinates outside a bitmap are cut off and
 * do not count as errors.
 */
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

namespace dotbento {
namespace {

// Draws b as rows of characters: '.' white, '#' black, else the low digit of the pixel.
std::string Art(const Bitmap& b) {
  std::string s;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      const Pixel p = b.At(x, y);
      // White and black are tested first; any other pixel shows its lowest three bits, so 5 prints
      // as '5' and 9 would print as '1'.
      s += p == kWhite ? '.' : p == kBlack ? '#' : static_cast<char>('0' + (p & 7));
    }
    s += '\n';
  }
  return s;
}

TEST(Bitmap, NewAndResizedBitmapsAreWhite) {
  Bitmap b(3, 2);
  EXPECT_EQ(Art(b), "...\n...\n");
  b.Fill(kBlack);
  // Resizing does not keep the old picture: the part both sizes share turns white as well.
  b.SetSize(2, 3);
  EXPECT_EQ(Art(b), "..\n..\n..\n");
  EXPECT_TRUE(Bitmap().Empty());
  EXPECT_TRUE(Bitmap(0, 5).Empty());
  EXPECT_THROW(Bitmap(-1, 2), std::invalid_argument);
  // Pictures past the large-page size, grown and shrunk after drawing, copied.
  for (const auto& [w, h] :
       {std::pair{600, 600}, std::pair{1000, 700}, std::pair{700, 100}, std::pair{1200, 1200}}) {
    // Black before every resize, so any pixel left over from the previous size would show up. The
    // loops sample every 7th row and 3rd column to stay quick.
    b.Fill(kBlack);
    b.SetSize(w, h);
    const Bitmap copy = b;
    for (const Bitmap* p : {static_cast<const Bitmap*>(&b), &copy})
      for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 3) ASSERT_EQ(p->At(x, y), kWhite) << w << "x" << h;
  }
}

TEST(Bitmap, SetPixelAndFillRectClip) {
  Bitmap b(4, 3);
  b.SetPixel(-1, 0, kBlack);
  b.SetPixel(4, 0, kBlack);
  b.SetPixel(0, 3, kBlack);
  b.SetPixel(3, 2, kBlack);
  // Columns and rows -2 to 0 are covered, so only the pixel at 0,0 lies inside. The next call
  // starts at column 2 and loses all but two of its 100 columns.
  b.FillRect(-2, -2, 3, 3, 1);
  b.FillRect(2, 1, 100, 1, 2);
  b.FillRect(0, 0, 0x7FFFFFFF, -5, 3);  // nothing
  EXPECT_EQ(Art(b),
            "1...\n"
            "..22\n"
            "...#\n");
}

// Where the source's top left corner goes in the target, and the picture expected after it.
struct CopyRow {
  int x, y;
  const char* expected;
};

TEST(Bitmap, OpaqueCopyClipsOnEverySide) {
  Bitmap src(3, 2);
  src.Fill(kBlack);
  src.SetPixel(1, 0, kWhite);  // white pixels are copied too
  src.SetPixel(2, 1, 5);
  // The source reads "#.#" over "##5". At 2,1 only its left two columns fit; at -1,-1 only "#5" of
  // its lower row is left. The last three positions miss the target altogether.
  const CopyRow rows[] = {
      {0, 0, "#.#.\n##5.\n....\n"},  {2, 1, "####\n###.\n####\n"}, {-1, -1, "#5##\n####\n####\n"},
      {-3, 0, "####\n####\n####\n"}, {3, 2, "####\n####\n####\n"}, {4, 0, "####\n####\n####\n"},
  };
  for (const auto& row : rows) {
    Bitmap dst(4, 3);
    dst.Fill(kBlack);
    // The unclipped case starts from white so that the copied black shows; the others start from
    // black, where the copied white and the 5 show.
    if (row.x == 0 && row.y == 0) dst.Fill(kWhite);
    dst.CopyFrom(src, row.x, row.y);
    EXPECT_EQ(Art(dst), row.expected) << row.x << "," << row.y;
  }
}

TEST(DiffBounds, TheSmallestRectangleOfChangedPixels) {
  Bitmap a(10, 8), b(10, 8);
  EXPECT_TRUE(DiffBounds(a, b).Empty());
  b.SetPixel(3, 2, kBlack);
  EXPECT_EQ(DiffBounds(a, b), (Rect{3, 2, 1, 1}));
  b.SetPixel(7, 6, 5);
  b.SetPixel(1, 4, kBlack);
  // The changes at 3,2 and 7,6 and 1,4 span columns 1 to 7 and rows 2 to 6, hence width 7 and
  // height 5.
  EXPECT_EQ(DiffBounds(a, b), (Rect{1, 2, 7, 5}));
  b.SetPixel(9, 7, kBlack);
  b.SetPixel(0, 0, kBlack);
  EXPECT_EQ(DiffBounds(a, b), (Rect{0, 0, 10, 8}));
  // Bitmaps of different sizes count as changed all over, up to the larger width and the larger
  // height, though both are white.
  EXPECT_EQ(DiffBounds(Bitmap(4, 9), Bitmap(6, 2)), (Rect{0, 0, 6, 9}));
  // Within an area only: what lies outside it is not looked at.
  EXPECT_EQ(DiffBounds(a, b, Rect{1, 1, 8, 6}), (Rect{1, 2, 7, 5}));
  // The area reaches from -3 to 1 both ways, and the only change in it is the one at 0,0.
  EXPECT_EQ(DiffBounds(a, b, Rect{-3, -3, 5, 5}), (Rect{0, 0, 1, 1}));
  EXPECT_TRUE(DiffBounds(a, b, Rect{20, 20, 5, 5}).Empty());
  // An empty rectangle adds nothing; taken as a point at 0,0 it would stretch the result to the
  // origin.
  EXPECT_EQ(Union(Rect{1, 2, 3, 4}, Rect{}), (Rect{1, 2, 3, 4}));
  EXPECT_EQ(Union(Rect{1, 2, 3, 4}, Rect{5, 0, 1, 1}), (Rect{1, 0, 5, 6}));
  EXPECT_TRUE(DiffBounds(Bitmap(), Bitmap()).Empty());
}

TEST(Bitmap, ColourIsBgrAndPixelIsRgb) {
  EXPECT_EQ(ColorToPixel(0xFF0000), 0x0000FFu);  // blue
  EXPECT_EQ(ColorToPixel(0x0000FF), 0xFF0000u);  // red
  // The outer two bytes change places and the middle one stays: 12 34 56 becomes 56 34 12.
  EXPECT_EQ(ColorToPixel(0x123456), 0x563412u);
  EXPECT_EQ(ColorToPixel(0xAB123456), 0x563412u);  // the top byte is not a colour
  EXPECT_EQ(PixelToColor(ColorToPixel(0x00F2FFFF)), 0x00F2FFFFu);
}

}  // namespace
}  // namespace dotbento
