// What the settings file holds, read and written without a window.
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/Errors.h"
#include "support/FilePermissions.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

// Every call writes the same s.ini in the test's folder, so a later call replaces the file of an
// earlier one; the tests here are done with one IniFile before they load the next.
IniFile Load(const TempDir& dir, const std::string& text) {
  return IniFile(WriteFile(dir / "s.ini", text));
}

// The stored count is only an upper bound for the key numbers. The list comes out in numeric
// order, whatever the order of the lines in the file, and gaps between the numbers are skipped.
TEST(LoadFontList, ReadsTheNumberedKeysBelowCountInOrder) {
  TempDir dir;
  const std::string a = WriteFile(dir / "a.fnt", test::AnkFontBytes(8, 8));
  const std::string b = WriteFile(dir / "b.fnt", test::AnkFontBytes(8, 8));
  const std::string c = WriteFile(dir / "c.fnt", test::AnkFontBytes(8, 8));
  // A count of two billion reads the keys there are, found by the fuzzer as a
  // start-up that never ended.
  const IniFile huge = Load(dir, "[l]\r\ncount=2147483647\r\n7=#" + a + "\r\n5=#" + b + "\r\n05=#" +
                                     c + "\r\n 9 =#" + c + "\r\n");
  // 5 gives b, 7 gives a and " 9 " gives c, since blanks around a key do not count. "05" is not
  // the key 5: taken as a number it would put c between b and a. The leading '#' of a value is not
  // part of the path returned.
  EXPECT_EQ(LoadFontList(huge, "l"), (std::vector<std::string>{b, a, c}));
  const IniFile cut = Load(dir, "[l]\r\ncount=6\r\n7=#" + a + "\r\n5=#" + b + "\r\n");
  // With a count of 6 the key 5 is still below it and the key 7 is not.
  EXPECT_EQ(LoadFontList(cut, "l"), (std::vector<std::string>{b}));
  // A negative count gives an empty list even though the key 0 is there.
  const IniFile none = Load(dir, "[l]\r\ncount=-1\r\n0=#" + a + "\r\n");
  EXPECT_TRUE(LoadFontList(none, "l").empty());
}

// A list that shrank keeps none of the keys of its longer past.
TEST(SaveFontList, WritesOnlyWhatTheListHolds) {
  TempDir dir;
  IniFile ini(dir / "s.ini");
  std::vector<std::string> many;
  for (int i = 0; i < 50; ++i) many.push_back("/fonts/f" + std::to_string(i) + ".fnt");
  SaveFontList(ini, "kanji_list", many);
  ini.WriteInteger("property", "font_gapx", 1);
  ini.Save();
  IniFile again(dir / "s.ini");
  SaveFontList(again, "kanji_list", {"/fonts/one.fnt"});
  again.Save();
  const IniFile read(dir / "s.ini");
  EXPECT_EQ(read.KeyNames("kanji_list"), (std::vector<std::string>{"count", "0"}));
  EXPECT_NE(read.ReadString("kanji_list", "0", "").find("one.fnt"), std::string::npos);
  EXPECT_EQ(read.ReadInteger("property", "font_gapx", 0), 1);
}

TEST(LoadFontList, KeepsExistingFontsOncePerName) {
  TempDir dir;
  const std::string a = WriteFile(dir / "a.fnt", test::AnkFontBytes(8, 8));
  const std::string k = WriteFile(dir / "k.fnt", test::KanjiFontBytes(8, 8, {{0x8140, 0x8141}}));
  std::filesystem::create_directory(dir / "sub");
  // Another folder and other letter case, but the same file name as a.fnt: this is the duplicate
  // that must be dropped.
  const std::string again = WriteFile(dir / "sub/A.FNT", test::AnkFontBytes(8, 8));
  const std::string junk = WriteFile(dir / "junk.fnt", "no font");
  const IniFile ini = Load(dir, "[l]\r\ncount=6\r\n0=" + junk + "\r\n1=#" + dir / "gone.fnt" +
                                    "\r\n2=" + dir / "sub" + "\r\n3=#" + a + "\r\n4=#" + again +
                                    "\r\n5=#" + k + "\r\n");
  // Of the six entries 0 is no font, 1 does not exist, 2 is a folder and 4 repeats the name of 3,
  // so a and k remain. The first of two equal names wins, and both kinds of font may stand in one
  // list.
  EXPECT_EQ(LoadFontList(ini, "l"), (std::vector<std::string>{a, k}));
}

