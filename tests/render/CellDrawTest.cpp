/*
 * Holds DrawCells to a plain reference: whatever shortcuts it takes, the target must end up as if
 * cleared to white and given each cell in order. Fixed arrangements cover the named edge cases and
 * random ones mix them. Each arrangement gets its own pixel sources, is drawn over a black bitmap,
 * and is then compared with Plainly; the returned rectangle is checked against the pixels outside
 * it.
 */
#include "render/CellDraw.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace dotbento {
namespace {

// What DrawCells must equal: all white, then every cell copied in order.
Bitmap Plainly(const std::vector<PlacedCell>& cells, const std::vector<const Pixel*>& sources,
               int w, int h) {
  Bitmap b(w, h);
  for (std::size_t i = 0; i < cells.size(); ++i)
    b.CopyPixels(sources[i], cells[i].width, cells[i].height, cells[i].x, cells[i].y);
  return b;
}

// Cells of distinct pixels: a cell drawn from the wrong place or left under
// another shows.
std::vector<Pixel> Pattern(int n, unsigned seed) {
  std::vector<Pixel> p(static_cast<std::size_t>(n));
  // The multiplier of i is odd, so within 24 bits no value repeats inside one cell; the seed, the
  // cell's index, shifts the whole run.
  for (int i = 0; i < n; ++i)
    p[i] = (seed * 2654435761u + static_cast<unsigned>(i) * 40503u) & 0xFFFFFF;
  return p;
}

struct Arrangement {
  const char* what;
  std::vector<PlacedCell> cells;
};

PlacedCell At(int x, int y, int w, int h) { return {x, y, w, h}; }

TEST(DrawCells, EqualsClearingAndCopyingEachCellInOrder) {
  std::vector<Arrangement> table = {
      {"lines side by side",
       {At(1, 1, 8, 16), At(9, 1, 16, 16), At(25, 1, 8, 16), At(1, 17, 16, 16)}},
      {"overlapping cells, the later wins", {At(1, 1, 16, 16), At(10, 1, 16, 16), At(5, 5, 8, 8)}},
      {"clipped on every side", {At(-4, -3, 16, 16), At(12, -3, 16, 16), At(50, 40, 16, 16)}},
      {"short cells lowered beside tall ones",
       {At(1, 1, 16, 16), At(17, 9, 8, 8), At(25, 9, 8, 8)}},
      {"a gap between cells", {At(1, 1, 8, 8), At(10, 1, 8, 8), At(19, 1, 8, 8)}},
      {"cells without pixels", {At(1, 1, 0, 16), At(1, 1, 8, 0), At(1, 1, 8, 8)}},
      {"none", {}},
  };
  // The fixed seed makes a failing arrangement come back on the next run.
  std::mt19937 rng(7);
  for (int k = 0; k < 30; ++k) {
    Arrangement a{"random", {}};
    // Positions reach past both ends of the 64x48 target and sizes may be 0, so clipped, fully
    // hidden and empty cells all can occur.
    std::uniform_int_distribution<int> pos(-20, 70), size(0, 24), count(1, 40);
    for (int n = count(rng); n > 0; --n)
      a.cells.push_back(At(pos(rng), pos(rng), size(rng), size(rng)));
    table.push_back(a);
  }
  for (const Arrangement& a : table) {
    SCOPED_TRACE(a.what);
    std::vector<std::vector<Pixel>> pixels;
    std::vector<const Pixel*> sources;
    // The extra pixel keeps the vector non-empty for a cell of zero width or height, so its source
    // is still a real pointer. These vectors own the pixels and must outlive both drawings.
    for (std::size_t i = 0; i < a.cells.size(); ++i)
      pixels.push_back(Pattern(a.cells[i].width * a.cells[i].height + 1, static_cast<unsigned>(i)));
    for (const auto& p : pixels) sources.push_back(p.data());
    Bitmap target(64, 48);
    target.Fill(kBlack);  // what was there must go
    const Rect covered = DrawCells(a.cells, sources, target);
    EXPECT_TRUE(target == Plainly(a.cells, sources, 64, 48));
    // White all around the part it names.
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        // The rectangle is half-open: x + w and y + h already lie outside. White inside it is
        // allowed, since gaps between cells fall there.
        const bool inside = x >= covered.x && x < covered.x + covered.w && y >= covered.y &&
                            y < covered.y + covered.h;
        if (!inside) {
          ASSERT_EQ(target.At(x, y), kWhite) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace dotbento
