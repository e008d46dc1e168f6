#include "fontx/GlyphCache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

constexpr std::int64_t kTrustAtOnce = 0;  // keeps fonts written a moment ago

// An 8x8 ANK font whose glyphs are a pattern of their code and a seed.
std::string Ank(int seed) {
  return test::AnkFontBytes(8, 8, [seed](std::uint16_t code, int fb) {
    return test::PatternGlyph(static_cast<std::uint16_t>(code + seed * 97), fb);
  });
}

std::vector<Pixel> Expected(int seed, std::uint16_t code) {
  const auto bits = test::PatternGlyph(static_cast<std::uint16_t>(code + seed * 97), 8);
  std::vector<Pixel> cell(64);
  GlyphToPixels(bits.data(), 8, 8, cell.data());
  return cell;
}

// The cell of code as a render would draw it from the font at path now.
std::vector<Pixel> Drawn(GlyphCache& cache, const std::string& path, std::uint16_t code) {
  GlyphCache::Font f = cache.Find(path);
  if (!f.Exists()) return {};
  f.Open();
  f.Load({code});
  const Pixel* p = f.Cell(code);
  return std::vector<Pixel>(p, p + f.Info().xsize * f.Info().ysize);
}

void SetModified(const std::string& path, std::int64_t seconds) {
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(GlyphCache, AFontChangedOnDiskIsDrawnFromItsNewBytes) {
  struct Case {
    const char* change;
    void (*apply)(const std::string& path);
  };
  const Case cases[] = {
      {"same size, new bytes, new modification time",
       [](const std::string& p) {
         WriteFile(p, Ank(2));
         SetModified(p, 1'000'000'001);
       }},
      {"same size, new bytes, the old modification time put back",
       [](const std::string& p) {
         WriteFile(p, Ank(2));
         SetModified(p, 1'000'000'000);
       }},
      {"replaced by a rename, the old modification time on the new file",
       [](const std::string& p) {
         WriteFile(p + ".new", Ank(2));
         SetModified(p + ".new", 1'000'000'000);
         ASSERT_EQ(std::rename((p + ".new").c_str(), p.c_str()), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    TempDir dir;
    const std::string path = WriteFile(dir / "a.fnt", Ank(1));
    SetModified(path, 1'000'000'000);
    GlyphCache cache(GlyphCache::kDefaultCap, kTrustAtOnce);
    EXPECT_EQ(Drawn(cache, path, 'A'), Expected(1, 'A'));
    // Unchanged: drawn again through the file the cache holds open.
    EXPECT_EQ(Drawn(cache, path, 'A'), Expected(1, 'A'));
    EXPECT_EQ(Drawn(cache, path, 'B'), Expected(1, 'B'));
    EXPECT_EQ(cache.Opens(), 1u);
    c.apply(path);
    EXPECT_EQ(Drawn(cache, path, 'A'), Expected(2, 'A'));
    EXPECT_EQ(Drawn(cache, path, 'B'), Expected(2, 'B'));
    EXPECT_EQ(cache.Opens(), 2u);
  }
}

TEST(GlyphCache, AFontChangedMomentsBeforeItsReadIsNotKept) {
  // Its file clock may not tick again before the next change.
  TempDir dir;
  const std::string path = WriteFile(dir / "a.fnt", Ank(1));
  GlyphCache cache;
  EXPECT_EQ(Drawn(cache, path, 'A'), Expected(1, 'A'));
  EXPECT_EQ(cache.FontCount(), 0u);
  WriteFile(path, Ank(2));
  EXPECT_EQ(Drawn(cache, path, 'A'), Expected(2, 'A'));
  EXPECT_EQ(cache.Opens(), 2u);
}

TEST(GlyphCache, AFontGoneFromDiskIsDroppedWithItsFile) {
  TempDir dir;
  const std::string path = WriteFile(dir / "a.fnt", Ank(1));
  GlyphCache cache(GlyphCache::kDefaultCap, kTrustAtOnce);
  Drawn(cache, path, 'A');
  ASSERT_EQ(cache.FontCount(), 1u);
  std::filesystem::remove(path);
  EXPECT_FALSE(cache.Find(path).Exists());
  EXPECT_EQ(cache.FontCount(), 0u);
  EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(GlyphCache, ACacheFullOfFontsStaysWithinItsCapDroppingTheLeastRecentlyUsed) {
  struct Case {
    std::size_t cap;
    int glyphs;  // 16x16 kanji cells read from each font
  };
  for (const Case& c : {Case{256u << 10, 100}, Case{64u << 20, 2}, Case{20u << 10, 60}}) {
    SCOPED_TRACE(testing::Message() << c.cap << " bytes, " << c.glyphs << " glyphs");
    TempDir dir;
    GlyphCache cache(c.cap, kTrustAtOnce);
    std::vector<std::uint16_t> codes;
    for (int i = 0; i < c.glyphs; ++i) codes.push_back(static_cast<std::uint16_t>(0x8140 + i));
    std::vector<std::string> paths;
    for (int i = 0; i < 40; ++i) {
      paths.push_back(WriteFile(dir / ("k" + std::to_string(i) + ".fnt"),
                                test::KanjiFontBytes(16, 16, {{0x8140, 0x81FC}})));
      GlyphCache::Font f = cache.Find(paths.back());
      f.Open();
      f.Load(codes);
      // A font in use stays whole while the render holds it, kept or not.
      std::vector<Pixel> want(256);
      GlyphToPixels(test::PatternGlyph(codes.back(), 32).data(), 16, 16, want.data());
      EXPECT_EQ(std::vector<Pixel>(f.Cell(codes.back()), f.Cell(codes.back()) + 256), want);
      EXPECT_LE(cache.Bytes(), c.cap);
      EXPECT_LE(cache.FontCount(), GlyphCache::kMaxFonts);
      // The first font is used again each time, so it is never the oldest.
      if (i > 0 && cache.FontCount() > 1) {
        GlyphCache::Font first = cache.Find(paths.front());
        const std::size_t opens = cache.Opens();
        first.Open();
        EXPECT_EQ(cache.Opens(), opens) << "font " << i;
      }
    }
    // The oldest of the others went first.
    const std::size_t opens = cache.Opens();
    cache.Find(paths[1]).Open();
    EXPECT_EQ(cache.Opens(), opens + 1);
  }
}

}  // namespace
}  // namespace dotbento