TEST(StoredSettings, WhatIsSavedReadsBack) {
  TempDir dir;
  StoredSettings s;
  s.kCodeStart = 70000;  // no code of a table: reads back as its default
  s.lastFontFile = "# lead space.fnt";
  s.lastTextFile = "#line\nbreak.txt";  // cannot be stored: the default instead
  s.selAnk = 3;
  s.gapX = -2;
  s.frameMode = 255;
  s.frameColor = 0xFFFFFFFFu;
  s.frameInvert = true;
  s.memoHeight = 120;
  s.tabCount = 0;
  s.outlinePixels = 24;
  s.markMissing = true;
  s.form1 = {-5, 10, 700, 650};
  s.textFile = dir / "font_text.txt";
  IniFile ini(dir / "new.ini");
  WriteStoredSettings(ini, s);
  const StoredSettings back = ReadStoredSettings(ini, "default.txt");
  EXPECT_EQ(back.kCodeStart, 0x8B40);
  EXPECT_EQ(back.lastFontFile, "# lead space.fnt");
  EXPECT_EQ(back.lastTextFile, "font.txt");
  EXPECT_EQ(back.selAnk, 3);
  EXPECT_EQ(back.selKanji, -1);
  EXPECT_EQ(back.gapX, -2);
  EXPECT_EQ(back.frameMode, 255);
  EXPECT_EQ(back.frameColor, 0xFFFFFFFFu);
  EXPECT_TRUE(back.frameInvert);
  EXPECT_EQ(back.memoHeight, 120);
  EXPECT_EQ(back.tabCount, 0);
  EXPECT_EQ(back.outlinePixels, 24);
  EXPECT_TRUE(back.markMissing);
  EXPECT_EQ(back.textFile, dir / "font_text.txt");
  EXPECT_EQ(LoadWindowRect(ini, "Form1", {0, 0, 1920, 1080}).left, -5);
  EXPECT_EQ(ReadStoredSettings(IniFile(dir / "none.ini"), "default.txt").textFile, "default.txt");
}

// The whole file as a save writes it: sections and keys in their order, each
// value in its form, so that a reordered or reworded row shows.
TEST(StoredSettings, AFreshFileHoldsEveryKeyInItsOrder) {
  TempDir dir;
  StoredSettings s;
  s.ankList = {"/f/a.fnt", "/f/line\nbreak.fnt", "/f/b.fnt"};
  s.kanjiList = {"/f/k.fnt"};
  s.selAnk = 2;
  s.selKanji = 0;
  s.lastFontFile = "/f/k.fnt";
  s.gapX = -3;
  s.gapY = 4;
  s.frameMode = 5;
  s.frameColor = 0x00FF8040;
  s.frameInvert = true;
  s.form1 = {1, 2, 300, 400, true};
  s.fmZoom = {-5, 6, 70, 80};
  s.limitX = 200;
  s.limitY = 100;
  s.memoHeight = 150;
  s.tabCount = 8;
  s.outlinePixels = 24;
  s.markMissing = true;
  s.textDir = "/t";
  s.exportDir = "/e";
  s.textFile = "/t/memo.txt";
  ASSERT_TRUE(AddUserPanel(s.panels.userSizes, "200x100").size);
  s.panels.panel = PanelSize{200, 100};
  s.panels.lcdScale = 3;
  s.panels.lcdGrid = true;
  IniFile ini(dir / "new.ini");
  WriteStoredSettings(ini, s);
  ini.Save();
  EXPECT_EQ(test::ReadFile(dir / "new.ini"),
            "[ank_list]\r\ncount=2\r\n0=#/f/a.fnt\r\n1=#/f/b.fnt\r\n"
            "[kanji_list]\r\ncount=1\r\n0=#/f/k.fnt\r\n"
            "[property]\r\nkCodeStart=35648\r\noLastOpenFontFile=/f/k.fnt\r\n"
            "oLastOpenTextFile=font.txt\r\nselIdx_Kanji=0\r\nselIdx_Ank=1\r\nfont_gapx=-3\r\n"
            "font_gapy=4\r\neWakuMode=5\r\nwakuColor=16744512\r\nwakuInvert=1\r\n"
            "limit_yp=100\r\nlimit_xp=200\r\nmmText=150\r\ntab_count=8\r\noutline_px=24\r\n"
            "mark_missing=1\r\ntext_dir=/t\r\nsubset_dir=\r\nexport_dir=/e\r\n"
            "view_text_fname=/t/memo.txt\r\n"
            "[Form1]\r\nleft=1\r\ntop=2\r\nwidth=300\r\nheight=400\r\nmaximized=1\r\n"
            "[fmZoom]\r\nleft=-5\r\ntop=6\r\nwidth=70\r\nheight=80\r\nmaximized=0\r\n"
            "[panels]\r\nsizes=200x100\r\npanel=200x100\r\nlcd_scale=3\r\nlcd_grid=1\r\n");
}

