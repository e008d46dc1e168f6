// The menus as the user reaches them: each menu's items in order with their
// pictures, check marks and shortcuts; every item reached by its keys (Alt
// and the menu's letter, then the item's) and doing its work; every item a
// mnemonic of its own; the frame modes one choice with the current one
// marked; the zoom shortcuts.
#include <QActionGroup>
#include <QImage>
#include <set>

#include "support/FormTest.h"
#include "support/SeenWindow.h"
#include "window/Icons.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The fixture adds to FormTest a way to read a right-click menu and a lookup of the LCD view.
// Tests that compare a list of known items use it, while the walk through every item's keys uses
// Walker, which makes a new window for each item.
class MenuTest : public FormTest {
 protected:
  // The items of the pop-up menu a right click on w opens, closed again.
  QList<QAction*> PopupOf(QWidget* w) {
    QMenu* menu = RightClick(w);
    if (!menu) {
      // ADD_FAILURE and not ASSERT, since gtest's ASSERT macros return nothing and so fit only
      // void functions; the empty list lets the caller's own checks carry on.
      ADD_FAILURE() << "no pop-up menu";
      return {};
    }
    // The list is taken before the menu closes, and callers read texts and check marks from it
    // afterwards, so the actions have to outlive the closing.
    QList<QAction*> items = menu->actions();
    menu->close();
    return items;
  }
  QWidget* Lcd() { return PanesOf(form.get()).lcd; }
};

// The letter after '&', lower case; none for a text without a mnemonic.
QChar Mnemonic(const QString& text) {
  // The bound keeps text[i + 1] in range, so a lone '&' at the end counts as no mnemonic. The size
  // is signed, which makes an empty text end the loop at once.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    // A doubled "&&" is how Qt writes a plain ampersand, so both characters are skipped. In
    // "A&&&B" the pair at 1 and 2 is passed over and the '&' at 3 gives 'b'.
    if (text[i + 1] != u'&') return text[i + 1].toLower();
    ++i;
  }
  // A default QChar is the null character, which ExpectMnemonics tests with isNull().
  return {};
}

// Every item of the menu and its submenus has a mnemonic none of its siblings shares.
void ExpectMnemonics(const QString& where, const QList<QAction*>& items) {
  // One set per call, so letters must differ among siblings only; a submenu starts with an empty
  // set and may use its parent's letters again.
  std::set<QChar> taken;
  for (const QAction* a : items) {
    if (a->isSeparator()) continue;
    const QChar m = Mnemonic(a->text());
    EXPECT_FALSE(m.isNull()) << where.toStdString() << ": " << a->text().toStdString();
    // insert().second is false when the letter is already there. A null mnemonic passes here,
    // having failed the check above, so items without one are not also reported as sharing.
    EXPECT_TRUE(m.isNull() || taken.insert(m).second)
        << where.toStdString() << ": " << a->text().toStdString() << " shares its mnemonic";
    // The path grows with each level, as in "menu bar > ...", so a failure deep in a submenu tells
    // where it is.
    if (a->menu()) ExpectMnemonics(where + u" > "_s + a->text(), a->menu()->actions());
  }
}

TEST_F(MenuTest, TheMenuBarHoldsMenusOnlyAndEveryItemHasAMnemonicOfItsOwn) {
  const QList<QAction*> top = form->menuBar()->actions();
  QStringList names;
  for (const QAction* a : top) {
    names << Plain(a->text());
    // EXPECT and not ASSERT, so one run reports all the bar items that open nothing.
    // ExpectMnemonics below copes with them, as it tests menu() before it goes down.
    EXPECT_NE(a->menu(), nullptr) << "a menu bar item that opens nothing: \""
                                  << a->text().toStdString() << "\"";
  }
  EXPECT_EQ(names, (QStringList{u"ファイル"_s, u"編集"_s, u"表示"_s, u"ヘルプ"_s}));
  // The bar's own letters are compared with one another first, then the recursion covers the menus
  // below them.
  ExpectMnemonics(u"menu bar"_s, top);
  ExpectMnemonics(u"LCD pop-up"_s, PopupOf(Lcd()));
  // In a Qt item view the mouse events arrive at the viewport, so the right click goes there and
  // not to the list itself.
  ExpectMnemonics(u"font list pop-up"_s, PopupOf(PanesOf(form.get()).kanjiList->viewport()));
}

