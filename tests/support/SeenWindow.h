#pragma once
// The main window as its user finds his way about it: the panes by their kind
// and place, the menus by their captions and keys, the tool bar's buttons by
// their place and tool tips. Nothing here knows the window's members, so
// tests on it hold while the window's insides change.
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include "support/WindowTest.h"
#include "window/Widgets.h"

namespace dotbento::test {

// Where w shows in its window.
inline QRect InWindow(const QWidget* w) { return {w->mapTo(w->window(), QPoint(0, 0)), w->size()}; }

// The widgets of kind T that show in part of a window, top to bottom, then
// left to right; none of the windows it opens.
template <class T>
std::vector<T*> ShownIn(QWidget* part) {
  std::vector<T*> out;
  for (T* w : part->findChildren<T*>())
    if (w->isVisible() && w->window() == part->window()) out.push_back(w);
  std::stable_sort(out.begin(), out.end(), [](const T* a, const T* b) {
    const QRect ra = InWindow(a), rb = InWindow(b);
    return std::pair(ra.y(), ra.x()) < std::pair(rb.y(), rb.x());
  });
  return out;
}

// The main window's panes: in the left column the kanji font list, its
// attributes, the ANK font list, its attributes; on the right the LCD, the
// memo and the two glyph tables, kanji above ANK.
struct Panes {
  FontListBox* kanjiList = nullptr;
  QPlainTextEdit* kanjiAttrs = nullptr;
  FontListBox* ankList = nullptr;
  QPlainTextEdit* ankAttrs = nullptr;
  QWidget* lcd = nullptr;
  QPlainTextEdit* memo = nullptr;
  QWidget* kanjiTable = nullptr;
  QWidget* ankTable = nullptr;
  bool Complete() const {
    return kanjiList && kanjiAttrs && ankList && ankAttrs && lcd && memo && kanjiTable && ankTable;
  }
};

// Found as the eye finds them: the lists top to bottom, the read-only texts
// (the attributes) likewise and the one editable text (the memo), the
// picture in the scroll box (the LCD), the other pictures top to bottom.
inline Panes PanesOf(QMainWindow* window) {
  Panes p;
  const std::vector<FontListBox*> lists = ShownIn<FontListBox>(window);
  if (lists.size() == 2) p.kanjiList = lists[0], p.ankList = lists[1];
  std::vector<QPlainTextEdit*> attrs;
  for (QPlainTextEdit* t : ShownIn<QPlainTextEdit>(window))
    (t->isReadOnly() ? attrs.push_back(t) : void(p.memo = t));
  if (attrs.size() == 2) p.kanjiAttrs = attrs[0], p.ankAttrs = attrs[1];
  const std::vector<QScrollArea*> scrolls = ShownIn<QScrollArea>(window);
  if (scrolls.size() == 1) p.lcd = scrolls[0]->widget();
  std::vector<QWidget*> tables;
  for (BitmapWidget* b : ShownIn<BitmapWidget>(window))
    if (b != p.lcd) tables.push_back(b);
  if (tables.size() == 2) p.kanjiTable = tables[0], p.ankTable = tables[1];
  return p;
}

// The tool bar's buttons, left to right.
inline std::vector<QToolButton*> ToolButtons(QMainWindow* window) {
  std::vector<QToolButton*> out;
  for (QToolButton* b : ShownIn<QToolButton>(window))
    if (qobject_cast<QToolBar*>(b->parentWidget())) out.push_back(b);
  std::stable_sort(out.begin(), out.end(), [](const QToolButton* a, const QToolButton* b) {
    return InWindow(a).x() < InWindow(b).x();
  });
  return out;
}

// The tool tip that resting the pointer on w shows; empty: none.
inline QString ToolTipShown(QWidget* w) {
  QToolTip::hideText();
  QHelpEvent help(QEvent::ToolTip, w->rect().center(), w->mapToGlobal(w->rect().center()));
  QApplication::sendEvent(w, &help);
  const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
  QToolTip::hideText();
  return text;
}

// The pop-up menu open now, or null.
inline QMenu* OpenPopup() {
  QApplication::processEvents();
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The pop-up menu a right click on w opens, left open.
inline QMenu* RightClick(QWidget* w) {
  QContextMenuEvent click(QContextMenuEvent::Mouse, w->rect().center(),
                          w->mapToGlobal(w->rect().center()));
  QApplication::sendEvent(w, &click);
  return OpenPopup();
}

// The menu that Alt and the letter open from the menu bar, left open.
inline QMenu* AltKey(QMainWindow* window, char letter) {
  QTest::keyClick(window, letter, Qt::AltModifier);
  return OpenPopup();
}

// The letters typed one after another into the menus open, each in the menu
// the one before opened; true when the last one closed them all (an item ran).
inline bool TypeInMenus(const char* letters) {
  for (const char* c = letters; *c; ++c) {
    QMenu* menu = OpenPopup();
    if (!menu) return false;
    QTest::keyClick(menu, *c);
  }
  return OpenPopup() == nullptr;
}

// The window active again after a menu closed, as a window manager makes it
// (the offscreen platform leaves the closed menu active).
inline void Reactivate(QWidget* window) {
  QApplication::processEvents();
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// Closes every menu open.
inline void CloseMenus() {
  while (QMenu* open = OpenPopup()) open->close();
}

// The captions of a menu's items as it shows them, a separator as "-"; none
// without a menu.
inline QStringList Captions(const QMenu* menu) {
  QStringList out;
  if (!menu) return out;
  for (const QAction* a : menu->actions())
    if (a->isVisible()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return out;
}

// The item of menu whose caption reads caption (Plain), or null.
inline QAction* ItemOf(const QMenu* menu, const QString& caption) {
  if (!menu) return nullptr;
  for (QAction* a : menu->actions())
    if (!a->isSeparator() && Plain(a->text()) == caption) return a;
  return nullptr;
}

}  // namespace dotbento::test
