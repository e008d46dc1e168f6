// The window in English: the language chosen from the user's languages, and,
// under the English locale this program's test run sets, the English of the
// menus, tool bar tips, dialogs and messages, the core's among them.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <filesystem>

#include "about/AboutBox.h"
#include "support/BdfBuilder.h"
#include "support/FormTest.h"
#include "support/SeenAboutBox.h"
#include "support/SeenWindow.h"
#include "window/Language.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Checks how the window's language is chosen and then reads the English texts off a running
// window. The choice is tested as a plain function over lists of language tags. The other tests
// share a fixture that requires an English system language, sets it before the form is started and
// goes back to Japanese afterwards. They act on the form through menu actions, drops and clicks,
// then compare what the widgets show, what the dialogs object recorded and what the status bar
// says, mostly word for word.
TEST(LanguageChoice, TheFirstOfTheUsersLanguagesThatTheWindowSpeaks) {
  // The rows fix the rules of the match: case does not matter, both - and _ may follow the
  // language, and unknown languages are passed over, so fr, ja gives Japanese while en, ja stops
  // at English. A tag that merely begins with the letters ja, like jam, is no match, and an empty
  // list falls back to English.
  const struct {
    QStringList ui;
    Language chosen;
  } rows[] = {
      {{u"ja-JP"_s, u"ja-Jpan-JP"_s, u"ja"_s}, Language::kJapanese},
      {{u"ja_JP"_s}, Language::kJapanese},
      {{u"JA"_s}, Language::kJapanese},
      {{u"en-US"_s, u"en"_s}, Language::kEnglish},
      {{u"C"_s}, Language::kEnglish},
      {{u"fr-FR"_s, u"fr"_s}, Language::kEnglish},
      {{u"fr"_s, u"ja"_s}, Language::kJapanese},
      {{u"en"_s, u"ja"_s}, Language::kEnglish},
      {{u"jv"_s, u"jam"_s}, Language::kEnglish},
      {{}, Language::kEnglish},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.ui.join(u',').toStdString());
    EXPECT_EQ(ChooseLanguage(r.ui), r.chosen);
  }
}

// A main window built after the language was taken from the environment.
class EnglishTest : public ::testing::Test, public StartedForm {
 protected:
  void SetUp() override {
    // A fatal failure here leaves SetUp before the form is started, and GoogleTest then skips the
    // test body, so under a wrong locale one clear message appears instead of many wrong texts.
    ASSERT_EQ(SystemLanguage(), Language::kEnglish) << "run without an English locale";
    UseLanguage(SystemLanguage());
    Start();
  }
  // The language is set through a free function and not held by the fixture, so it is put back
  // here for tests that run later in the same process. GoogleTest calls this even when SetUp has
  // failed.
  void TearDown() override { UseLanguage(Language::kJapanese); }

  // Separators are actions too and have an empty text, so each one takes a place in the result.
  // The expected lists write it as {}.
  static QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* a : actions) texts << a->text();
    return texts;
  }
};