// Each number under its own key, both ways: values all different, so that two
// keys swapped in the reader or the writer (limit_xp and limit_yp, say) show.
TEST(StoredSettings, EachNumberIsReadFromAndWrittenToItsOwnKey) {
  TempDir dir;
  const struct {
    const char* key;
    std::int32_t StoredSettings::*field;
    std::int32_t value;
  } rows[] = {{"kCodeStart", &StoredSettings::kCodeStart, 0x8140},
              {"selIdx_Kanji", &StoredSettings::selKanji, 3},
              {"selIdx_Ank", &StoredSettings::selAnk, 4},
              {"font_gapx", &StoredSettings::gapX, 5},
              {"font_gapy", &StoredSettings::gapY, -6},
              {"limit_yp", &StoredSettings::limitY, 170},
              {"limit_xp", &StoredSettings::limitX, 230},
              {"mmText", &StoredSettings::memoHeight, 140},
              {"tab_count", &StoredSettings::tabCount, 9}};
  std::string file = "[property]\r\n";
  for (const auto& row : rows)
    file += std::string(row.key) + "=" + std::to_string(row.value) + "\r\n";
  const StoredSettings read = ReadStoredSettings(Load(dir, file), "");
  for (const auto& row : rows) EXPECT_EQ(read.*row.field, row.value) << row.key;

  StoredSettings s;
  for (const auto& row : rows) s.*row.field = row.value;
  s.ankList = {"/a0", "/a1", "/a2", "/a3", "/a4"};  // so that the selections are kept
  s.kanjiList = s.ankList;
  IniFile ini(dir / "w.ini");
  WriteStoredSettings(ini, s);
  for (const auto& row : rows)
    EXPECT_EQ(ini.ReadString("property", row.key, ""), std::to_string(row.value)) << row.key;
}

