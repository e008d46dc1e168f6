// What the settings file holds, read and written without a window.
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

IniFile Load(const TempDir& dir, const std::string& text) {
  return IniFile(WriteFile(dir / "s.ini", text));
}

TEST(LoadFontList, ReadsTheNumberedKeysBelowCountInOrder) {
  TempDir dir;
  const std::string a = WriteFile(dir / "a.fnt", test::AnkFontBytes(8, 8));
  const std::string b = WriteFile(dir / "b.fnt", test::AnkFontBytes(8, 8));
  const std::string c = WriteFile(dir / "c.fnt", test::AnkFontBytes(8, 8));
  // A count of two billion reads the keys there are, found by the fuzzer as a
  // start-up that never ended.
  const IniFile huge = Load(dir, "[l]\r\ncount=2147483647\r\n7=#" + a + "\r\n5=#" + b + "\r\n05=#" +
                                     c + "\r\n 9 =#" + c + "\r\n");
  EXPECT_EQ(LoadFontList(huge, "l"), (std::vector<std::string>{b, a, c}));
  const IniFile cut = Load(dir, "[l]\r\ncount=6\r\n7=#" + a + "\r\n5=#" + b + "\r\n");
  EXPECT_EQ(LoadFontList(cut, "l"), (std::vector<std::string>{b}));
  const IniFile none = Load(dir, "[l]\r\ncount=-1\r\n0=#" + a + "\r\n");
  EXPECT_TRUE(LoadFontList(none, "l").empty());
}

TEST(LoadFontList, KeepsExistingFontsOncePerName) {
  TempDir dir;
  const std::string a = WriteFile(dir / "a.fnt", test::AnkFontBytes(8, 8));
  const std::string k = WriteFile(dir / "k.fnt", test::KanjiFontBytes(8, 8, {{0x8140, 0x8141}}));
  std::filesystem::create_directory(dir / "sub");
  const std::string again = WriteFile(dir / "sub/A.FNT", test::AnkFontBytes(8, 8));
  const std::string junk = WriteFile(dir / "junk.fnt", "no font");
  const IniFile ini = Load(dir, "[l]\r\ncount=6\r\n0=" + junk + "\r\n1=#" + dir / "gone.fnt" +
                                    "\r\n2=" + dir / "sub" + "\r\n3=#" + a + "\r\n4=#" + again +
                                    "\r\n5=#" + k + "\r\n");
  EXPECT_EQ(LoadFontList(ini, "l"), (std::vector<std::string>{a, k}));
}

TEST(StoredSettings, WhatIsSavedReadsBack) {
  TempDir dir;
  TStoredSettings s;
  s.kCodeStart = 70000;  // read as stored; refused only when applied
  s.lastFontFile = "# lead space.fnt";
  s.lastTextFile = "#line\nbreak.txt";  // cannot be stored: the default instead
  s.selAnk = 3;
  s.gapX = -2;
  s.wakuMode = 255;
  s.wakuColor = 0xFFFFFFFFu;
  s.wakuInvert = true;
  s.memoHeight = 120;
  s.tabCount = 0;
  s.outlinePixels = 24;
  s.markMissing = true;
  s.form1 = {-5, 10, 700, 650};
  s.textFile = dir / "font_text.txt";
  IniFile ini(dir / "new.ini");
  WriteStoredSettings(ini, s);
  const TStoredSettings back = ReadStoredSettings(ini, "default.txt");
  EXPECT_EQ(back.kCodeStart, 70000);
  EXPECT_EQ(back.lastFontFile, "# lead space.fnt");
  EXPECT_EQ(back.lastTextFile, "font.txt");
  EXPECT_EQ(back.selAnk, 3);
  EXPECT_EQ(back.selKanji, -1);
  EXPECT_EQ(back.gapX, -2);
  EXPECT_EQ(back.wakuMode, 255);
  EXPECT_EQ(back.wakuColor, 0xFFFFFFFFu);
  EXPECT_TRUE(back.wakuInvert);
  EXPECT_EQ(back.memoHeight, 120);
  EXPECT_EQ(back.tabCount, 0);
  EXPECT_EQ(back.outlinePixels, 24);
  EXPECT_TRUE(back.markMissing);
  EXPECT_EQ(back.textFile, dir / "font_text.txt");
  EXPECT_EQ(LoadFormPos(ini, "Form1", {0, 0, 1920, 1080}).left, -5);
  EXPECT_EQ(ReadStoredSettings(IniFile(dir / "none.ini"), "default.txt").textFile, "default.txt");
}

TEST(StoredSettings, TheLayoutTakesEachValueInItsPlace) {
  TStoredSettings s;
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
  const LayoutParams d = LayoutOf(TStoredSettings(), "", "");
  const LayoutParams plain;
  EXPECT_EQ(std::vector<std::int32_t>({d.gapX, d.gapY, d.tabCount, d.limitX, d.limitY}),
            std::vector<std::int32_t>(
                {plain.gapX, plain.gapY, plain.tabCount, plain.limitX, plain.limitY}));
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
    TCloseSave save;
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

TEST(SaveAtClose, ATextThatCannotBeWrittenLeavesTheSettingsFileAsItWas) {
  TempDir dir;
  const std::string ini = WriteFile(dir / "s.ini", "[property]\r\nfont_gapx=7\r\n");
  TCloseSave save;
  save.textPath = dir / "no/such/folder/font_text.txt";
  EXPECT_THROW(SaveAtClose(ini, save, [] { return std::string("memo"); }), FileCreateError);
  EXPECT_EQ(test::ReadFile(ini), "[property]\r\nfont_gapx=7\r\n");
}

}  // namespace
}  // namespace dotbento