TEST_F(EnglishTest, MenusAndToolBarTips) {
  const QList<QAction*> top = form->menuBar()->actions();
  ASSERT_EQ(top.size(), 4);
  EXPECT_EQ(top[0]->text(), u"&File"_s);
  EXPECT_EQ(top[1]->text(), u"&Edit"_s);
  EXPECT_EQ(top[2]->text(), u"&View"_s);
  EXPECT_EQ(top[3]->text(), u"&Help"_s);
  EXPECT_EQ(Texts(top[1]->menu()->actions()), QStringList{u"Edit &glyph…"_s});
  EXPECT_EQ(Texts(top[0]->menu()->actions()), (QStringList{u"Open &Font..."_s,
                                                           u"Open &Text..."_s,
                                                           u"Save Text &As..."_s,
                                                           {},
                                                           u"Save &Subset for This Text..."_s,
                                                           u"Export as &C Array..."_s,
                                                           u"Export for Fir&mware…"_s,
                                                           {},
                                                           u"&Quit"_s}));
  EXPECT_EQ(Texts(top[2]->menu()->actions()), (QStringList{u"(&0) Show All LCD Frames"_s,
                                                           u"(&1) Hide All LCD Frames"_s,
                                                           u"(&2) 128x64"_s,
                                                           u"(&3) 128x128"_s,
                                                           u"(&4) 128x160"_s,
                                                           u"(&5) 160x128"_s,
                                                           u"(&6) 320x240"_s,
                                                           u"(&7) (2) and (3)"_s,
                                                           u"Frame &Color..."_s,
                                                           u"In&vert"_s,
                                                           {},
                                                           u"Zoom &In"_s,
                                                           u"Zoom &Out"_s,
                                                           u"&Scale"_s,
                                                           u"Pixel &Grid (from 3x)"_s,
                                                           {},
                                                           u"&Panel Sizes..."_s,
                                                           {},
                                                           u"&Mark Missing Characters"_s}));
  // Separators count in the index: after ten entries and one separator come Zoom In at 11, Zoom
  // Out at 12 and Scale at 13. Entry 3 of that submenu is its fourth, 4x.
  EXPECT_EQ(top[2]->menu()->actions()[13]->menu()->actions()[3]->text(), u"(&4) 4x"_s);
  EXPECT_EQ(Texts(top[3]->menu()->actions()), QStringList{u"&About Dotbento"_s});
  QMenu* listMenu = RightClick(PanesOf(form.get()).kanjiList->viewport());
  ASSERT_NE(listMenu, nullptr);
  EXPECT_EQ(Texts(listMenu->actions()), (QStringList{u"Open &Font..."_s,
                                                     u"Open &Text..."_s,
                                                     {},
                                                     u"&Remove Selected Font from List"_s,
                                                     u"Remove &All from List"_s}));
  // An open popup menu takes the mouse input in Qt, so it is closed before the tool buttons are
  // asked for their tips.
  CloseMenus();
  QStringList tips;
  for (QToolButton* b : ToolButtons(form.get())) tips << ToolTipShown(b);
  EXPECT_EQ(tips,
            (QStringList{u"Open Font"_s, u"Open Text"_s, u"Save Text As"_s,
                         u"One dot between characters (on/off)"_s,
                         u"One dot between lines (on/off)"_s, u"Add or remove panel sizes"_s}));
  EXPECT_EQ(ShownIn<QComboBox>(form.get()).at(0)->itemText(0), u"none"_s);
  // Both windows are found as children of the form although this test never opened them, so their
  // titles are already set when the form has started.
  ASSERT_NE(form->findChild<Magnifier*>(), nullptr);
  EXPECT_EQ(form->findChild<Magnifier*>()->windowTitle(), u"Zoom"_s);
  ASSERT_NE(form->findChild<AboutBox*>(), nullptr);
  EXPECT_EQ(form->findChild<AboutBox*>()->windowTitle(), u"About Dotbento"_s);
}

// The fit readout speaks the window's language, as the core's messages do.
TEST_F(EnglishTest, ThePanelReadout) {
  form->AddFontFiles({Ank("a.fnt"), Kanji("k.fnt")});
  // The second line is made too long for the panel: 40 characters of 8 dots need 320 dots, and 296
  // dots hold 37. The same width holds 18 whole kanji of 16 dots, and 128 dots of height hold 8
  // lines of 16.
  Ui(form).memo_->setPlainText(u"A\n"_s + QString(40, u'B'));
  const int at = Ui(form).panelSelector_->findText(u"296x128"_s);
  // findText gives -1 when no entry matches, and that must not reach setCurrentIndex.
  ASSERT_GT(at, 0);
  Ui(form).panelSelector_->setCurrentIndex(at);
  // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex, so the
  // signal is sent by hand.
  Ui(form).panelSelector_->activated(at);
  EXPECT_EQ(Ui(form).panelFitReadout_->text(),
            u"296x128: 37 ANK / 18 kanji x 8 lines; line 2 is cut after 37 characters"_s);
}