// An item as its menu shows it.
struct Shown {
  QString caption;  // "-": a separator
  // miNone is also a demand: the item must then have no icon at all.
  MenuImage picture = miNone;
  // Whether the item can carry a check mark, not whether it is marked now.
  bool checkable = false;
  // Compared as a whole list, so the order counts and an item without shortcuts must have none.
  QList<QKeySequence> shortcuts = {};
};

// The rows that the Display menu and the LCD's pop-up both begin with. The order matters twice: it
// is the order expected in the menus, and the first eight rows are indexed by the digit that picks
// them in the walks below.
std::vector<Shown> FrameItems() {
  return {{u"(&0) LCD枠を全表示"_s, miPlusSquare, true},
          {u"(&1) LCD枠を全消去"_s, miRedX, true},
          {u"(&2) 128x64"_s, miNone, true},
          {u"(&3) 128x128"_s, miNone, true},
          {u"(&4) 128x160"_s, miNone, true},
          {u"(&5) 160x128"_s, miNone, true},
          {u"(&6) 320x240"_s, miNone, true},
          {u"(&7) (2)と(3)"_s, miNone, true},
          {u"枠の色(&C)..."_s, miColourGrid},
          {u"反転(&V)"_s, miNone, true}};
}

// The expected rows are built first, shared parts once, then each menu is opened in the way a user
// would and compared row by row: captions as a whole, then marks, shortcuts and pictures.
TEST_F(MenuTest, EachMenuShowsItsItemsInOrderWithTheirPicturesMarksAndShortcuts) {
  std::vector<Shown> display = FrameItems();
  const std::vector<Shown> view = {
      {u"-"_s},
      {u"拡大(&I)"_s,
       miNone,
       false,
       {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
      {u"縮小(&O)"_s, miNone, false, {QKeySequence(QKeySequence::ZoomOut)}},
      {u"表示倍率(&S)"_s},
      {u"グリッド (3倍から)(&G)"_s, miNone, true},
      {u"-"_s},
      {u"パネルのサイズ(&P)..."_s},
      {u"-"_s},
      {u"フォントにない文字を枠で示す(&m)"_s, miNone, true},
  };
  display.insert(display.end(), view.begin(), view.end());
  std::vector<Shown> scales;
  // arg() replaces every %1, so n = 3 gives the caption "(&3) 3倍" with digit and scale alike.
  for (int n = 1; n <= 8; ++n) scales.push_back({u"(&%1) %1倍"_s.arg(n), miNone, true});
  std::vector<Shown> lcd = FrameItems();
  lcd.insert(lcd.end(), {{u"-"_s},
                         {u"フォントを開く(&F)..."_s, miLetterA},
                         {u"テキストを開く(&T)..."_s, miFolderOfText}});
  // One list for both font lists, whose pop-ups must be the same.
  const std::vector<Shown> list = {{u"フォントを開く(&F)..."_s, miLetterA},
                                   {u"テキストを開く(&T)..."_s, miFolderOfText},
                                   {u"-"_s},
                                   {u"選択したフォントをリストから削除(&d)"_s, miRedX},
                                   {u"リストから全て削除(&A)"_s}};
  const Panes panes = PanesOf(form.get());
  // Each row holds a function and not a menu, because a menu has to be opened when its turn comes,
  // after the one before it has been closed.
  const struct {
    const char* where;
    std::function<QMenu*()> open;
    std::vector<Shown> items;
  } menus[] = {
      {"File",
       [&] { return AltKey(form.get(), 'f'); },
       {{u"フォント 開く(&f)..."_s},
        {u"テキスト\u3000開く(&t)"_s},
        {u"名前を付けてテキストを保存(&A)..."_s},
        {u"-"_s},
        {u"テキストのサブセットを保存(&s)..."_s},
        {u"C 配列で書き出し(&c)..."_s},
        {u"ファームウェア用に書き出し(&w)…"_s},
        {u"-"_s},
        {u"終了(&X)"_s}}},
      {"Edit", [&] { return AltKey(form.get(), 'e'); }, {{u"グリフを編集(&G)…"_s}}},
      {"Display", [&] { return AltKey(form.get(), 'd'); }, display},
      {"Display > scale",
       [&] {
         // The Display menu opened here is only the way in. After "s" the open pop-up is the scale
         // submenu, and that is what the row returns.
         AltKey(form.get(), 'd');
         TypeInMenus("s");
         return OpenPopup();
       },
       scales},
      {"Help", [&] { return AltKey(form.get(), 'h'); }, {{u"バージョン情報(&A)"_s}}},
      {"LCD pop-up", [&] { return RightClick(panes.lcd); }, lcd},
      {"kanji list pop-up", [&] { return RightClick(panes.kanjiList->viewport()); }, list},
      {"ANK list pop-up", [&] { return RightClick(panes.ankList->viewport()); }, list},
  };
  const IconSet pictures = MakeImgListSmall();
  for (const auto& m : menus) {
    SCOPED_TRACE(m.where);
    QMenu* menu = m.open();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (const Shown& s : m.items) captions << s.caption;
    EXPECT_EQ(Captions(menu), captions);
    const QList<QAction*> items = menu->actions();
    // The caption check above does not stop the test, so the two lists may differ in length here;
    // the loop ends with the shorter one.
    for (qsizetype i = 0; i < items.size() && i < captions.size(); ++i) {
      const QAction* a = items[i];
      const Shown& s = m.items[static_cast<std::size_t>(i)];
      SCOPED_TRACE(s.caption.toStdString());
      EXPECT_EQ(a->isCheckable(), s.checkable);
      EXPECT_EQ(a->shortcuts(), s.shortcuts);
      if (s.picture == miNone) {
        EXPECT_TRUE(a->icon().isNull());
        continue;
      }
      // Exactly one size, 16x16, so the pixmap asked for next comes at its own size and can be
      // compared pixel by pixel.
      EXPECT_EQ(a->icon().availableSizes(), QList<QSize>{QSize(16, 16)});
      // QPixmap has no comparison of its own, hence the conversion to QImage on both sides.
      EXPECT_EQ(a->icon().pixmap(16, 16).toImage(), pictures.Pixmap(s.picture).toImage());
    }
    // The next row must start with no menu open, or its keys and clicks would go to this one.
    CloseMenus();
  }
}

// A window of its own for each walk, with a kanji font of symbols only,
// which the text's kanji miss, and an ANK font, both selected.
struct Walker : StartedForm {
  void Ready() {
    Start();
    const std::string kanji = Kanji("k.fnt"), ank = Ank("a.fnt");
    DropOn(form.get(), {kanji, ank});
    // Both fonts must be selected by the drop itself. The walks build on it: the one that removes
    // a font, for instance, expects k.fnt to be the selected font afterwards.
    ASSERT_EQ(form->KanjiFontPath(), kanji);
    ASSERT_EQ(form->AnkFontPath(), ank);
  }
  // Looked up on each call, so a check made after the item ran sees the panes as they are then.
  Panes Seen() { return PanesOf(form.get()); }
  Bitmap LcdShown() { return Grab(Seen().lcd); }
  QSize LcdSize() { return Seen().lcd->size(); }
  // The windows that show besides this one, by their titles.
  QStringList OtherWindows() {
    // Qt counts pop-up menus among the top-level widgets, so they are left out below to keep only
    // real windows.
    QStringList titles;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != form.get() && !qobject_cast<QMenu*>(w)) titles << w->windowTitle();
    return titles;
  }
  // Whether the Display menu, or a menu of it, marks the item of this caption.
  bool Marked(const QString& caption) {
    // A list of menus still to search, starting with Display; submenus join its end as they are
    // met.
    std::vector<QMenu*> menus{MenuItem(form.get(), {u"表示"_s})->menu()};
    // The vector grows inside the loop, and push_back may move its contents, so it is walked by
    // index and its size read again each time.
    for (std::size_t i = 0; i < menus.size(); ++i)
      for (QAction* a : menus[i]->actions()) {
        if (a->menu()) menus.push_back(a->menu());
        // The first item with this caption decides. Captions are compared without their mnemonic
        // marks.
        if (Plain(a->text()) == caption) return a->isChecked();
      }
    ADD_FAILURE() << "no item " << caption.toStdString();
    return false;
  }
  QSize oneX;  // the LCD view at the first scale
  // The LCD view as it was just before the item ran, for the walks that expect the picture to
  // change; the others leave it unset.
  Bitmap before;
};

// One pixel of exactly this value is enough, and the search stops there.
bool HasColour(const Bitmap& b, std::uint32_t colour) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.At(x, y) == colour) return true;
  return false;
}