// Values no setting can mean are taken into range; those within it stay as
// they are. A bad start code falls back alone.
TEST(StoredSettings, NumbersAreTakenIntoTheirRanges) {
  TempDir dir;
  const struct {
    const char* key;
    std::int32_t StoredSettings::*field;
    const char* stored;
    std::int32_t read;
  } rows[] = {
      {"tab_count", &StoredSettings::tabCount, "2147483647", 600},
      {"tab_count", &StoredSettings::tabCount, "-1", 0},
      {"tab_count", &StoredSettings::tabCount, "600", 600},
      {"tab_count", &StoredSettings::tabCount, "0", 0},
      {"limit_xp", &StoredSettings::limitX, "-2147483648", 0},
      {"limit_xp", &StoredSettings::limitX, "601", 600},
      {"limit_xp", &StoredSettings::limitX, "599", 599},
      {"limit_yp", &StoredSettings::limitY, "0x7FFFFFFF", 600},
      {"limit_yp", &StoredSettings::limitY, "-7", 0},
      {"limit_yp", &StoredSettings::limitY, "1", 1},
      {"font_gapx", &StoredSettings::gapX, "-2147483648", -600},
      {"font_gapx", &StoredSettings::gapX, "-600", -600},
      {"font_gapx", &StoredSettings::gapX, "2000", 600},
      {"font_gapy", &StoredSettings::gapY, "2147483647", 600},
      {"font_gapy", &StoredSettings::gapY, "-599", -599},
      {"mmText", &StoredSettings::memoHeight, "2147483647", 7680},
      {"mmText", &StoredSettings::memoHeight, "-1", 0},
      {"mmText", &StoredSettings::memoHeight, "7680", 7680},
      {"kCodeStart", &StoredSettings::kCodeStart, "65536", 0x8B40},
      {"kCodeStart", &StoredSettings::kCodeStart, "-1", 0x8B40},
      {"kCodeStart", &StoredSettings::kCodeStart, "65535", 65535},
      {"kCodeStart", &StoredSettings::kCodeStart, "0", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.key) + "=" + row.stored);
    // The key among others that must read as stored whatever it holds.
    const StoredSettings s =
        ReadStoredSettings(Load(dir, "[property]\r\neWakuMode=2\r\n" + std::string(row.key) + "=" +
                                         row.stored + "\r\nwakuColor=255\r\nselIdx_Ank=2\r\n"),
                           "");
    EXPECT_EQ(s.*row.field, row.read);
    EXPECT_EQ(s.frameColor, 255u);
    EXPECT_EQ(s.selAnk, 2);
    EXPECT_EQ(s.frameMode, 2);
  }
}

// Entries whose paths hold a line break are left out of the file, so the
// stored selection counts among the entries kept.
TEST(StoredSettings, TheStoredSelectionNamesTheSameFontWhenEntriesAreLeftOut) {
  TempDir dir;
  std::vector<std::string> fonts;
  for (const char* name : {"a.fnt", "b\nc.fnt", "d.fnt", "e\r.fnt", "f.fnt"})
    fonts.push_back(WriteFile(dir / name, test::AnkFontBytes(8, 8)));
  const struct {
    std::int32_t selected, stored;
  } rows[] = {{0, 0}, {1, -1},  {2, 1}, {3, -1},
              {4, 2}, {-1, -1}, {5, 5}};  // outside the list: nothing either way
  for (const auto& row : rows) {
    SCOPED_TRACE(row.selected);
    StoredSettings s;
    s.ankList = fonts;
    s.kanjiList = fonts;
    s.selAnk = s.selKanji = row.selected;
    IniFile ini(dir / "s.ini");
    WriteStoredSettings(ini, s);
    const StoredSettings back = ReadStoredSettings(ini, "");
    EXPECT_EQ(back.selAnk, row.stored);
    EXPECT_EQ(back.selKanji, row.stored);
    ASSERT_EQ(back.ankList.size(), 3u);
    if (row.stored >= 0 && row.stored < 3) {
      EXPECT_EQ(back.ankList[static_cast<std::size_t>(row.stored)],
                fonts[static_cast<std::size_t>(row.selected)]);
    }
  }
}

TEST(StoredSettings, TheLayoutTakesEachValueInItsPlace) {
  StoredSettings s;
  s.gapX = 1;
  s.gapY = 2;
  s.tabCount = 3;
  s.limitX = 4;
  s.limitY = 5;
  const LayoutParams p = LayoutOf(s, "a.fnt", "k.fnt");
  EXPECT_EQ(p.ankFontPath, "a.fnt");
  EXPECT_EQ(p.kanjiFontPath, "k.fnt");
  EXPECT_EQ(std::vector<std::int32_t>({p.gapX, p.gapY, p.tabCount, p.limitX, p.limitY}),
            std::vector<std::int32_t>({1, 2, 3, 4, 5}));
  // The defaults are the layout's own.
  const LayoutParams d = LayoutOf(StoredSettings(), "", "");
  const LayoutParams plain;
  EXPECT_EQ(std::vector<std::int32_t>({d.gapX, d.gapY, d.tabCount, d.limitX, d.limitY}),
            std::vector<std::int32_t>(
                {plain.gapX, plain.gapY, plain.tabCount, plain.limitX, plain.limitY}));
}

