/*
 * Checks that a font written and loaded again keeps its bytes and glyphs, and that what cannot be
 * written or loaded is refused. Fonts come from byte strings or from a FontxFont filled by hand,
 * go out through FontxBytes and WriteFontxFile, and come back through LoadFontx or a FontxReader.
 * The tests of refused and failed writes also count the directory's entries, so a leftover
 * temporary file fails them.
 */
#include "fontx/FontxWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fontx/FontxReader.h"
#include "platform/Errors.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

int Entries(const std::string& dir) {
  int n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

// Every glyph the reader gives for codes 0..0xFFFF, so a font written back
// must address each code exactly as the original does.
void ExpectSameGlyphs(const std::string& a, const std::string& b) {
  FontxReader fa(a), fb(b);
  ASSERT_EQ(fa.Info().xsize, fb.Info().xsize);
  ASSERT_EQ(fa.Info().ysize, fb.Info().ysize);
  ASSERT_EQ(fa.Info().codetype, fb.Info().codetype);
  ASSERT_EQ(fa.TableCount(), fb.TableCount());
  // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and never end the loop.
  for (int code = 0; code <= 0xFFFF; ++code) {
    ASSERT_EQ(fa.GetGlyph(static_cast<std::uint16_t>(code)),
              fb.GetGlyph(static_cast<std::uint16_t>(code)))
        << std::hex << code;
  }
}

TEST(FontxWriter, RoundTripGivesTheSameBytesAndGlyphs) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Rows are padded to whole bytes, so 12 pixels take two and a single pixel takes one. The block
  // ending at 0xFFFF would expose 16-bit code arithmetic that wraps.
  const Case cases[] = {
      {"ank 8x16", test::AnkFontBytes(8, 16)},
      {"ank 12x12, padded rows", test::AnkFontBytes(12, 12)},
      {"ank 1x1", test::AnkFontBytes(1, 1)},
      {"kanji 16x16, two blocks",
       test::KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81FC}})},
      {"kanji 24x24, single-code blocks",
       test::KanjiFontBytes(24, 24, {{0x889F, 0x889F}, {0x88A1, 0x88A1}})},
      {"kanji, no blocks", test::KanjiFontBytes(16, 16, {})},
      {"kanji 10x11 at the code space's ends",
       test::KanjiFontBytes(10, 11, {{0x0000, 0x0003}, {0xFFFE, 0xFFFF}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string in = WriteFile(dir / "in.fnt", c.bytes);
    const FontxFont font = LoadFontx(in);
    EXPECT_EQ(FontxBytes(font), c.bytes);
    const std::string out = dir / "out.fnt";
    WriteFontxFile(out, font);
    EXPECT_EQ(test::ReadFile(out), c.bytes);
    ExpectSameGlyphs(in, out);
  }
}

TEST(FontxWriter, WritesAFontMadeInMemory) {
  FontxFont f;
  f.name = "ABC";
  f.xsize = 9;
  f.ysize = 2;
  f.kind = FontKind::kKanji;
  // Nine pixels take two bytes a row, so a glyph is 4 bytes and the three codes need 12. Glyph
  // indexes run on across blocks: 0x8140 and 0x8141 are 0 and 1, and 0x8240 is 2.
  f.blocks = {{0x8140, 0x8141}, {0x8240, 0x8240}};
  ASSERT_EQ(f.GlyphCount(), 3u);
  ASSERT_EQ(f.GlyphBytes(), 4u);
  f.glyph.assign(12, 0);
  f.Glyph(2)[0] = 0x80;  // 0x8240: top left pixel
  f.Glyph(2)[3] = 0x80;  // and column 8 of the second row
  const std::string bytes = FontxBytes(f);
  // 18 header bytes, with the name padded to eight by spaces, then two blocks of 4 bytes. Codes
  // are stored low byte first, so 0x8140 appears as 40 81.
  EXPECT_EQ(bytes.substr(0, 26), std::string("FONTX2ABC     \x09\x02\x01\x02"
                                             "\x40\x81\x41\x81\x40\x82\x40\x82",
                                             26));
  TempDir dir;
  const std::string path = dir / "m.fnt";
  WriteFontxFile(path, f);
  FontxReader r(path);
  EXPECT_EQ(r.Info().name, "ABC     ");
  const Bitmap& g = r.GetGlyph(0x8240);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 9; ++x)
      EXPECT_EQ(g.At(x, y) == kBlack, (x == 0 && y == 0) || (x == 8 && y == 1)) << x << "," << y;
}

