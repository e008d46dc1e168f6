// The program remembers: a window started on a settings file, changed through
// its own commands, closed and started again finds everything as it was;
// damaged and odd settings files; saves that fail and lose nothing.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QScreen>
#include <filesystem>

#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "render/GlyphTable.h"
#include "settings/Settings.h"
#include "support/FilePermissions.h"
#include "support/FormTest.h"

namespace dotbento::test {
namespace {

// Runs the real main window against settings files in a temporary folder and checks what it loads
// and what it writes back. A test sets up the files, calls Start(), drives the window through its
// menus, lists and memo, and reads the result from Settings(), the widgets and the files. Close()
// is the step that saves, so a restart test needs it between two starts, while a test that writes
// its own settings file starts without it. The fake dialogs outlive each window and collect
// messages across starts, so they are cleared wherever one start or close is to be judged alone.
class SettingsTest : public ::testing::Test, public StartedForm {
 protected:
  std::string Kanji(const std::string& name) {
    // Both start codes the tests draw from, 0x8140 and 0x8B40, lie inside these ranges, so a
    // preview from either has glyphs to show.
    return StartedForm::Kanji(name, {{0x8140, 0x817E}, {0x8B40, 0x8BFC}});
  }
};

TEST_F(SettingsTest, CloseAndRestartRestoreTheWholeState) {
  const std::string a = Ank("a.fnt"), b = Ank("B.fnt"), k1 = Kanji("k1.fnt"), k2 = Kanji("k2.fnt");
  const std::string text = WriteFile(dir / "note.txt", Sjis("日本語\r\nABC"));
  Start();
  // Kinds mixed and out of order on purpose: each file must land in the list of its kind, sorted
  // without regard to case. By byte value "B.fnt" would come before "a.fnt".
  form->AddFontFiles({k2, a, k1, b});
  ClickRow(Ui(form).ankList_, 0);    // a.fnt
  // Clicked after the ANK row, so the a.fnt expected as last font after the restart is not simply
  // the last row clicked here.
  ClickRow(Ui(form).kanjiList_, 1);  // k2.fnt
  form->OpenText(text);
  // The gaps, the frame mode and the colour are all moved off their defaults (0, 6 and 0xFF0000);
  // a value that was not stored would otherwise come back right by chance.
  Trigger("gapXButton");
  Trigger("gapYButton");
  Trigger("frame128x64Item");  // frame mode 2
  dialogs.colorAnswer = 0x00123456;
  Trigger("frameColorItem");
  Trigger("lcdFrameInvertItem");
  Ui(form).memo_->moveCursor(QTextCursor::End);
  Type(Ui(form).memo_, u"x漢"_qs);
  ApplySetting(*form, &StoredSettings::memoHeight, 120);
  form->resize(700, 650);
  form->move(40, 30);
  Ui(form).magnifier_->resize(150, 90);
  // At x 600 a width of 150 ends at 750, inside the 800 of the screen, so the restart has no
  // reason to move the window and the stored place can be compared exactly.
  Ui(form).magnifier_->move(600, 60);  // on the 800x600 screen
  QApplication::processEvents();
  const Bitmap lcd = Grab(Ui(form).lcdView_);
  const std::string memo = form->MemoTextBytes();
  ASSERT_TRUE(Close());
  EXPECT_TRUE(dialogs.messages.empty());
  // The memo is saved to the program's own text file, not to note.txt, from which it was opened.
  EXPECT_EQ(ReadFile(TextFile()), memo);

  Start();
  EXPECT_EQ(Items(Ui(form).ankList_), (QStringList{u"a.fnt"_qs, u"B.fnt"_qs}));
  EXPECT_EQ(Items(Ui(form).kanjiList_), (QStringList{u"k1.fnt"_qs, u"k2.fnt"_qs}));
  EXPECT_EQ(SelectedText(Ui(form).ankList_), u"a.fnt"_qs);
  EXPECT_EQ(SelectedText(Ui(form).kanjiList_), u"k2.fnt"_qs);
  EXPECT_EQ(form->AnkFontPath(), a);
  EXPECT_EQ(form->KanjiFontPath(), k2);
  EXPECT_EQ(FileName(form->Settings().lastFontFile).fullName, a);  // the ANK list's click ran last
  EXPECT_EQ(FileName(form->Settings().lastTextFile).fullName, text);
  EXPECT_EQ(form->Settings().gapX, 1);
  EXPECT_EQ(form->Settings().gapY, 1);
  EXPECT_EQ(form->Settings().frameMode, 2);
  EXPECT_EQ(form->Settings().frameColor, 0x00123456u);
  EXPECT_TRUE(form->Settings().frameInvert);
  EXPECT_TRUE(Ui(form).lcdFrameInvertItem_->isChecked());
  EXPECT_TRUE(Ui(form).frameInvertItem_->isChecked());
  EXPECT_EQ(form->MemoTextBytes(), memo);
  EXPECT_EQ(form->Settings().memoHeight, 120);
  EXPECT_EQ(form->size(), QSize(700, 650));
  // move() places the frame while resize() sets the inside, so the place is compared through
  // frameGeometry() and the size through size().
  EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(40, 30));
  EXPECT_EQ(Ui(form).magnifier_->size(), QSize(150, 90));
  EXPECT_EQ(Ui(form).magnifier_->frameGeometry().topLeft(), QPoint(600, 60));
  EXPECT_FALSE(Ui(form).magnifier_->isVisible());
  EXPECT_EQ(form->Settings().kCodeStart, 0x8B40);
  // One comparison covers text, fonts, gaps, frame and colour as drawn, so a value that is loaded
  // but not applied to the picture fails here.
  EXPECT_TRUE(SamePicture(Grab(Ui(form).lcdView_), lcd));
  EXPECT_EQ(Ui(form).fontReadout_->text(), Q(a));
}

TEST_F(SettingsTest, ANewFileHasItsSectionsAndKeysInOrder) {
  Start();
  ASSERT_TRUE(Close());
  const std::string ini = ReadFile(Ini());
  std::vector<std::string> heads;
  std::size_t at = 0;
  // `at` is the start of the current line and `pos` its CR LF; the search goes on from `at`, which
  // steps over the two bytes. For "a=1\r\n" pos is 3 and at ends as 5, the size. A last line
  // without CR LF would leave `at` short of the size.
  for (std::size_t pos = 0; (pos = ini.find("\r\n", at)) != std::string::npos; at = pos + 2) {
    const std::string line = ini.substr(at, pos - at);
    // A section head has no '=', so find() gives npos and substr() keeps the whole line; "count=0"
    // becomes "count".
    heads.push_back(line.substr(0, line.find('=')));
  }
  EXPECT_EQ(at, ini.size());  // every line ends in CR LF
  // The order counts as well as the names, so a key added, renamed or moved in the program needs
  // the same change here. The empty lists write a count and no numbered keys.
  EXPECT_EQ(heads, (std::vector<std::string>{"[ank_list]",
                                             "count",
                                             "[kanji_list]",
                                             "count",
                                             "[property]",
                                             "kCodeStart",
                                             "oLastOpenFontFile",
                                             "oLastOpenTextFile",
                                             "selIdx_Kanji",
                                             "selIdx_Ank",
                                             "font_gapx",
                                             "font_gapy",
                                             "eWakuMode",
                                             "wakuColor",
                                             "wakuInvert",
                                             "limit_yp",
                                             "limit_xp",
                                             "mmText",
                                             "tab_count",
                                             "outline_px",
                                             "mark_missing",
                                             "text_dir",
                                             "subset_dir",
                                             "export_dir",
                                             "view_text_fname",
                                             "[Form1]",
                                             "left",
                                             "top",
                                             "width",
                                             "height",
                                             "maximized",
                                             "[fmZoom]",
                                             "left",
                                             "top",
                                             "width",
                                             "height",
                                             "maximized",
                                             "[panels]",
                                             "sizes",
                                             "panel",
                                             "lcd_scale",
                                             "lcd_grid"}));
  IniFile f(Ini());
  // The two last-opened paths are stored behind a '#' mark; view_text_fname below is stored bare.
  EXPECT_EQ(f.ReadString("property", "oLastOpenFontFile", ""), "#font.fnt");
  EXPECT_EQ(f.ReadString("property", "oLastOpenTextFile", ""), "#font.txt");
  // Defaults are written in decimal: 35648 is 0x8B40, and the 16711680 below is 0xFF0000.
  EXPECT_EQ(f.ReadString("property", "kCodeStart", ""), "35648");
  EXPECT_EQ(f.ReadString("property", "wakuColor", ""), "16711680");
  EXPECT_EQ(f.ReadString("property", "eWakuMode", ""), "6");
  EXPECT_EQ(f.ReadString("property", "view_text_fname", ""), TextFile());
  EXPECT_EQ(ReadFile(TextFile()),
            Sjis("漢字フォント表示\r\n半角：fontx2\r\n温度：23.8℃\r\n湿度：45%"));
}

TEST_F(SettingsTest, FirstRunPlacesTheZoomAgainstTheMainWindow) {
  Start();
  const QRect main = form->frameGeometry();
  EXPECT_EQ(form->size(), QSize(544, 690));
  const QRect desk = QGuiApplication::primaryScreen()->virtualGeometry();
  // On a desk 800 wide that starts at 0 this is 400 - 272 = 128.
  EXPECT_EQ(main.x(), desk.x() + desk.width() / 2 - 544 / 2);
  EXPECT_EQ(Ui(form).magnifier_->size(), QSize(Magnifier::kFirstSide, Magnifier::kFirstSide));
  // Against its right edge, moved in as far as the screen needs.
  const QRect zoom = Ui(form).magnifier_->frameGeometry();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // QRect::right() is the last column inside, hence the + 1. On a screen of columns 0 to 799 with
  // the main window at 128, its right edge is 128 + 544 = 672; a zoom wider than 128 is moved left
  // until it ends at 800.
  EXPECT_EQ(zoom.topLeft(),
            QPoint(std::min(main.x() + main.width(), screen.right() + 1 - zoom.width()), main.y()));
  // A settings file without a zoom section: the zoom gets the centred defaults.
  WriteFile(Ini(), "[property]\r\nfont_gapx=0\r\n");
  Start();
  // The same size as the main window's default, not kFirstSide: the first-run placing is for a
  // start without a usable settings file.
  EXPECT_EQ(Ui(form).magnifier_->size(), QSize(544, 690));
  // One that cannot be taken, nor moved aside, places as no file does.
  form.reset();
  std::filesystem::create_directory(dir / "ro");
  // The length is given because the text ends in a NUL, at which the plain constructor would stop.
  // The NUL is byte 71; it makes the file unusable, though the sizes before it can be read, so the
  // checks below show that none of them was taken.
  const std::string ini =
      WriteFile(dir / "ro/dotbento.ini",
                std::string("[Form1]\r\nleft=10\r\ntop=20\r\nwidth=600\r\nheight=500\r\n"
                            "[fmZoom]\r\nwidth=300\r\n\0",
                            71));
  // Renaming a file needs write permission on its folder, not on the file, so this mode is what
  // stops the program from moving it aside.
  ASSERT_EQ(::chmod((dir / "ro").c_str(), 0555), 0);
  {
    // Root passes over permission bits; the mode set above has to count for the window built in
    // this block.
    const FilePermissionsBind asAUser;
    ASSERT_TRUE(asAUser.ok());
    MainWindowConfig c;
    c.dialogs = &dialogs;
    c.exePath = dir / "dotbento";
    c.iniPath = ini;
    form = std::make_unique<MainWindow>(std::move(c));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  ::chmod((dir / "ro").c_str(), 0755);
  EXPECT_TRUE(FileName::Exists(ini));  // left where it was
  EXPECT_EQ(form->size(), QSize(544, 690));
  EXPECT_EQ(form->frameGeometry().topLeft(), main.topLeft());
  EXPECT_EQ(Ui(form).magnifier_->size(), QSize(Magnifier::kFirstSide, Magnifier::kFirstSide));
  form.reset();
}

// One settings file and what the window makes of it. `ini` is the whole content of the file, so a
// key that a row leaves out takes its default.
struct LoadRow {
  const char* what;
  std::string ini;
  std::function<void(MainWindow&, const std::string& dir)> check;
};

TEST_F(SettingsTest, OddValuesLoadAsTheProgramReadsThem) {
  const std::string a = Ank("a.fnt"), c = Ank("c.fnt"), d = Ank("d.fnt");
  const std::string junk = WriteFile(dir / "junk.fnt", "not a font");
  const std::string gone = dir / "b.fnt";
  const std::string memo = WriteFile(dir / "m#1.txt", Sjis("保存した文"));
  // Key 1 names a file that was never written, so the loaded list has three rows: a, c and d at 0,
  // 1 and 2. Index 3 is a key in the file and still past the end of the list.
  const std::string list = "[ank_list]\r\ncount=4\r\n0=#" + a + "\r\n1=#" + gone + "\r\n2=#" + c +
                           "\r\n3=#" + d + "\r\n";
  const LoadRow rows[] = {
      {"a vanished file shifts the selection", list + "[property]\r\nselIdx_Ank=1\r\n",
       [&](MainWindow& f, auto&) {
         EXPECT_EQ(Items(Ui(f).ankList_), (QStringList{u"a.fnt"_qs, u"c.fnt"_qs, u"d.fnt"_qs}));
         // The stored index counts rows after the vanished file has dropped out: 1 is c.fnt,
         // stored under key 2.
         EXPECT_EQ(SelectedText(Ui(f).ankList_), u"c.fnt"_qs);
       }},
      {"an index past the end selects nothing", list + "[property]\r\nselIdx_Ank=3\r\n",
       [&](MainWindow& f, auto&) { EXPECT_EQ(SelectedText(Ui(f).ankList_), QString()); }},
      {"hex and out-of-range values",
       "[property]\r\nwakuColor=0xFF\r\neWakuMode=300\r\nkCodeStart=0x8B40\r\nfont_gapx=2\r\n"
       "font_gapy=-3\r\ntab_count=7\r\nlimit_xp=0x10\r\nwakuInvert=5\r\n",
       [&](MainWindow& f, auto&) {
         EXPECT_EQ(f.Settings().frameColor, 255u);
         // The mode keeps its low eight bits: 300 - 256 = 44.
         EXPECT_EQ(f.Settings().frameMode, 44);
         EXPECT_EQ(f.Settings().gapX, 2);
         EXPECT_EQ(f.Settings().gapY, -3);
         EXPECT_EQ(f.Settings().tabCount, 7);
         EXPECT_EQ(f.Settings().limitX, 16);
         EXPECT_TRUE(f.Settings().frameInvert);
         // A gap other than 0 or 1 stays as it is on a click, and the image shows 1.
         Ui(f).gapXButton_->trigger();
         EXPECT_EQ(f.Settings().gapX, 2);
       }},
      {"a negative count loads nothing", "[ank_list]\r\ncount=-2\r\n0=#" + a + "\r\n",
       [&](MainWindow& f, auto&) { EXPECT_EQ(Ui(f).ankList_->count(), 0); }},
      {"a count past the keys skips the missing ones",
       "[ank_list]\r\ncount=1000\r\n5=#" + a + "\r\n7=#" + junk + "\r\n",
       [&](MainWindow& f, auto&) { EXPECT_EQ(Items(Ui(f).ankList_), QStringList{u"a.fnt"_qs}); }},
      {"one name twice loads the first",
       "[ank_list]\r\ncount=2\r\n0=" + c + "\r\n1=" + WriteFile(dir / "C.FNT", ReadFile(c)) +
           "\r\n",
       [&](MainWindow& f, auto&) { EXPECT_EQ(Ui(f).ankList_->FileAt(0)->fullName, c); }},
      // A list written by hand: sorted on loading; of names equal but for a
      // case only Unicode folds (É, é) the first stays.
      {"a list out of order, names equal but for case",
       "[ank_list]\r\ncount=4\r\n0=#" + d + "\r\n1=#" + Ank("\xC3\x89.fnt") + "\r\n2=#" + a +
           "\r\n3=#" + Ank("\xC3\xA9.fnt") + "\r\n",
       [&](MainWindow& f, auto&) {
         EXPECT_EQ(Items(Ui(f).ankList_),
                   (QStringList{u"a.fnt"_qs, u"d.fnt"_qs, u"\u00C9.fnt"_qs}));
         EXPECT_EQ(Ui(f).ankList_->FileAt(2)->fullName, dir / "\xC3\x89.fnt");
       }},
      {"the stored text file, '#' and all", "[property]\r\nview_text_fname=" + memo + "\r\n",
       [&](MainWindow& f, auto&) { EXPECT_EQ(f.MemoTextBytes(), Sjis("保存した文")); }},
      // NUL bytes, control characters and files over 1 MB are no settings
      // file at all: StoredFilesTest.
      {"damaged: garbage, no values, sections twice, no numbers",
       "\xFF\xFEgarbage\r\n[property\r\n[property]\r\nfont_gapx\r\nfont_gapy=\r\n"
       "eWakuMode=six\r\nmmText=12abc\r\n[property]\r\nfont_gapx=1\r\n" +
           std::string(512 << 10, 'z') + "\r\n[kanji_list]\r\ncount=x\r\n",
       [&](MainWindow& f, auto&) {
         // The first [property] section is the one that counts: its font_gapx has no value and
         // gives 0, and the 1 in the second section is not used. The 512 KB of filler keeps the
         // file below the 1 MB limit, so it is still read as settings.
         EXPECT_EQ(f.Settings().gapX, 0);
         EXPECT_EQ(f.Settings().gapY, 0);
         // 6 is the default; the word "six" is not read as a number.
         EXPECT_EQ(f.Settings().frameMode, 6);
         // "12abc" is not taken as 12.
         EXPECT_EQ(f.Settings().memoHeight, 97);
         EXPECT_EQ(Ui(f).kanjiList_->count(), 0);
       }},
      {"a byte-order mark before the first section, quoted numbers",
       "\xEF\xBB\xBF[ank_list]\r\ncount=\"1\"\r\n0=#" + a +
           "\r\n[property]\r\nfont_gapx=\"2\"\r\nselIdx_Ank=\" 0 \"\r\n",
       [&](MainWindow& f, auto&) {
         // The mark must be skipped, or the first section head would not be recognised and the
         // list would stay empty. Quotes and the spaces inside them are dropped from numbers, so "
         // 0 " selects row 0.
         EXPECT_EQ(Items(Ui(f).ankList_), QStringList{u"a.fnt"_qs});
         EXPECT_EQ(SelectedText(Ui(f).ankList_), u"a.fnt"_qs);
         EXPECT_EQ(f.Settings().gapX, 2);
       }},
      {"numbers past every sane range",
       "[property]\r\ntab_count=2147483647\r\nmmText=2147483647\r\nfont_gapx=-2147483648\r\n"
       "font_gapy=0x7FFFFFFF\r\nlimit_xp=0x80000000\r\nlimit_yp=99999\r\n",
       [&](MainWindow& f, auto&) {
         // Values are held to a range instead of being refused: tab and limits end at 600, gaps at
         // 600 either way.
         EXPECT_EQ(f.Settings().tabCount, 600);
         EXPECT_EQ(f.Settings().gapX, -600);
         EXPECT_EQ(f.Settings().gapY, 600);
         // 0x80000000 is one past the largest signed 32-bit number; it ends at 0, not at 600 as
         // the 99999 below does.
         EXPECT_EQ(f.Settings().limitX, 0);
         EXPECT_EQ(f.Settings().limitY, 600);
         EXPECT_LE(Ui(f).memo_->height(), f.height());
         EXPECT_TRUE(f.isVisible());
       }},
  };
  for (const LoadRow& row : rows) {
    SCOPED_TRACE(row.what);
    // No Close() comes between this write and Start(): it would save the running window's settings
    // over the row's file.
    WriteFile(Ini(), row.ini);
    dialogs.messages.clear();
    Start();
    EXPECT_TRUE(dialogs.messages.empty());
    row.check(*form, dir.path());
  }
}

TEST_F(SettingsTest, StoredCodeStartGovernsOnlyThePreviewDrawnAtStart) {
  const std::string k = Kanji("k.fnt");
  // 33088 is 0x8140, a start other than the default 0x8B40, so the two previews differ.
  WriteFile(Ini(), "[kanji_list]\r\ncount=1\r\n0=#" + k +
                       "\r\n[property]\r\nkCodeStart=33088\r\nselIdx_Kanji=0\r\n");
  Start();
  Bitmap expected;
  GlyphTableStyle from8140{k, &expected, 16, 4, 0x8140};
  DrawGlyphTable(from8140);
  EXPECT_TRUE(SamePicture(form->KanjiTableBitmap(), expected));
  // The setting is already back at the default while the preview still shows the stored start; the
  // next drawing uses the default.
  EXPECT_EQ(form->Settings().kCodeStart, 0x8B40);
  ClickRow(Ui(form).kanjiList_, 0);  // already selected: select it again through the handler
  // A click on a row already selected need not report a change, so the handler is called directly.
  form->ShowSelectedFont(Ui(form).kanjiList_);
  GlyphTableStyle from8B40{k, &expected, 16, 4, 0x8B40};
  DrawGlyphTable(from8B40);
  EXPECT_TRUE(SamePicture(form->KanjiTableBitmap(), expected));
  ASSERT_TRUE(Close());
  // The close writes the default, so a stored start code serves a single start.
  EXPECT_EQ(IniFile(Ini()).ReadInteger("property", "kCodeStart", 0), 35648);
}

// A start code no table can have falls back to its own default, and the
// other settings load as they would without it.
TEST_F(SettingsTest, ABadCodeStartFallsBackAlone) {
  const std::string a = Ank("a.fnt"), k = Kanji("k.fnt");
  // One past the largest 16-bit code, and one below zero. Cut to 16 bits they would be 0 and
  // 0xFFFF, so the check for 0x8B40 also shows that they are not cut.
  for (const char* bad : {"65536", "-1"}) {
    SCOPED_TRACE(bad);
    // The bad key stands before the others in its section, so a load that gave up on it would lose
    // the gap and both selections.
    WriteFile(Ini(), "[ank_list]\r\ncount=1\r\n0=#" + a + "\r\n[kanji_list]\r\ncount=1\r\n0=#" + k +
                         "\r\n[property]\r\nkCodeStart=" + bad +
                         "\r\nfont_gapx=1\r\nselIdx_Ank=0\r\nselIdx_Kanji=0\r\n");
    dialogs.messages.clear();
    Start();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(SelectedText(Ui(form).ankList_), u"a.fnt"_qs);
    EXPECT_EQ(form->AnkFontPath(), a);
    EXPECT_EQ(form->Settings().gapX, 1);
    EXPECT_EQ(form->Settings().kCodeStart, 0x8B40);
    Bitmap expected;
    GlyphTableStyle from8B40{k, &expected, 16, 4, 0x8B40};
    DrawGlyphTable(from8B40);
    EXPECT_TRUE(SamePicture(form->KanjiTableBitmap(), expected));
  }
}

// A stored text that the start cannot read (an I/O error at its first byte)
// is named and never written back from what was read; an edit made since is
// saved as usual.
TEST_F(SettingsTest, ATextTheStartCouldNotReadIsNotSavedOver) {
  // This file opens normally and fails on the first read, because nothing is mapped at address 0.
  // Unlike a missing permission, that holds for root too.
  std::filesystem::create_symlink("/proc/self/mem", TextFile());
  const std::string ini = "[property]\r\nfont_gapx=1\r\nview_text_fname=" + TextFile() + "\r\n";
  WriteFile(Ini(), ini);
  Start();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.contains(Q(TextFile())))
      << dialogs.messages[0].text.toStdString();
  EXPECT_EQ(form->Settings().gapX, 1);  // the rest of the settings came in
  const std::string shown = form->MemoTextBytes();
  ASSERT_TRUE(Close());
  // A save that put a new file in this place would have replaced the link, so the link itself is
  // checked.
  EXPECT_EQ(std::filesystem::read_symlink(TextFile()), "/proc/self/mem");
  // The path stays in the settings although it could not be read, so the next start tries it
  // again.
  EXPECT_EQ(IniFile(Ini()).ReadString("property", "view_text_fname", ""), TextFile());

  WriteFile(Ini(), ini);
  Start();
  EXPECT_EQ(form->MemoTextBytes(), shown);
  Ui(form).memo_->moveCursor(QTextCursor::End);
  Type(Ui(form).memo_, u"!"_qs);
  const std::string edited = form->MemoTextBytes();
  // The start has reported the unreadable text once more; cleared, the count below is for the
  // close alone.
  dialogs.messages.clear();
  ASSERT_TRUE(Close());
  // The edit goes beside the file, named with it; the file stays as it was.
  const std::string aside = dir / "font_text-2.txt";
  EXPECT_EQ(std::filesystem::read_symlink(TextFile()), "/proc/self/mem");
  EXPECT_EQ(ReadFile(aside), edited);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.contains(Q(TextFile())));
  EXPECT_TRUE(dialogs.messages[0].text.contains(Q(aside)));
  // The settings now point at the new file, so the next start finds the edit.
  EXPECT_EQ(IniFile(Ini()).ReadString("property", "view_text_fname", ""), aside);
}