TEST(StoredSettings, TheViewStyleShowsWhatTheSettingsSay) {
  const std::vector<Rect> cells = {{1, 2, 3, 4}};
  StoredSettings s;
  s.frameMode = 3;
  s.frameColor = 0x123456;
  s.frameInvert = true;
  s.panels.panel = PanelSize{128, 64};
  s.panels.lcdGrid = true;
  struct Row {
    std::int32_t stored;  // lcd_scale as it may be held
    int scale;            // what the view uses
    bool gridShows;
  };
  for (const Row& row : {Row{1, 1, false}, Row{2, 2, false}, Row{3, 3, true}, Row{8, 8, true},
                         Row{0, 1, false}, Row{99, kMaxViewScale, true}}) {
    s.panels.lcdScale = row.stored;
    const LcdViewStyle style = ViewStyleOf(s, &cells);
    EXPECT_EQ(style.scale, row.scale) << row.stored;
    EXPECT_EQ(GridShows(style.grid, style.scale), row.gridShows) << row.stored;
    EXPECT_EQ(style.frameMode, 3);
    EXPECT_EQ(style.frameColor, 0x123456u);
    EXPECT_TRUE(style.invert);
    EXPECT_EQ(style.panel, (PanelSize{128, 64}));
  }
  // The missing characters' cells are outlined only while mark_missing is on.
  EXPECT_EQ(ViewStyleOf(s, &cells).cells, nullptr);
  s.markMissing = true;
  EXPECT_EQ(ViewStyleOf(s, &cells).cells, &cells);
  // A grid that is not drawn makes no other picture.
  s.panels.lcdScale = 2;
  StoredSettings noGrid = s;
  noGrid.panels.lcdGrid = false;
  EXPECT_EQ(ViewStyleOf(s, &cells), ViewStyleOf(noGrid, &cells));
  s.panels.lcdScale = noGrid.panels.lcdScale = 3;
  EXPECT_NE(ViewStyleOf(s, &cells), ViewStyleOf(noGrid, &cells));
}

