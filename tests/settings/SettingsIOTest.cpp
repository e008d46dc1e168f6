// What the settings file holds, read and written without a window.
#include "settings/Settings.h"

#include <gtest/gtest.h>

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
  s.form1 = {-5, 10, 700, 650};
  IniFile ini(dir / "new.ini");
  WriteStoredSettings(ini, s);
  WriteStoredTextFile(ini, dir / "font_text.txt");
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
  EXPECT_EQ(back.textFile, dir / "font_text.txt");
  EXPECT_EQ(LoadFormPos(ini, "Form1", {0, 0, 1920, 1080}).left, -5);
  EXPECT_EQ(ReadStoredSettings(IniFile(dir / "none.ini"), "default.txt").textFile, "default.txt");
}

}  // namespace
}  // namespace dotbento