// Each file is saved whatever becomes of the other, a failed one left whole.
// A close that cannot save says so and stays; the next one ends the program.
TEST_F(SettingsTest, AFailedSaveKeepsTheOldFileAndTheSecondCloseEnds) {
  // This first run creates both files, giving the failed save something old that it must leave
  // whole.
  Start();
  ASSERT_TRUE(Close());
  const std::string oldIni = ReadFile(Ini()), oldText = ReadFile(TextFile());
  Start();
  Type(Ui(form).memo_, u"new text"_qs);
  form->move(10, 10);

  // The settings file cannot be written: a file-size limit, as a full disk
  // would. The program's own handling of the limit's signal lets it fail.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // The copy keeps the hard limit and lowers the soft one alone; a lowered hard limit could not be
  // raised again without privilege.
  rlimit small = saved;
  small.rlim_cur = 200;  // the text fits, the settings do not
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked after the limit is back, so a failing check cannot leave the
  // process, or a log it writes, under the 200 bytes.
  const bool closed = Close();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.startsWith(Q(Ini()) + u" に書き込めません"_qs))
      << dialogs.messages[0].text.toStdString();
  EXPECT_TRUE(dialogs.messages[0].text.contains(Q(SystemReason(EFBIG))));
  EXPECT_TRUE(dialogs.messages[0].text.endsWith(u"もう一度閉じると、保存せずに終了します。"_qs));
  // Equal to the last byte: the failed write has not cut the file off at the limit.
  EXPECT_EQ(ReadFile(Ini()), oldIni);
  // The settings failing kept nothing from the text.
  const std::string edited = ReadFile(TextFile());
  EXPECT_NE(edited, oldText);
  EXPECT_EQ(edited, form->MemoTextBytes());

  // Now the text file cannot be written (a folder stands in its place): this
  // close ends the program, saying nothing more, with the settings saved.
  std::filesystem::remove(TextFile());
  // A file can be neither written nor renamed onto a folder, whatever rights the user has.
  std::filesystem::create_directory(TextFile());
  dialogs.messages.clear();
  // The close before this one failed and said so, which is why this one may end the program with
  // the text unsaved.
  EXPECT_TRUE(Close());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_NE(ReadFile(Ini()), oldIni);
  // The 10 is from the move before the first close: the place that could not be saved then is
  // saved now.
  EXPECT_EQ(IniFile(Ini()).ReadInteger("Form1", "left", 0), 10);
  EXPECT_FALSE(form->isVisible());

  // The folder in the text's place is named at the start as a text that
  // cannot be read is, and the edited memo goes beside it.
  Start();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.contains(Q(TextFile())))
      << dialogs.messages[0].text.toStdString();
  // The edit is what makes the close write a text; a memo left as the failed start showed it would
  // not be saved.
  Type(Ui(form).memo_, u"new text"_qs);
  EXPECT_TRUE(Close());
  EXPECT_TRUE(std::filesystem::is_directory(TextFile()));
  EXPECT_NE(ReadFile(dir / "font_text-2.txt").find("new text"), std::string::npos);
  int leftovers = 0;
  // rfind() with position 0 matches at the start of the name alone, a prefix test that adds 1 for
  // each hit. The program's temporaries carry this prefix, and the failed saves must have removed
  // theirs.
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    leftovers += e.path().filename().string().rfind(".dotbento-", 0) == 0;
  EXPECT_EQ(leftovers, 0);
}