using Check = std::function<void(Walker&)>;

// Each walk has two halves. ready sets up the window and queues the answers for the dialogs, then
// returns a Check; the keys are typed, and the Check looks at the result. Answers must be queued
// first because the dialog is asked while the keys are being handled.
TEST(MenuWalkTest, EveryItemIsReachedByItsKeysAndDoesItsWork) {
  // The item's name is captured by value, since the returned function runs long after this call
  // has ended. It demands a changed picture and a mark, so it suits items that are off beforehand.
  const auto lcdChanged = [](const QString& item) {
    return [item](Walker& w) {
      EXPECT_FALSE(SamePicture(w.LcdShown(), w.before));
      EXPECT_TRUE(w.Marked(item));
    };
  };
  const auto fontAsked = [](Walker& w) {
    // An ANK font, so success shows as a new row in the ANK list, which holds only a.fnt until
    // then.
    w.dialogs.openAnswers.push_back({w.Ank("more.fnt")});
    return Check([](Walker& w) {
      // Stops this check when no dialog was asked, as the next line reads the first request.
      ASSERT_EQ(w.dialogs.openRequests.size(), 1u);
      EXPECT_EQ(w.dialogs.openRequests[0].title, u"フォントを開く"_s);
      EXPECT_TRUE(Items(w.Seen().ankList).contains(u"more.fnt"_s));
    });
  };
  const auto textAsked = [](Walker& w) {
    w.dialogs.openAnswers.push_back({WriteFile(w.dir / "t.txt", "menu")});
    return Check([](Walker& w) {
      ASSERT_EQ(w.dialogs.openRequests.size(), 1u);
      EXPECT_EQ(w.dialogs.openRequests[0].title, u"テキストを開く"_s);
      EXPECT_EQ(Lines(w.Seen().memo), QStringList{u"menu"_s});
    });
  };
  // Sets a starting scale through the menu; "s4" opens the scale submenu with s and picks 4.
  const auto scaleTo = [](Walker& w, const char* keys) {
    AltKey(w.form.get(), 'd');
    TypeInMenus(keys);
  };
  struct Walk {
    std::string what;
    char menu;  // the menu bar's letter with Alt; 'L': the LCD's pop-up, 'K': the kanji list's
    // The letters typed once the menu is open. Two of them go through a submenu.
    const char* keys;
    // Readies the window and returns how to see what the item did.
    std::function<Check(Walker&)> ready;
  };
  std::vector<Walk> walks = {
      {"File > open font", 'f', "f", fontAsked},
      {"File > open text", 'f', "t", textAsked},
      {"File > save text as", 'f', "a",
       [](Walker& w) {
         w.dialogs.saveAnswers = {w.dir / "saved.txt"};
         return Check(
             [](Walker& w) { EXPECT_EQ(ReadFile(w.dir / "saved.txt"), w.form->MemoTextBytes()); });
       }},
      {"File > save subset", 'f', "s",
       [](Walker& w) {
         w.dialogs.saveAnswers = {w.dir / "sub.fnt"};
         return Check([](Walker& w) {
           EXPECT_TRUE(std::filesystem::exists(w.dir / "sub.fnt"));
           EXPECT_TRUE(w.Status().contains(u"保存しました"_s)) << w.Status().toStdString();
         });
       }},
      {"File > export C", 'f', "c",
       [](Walker& w) {
         w.dialogs.saveAnswers = {w.dir / "k.h"};
         return Check(
             [](Walker& w) { EXPECT_NE(ReadFile(w.dir / "k.h").find("0x"), std::string::npos); });
       }},
      {"File > export for firmware", 'f', "w",
       [](Walker&) {
         return Check([](Walker& w) { EXPECT_EQ(w.dialogs.exportQuestions.size(), 1u); });
       }},
      {"File > exit", 'f', "x",
       [](Walker&) { return Check([](Walker& w) { EXPECT_FALSE(w.form->isVisible()); }); }},
      {"Edit > edit glyph", 'e', "g",
       [](Walker&) {
         return Check([](Walker& w) {
           ASSERT_EQ(w.OtherWindows().size(), 1);
           EXPECT_TRUE(w.OtherWindows()[0].startsWith(u"グリフの編集"_s));
         });
       }},
      {"Display > zoom in", 'd', "i",
       [](Walker& w) {
         w.oneX = w.LcdSize();
         return Check([](Walker& w) { EXPECT_EQ(w.LcdSize(), 2 * w.oneX); });
       }},
      {"Display > zoom out", 'd', "o",
       [&](Walker& w) {
         // The size is taken before scaling up, or it would not be the size at scale 1. Zooming
         // out from 4 must then give 3 times that size; from scale 1 the item would change
         // nothing.
         w.oneX = w.LcdSize();
         scaleTo(w, "s4");
         return Check([](Walker& w) { EXPECT_EQ(w.LcdSize(), 3 * w.oneX); });
       }},
      {"Display > grid", 'd', "g",
       [&](Walker& w) {
         // The grid shows from scale 3 on, so the view is scaled first. The picture is taken after
         // that, as otherwise the new size alone would make it differ.
         scaleTo(w, "s3");
         w.before = w.LcdShown();
         return Check(lcdChanged(u"グリッド (3倍から)"_s));
       }},
      {"Display > panel sizes", 'd', "p",
       [](Walker&) {
         return Check([](Walker& w) { EXPECT_EQ(w.dialogs.panelPresets.size(), 1u); });
       }},
      {"Display > mark missing", 'd', "m",
       [&](Walker& w) {
         // The window's kanji font lacks the text's kanji, so there are missing characters for the
         // marks to show up on.
         w.before = w.LcdShown();
         return Check(lcdChanged(u"フォントにない文字を枠で示す"_s));
       }},
      {"Help > about", 'h', "a",
       [](Walker&) {
         return Check([](Walker& w) {
           // The about window must be the sole other window and must not be modal, leaving the
           // form visible and usable, and it must not come as a message box.
           EXPECT_EQ(w.OtherWindows(), QStringList{u"Dotbento について"_s});
           EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
           EXPECT_TRUE(w.form->isVisible());
           EXPECT_TRUE(w.dialogs.messages.empty());
         });
       }},
      {"LCD pop-up > open font", 'L', "f", fontAsked},
      {"LCD pop-up > open text", 'L', "t", textAsked},
      {"font list pop-up > open font", 'K', "f", fontAsked},
      {"font list pop-up > open text", 'K', "t", textAsked},
      {"font list pop-up > remove font", 'K', "d",
       [](Walker& w) {
         // The new font lands in the last row, which the loop below clicks before it opens the
         // pop-up. Removing it must bring the selection back to k.fnt without a question, unlike
         // removing all.
         DropOn(w.form.get(), {w.Kanji("k2.fnt")});  // selected, and right-clicked
         return Check([](Walker& w) {
           EXPECT_EQ(Items(w.Seen().kanjiList), QStringList{u"k.fnt"_s});
           EXPECT_EQ(w.form->KanjiFontPath(), w.dir / "k.fnt");
           EXPECT_TRUE(w.dialogs.questions.empty());
         });
       }},
      {"font list pop-up > remove all", 'K', "a",
       [](Walker& w) {
         // A second font, so that emptying the list removes more than one row. One question is
         // expected for the whole list, not one per font.
         DropOn(w.form.get(), {w.Kanji("k2.fnt")});
         return Check([](Walker& w) {
           EXPECT_EQ(w.dialogs.questions.size(), 1u);
           EXPECT_EQ(w.Seen().kanjiList->count(), 0);
         });
       }},
  };
  // Walk::keys keeps a bare pointer, so the keys are string literals; text put together inside the
  // loop would be gone when the walk runs.
  static const char* const scales[] = {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"};
  for (int n = 1; n <= 8; ++n) {
    // n is captured by value in both functions, because they run after this loop has ended. For n
    // = 1 the size stays as it was and the mark still has to be there.
    walks.push_back({"Display > scale " + std::to_string(n), 'd', scales[n - 1], [n](Walker& w) {
                       w.oneX = w.LcdSize();
                       return Check([n](Walker& w) {
                         EXPECT_EQ(w.LcdSize(), n * w.oneX);
                         EXPECT_TRUE(w.Marked(u"%1倍"_s.arg(n)));
                       });
                     }});
  }
  // The frame items, alike in the Display menu and the LCD's pop-up.
  static const char* const modes[] = {"0", "1", "2", "3", "4", "5", "6", "7"};
  for (char where : {'d', 'L'}) {
    const std::string menu = where == 'd' ? "Display" : "LCD pop-up";
    for (int n = 0; n < 8; ++n) {
      // n is copied, while lcdChanged is captured by reference, which holds because the walks run
      // inside this test. Item 0 starts from mode 1 and items 1 to 7 from mode 0, so no item
      // starts in its own mode.
      walks.push_back({menu + " > frame " + modes[n], where, modes[n], [&, n](Walker& w) {
                         // From a mode of its own, so that the picture changes.
                         ApplySetting(*w.form, &StoredSettings::frameMode, n == 0 ? 1 : 0);
                         w.before = w.LcdShown();
                         return Check(
                             lcdChanged(Plain(FrameItems()[static_cast<std::size_t>(n)].caption)));
                       }});
    }
    walks.push_back({menu + " > frame colour", where, "c", [](Walker& w) {
                       // The same value is the dialog's answer and the colour then looked for in
                       // the picture.
                       w.dialogs.colorAnswer = 0x00FF00;
                       return Check(
                           [](Walker& w) { EXPECT_TRUE(HasColour(w.LcdShown(), 0x00FF00)); });
                     }});
    walks.push_back({menu + " > invert", where, "v", [](Walker&) {
                       return Check([](Walker& w) {
                         const Bitmap shown = w.LcdShown();
                         EXPECT_EQ(shown.At(shown.Width() - 1, shown.Height() - 1), kBlack);
                         EXPECT_TRUE(w.Marked(u"反転"_s));
                       });
                     }});
  }
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.what);
    // A new window each time, so settings, fonts and queued answers from one walk cannot reach the
    // next.
    Walker w;
    w.Ready();
    // Must come before the keys: it readies the window and takes the sizes and pictures that the
    // check compares with.
    const Check did = walk.ready(w);
    Reactivate(w.form.get());
    const Panes panes = w.Seen();
    QMenu* menu = nullptr;
    if (walk.menu == 'L') {
      menu = RightClick(panes.lcd);
    } else if (walk.menu == 'K') {
      // The last row is the font dropped last: k2.fnt in the walks that remove fonts, otherwise
      // k.fnt in row 0.
      ClickRow(panes.kanjiList, panes.kanjiList->count() - 1);
      menu = RightClick(panes.kanjiList->viewport());
    } else {
      menu = AltKey(w.form.get(), walk.menu);
    }
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(TypeInMenus(walk.keys)) << "the keys run no item";
    // Lets events posted by the item be handled before its effect is checked.
    QApplication::processEvents();
    did(w);
  }
}

