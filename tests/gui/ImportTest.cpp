// Fonts of other formats into the lists: converted into the font folder
// whichever way they come, outline fonts at the size asked, failures named
// once, and the first run's fonts.
#include <sys/resource.h>

#include <QStandardPaths>
#include <QStatusBar>
#include <filesystem>

#include "fontx/FontxReader.h"
#include "support/BdfBuilder.h"
#include "support/FormTest.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The fonts are read from where the system's packages install them. Nothing here skips a test when
// one is absent, so a machine without them fails the cases that use them.
const std::string kMisc = "/usr/share/fonts/X11/misc/";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kIpaGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// A JIS X 0201 font with glyphs for every half-width katakana, so that its
// conversion loses nothing of what an ANK font holds.
BdfFont KanaFont() {
  BdfFont f;
  f.registry = "JISX0201.1976";
  f.encoding = "0";
  for (std::uint32_t code = 0xA1; code <= 0xDF; ++code) f.glyphs.push_back({code, 4, 1, 0, {"#"}});
  return f;
}

// Two glyphs besides the katakana, 'A' a full block.
std::string SmallBdf() {
  BdfFont f = KanaFont();
  f.glyphs.push_back(
      {'A', 4, 0, -2, {"####", "####", "####", "####", "####", "####", "####", "####"}});
  f.glyphs.push_back({'B', 4, 1, 0, {"##", "##"}});
  return BdfBytes(f);
}

// Stops at the first pixel that is not white. A bitmap without rows or columns counts as having no
// ink.
bool HasInk(const Bitmap& b) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.At(x, y) != kWhite) return true;
  return false;
}

// A folder that does not exist reads as an empty one, because directory_iterator would throw on
// it.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (!std::filesystem::is_directory(folder)) return names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  // The iterator gives names in no fixed order, so they are sorted to compare with a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

class ImportTest : public FormTest {
 protected:
  void ExpectListed(const QStringList& kanji, const QStringList& ank) {
    EXPECT_EQ(Items(Ui(form).kanjiList_), kanji);
    EXPECT_EQ(Items(Ui(form).ankList_), ank);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
  }
};

enum class Way { kDrop, kCommandLine, kFontDialog };

class ArrivalTest : public ImportTest, public ::testing::WithParamInterface<Way> {
 protected:
  void Bring(const std::vector<std::string>& paths) {
    switch (GetParam()) {
      case Way::kDrop:
        ASSERT_TRUE(DropOn(Ui(form).lcdView_, paths));
        break;
      case Way::kCommandLine:
        Start(paths);
        ASSERT_TRUE(WaitUntil([&] { return Ui(form).kanjiList_->count() > 0; }));
        break;
      case Way::kFontDialog:
        dialogs.openAnswers.push_back(paths);
        Ui(form).openFontButton_->trigger();
        break;
    }
  }
};

TEST_P(ArrivalTest, BitmapFontsAreConvertedIntoTheFontFolderListedAndSelected) {
  const std::string bdf = WriteFile(dir / "small.bdf", SmallBdf());
  Bring({bdf, kMisc + "shnmk16.pcf.gz"});
  ExpectListed({u"shnmk16.fnt"_s}, {u"small.fnt"_s});
  EXPECT_EQ(FilesIn(FontsDir()), (std::vector<std::string>{"shnmk16.fnt", "small.fnt"}));
  EXPECT_EQ(form->KanjiFontPath(), FontsDir() + "/shnmk16.fnt");
  EXPECT_EQ(form->AnkFontPath(), FontsDir() + "/small.fnt");
  EXPECT_EQ(SelectedText(Ui(form).kanjiList_), u"shnmk16.fnt"_s);
  EXPECT_TRUE(HasInk(form->LcdBitmap()));  // the memo's kanji drawn with the converted font
  EXPECT_TRUE(HasInk(form->KanjiTableBitmap()));

  // The same sources again reuse their files.
  DropOn(Ui(form).memo_->viewport(), {bdf, kMisc + "shnmk16.pcf.gz"});
  EXPECT_EQ(FilesIn(FontsDir()), (std::vector<std::string>{"shnmk16.fnt", "small.fnt"}));
  ExpectListed({u"shnmk16.fnt"_s}, {u"small.fnt"_s});
}

INSTANTIATE_TEST_SUITE_P(Ways, ArrivalTest,
                         ::testing::Values(Way::kDrop, Way::kCommandLine, Way::kFontDialog));

