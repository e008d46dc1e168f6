/*
 * Builds contact sheets from small generated fonts and checks them against pictures put together
 * separately from the same drawing pieces. The Sheet fixture writes one ANK font and four kanji
 * fonts to a temporary directory, and KanjiTiles turns the first few into tiles for
 * MakeContactSheet. The tests take picture and caption positions from the returned sheet, draw the
 * expected pixels there and compare. The last two tests check the caption glyphs on their own,
 * since the sheet tests draw their expected captions with the same DrawCaption.
 */
#include "render/ContactSheet.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "fontx/FontxValidate.h"
#include "platform/Errors.h"
#include "render/CaptionFont.h"
#include "render/PanelPicture.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

// Indexes here match kanji_ and the tiles of KanjiTiles, so tile i shows a font of kSizes[i]
// square cells.
constexpr int kSizes[] = {16, 12, 24, 14};

class Sheet : public ::testing::Test {
 protected:
  Sheet() {
    ank_ = WriteFile(dir_ / "ank.fnt", test::AnkFontBytes(8, 16));
    for (int size : kSizes)
      kanji_.push_back(WriteFile(dir_ / ("k" + std::to_string(size) + ".fnt"),
                                 test::KanjiFontBytes(size, size, {{0x889F, 0x88FC}})));
  }

  // n may be at most 4, the number of fonts the constructor wrote, because kanji_[i] is not
  // bounds-checked.
  std::vector<SheetTile> KanjiTiles(std::size_t n) const {
    std::vector<SheetTile> tiles;
    for (std::size_t i = 0; i < n; ++i) {
      SheetTile t;
      t.layout.ankFontPath = ank_;
      t.layout.kanjiFontPath = kanji_[i];
      t.layout.gapX = 1;
      t.captionFont = kanji_[i];
      tiles.push_back(t);
    }
    return tiles;
  }

  // Declared first so that the directory exists before the constructor body writes fonts into it,
  // and outlives the paths below.
  TempDir dir_;
  std::string ank_;
  std::vector<std::string> kanji_;
  const std::vector<std::string_view> lines_ = {"Ab\x88\x9F\x88\xA0", "\x88\xA1 xyz"};
};

TEST_F(Sheet, OneCaptionedPanelPicturePerTileAndWhiteElsewhere) {
  const std::vector<SheetTile> tiles = KanjiTiles(3);
  SheetOptions o;
  o.panel = {128, 64};
  o.scale = 2;
  o.invert = true;
  const ContactSheet sheet = MakeContactSheet(lines_, tiles, o);
  EXPECT_EQ(sheet.columns, 2);
  EXPECT_EQ(sheet.rows, 2);
  ASSERT_EQ(sheet.places.size(), 3u);

  // Starts blank and gets only frames, pictures and captions, so the final comparison also catches
  // stray marks between tiles.
  Bitmap expected(sheet.picture.Width(), sheet.picture.Height());
  std::set<std::pair<int, int>> origins;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    const SheetPlace& p = sheet.places[i];
    origins.insert({p.picture.x, p.picture.y});
    const int cell = kSizes[i];
    const std::string size =
        GroupedNumber(static_cast<std::int64_t>(test::ReadFile(kanji_[i]).size()));
    EXPECT_EQ(p.captionLines,
              (std::vector<std::string>{
                  "k" + std::to_string(cell) + ".fnt",
                  std::to_string(cell) + "x" + std::to_string(cell) + ", " + size + " bytes"}));
    EXPECT_EQ(p.picture.w, 256);
    EXPECT_EQ(p.picture.h, 128);
    Bitmap lcd(600, 600);
    DrawText(lines_, tiles[i].layout, lcd);
    // The frame is filled as a solid block one pixel larger on each side, 258x130 for a 256x128
    // picture. The picture must be copied over it afterwards, which leaves just the ring visible.
    expected.FillRect(p.picture.x - 1, p.picture.y - 1, 258, 130, kSheetFrame);
    expected.CopyFrom(PanelPicture(lcd, o.panel, true, 2, false), p.picture.x, p.picture.y);
    for (std::size_t k = 0; k < 2; ++k)
      DrawCaption(expected, p.caption.x, p.caption.y + static_cast<int>(k) * 8, p.captionLines[k],
                  1, kBlack);
    // The caption lies under its picture and holds ink.
    EXPECT_GT(p.caption.y, p.picture.y + p.picture.h);
    EXPECT_EQ(p.caption.x, p.picture.x - 1);
    // DrawCaption also made the expected picture, so a caption that drew nothing would still
    // compare equal. Looking for black pixels rules that out.
    bool ink = false;
    for (int y = p.caption.y; y < p.caption.y + p.caption.h; ++y)
      for (int x = p.caption.x; x < p.caption.x + p.caption.w; ++x)
        ink |= sheet.picture.At(x, y) == kBlack;
    EXPECT_TRUE(ink);
  }
  // Two tiles placed at the same spot would collapse into one entry of the set.
  EXPECT_EQ(origins.size(), 3u);
  EXPECT_EQ(sheet.picture, expected);
}

