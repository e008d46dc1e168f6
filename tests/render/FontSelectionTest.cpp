// What selecting a font shows, step by step, for the files a list can hold.
#include "render/FontSelection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "render/AttrListing.h"
#include "render/GlyphTable.h"
#include "support/FilePermissions.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

// Draws the reference table straight through DrawGlyphTable, so the tests check which grid and
// first code SelectFont chose, not the glyph drawing itself.
Bitmap Table(const std::string& font, int cols, int rows, std::uint16_t first) {
  Bitmap b;
  GlyphTableStyle info{font, &b, cols, rows, first};
  DrawGlyphTable(info);
  return b;
}

TEST(SelectFont, EachKindShowsItsTableAndListing) {
  TempDir dir;
  const std::string ank = WriteFile(dir / "a.fnt", test::AnkFontBytes(8, 16));
  const std::string kanji =
      WriteFile(dir / "k.fnt", test::KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8B40, 0x8BFC}}));
  // The start code is passed for an ANK font too, but must not matter: the expected table still
  // runs from code 0 in 32 columns and 8 rows.
  const FontSelection a = SelectFont(ank, 0x8B40);
  EXPECT_EQ(a.status, ank);
  EXPECT_EQ(a.kind, FontKind::kAnk);
  ASSERT_TRUE(a.table && a.listing);
  EXPECT_TRUE(*a.table == Table(ank, 32, 8, 0));
  EXPECT_EQ(*a.listing, FontAttrListing(ank));
  EXPECT_FALSE(a.failure || a.missing);

  const FontSelection k = SelectFont(kanji, 0x8B40);
  EXPECT_EQ(k.kind, FontKind::kKanji);
  ASSERT_TRUE(k.table && k.listing);
  EXPECT_TRUE(*k.table == Table(kanji, 16, 4, 0x8B40));
  // The font has glyphs from 0x8140 on as well, so a selection that ignored the start code would
  // draw a filled table and be caught here.
  EXPECT_FALSE(*k.table == Table(kanji, 16, 4, 0x8140));  // the start code counts
  EXPECT_EQ(k.listing->size(), 7u + 2u);
  EXPECT_FALSE(k.failure || k.missing);
}

TEST(SelectFont, AUnicodeFontsTableStartsAtTheCodePointOfTheStartCode) {
  TempDir dir;
  const std::string unicode =
      WriteFile(dir / "u.fnt", test::KanjiFontBytes(16, 16, {{0x3000, 0x30FF}, {0x6A00, 0x6AFF}}));
  const FontSelection u = SelectFont(unicode, 0x8B40);
  ASSERT_TRUE(u.table);
  EXPECT_TRUE(*u.table == Table(unicode, 16, 4, 0x6A5F));  // 0x8B40 is 機, U+6A5F
  // No code table is named, so the font itself must lead to the Unicode reading; naming kShiftJis
  // below leaves the code unconverted.
  EXPECT_EQ(KanjiTableStart(unicode, 0x8B40), 0x6A5F);
  EXPECT_EQ(KanjiTableStart(unicode, 0x8B40, CodeTable::kShiftJis), 0x8B40);
}

TEST(SelectFont, FilesThatCannotBeShownSayWhyAndStopWhereTheyMust) {
  TempDir dir;
  const std::string gone = dir / "gone.fnt";
  const std::string locked = WriteFile(dir / "locked.fnt", test::AnkFontBytes(8, 16));
  const std::string other = WriteFile(dir / "other.fnt", test::Header("X", 8, 8, 2));
  ::chmod(locked.c_str(), 0);

  // Gone: read as an ANK font of zeros, listed so, and said missing.
  const FontSelection g = SelectFont(gone, 0x8B40);
  EXPECT_EQ(g.kind, FontKind::kAnk);
  // An absent file is reported in missing, not in failure, and still gets a listing.
  EXPECT_FALSE(g.table || g.failure);
  ASSERT_TRUE(g.listing && g.missing);
  EXPECT_EQ(g.listing->size(), 6u);
  EXPECT_EQ(g.missing->Kind(), ErrorKind::kNotFound);
  EXPECT_EQ(g.missing->Path(), gone);

  // There but unreadable: the table fails, and nothing after it runs.
  {
    // Root can read a file whose mode is 0, so the guard has to be in force before SelectFont
    // runs. It covers this block only.
    const test::FilePermissionsBind asAUser;
    ASSERT_TRUE(asAUser.ok());
    const FontSelection l = SelectFont(locked, 0x8B40);
    EXPECT_EQ(l.kind, FontKind::kAnk);
    ASSERT_TRUE(l.failure);
    EXPECT_EQ(l.failure->Kind(), ErrorKind::kCannotOpen);
    EXPECT_EQ(l.failure->Path(), locked);
    // A failure excludes the other results, so a caller finds either a failure or something to
    // show.
    EXPECT_FALSE(l.table || l.listing || l.missing);
  }

  // Another code type shows nothing at all.
  const FontSelection o = SelectFont(other, 0x8B40);
  // The empty kind tells this case apart from a locked font, which still reports kAnk.
  EXPECT_EQ(o.kind, std::nullopt);
  EXPECT_FALSE(o.table || o.listing || o.failure || o.missing);
}

}  // namespace
}  // namespace dotbento