TEST_F(SettingsTest, AProgramInAFolderItCannotWriteKeepsItsSettingsInTheUsersFolder) {
  // Set before the window is built, so that its choice of folder already sees it.
  const ScopedEnv home("XDG_CONFIG_HOME", dir / "config");
  MainWindowConfig c;
  c.dialogs = &dialogs;
  // A folder that does not exist cannot be written by root either, so no permission bits are
  // needed here.
  c.exePath = dir / "no/such/folder/dotbento";
  form = std::make_unique<MainWindow>(std::move(c));
  form->show();
  const std::string userDir = dir / "config/Dotbento";
  EXPECT_EQ(form->IniPath(), userDir + "/dotbento.ini");
  EXPECT_TRUE(Close());
  EXPECT_TRUE(dialogs.messages.empty());
  // Nothing in the test creates the config folder, so the program has to make it before it can
  // save there.
  EXPECT_TRUE(std::filesystem::is_regular_file(userDir + "/dotbento.ini"));
  EXPECT_TRUE(std::filesystem::is_regular_file(userDir + "/font_text.txt"));
}

TEST(SettingsPlace, BesideTheProgramOnlyWhenItsFolderIsWritable) {
  TempDir dir;
  const SettingsPlace here = ResolveSettingsPlace(dir / "dotbento", "/home/u/.config/Dotbento");
  EXPECT_EQ(here.iniPath, dir / "dotbento.ini");
  EXPECT_EQ(here.dataDir, dir.path());
  const SettingsPlace none =
      ResolveSettingsPlace(dir / "no/such/dir/dotbento", "/home/u/.config/Dotbento");
  // The user folder is used as it is passed in; the caller has already added the program's own
  // folder name.
  EXPECT_EQ(none.iniPath, "/home/u/.config/Dotbento/dotbento.ini");
  EXPECT_EQ(none.dataDir, "/home/u/.config/Dotbento");
}

}  // namespace
}  // namespace dotbento::test