// The presses build on one another, each starting from the scale the last one left: 1, 2, 3, 2, 1,
// and the final zoom out stays at 1.
TEST_F(MenuTest, TheZoomShortcutsScaleTheLcdView) {
  const QSize oneX = Lcd()->size();
  const struct {
    QKeyCombination keys;
    int scale;
  } presses[] = {
      {Qt::CTRL | Qt::Key_Plus, 2},  {Qt::CTRL | Qt::Key_Equal, 3}, {Qt::CTRL | Qt::Key_Minus, 2},
      {Qt::CTRL | Qt::Key_Minus, 1}, {Qt::CTRL | Qt::Key_Minus, 1},
  };
  for (const auto& p : presses) {
    SCOPED_TRACE(QKeySequence(p.keys).toString().toStdString());
    // Sent to the window and not to a pane, so the key comes in as one from the platform does and
    // the shortcuts get to see it.
    QTest::keyClick(form->windowHandle(), p.keys.key(), p.keys.keyboardModifiers());
    QApplication::processEvents();
    EXPECT_EQ(Lcd()->size(), p.scale * oneX);
  }
}

TEST_F(MenuTest, TheFrameModesAreOneChoiceWithTheCurrentOneMarkedInBothMenus) {
  const QStringList modes{u"LCD枠を全表示"_s, u"LCD枠を全消去"_s, u"128x64"_s,  u"128x128"_s,
                          u"128x160"_s,       u"160x128"_s,       u"320x240"_s, u"(2)と(3)"_s};
  // Returns all marked modes and not just the first, so that two marks, or none, show up in the
  // comparison. Names outside modes are dropped, since other items of these menus can be checked
  // too.
  const auto marked = [&](const QList<QAction*>& items) {
    QStringList on;
    for (const QAction* a : items)
      if (a->isChecked() && modes.contains(Plain(a->text()))) on << Plain(a->text());
    return on;
  };
  // Fetched once and read again after each change: the pointers lead to the live actions, so the
  // marks are current. The pop-up is opened anew each time instead.
  QList<QAction*> display = MenuItem(form.get(), {u"表示"_s})->menu()->actions();
  for (const QString& mode : modes) {
    QAction* item = MenuItem(form.get(), {u"表示"_s, mode});
    ASSERT_NE(item, nullptr);
    // The group must exist before the next line asks it whether it is exclusive.
    ASSERT_NE(item->actionGroup(), nullptr) << mode.toStdString();
    EXPECT_TRUE(item->actionGroup()->isExclusive());
  }
  EXPECT_EQ(marked(display), QStringList{u"320x240"_s});  // the default mode
  EXPECT_EQ(marked(PopupOf(Lcd())), QStringList{u"320x240"_s});

  // Triggered directly, with no menu open, as this test is about the marks and not the keys.
  MenuItem(form.get(), {u"表示"_s, u"128x64"_s})->trigger();
  // The stored setting has to follow the choice, not just the mark.
  EXPECT_EQ(form->Settings().frameMode, kFrame128x64);
  EXPECT_EQ(marked(display), QStringList{u"128x64"_s});
  EXPECT_EQ(marked(PopupOf(Lcd())), QStringList{u"128x64"_s});

  // As the settings file brings them back; a mode no item names marks none.
  ApplySetting(*form, &StoredSettings::frameMode, kFrameNone);
  EXPECT_EQ(marked(display), QStringList{u"LCD枠を全消去"_s});
  ApplySetting(*form, &StoredSettings::frameMode, 200);
  EXPECT_EQ(marked(display), QStringList{});
}

TEST_F(MenuTest, TheFileMenuSavesTheTextAsTheToolBarDoes) {
  // Queued before the trigger, as the save dialog is asked while the action runs.
  dialogs.saveAnswers = {dir / "saved.txt"};
  QAction* save = MenuItem(form.get(), {u"ファイル"_s, u"名前を付けてテキストを保存"_s});
  ASSERT_NE(save, nullptr);
  save->trigger();
  ASSERT_EQ(dialogs.saveRequests.size(), 1u);
  // Compared with the form's own bytes for the text, so the file must match them exactly.
  EXPECT_EQ(ReadFile(dir / "saved.txt"), form->MemoTextBytes());
}

}  // namespace
}  // namespace dotbento::test