TEST_F(Sheet, AnkFontsAloneAndLargeScalesKeepCaptionsLegible) {
  SheetTile a, b;
  a.layout.ankFontPath = a.captionFont = ank_;
  b.layout.ankFontPath = b.captionFont = WriteFile(dir_ / "ank6.fnt", test::AnkFontBytes(6, 12));
  SheetOptions o;
  o.panel = {40, 20};
  o.scale = 4;
  o.grid = true;
  const ContactSheet sheet = MakeContactSheet(lines_, {a, b}, o);
  EXPECT_EQ(sheet.columns, 2);
  EXPECT_EQ(sheet.rows, 1);
  ASSERT_EQ(sheet.places.size(), 2u);
  EXPECT_EQ(sheet.places[1].captionLines[0], "ank6.fnt");
  // 3,089 is a 17-byte header plus 256 glyphs of 12 one-byte rows; the 8x16 font gives 17 + 256 *
  // 16 = 4,113.
  EXPECT_EQ(sheet.places[1].captionLines[1], "6x12, 3,089 bytes");
  // Captions at twice their size; tiles as wide as the widest caption.
  EXPECT_EQ(sheet.places[0].caption.h, 2 * 2 * kCaptionCellHeight);
  EXPECT_EQ(sheet.places[1].caption.w, CaptionWidth("6x12, 3,089 bytes", 2));
  // The pictures are only 40 * 4 = 160 pixels wide, while 17 characters at 12 pixels each need
  // about 204, so the caption sets the distance between tiles.
  EXPECT_GE(sheet.places[1].picture.x - sheet.places[0].picture.x,
            CaptionWidth("8x16, 4,113 bytes", 2));
  Bitmap lcd(600, 600);
  DrawText(lines_, b.layout, lcd);
  const Bitmap want = PanelPicture(lcd, o.panel, false, 4, true);
  const Rect r = sheet.places[1].picture;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x)
      ASSERT_EQ(sheet.picture.At(r.x + x, r.y + y), want.At(x, y)) << x << "," << y;
}

TEST_F(Sheet, RefusesWhatCannotBeMade) {
  SheetOptions o;
  EXPECT_THROW(MakeContactSheet(lines_, {}, o), std::invalid_argument);
  o.scale = 17;
  EXPECT_THROW(MakeContactSheet(lines_, KanjiTiles(1), o), std::invalid_argument);
  // 16 passes the scale check that 17 fails, so the refusal now comes from the sheet's size: 599 *
  // 16 = 9584 per side, and two such squares across plus margins make 19196.
  o.scale = 16;
  o.panel = {599, 599};
  try {
    MakeContactSheet(lines_, KanjiTiles(4), o);
    FAIL() << "a sheet of four 9584-pixel squares was made";
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kRange);
    EXPECT_STREQ(e.what(),
                 "the sheet would be 19196x19272 pixels, too large: choose a smaller scale or "
                 "panel");
  }
  std::vector<SheetTile> gone = KanjiTiles(1);
  // The layout fonts still exist; the missing caption font alone must make the call fail.
  gone[0].captionFont = dir_ / "gone.fnt";
  EXPECT_THROW(MakeContactSheet(lines_, gone, SheetOptions()), FileOpenError);
}

TEST(CaptionFont, EveryCharacterHasItsOwnGlyph) {
  std::set<std::vector<Pixel>> seen;
  for (int c = 0x20; c <= 0x7E; ++c) {
    Bitmap b(kCaptionCellWidth, kCaptionCellHeight);
    DrawCaption(b, 0, 0, std::string(1, static_cast<char>(c)), 1, kBlack);
    // Ink stays in the 5x7 part of the cell.
    for (int y = 0; y < kCaptionCellHeight; ++y) ASSERT_EQ(b.At(5, y), kWhite) << c;
    for (int x = 0; x < kCaptionCellWidth; ++x) ASSERT_EQ(b.At(x, 7), kWhite) << c;
    // 48 is the whole 6x8 cell. The insertion fails if an earlier character produced the same
    // pixels.
    EXPECT_TRUE(seen.insert(std::vector<Pixel>(b.Data(), b.Data() + 48)).second)
        << "the glyph of " << static_cast<char>(c) << " repeats another";
  }
}

TEST(CaptionFont, DrawsAtItsZoomAndShowsOtherCharactersAsQuestionMarks) {
  Bitmap a(12, 16), want(12, 16);
  DrawCaption(a, 0, 0, "A", 2, 0x0000FF);
  const char* const art[] = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 5; ++x)
      if (art[y][x] == '#') want.FillRect(2 * x, 2 * y, 2, 2, 0x0000FF);
  EXPECT_EQ(a, want);
  // Two bytes of UTF-8, a Shift-JIS pair, a control byte.
  const std::string odd = "\xC3\xA9|\x88\x9F|\t";
  // Seven bytes become six characters: the UTF-8 pair counts as one, but the Shift-JIS pair is not
  // valid UTF-8 and gives a question mark for each byte.
  EXPECT_EQ(CaptionWidth(odd, 1), CaptionWidth("?|??|?", 1));
  Bitmap x(60, 8), y(60, 8);
  DrawCaption(x, 0, 0, odd, 1, kBlack);
  DrawCaption(y, 0, 0, "?|??|?", 1, kBlack);
  EXPECT_EQ(x, y);
  // Clipped at the picture's edges.
  DrawCaption(x, -3, -2, "WW", 3, kBlack);
  // From (58, 6) in a 60x8 bitmap only a 2x2 corner of the first cell lies inside, and the second
  // letter is wholly outside.
  DrawCaption(x, 58, 6, "WW", 3, kBlack);
}

}  // namespace
}  // namespace dotbento
