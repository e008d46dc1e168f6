// The menus as the user reaches them: the menu bar holds menus only, every
// item has a mnemonic of its own, the frame modes are one choice with the
// current one marked, and the text can be saved from the File menu.
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <set>

#include "support/FormTest.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

class MenuTest : public FormTest {
 protected:
  // The pop-up menu a right click on w opens, closed again.
  QList<QAction*> PopupOf(QWidget* w) {
    QContextMenuEvent click(QContextMenuEvent::Mouse, w->rect().center(),
                            w->mapToGlobal(w->rect().center()));
    QApplication::sendEvent(w, &click);
    QApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
      ADD_FAILURE() << "no pop-up menu";
      return {};
    }
    QList<QAction*> items = menu->actions();
    menu->close();
    return items;
  }
};

// The letter after '&', lower case; none for a text without a mnemonic.
QChar Mnemonic(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return text[i + 1].toLower();
    ++i;
  }
  return {};
}

// Every item of the menu and its submenus has a mnemonic none of its siblings shares.
void ExpectMnemonics(const QString& where, const QList<QAction*>& items) {
  std::set<QChar> taken;
  for (const QAction* a : items) {
    if (a->isSeparator()) continue;
    const QChar m = Mnemonic(a->text());
    EXPECT_FALSE(m.isNull()) << where.toStdString() << ": " << a->text().toStdString();
    EXPECT_TRUE(m.isNull() || taken.insert(m).second)
        << where.toStdString() << ": " << a->text().toStdString() << " shares its mnemonic";
    if (a->menu()) ExpectMnemonics(where + u" > "_s + a->text(), a->menu()->actions());
  }
}

TEST_F(MenuTest, TheMenuBarHoldsMenusOnlyAndEveryItemHasAMnemonicOfItsOwn) {
  const QList<QAction*> top = form->menuBar()->actions();
  QStringList names;
  for (const QAction* a : top) {
    names << Plain(a->text());
    EXPECT_NE(a->menu(), nullptr) << "a menu bar item that opens nothing: \""
                                  << a->text().toStdString() << "\"";
  }
  EXPECT_EQ(names, (QStringList{u"ファイル"_s, u"編集"_s, u"表示"_s, u"ヘルプ"_s}));
  ExpectMnemonics(u"menu bar"_s, top);
  ExpectMnemonics(u"LCD pop-up"_s, PopupOf(Ui(form).lcdView_));
  ExpectMnemonics(u"font list pop-up"_s, PopupOf(Ui(form).kanjiList_->viewport()));
}

TEST_F(MenuTest, TheFrameModesAreOneChoiceWithTheCurrentOneMarkedInBothMenus) {
  const QStringList modes{u"LCD枠を全表示"_s, u"LCD枠を全消去"_s, u"128x64"_s,  u"128x128"_s,
                          u"128x160"_s,       u"160x128"_s,       u"320x240"_s, u"(2)と(3)"_s};
  const auto marked = [&](const QList<QAction*>& items) {
    QStringList on;
    for (const QAction* a : items)
      if (a->isChecked() && modes.contains(Plain(a->text()))) on << Plain(a->text());
    return on;
  };
  QList<QAction*> display = MenuItem(form.get(), {u"表示"_s})->menu()->actions();
  for (const QString& mode : modes) {
    QAction* item = MenuItem(form.get(), {u"表示"_s, mode});
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->actionGroup(), nullptr) << mode.toStdString();
    EXPECT_TRUE(item->actionGroup()->isExclusive());
  }
  EXPECT_EQ(marked(display), QStringList{u"320x240"_s});  // the default mode
  EXPECT_EQ(marked(PopupOf(Ui(form).lcdView_)), QStringList{u"320x240"_s});

  MenuItem(form.get(), {u"表示"_s, u"128x64"_s})->trigger();
  EXPECT_EQ(form->Settings().frameMode, wk128x64);
  EXPECT_EQ(marked(display), QStringList{u"128x64"_s});
  EXPECT_EQ(marked(PopupOf(Ui(form).lcdView_)), QStringList{u"128x64"_s});

  // As the settings file brings them back; a mode no item names marks none.
  ApplySetting(*form, &StoredSettings::frameMode, wkNone);
  EXPECT_EQ(marked(display), QStringList{u"LCD枠を全消去"_s});
  ApplySetting(*form, &StoredSettings::frameMode, 200);
  EXPECT_EQ(marked(display), QStringList{});
}

TEST_F(MenuTest, TheFileMenuSavesTheTextAsTheToolBarDoes) {
  dialogs.saveAnswers = {dir / "saved.txt"};
  QAction* save = MenuItem(form.get(), {u"ファイル"_s, u"名前を付けてテキストを保存"_s});
  ASSERT_NE(save, nullptr);
  save->trigger();
  ASSERT_EQ(dialogs.saveRequests.size(), 1u);
  EXPECT_EQ(ReadFile(dir / "saved.txt"), form->MemoTextBytes());
}

}  // namespace
}  // namespace dotbento::test