TEST(FontxWriter, RefusesWhatTheFormatCannotHoldAndWritesNothing) {
  const auto kanji = [](std::vector<FontxBlock> blocks) {
    FontxFont f;
    f.xsize = f.ysize = 8;
    f.kind = FontKind::kKanji;
    f.blocks = std::move(blocks);
    f.glyph.assign(f.GlyphCount() * 8, 0);
    return f;
  };
  std::vector<FontxBlock> many;
  // Single codes two apart, 0 to 510, are in order and do not touch, so the number of blocks is
  // the one thing wrong here: the header holds it in a single byte.
  for (std::uint16_t i = 0; i < 256; ++i) many.push_back({static_cast<std::uint16_t>(2 * i), 0});
  for (auto& b : many) b.end = b.start;
  FontxFont wrongSize = kanji({{0x8140, 0x8141}});
  wrongSize.glyph.pop_back();
  FontxFont longName = kanji({});
  longName.name = "NINECHARS";
  struct Case {
    const char* what;
    FontxFont font;
  };
  const Case cases[] = {
      {"256 blocks", kanji(many)},
      {"overlapping blocks", kanji({{0x8140, 0x8150}, {0x8150, 0x8160}})},
      {"descending blocks", kanji({{0x8240, 0x8250}, {0x8140, 0x8150}})},
      {"reversed block", kanji({{0x8150, 0x8140}})},
      {"glyph bytes short of the blocks", wrongSize},
      {"name over 8 bytes", longName},
  };
  TempDir dir;
  // The refused writes aim at this existing file, so a writer that truncated its target before
  // checking the font would lose the old text.
  const std::string path = WriteFile(dir / "old.fnt", "old");
  for (const Case& c : cases) {
    EXPECT_THROW(FontxBytes(c.font), Error) << c.what;
    EXPECT_THROW(WriteFontxFile(path, c.font), Error) << c.what;
  }
  EXPECT_EQ(test::ReadFile(path), "old");
  EXPECT_EQ(Entries(dir.path()), 1);
}

TEST(FontxWriter, FailedWriteLeavesNoFile) {
  TempDir dir;
  std::filesystem::create_directory(dir / "taken");
  const FontxFont font = [] {
    FontxFont f;
    f.xsize = f.ysize = 8;
    f.glyph.assign(f.GlyphCount() * 8, 0x55);
    return f;
  }();
  // A file cannot take the place of a directory, and the second path lies in a directory that does
  // not exist.
  for (const std::string& target : {dir / "taken", dir / "no/such.fnt"})
    EXPECT_THROW(WriteFontxFile(target, font), FileCreateError) << target;
  EXPECT_EQ(Entries(dir.path()), 1);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
}

TEST(FontxLoad, ReadsWhatIsThereAndRefusesTheRest) {
  TempDir dir;
  // Cut 3 bytes off the last glyph: the rest of it reads as zeros.
  const std::string full = test::KanjiFontBytes(8, 8, {{0x8140, 0x8143}});
  const FontxFont cut = LoadFontx(WriteFile(dir / "cut.fnt", full.substr(0, full.size() - 3)));
  ASSERT_EQ(cut.glyph.size(), 32u);
  // The file is 18 + 4 + 32 = 54 bytes, cut to 51: glyph data starts at offset 22, and 29 bytes of
  // it are left.
  EXPECT_EQ(std::string(cut.glyph.begin(), cut.glyph.end() - 3), full.substr(22, 29));
  EXPECT_EQ(std::string(cut.glyph.end() - 3, cut.glyph.end()), std::string(3, '\0'));

  std::string reversed = test::Header("REV", 8, 8, 1) + '\x01' + "\x50\x82\x40\x82";
  // The explicit length is needed because the block table starts with zero bytes, where a plain
  // literal would end.
  std::string huge = test::Header("HUGE", 16, 16, 1) + '\x01' + std::string("\x00\x00\xFF\xFF", 4);
  const std::string refused[] = {
      WriteFile(dir / "junk.fnt", "not a font at all"),
      WriteFile(dir / "type7.fnt", test::Header("SEVEN", 8, 8, 7)),
      WriteFile(dir / "rev.fnt", reversed + std::string(64, '\x11')),
      WriteFile(dir / "huge.fnt", huge),  // 2 MB of glyphs promised by 22 bytes
  };
  for (const std::string& path : refused) {
    try {
      LoadFontx(path);
      // ADD_FAILURE, unlike FAIL, lets the loop go on to the remaining files.
      ADD_FAILURE() << "loaded " << path;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(LoadFontx(dir / "missing.fnt"), FileOpenError);
}

}  // namespace
}  // namespace dotbento