TEST_F(EnglishTest, DialogsAndMessages) {
  Trigger("openFontItem");
  Trigger("openTextItem");
  ASSERT_EQ(dialogs.openRequests.size(), 2u);
  EXPECT_EQ(dialogs.openRequests[0].title, u"Open Font"_s);
  EXPECT_EQ(dialogs.openRequests[0].filters,
            (QStringList{u"Fonts (*.fnt *.tlf *.bdf *.pcf *.pcf.gz *.otb *.ttf *.otf *.ttc)"_s,
                         u"All files (*)"_s}));
  EXPECT_EQ(dialogs.openRequests[1].title, u"Open Text"_s);
  EXPECT_EQ(dialogs.openRequests[1].filters,
            (QStringList{u"Text files (*.txt)"_s, u"All files (*)"_s}));

  form->AddFontFiles({Ank("a.fnt")});
  ClickRow(Ui(form).ankList_, 0, Qt::RightButton);
  // The question is answered with no; the check below is on its wording.
  dialogs.yes = false;
  Trigger("removeAllFontsItem");
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0],
            std::make_pair(u"Warning"_s, u"Remove all fonts from the list?"_s));

  // One form for one byte, another for more.
  const std::string one = WriteFile(dir / "one.txt", "a\x80"),
                    two = WriteFile(dir / "two.txt", "\x80\x80");
  // Offsets count from zero: in the first file the bad byte follows the letter a, at offset 1, and
  // in the second the two bad bytes are at 0 and 1.
  form->OpenText(one);
  EXPECT_EQ(Status(), Q(one) + u": 1 byte cannot be read as Shift-JIS (at offset 1)"_s);
  form->OpenText(two);
  EXPECT_EQ(Status(), Q(two) + u": 2 bytes cannot be read as Shift-JIS (at offsets 0, 1)"_s);

  // The core's messages speak the window's language.
  const std::string cut = WriteFile(dir / "cut.fnt", Header("T", 16, 16, 1));
  form->AddFontFiles({cut});
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, u"Error"_s);
  EXPECT_EQ(dialogs.messages[0].text, u"These files were not taken in:\nThe header of the file "_s +
                                          Q(cut) + u" is cut short (17 bytes)"_s);
}

TEST_F(EnglishTest, TheConvertersAndTheValidatorsReasons) {
  const std::string junk = WriteFile(dir / "junk.bdf", "STARTFONT nonsense\n");
  ASSERT_TRUE(DropOn(form.get(), {junk}));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, u"These fonts could not be converted:\n"_s + Q(junk) +
                                          u": is not a font FreeType opens"_s);

  // The glyph cut off is the last one of the block, so for 0x8140 to 0x817E the message names
  // 0x817E.
  EXPECT_EQ(ExportOfACutFont({{0x8140, 0x817E}}),
            Q(dir / "cut.fnt") + u": the font has errors; nothing exported\n"_s +
                u"1 glyph cut off by the end of the file, from code 0x817E"_s);
}

TEST_F(EnglishTest, EachConversionIsShownWithItsPlaceInTheDrop) {
  BdfFont f;
  f.glyphs = {{'A', 4, 0, 0, {"####"}}};
  const std::string a = WriteFile(dir / "a.bdf", BdfBytes(f)),
                    b = WriteFile(dir / "b.bdf", BdfBytes(f));
  // Later messages replace earlier ones in the status bar, so they are collected while the drop
  // runs. Only the two progress texts are looked for; others may come between them.
  const QStringList shown = StatusesDuring([&] { DropOn(form.get(), {a, b}); });
  EXPECT_TRUE(shown.contains(u"Converting a.bdf (1 of 2)"_s)) << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown.contains(u"Converting b.bdf (2 of 2)"_s)) << shown.join(u'|').toStdString();
}