TEST_F(ImportTest, EachConversionIsShownWithItsPlaceInTheDrop) {
  const std::string a = WriteFile(dir / "small.bdf", SmallBdf()),
                    b = WriteFile(dir / "b%1.bdf", SmallBdf());
  EXPECT_EQ(StatusesDuring([&] { DropOn(Ui(form).lcdView_, {a}); }).first(),
            u"small.bdf を変換しています"_s);
  const QStringList shown = StatusesDuring([&] { DropOn(Ui(form).lcdView_, {a, b}); });
  EXPECT_TRUE(shown.contains(u"small.bdf を変換しています (1/2)"_s))
      << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown.contains(u"b%1.bdf を変換しています (2/2)"_s))
      << shown.join(u'|').toStdString();
}

TEST_F(ImportTest, AnOutlineFontAsksItsSizeAndTheNextOneStartsFromIt) {
  dialogs.sizeAnswers = {12};
  ASSERT_TRUE(DropOn(Ui(form).lcdView_, {kDejaVu}));
  ASSERT_EQ(dialogs.sizeQuestions.size(), 1u);
  EXPECT_EQ(dialogs.sizeQuestions[0].fontName, u"DejaVuSans.ttf"_s);
  EXPECT_TRUE(dialogs.sizeQuestions[0].choices.empty());  // any size
  EXPECT_EQ(dialogs.sizeQuestions[0].preset, 16);
  ExpectListed({}, {u"DejaVuSans_12.fnt"_s});
  FontxHeader info;
  ReadFontxInfo(form->AnkFontPath(), info);
  EXPECT_EQ(info.ysize, 12);
  EXPECT_EQ(form->Settings().outlinePixels, 12);

  // A Unicode font with kanji and single-byte glyphs gives one of each.
  ASSERT_TRUE(DropOn(Ui(form).lcdView_, {kIpaGothic}));
  EXPECT_EQ(dialogs.sizeQuestions.back().preset, 12);
  ExpectListed({u"ipag_12.fnt"_s}, {u"DejaVuSans_12.fnt"_s, u"ipag_12_ank.fnt"_s});
  EXPECT_EQ(SelectedText(Ui(form).ankList_), u"ipag_12_ank.fnt"_s);

  // Cancelled: nothing converted, nothing said.
  dialogs.sizeAnswers = {0};
  ASSERT_TRUE(DropOn(Ui(form).lcdView_, {kDejaVu}));
  EXPECT_EQ(dialogs.sizeQuestions.size(), 3u);
  ExpectListed({u"ipag_12.fnt"_s}, {u"DejaVuSans_12.fnt"_s, u"ipag_12_ank.fnt"_s});
  EXPECT_EQ(form->Settings().outlinePixels, 12);
}

// The window refused to close while a conversion ran; a close now cancels it
// (the worker stops within a glyph, nothing is kept) and goes on closing.
TEST_F(ImportTest, ACloseDuringAConversionCancelsItAndCloses) {
  dialogs.sizeAnswers = {64};  // thousands of glyphs: far longer than the close takes to come
  // As the conversion starts (its status line), a close is queued for its event loop.
  QMetaObject::Connection closer = QObject::connect(
      form->statusBar(), &QStatusBar::messageChanged, form.get(), [this](const QString& m) {
        if (!m.isEmpty())
          QMetaObject::invokeMethod(form.get(), &QWidget::close, Qt::QueuedConnection);
      });
  ASSERT_TRUE(DropOn(Ui(form).lcdView_, {kIpaGothic}));
  QObject::disconnect(closer);
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
  EXPECT_TRUE(FilesIn(FontsDir()).empty());
  EXPECT_EQ(Ui(form).kanjiList_->count(), 0);
}

// A drop while a conversion runs waits for it: its font of the converted
// one's name comes after and takes the entry.
TEST_F(ImportTest, ADropDuringAConversionIsTakenInAfterIt) {
  const std::string mine = Ank("small.fnt");
  bool dropped = false;
  QMetaObject::Connection dropper = QObject::connect(
      form->statusBar(), &QStatusBar::messageChanged, form.get(), [&](const QString& m) {
        if (!m.isEmpty() && !std::exchange(dropped, true))
          QMetaObject::invokeMethod(
              form.get(), [&] { form->DropFiles({mine}); }, Qt::QueuedConnection);
      });
  ASSERT_TRUE(DropOn(Ui(form).lcdView_, {WriteFile(dir / "small.bdf", SmallBdf())}));
  QObject::disconnect(dropper);
  ASSERT_TRUE(dropped);
  ASSERT_TRUE(WaitUntil([&] { return form->AnkFontPath() == mine; }));
  EXPECT_EQ(Items(Ui(form).ankList_), QStringList{u"small.fnt"_s});
  EXPECT_EQ(Status(), Q(FontsDir() + "/small.fnt") + u" を "_s + Q(mine) + u" に置き換えました"_s);
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
}