// Which text a close writes, and which one the settings name afterwards.
TEST(SaveAtClose, KeepsAStoredTextTheStartDidNotLoadUntilTheMemoIsEdited) {
  struct Row {
    const char* what;
    bool unloaded, edited;
    bool writesMemo;
  };
  const Row rows[] = {{"nothing kept back", false, false, true},
                      {"nothing kept back, edited", false, true, true},
                      {"a text the start did not load", true, false, false},
                      {"that text, edited since", true, true, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TempDir dir;
    const std::string stored = WriteFile(dir / "stored.txt", "kept");
    CloseSave save;
    save.settings.gapX = 1;
    save.textPath = dir / "font_text.txt";
    save.unloadedText = r.unloaded ? stored : "";
    save.memoEdited = r.edited;
    int asked = 0;
    SaveAtClose(dir / "s.ini", save, [&] {
      ++asked;
      return std::string("memo");
    });
    const IniFile ini(dir / "s.ini");
    EXPECT_EQ(ini.ReadInteger("property", "font_gapx", 0), 1);
    EXPECT_EQ(ini.ReadString("property", "view_text_fname", ""),
              r.writesMemo ? save.textPath : stored);
    EXPECT_EQ(asked, r.writesMemo ? 1 : 0);
    EXPECT_EQ(test::ReadFile(save.textPath), r.writesMemo ? "memo" : "");
    EXPECT_EQ(test::ReadFile(stored), "kept");
  }
}

// A text the start could not read (too large, unreadable) is never written:
// the edited memo goes beside it, and the settings name where it went.
TEST(SaveAtClose, AnEditedMemoGoesBesideATextTheStartCouldNotRead) {
  TempDir dir;
  const std::string text = WriteFile(dir / "font_text.txt", "too large to read");
  WriteFile(dir / "font_text-2.txt", "someone else's");
  std::filesystem::create_symlink("font_text.txt", dir / "link.txt");
  for (const std::string& unread : {text, dir / "link.txt"}) {
    SCOPED_TRACE(unread);
    CloseSave save;
    save.textPath = text;
    save.unloadedText = unread;
    save.memoEdited = true;
    const CloseSaved saved =
        SaveAtClose(dir / "s.ini", save, [] { return std::string("the memo"); });
    EXPECT_TRUE(saved.failures.empty());
    EXPECT_EQ(test::ReadFile(text), "too large to read");
    EXPECT_EQ(test::ReadFile(dir / "font_text-2.txt"), "someone else's");
    ASSERT_EQ(saved.textAside, dir / "font_text-3.txt");
    EXPECT_EQ(test::ReadFile(saved.textAside), "the memo");
    EXPECT_EQ(IniFile(dir / "s.ini").ReadString("property", "view_text_fname", ""),
              saved.textAside);
    std::filesystem::remove(saved.textAside);
  }
}

// The text through a symbolic link: the file it leads to is saved, the link stays.
TEST(SaveAtClose, SavesTheTextThroughItsLink) {
  TempDir dir;
  std::filesystem::create_directory(dir / "texts");
  const std::string real = WriteFile(dir / "texts/mine.txt", "old");
  std::filesystem::create_symlink(real, dir / "font_text.txt");
  CloseSave save;
  save.textPath = dir / "font_text.txt";
  save.memoEdited = true;
  EXPECT_TRUE(SaveAtClose(dir / "s.ini", save, [] { return std::string("new"); }).failures.empty());
  EXPECT_TRUE(std::filesystem::is_symlink(save.textPath));
  EXPECT_EQ(test::ReadFile(real), "new");
}

// One file that cannot be written never keeps the other from being saved; the
// one that failed stays as it was.
TEST(SaveAtClose, EachFileIsSavedWhateverBecomesOfTheOther) {
  TempDir dir;
  const std::string ini = WriteFile(dir / "s.ini", "[property]\r\nfont_gapx=7\r\n");
  CloseSave save;
  save.settings.gapX = 1;
  save.textPath = dir / "no/such/folder/font_text.txt";
  CloseSaved saved = SaveAtClose(ini, save, [] { return std::string("memo"); });
  ASSERT_EQ(saved.failures.size(), 1u);
  EXPECT_EQ(saved.failures[0].Kind(), ErrorKind::kCannotWrite);
  EXPECT_EQ(saved.failures[0].Path(), save.textPath);
  EXPECT_EQ(IniFile(ini).ReadInteger("property", "font_gapx", 0), 1);

  // Settings past the file's cap (a font list of 22,000 paths).
  save.textPath = dir / "font_text.txt";
  for (int i = 0; i < 22000; ++i)
    save.settings.kanjiList.push_back("/usr/share/fonts/dotbento/kanji-font-" + std::to_string(i));
  const std::string before = test::ReadFile(ini);
  saved = SaveAtClose(ini, save, [] { return std::string("the edit"); });
  ASSERT_EQ(saved.failures.size(), 1u);
  EXPECT_EQ(saved.failures[0].Path(), ini);
  EXPECT_EQ(test::ReadFile(ini), before);
  EXPECT_EQ(test::ReadFile(save.textPath), "the edit");
}

// The user's text comes back whatever the settings file says; the built-in
// text only where there is no text file at all.
TEST(TextToLoad, TheFileEveryCloseWritesComesFirst) {
  TempDir dir;
  const std::string stored = dir / "font_text.txt", first = dir / "font_text_org.txt";
  const std::string elsewhere = dir / "elsewhere.txt", gone = "/no/such/folder/font_text.txt";
  const struct {
    const char* what;
    std::vector<std::string> present;
    std::string named, load;
  } rows[] = {
      {"the settings name another folder", {stored}, gone, stored},
      {"no settings file: the first start's name", {stored}, first, stored},
      {"the settings name another file that exists", {stored, elsewhere}, elsewhere, stored},
      {"no text of its own yet", {elsewhere}, elsewhere, elsewhere},
      {"the first start's text", {first}, gone, first},
      {"no text file anywhere", {}, gone, ""},
      {"a folder where the text belongs", {}, gone, stored},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    for (const std::string& p : {stored, first, elsewhere}) std::filesystem::remove(p);
    for (const std::string& p : row.present) WriteFile(p, "text");
    if (row.present.empty() && !row.load.empty()) std::filesystem::create_directory(stored);
    EXPECT_EQ(TextToLoad(row.named, dir.path()), row.load);
  }
}

// A settings file the start cannot take is kept under another name, the
// start goes on with the defaults, and the next save writes a fresh one.
TEST(StartSettings, AFileThatCannotBeTakenIsMovedAsideAndNothingWritesOverIt) {
  const std::string good = "[property]\r\nfont_gapx=1\r\n";
  const struct {
    const char* what;
    std::string bytes;  // empty: a link to a file whose read fails
    ErrorKind kind;
  } rows[] = {{"NUL bytes", good + std::string("x=\0\r\n", 5), ErrorKind::kNotText},
              {"no text", "\x89PNG\x1A\n" + good, ErrorKind::kNotText},
              {"over 1 MB", good + std::string(IniFile::kMaxFileBytes, ';'), ErrorKind::kTooLarge},
              {"a read error", "", ErrorKind::kCannotRead}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    TempDir dir;
    const std::string ini = dir / "dotbento.ini";
    if (row.bytes.empty())
      std::filesystem::create_symlink("/proc/self/mem", ini);
    else
      WriteFile(ini, row.bytes);
    WriteFile(ini + ".bad", "an earlier one");
    const SettingsStart start = StartSettings(ini, dir.path());
    ASSERT_TRUE(start.setAside);
    EXPECT_EQ(start.setAside->reason.Kind(), row.kind);
    EXPECT_EQ(start.setAside->reason.Path(), ini);
    EXPECT_EQ(start.setAside->to, ini + ".bad-2");
    EXPECT_FALSE(start.setAside->notMoved);
    EXPECT_EQ(start.settings.gapX, 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(ini)));
    if (row.bytes.empty())
      EXPECT_EQ(std::filesystem::read_symlink(ini + ".bad-2"), "/proc/self/mem");
    else
      EXPECT_EQ(test::ReadFile(ini + ".bad-2"), row.bytes);
    EXPECT_EQ(test::ReadFile(ini + ".bad"), "an earlier one");

    CloseSave save;
    save.settings.gapY = 1;
    save.textPath = dir / "font_text.txt";
    EXPECT_FALSE(SaveAtClose(ini, save, [] { return std::string("memo"); }).setAside);
    EXPECT_EQ(IniFile(ini).ReadInteger("property", "font_gapy", 0), 1);
    EXPECT_FALSE(IniFile(ini).Problem());
  }
  // A good file with a byte-order mark is taken.
  TempDir dir;
  const std::string ini = WriteFile(dir / "dotbento.ini", "\xEF\xBB\xBF" + good);
  const SettingsStart start = StartSettings(ini, dir.path());
  EXPECT_FALSE(start.setAside);
  EXPECT_EQ(start.settings.gapX, 1);
}