// Each way a file is refused names it with an English reason: nothing of
// the Japanese window's wording slips through.
TEST_F(EnglishTest, EveryRefusedFileIsNamedWithItsReason) {
  const std::string big = WriteFile(dir / "big.txt", "");
  // One byte over the limit of 16 MB, 16777217 in all. The message rounds the size up to 16.1 MB,
  // so it never reads as equal to the limit.
  std::filesystem::resize_file(big, (16u << 20) + 1);
  std::filesystem::create_directory(dir / "folder.fnt");
  const struct {
    std::string path;
    bool text;  // opened through the text dialog; else dropped
    QString reason;
  } rows[] = {
      {dir / "gone.fnt", false, u"No such file or directory"_s},
      {dir / "folder.fnt", false, u" is not a regular file"_s},
      {WriteFile(dir / "junk.fnt", "junk"), false, u": Unknown Codetype or not Fontx2 file"_s},
      {WriteFile(dir / "empty.bdf", ""), false, u": is empty"_s},
      {dir / "gone.ttf", false, u": no such file"_s},
      {dir / "gone.txt", true, u"No such file or directory"_s},
      {big, true, u" is too large (16.1 MB, at most 16 MB)"_s},
  };
  // Japanese text lies outside ASCII, so one such character fails the check. The message also
  // contains the path, so the test folder's own path has to be ASCII.
  const auto english = [](const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    // Cleared for each row, so that the count of one below speaks for this file alone.
    dialogs.messages.clear();
    if (row.text) {
      dialogs.openAnswers.push_back({row.path});
      Ui(form).openTextButton_->trigger();
    } else {
      // The drop itself is accepted even though the file is refused; the refusal shows up only as
      // a message.
      ASSERT_TRUE(DropOn(form.get(), {row.path}));
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString text = dialogs.messages[0].text;
    EXPECT_TRUE(text.contains(Q(row.path))) << text.toStdString();
    EXPECT_TRUE(text.contains(row.reason)) << text.toStdString();
    EXPECT_TRUE(english(text)) << text.toStdString();
  }
}

TEST_F(EnglishTest, NotesOfOneDropShareALineWithEnglishPunctuation) {
  const std::string ank = Ank("a.fnt"), kanji = Kanji("k.fnt");
  form->AddFontFiles({ank, kanji});
  // A second folder allows other files with the same names, a.fnt and k.fnt, as the fonts already
  // listed.
  std::filesystem::create_directory(dir / "other");
  const std::string ank2 = WriteFile(dir / "other/a.fnt", AnkFontBytes(8, 8)),
                    kanji2 =
                        WriteFile(dir / "other/k.fnt", KanjiFontBytes(16, 16, {{0x8140, 0x817E}}));
  ASSERT_TRUE(DropOn(form.get(), {ank2, kanji2}));
  // The ANK font is dropped first, yet the kanji font's note comes first, so the notes do not
  // follow the order of the drop.
  EXPECT_EQ(Status(), Q(kanji) + u" replaced by "_s + Q(kanji2) + u"; "_s + Q(ank) +
                          u" replaced by "_s + Q(ank2));
}

TEST_F(EnglishTest, AboutBoxLinkFailure) {
  AboutBox box;
  box.SetHomePage(QUrl(u"https://example.org/dotbento"_s));
  // Takes the place of the real opener before the click, so no browser is started, and returning
  // false reports that the link was not opened.
  box.SetUrlOpener([](const QUrl&) { return false; });
  ASSERT_TRUE(ShowAndWait(box));
  const AboutBoxParts seen(box);
  ASSERT_NE(seen.link, nullptr);
  QTest::mouseClick(seen.link, Qt::LeftButton, {}, seen.link->rect().center());
  // The parts were looked up before the click, so the label already existed then; the click has to
  // fill it in and leave it visible.
  QLabel* failure = seen.failure;
  ASSERT_NE(failure, nullptr);
  EXPECT_TRUE(failure->isVisible());
  EXPECT_EQ(failure->text(), u"Could not open https://example.org/dotbento: no program took it."_s);
}

}  // namespace
}  // namespace dotbento::test