// A close that waited for a conversion and then failed to save is over: the
// next conversion leaves the window open.
TEST_F(ImportTest, ACloseThatWaitedForAConversionAndFailedDoesNotComeBackWithTheNext) {
  dialogs.sizeAnswers = {64};
  QMetaObject::Connection closer = QObject::connect(
      form->statusBar(), &QStatusBar::messageChanged, form.get(), [this](const QString& m) {
        if (!m.isEmpty())
          QMetaObject::invokeMethod(form.get(), &QWidget::close, Qt::QueuedConnection);
      });
  // The settings file cannot be written (a file-size limit, as a full disk would).
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 200;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool dropped = DropOn(Ui(form).lcdView_, {kIpaGothic});
  QObject::disconnect(closer);
  QCoreApplication::processEvents();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ASSERT_TRUE(dropped);
  ASSERT_TRUE(form->isVisible());
  ASSERT_EQ(dialogs.messages.size(), 1u);  // the failed save
  ASSERT_TRUE(DropOn(Ui(form).lcdView_, {WriteFile(dir / "small.bdf", SmallBdf())}));
  QCoreApplication::processEvents();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Items(Ui(form).ankList_), QStringList{u"small.fnt"_s});
}

TEST_F(ImportTest, AFontThatFailsIsNamedOnceAfterTheDropAndTheOthersAreTaken) {
  const std::string junk = WriteFile(dir / "junk.bdf", "STARTFONT nonsense\n");
  const std::string empty = WriteFile(dir / "empty.pcf.gz", "");
  const std::string good = WriteFile(dir / "good.bdf", SmallBdf());
  const std::string kanji = Kanji("k.fnt");
  ASSERT_TRUE(DropOn(Ui(form).lcdView_, {junk, good, empty, kanji}));
  EXPECT_EQ(Items(Ui(form).ankList_), QStringList{u"good.fnt"_s});
  EXPECT_EQ(Items(Ui(form).kanjiList_), QStringList{u"k.fnt"_s});
  ASSERT_EQ(dialogs.messages.size(), 1u);
  const QString text = dialogs.messages[0].text;
  EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Error);
  EXPECT_TRUE(text.contains(Q(junk))) << text.toStdString();
  EXPECT_TRUE(text.contains(Q(empty))) << text.toStdString();
  EXPECT_FALSE(text.contains(Q(good))) << text.toStdString();
  EXPECT_EQ(FilesIn(FontsDir()), std::vector<std::string>{"good.fnt"});  // nothing of the others
}