TEST(StartSettings, AFileThatCannotBeMovedIsNeverWrittenOver) {
  TempDir dir;
  std::filesystem::create_directory(dir / "ro");
  const std::string ini = WriteFile(dir / "ro/dotbento.ini", std::string("k\0", 2));
  ASSERT_EQ(::chmod((dir / "ro").c_str(), 0555), 0);
  {
    test::FilePermissionsBind bind;
    ASSERT_TRUE(bind.ok());
    const SettingsStart start = StartSettings(ini, dir / "ro");
    ASSERT_TRUE(start.setAside);
    EXPECT_EQ(start.setAside->reason.Kind(), ErrorKind::kNotText);
    EXPECT_EQ(start.setAside->to, "");
    ASSERT_TRUE(start.setAside->notMoved);
    EXPECT_EQ(start.setAside->notMoved->SysErrno(), EACCES);
    EXPECT_EQ(start.setAside->notMoved->Path(), ini + ".bad");
    EXPECT_EQ(start.settings.gapX, 0);
    CloseSave save;
    save.settings.gapX = 3;
    save.textPath = dir / "font_text.txt";
    // Its folder takes nothing: the settings cannot go beside it either.
    CloseSaved saved = SaveAtClose(ini, save, [] { return std::string("memo"); });
    ASSERT_EQ(saved.failures.size(), 1u);
    EXPECT_EQ(saved.failures[0].Kind(), ErrorKind::kCannotWrite);
    EXPECT_EQ(saved.failures[0].Path(), dir / "ro/dotbento-2.ini");
    EXPECT_EQ(test::ReadFile(save.textPath), "memo");
  }
  ::chmod((dir / "ro").c_str(), 0755);
  EXPECT_EQ(test::ReadFile(ini), std::string("k\0", 2));
}

// A settings file that can be neither taken nor moved (every name aside is
// taken) is never written over: the settings go beside it, the text as usual.
TEST(SaveAtClose, SettingsThatCannotReplaceAFileGoBesideIt) {
  TempDir dir;
  const std::string ini = WriteFile(dir / "dotbento.ini", std::string("k\0", 2));
  WriteFile(ini + ".bad", "");
  for (int n = 2; n <= 10000; ++n) WriteFile(ini + ".bad-" + std::to_string(n), "");
  CloseSave save;
  save.settings.gapX = 3;
  save.textPath = dir / "font_text.txt";
  const CloseSaved saved = SaveAtClose(ini, save, [] { return std::string("memo"); });
  ASSERT_TRUE(saved.setAside);
  EXPECT_TRUE(saved.setAside->notMoved);
  EXPECT_TRUE(saved.failures.empty());
  EXPECT_EQ(saved.settingsAside, dir / "dotbento-2.ini");
  EXPECT_EQ(IniFile(saved.settingsAside).ReadInteger("property", "font_gapx", 0), 3);
  EXPECT_EQ(test::ReadFile(ini), std::string("k\0", 2));
  EXPECT_EQ(test::ReadFile(save.textPath), "memo");
}

// A settings file that went bad while the program ran is kept as well.
TEST(SaveAtClose, MovesAsideAFileThatWentBadDuringTheRun) {
  TempDir dir;
  const std::string ini = WriteFile(dir / "s.ini", std::string("[property]\r\n\x01\r\n"));
  CloseSave save;
  save.settings.gapX = 1;
  save.textPath = dir / "font_text.txt";
  const std::optional<SetAside> aside =
      SaveAtClose(ini, save, [] { return std::string("m"); }).setAside;
  ASSERT_TRUE(aside);
  EXPECT_EQ(aside->to, ini + ".bad");
  EXPECT_EQ(aside->reason.Size(), 12);
  EXPECT_EQ(test::ReadFile(ini + ".bad"), "[property]\r\n\x01\r\n");
  EXPECT_EQ(IniFile(ini).ReadInteger("property", "font_gapx", 0), 1);
}

// Files of a killed run's saves go at the next start, in both folders the
// program writes; a live process's stay.
TEST(StartSettings, RemovesTheTemporariesOfAKilledRun) {
  TempDir dir;
  std::filesystem::create_directory(dir / "data");
  std::filesystem::create_directory(dir / "fonts");
  long pidMax = 0;
  std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
  const std::string gone = ".dotbento-" + std::to_string(pidMax + 1) + "-0.tmp";
  const std::string inIniDir = WriteFile(dir / gone, "half a settings file");
  const std::string inDataDir = WriteFile(dir / ("data/" + gone), "half a text");
  const std::string inFontsDir = WriteFile(dir / ("fonts/" + gone), "half a converted font");
  const std::string live = WriteFile(dir / ".dotbento-1-0.tmp", "init's");
  StartSettings(dir / "dotbento.ini", dir / "data", dir / "fonts");
  EXPECT_FALSE(std::filesystem::exists(inIniDir));
  EXPECT_FALSE(std::filesystem::exists(inDataDir));
  EXPECT_FALSE(std::filesystem::exists(inFontsDir));
  EXPECT_TRUE(std::filesystem::exists(live));
}

}  // namespace
}  // namespace dotbento