// What a conversion loses is said with its source: in the status bar, or in
// the one message after the drop when something of it failed.
TEST_F(ImportTest, WhatAConversionLosesIsSaidWithItsSourceAfterTheDrop) {
  BdfFont tall = KanaFont();  // 'C' two rows taller than the cell's ascent
  tall.glyphs.push_back({'A', 4, 0, -2, {"####", "####"}});
  tall.glyphs.push_back({'C', 4, 0, -2, std::vector<std::string>(10, "####")});
  const std::string lossy = WriteFile(dir / "tall.bdf", BdfBytes(tall));
  const QString lost =
      Q(lossy) + u": グリフ 1 個のピクセル 8 個が 4x8 のセルからはみ出しました (コード 0x43)"_s;
  const std::string junk = WriteFile(dir / "junk.bdf", "STARTFONT nonsense\n");
  const std::string notFont = WriteFile(dir / "not.fnt", "not a font");
  struct Case {
    const char* what;
    std::vector<std::string> drop;
    QString message;  // empty: none, the loss in the status bar
  };
  const std::vector<Case> cases = {
      {"alone", {lossy}, {}},
      {"with a font that cannot be converted",
       {junk, lossy},
       u"次のフォントを変換できませんでした:\n"_s + Q(junk) +
           u": FreeType で開けるフォントではありません\n\n"_s},
      {"with a refused file",
       {lossy, notFont},
       u"次のファイルは取り込めませんでした:\n"_s + Q(notFont) +
           u": Unknown Codetype or not Fontx2 file\n\n"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    ASSERT_TRUE(DropOn(Ui(form).lcdView_, c.drop));
    EXPECT_EQ(Items(Ui(form).ankList_), QStringList{u"tall.fnt"_s});
    if (c.message.isEmpty()) {
      EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
      EXPECT_EQ(Status(), lost);
      continue;
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString text = dialogs.messages[0].text;
    EXPECT_TRUE(text.startsWith(c.message)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(u"\n\n次のフォントは変換しましたが、警告があります:\n"_s + lost))
        << text.toStdString();
    EXPECT_NE(Status(), lost);  // said once
  }
}

TEST_F(ImportTest, TheFontFolderIsTheUsersDataFolderUnlessTheWindowIsGivenOne) {
  {
    const ScopedEnv data("XDG_DATA_HOME", dir / "data");
    MainWindowConfig c;
    c.dialogs = &dialogs;
    c.iniPath = dir / "plain.ini";
    c.firstRunFolders = {};
    MainWindow plain(std::move(c));
    EXPECT_EQ(plain.FontsDir(), dir / "data/Dotbento/fonts");
    plain.AddFontFiles({WriteFile(dir / "small.bdf", SmallBdf())});
    EXPECT_EQ(FilesIn(dir / "data/Dotbento/fonts"), std::vector<std::string>{"small.fnt"});
  }
  EXPECT_EQ(form->FontsDir(), FontsDir());
}

class FirstRunTest : public ImportTest {
 protected:
  void SetUp() override { firstRunFolders = X11FontFolders(); }
};

TEST_F(FirstRunTest, ListsTheInstalledShinonomeFamilyConvertedWithProgressAndSelectsThe16DotPair) {
  // Started as Start() starts it, the status bar watched from the first show.
  MainWindowConfig c;
  c.dialogs = &dialogs;
  c.exePath = dir / "dotbento";
  c.fontsDir = FontsDir();
  c.firstRunFolders = firstRunFolders;
  form = std::make_unique<MainWindow>(std::move(c));
  EXPECT_EQ(Ui(form).kanjiList_->count(), 0);  // converted once the window shows
  const QStringList shown = StatusesDuring([&] {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(WaitUntil([&] { return Ui(form).ankList_->count() > 0; }));
  });
  ExpectListed({u"shnmk12.fnt"_s, u"shnmk12maru.fnt"_s, u"shnmk12min.fnt"_s, u"shnmk12p.fnt"_s,
                u"shnmk14.fnt"_s, u"shnmk14min.fnt"_s, u"shnmk16.fnt"_s, u"shnmk16min.fnt"_s},
               {u"shnm6x12r.fnt"_s, u"shnm7x14r.fnt"_s, u"shnm8x16r.fnt"_s, u"shnm9x18r.fnt"_s});
  EXPECT_TRUE(shown.contains(u"shnm6x12r.pcf.gz を変換しています (1/12)"_s))
      << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown.contains(u"shnmk16min.pcf.gz を変換しています (12/12)"_s))
      << shown.join(u'|').toStdString();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.sizeQuestions.empty());
  EXPECT_EQ(SelectedText(Ui(form).kanjiList_), u"shnmk16.fnt"_s);
  EXPECT_EQ(SelectedText(Ui(form).ankList_), u"shnm8x16r.fnt"_s);
  EXPECT_EQ(form->KanjiFontPath(), FontsDir() + "/shnmk16.fnt");
  EXPECT_EQ(form->AnkFontPath(), FontsDir() + "/shnm8x16r.fnt");
  EXPECT_TRUE(HasInk(form->LcdBitmap()));
  EXPECT_TRUE(HasInk(Grab(Ui(form).lcdView_)));
  // An ANK font of the family keeps its half-width katakana (JIS X 0201).
  EXPECT_TRUE(HasInk(form->AnkTableBitmap()));

  // Only the first run: fonts the user removed stay removed.
  dialogs.yes = true;
  for (FontListBox* box : {Ui(form).kanjiList_, Ui(form).ankList_}) {
    ClickRow(box, 0);
    Trigger("removeAllFontsItem");
  }
  ASSERT_TRUE(Close());
  Start();
  QApplication::processEvents();
  ExpectListed({}, {});
}

}  // namespace
}  // namespace dotbento::test
