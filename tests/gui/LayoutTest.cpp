// The main window as built: names, captions, menus, tool bar, panes, icons.
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>

#include "platform/Errors.h"
#include "support/FormTest.h"
#include "version/Version.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

using LayoutTest = FormTest;

TEST_F(LayoutTest, CaptionIsTheProgramNameTwoSpacesVAndTheVersion) {
  ASSERT_FALSE(AppVersion.VerStr.empty());
  EXPECT_EQ(form->windowTitle(), u"Dotbento  V"_s + Q(AppVersion.VerStr));
  const VersionInfo built = AppVersion;
  AppVersion.VerStr.clear();
  Start({});
  AppVersion = built;
  EXPECT_EQ(form->windowTitle(), u"Dotbento  V"_s);
}

TEST_F(LayoutTest, EveryControlCarriesItsNameAndKind) {
  struct Named {
    const char* name;
    const char* className;
  };
  const Named controls[] = {
      {"toolBar", "QToolBar"},
      {"kanjiList", "dotbento::FontListBox"},
      {"Sp02", "QSplitterHandle"},
      {"kanjiAttrs", "QPlainTextEdit"},
      {"sp01", "QSplitterHandle"},
      {"ankList", "dotbento::FontListBox"},
      {"Sp00", "QSplitterHandle"},
      {"ankAttrs", "QPlainTextEdit"},
      {"Sp03", "QSplitterHandle"},
      {"leftPane", "QSplitter"},
      {"rightPane", "QSplitter"},
      {"lcdScroll", "QScrollArea"},
      {"lcdView", "dotbento::BitmapWidget"},
      {"sp_R_main", "QSplitterHandle"},
      {"memo", "QPlainTextEdit"},
      {"Sp_R_02", "QSplitterHandle"},
      {"kanjiTable", "dotbento::BitmapWidget"},
      {"Sp_R_00", "QSplitterHandle"},
      {"ankTable", "dotbento::BitmapWidget"},
      {"statusBar", "QStatusBar"},
      {"MainMenu1", "QMenuBar"},
      {"lcdMenu", "QMenu"},
      {"fontListMenu", "QMenu"},
      {"btnOpenFont", "QToolButton"},
      {"btnOpenText", "QToolButton"},
      {"btnSaveText", "QToolButton"},
      {"btnGapX", "QToolButton"},
      {"btnGapY", "QToolButton"},
  };
  for (const Named& c : controls) {
    const auto found = form->findChildren<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_EQ(found.size(), 1) << c.name;
    EXPECT_TRUE(found.first()->inherits(c.className)) << c.name;
  }
  EXPECT_EQ(Ui(form).ankList_->Tag(), 0);
  EXPECT_EQ(Ui(form).kanjiList_->Tag(), 1);
}

struct Item {
  const char* name;
  QString caption;  // empty for a separator
  int image;        // in menuIcons_; -1 none
  bool checkable = false;
  QKeySequence shortcut = {};
};

void ExpectMenu(MainWindow& form, const QList<QAction*>& actions, const std::vector<Item>& items) {
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const QAction* a = actions[static_cast<qsizetype>(i)];
    const Item& it = items[i];
    SCOPED_TRACE(it.name);
    EXPECT_EQ(a->objectName(), QString::fromLatin1(it.name));
    if (it.caption.isEmpty()) {
      EXPECT_TRUE(a->isSeparator());
      continue;
    }
    EXPECT_EQ(a->text(), it.caption);
    if (it.image < 0) {
      EXPECT_TRUE(a->icon().isNull());
    } else {
      EXPECT_EQ(a->icon().pixmap(16, 16).toImage(), Ui(form).menuIcons_.Pixmap(it.image).toImage());
    }
    EXPECT_EQ(a->isCheckable(), it.checkable);
    EXPECT_EQ(a->shortcut(), it.shortcut);
  }
}

std::vector<Item> FrameItems(bool mainMenu) {
  const char* const names[2][10] = {
      {"pmFrameAll", "pmFrameNone", "pmFrame128x64", "pmFrame128x128", "pmFrame128x160",
       "pmFrame160x128", "pmFrame320x240", "pmFrameBoth", "pmFrameColor", "pmFrameInvert"},
      {"mnFrameAll", "mnFrameNone", "mnFrame128x64", "mnFrame128x128", "mnFrame128x160",
       "mnFrame160x128", "mnFrame320x240", "mnFrameBoth", "mnFrameColor", "mnFrameInvert"}};
  const QString captions[10] = {u"(&0) LCD枠を全表示"_s, u"(&1) LCD枠を全消去"_s,
                                u"(&2) 128x64"_s,        u"(&3) 128x128"_s,
                                u"(&4) 128x160"_s,       u"(&5) 160x128"_s,
                                u"(&6) 320x240"_s,       u"(&7) (2)と(3)"_s,
                                u"枠の色(&C)..."_s,      u"反転(&V)"_s};
  const int images[10] = {3, 2, -1, -1, -1, -1, -1, -1, 4, -1};
  std::vector<Item> items;
  for (int i = 0; i < 10; ++i)
    items.push_back({names[mainMenu][i], captions[i], images[i], i != 8});
  return items;
}

TEST_F(LayoutTest, MenuBarHoldsTheMenusInOrder) {
  const QList<QAction*> top = form->menuBar()->actions();
  const QString expected[] = {u"ファイル(&F)"_s, u"編集(&E)"_s, u"表示(&D)"_s, u"ヘルプ(&H)"_s};
  ASSERT_EQ(top.size(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(top[i]->text(), expected[i]) << i;

  ExpectMenu(*form, top[0]->menu()->actions(),
             {{"mnOpenFont", u"フォント 開く(&f)..."_s, -1},
              {"mnOpenText", u"テキスト\u3000開く(&t)"_s, -1},
              {"mnSaveText", u"名前を付けてテキストを保存(&A)..."_s, -1},
              {"mnFirmwareSeparator", {}, -1},
              {"mnSaveSubset", u"テキストのサブセットを保存(&s)..."_s, -1},
              {"mnExportC", u"C 配列で書き出し(&c)..."_s, -1},
              {"mnExportFirmware", u"ファームウェア用に書き出し(&w)…"_s, -1},
              {"mnFileSeparator", {}, -1},
              {"mnExit", u"終了(&X)"_s, -1}});
  ExpectMenu(*form, top[1]->menu()->actions(), {{"mnEditGlyph", u"グリフを編集(&G)…"_s, -1}});
  std::vector<Item> display = FrameItems(true);
  const std::vector<Item> view = {
      {"mnViewSep1", {}, -1},
      {"mnViewZoomIn", u"拡大(&I)"_s, -1, false, QKeySequence(QKeySequence::ZoomIn)},
      {"mnViewZoomOut", u"縮小(&O)"_s, -1, false, QKeySequence(QKeySequence::ZoomOut)},
      {"mnViewScale", u"表示倍率(&S)"_s, -1},
      {"mnViewGrid", u"グリッド (3倍から)(&G)"_s, -1, true},
      {"mnViewSep2", {}, -1},
      {"mnPanelSizes", u"パネルのサイズ(&P)..."_s, -1},
  };
  display.insert(display.end(), view.begin(), view.end());
  display.push_back({"mnMarkSeparator", {}, -1});
  display.push_back({"mnMarkMissing", u"フォントにない文字を枠で示す(&m)"_s, -1, true});
  ExpectMenu(*form, top[2]->menu()->actions(), display);
  std::vector<Item> scales;
  for (int n = 1; n <= 8; ++n) {
    static const char* const names[] = {"mnViewScale1", "mnViewScale2", "mnViewScale3",
                                        "mnViewScale4", "mnViewScale5", "mnViewScale6",
                                        "mnViewScale7", "mnViewScale8"};
    scales.push_back({names[n - 1], u"(&%1) %1倍"_s.arg(n), -1, true});
  }
  ExpectMenu(*form, top[2]->menu()->actions()[13]->menu()->actions(), scales);
  ExpectMenu(*form, top[3]->menu()->actions(), {{"mnAbout", u"バージョン情報(&A)"_s, -1}});
}

TEST_F(LayoutTest, PopupMenusOfTheLcdAndOfBothFontLists) {
  std::vector<Item> lcd = FrameItems(false);
  lcd.push_back({"pmLcdSeparator", {}, -1});
  lcd.push_back({"pmLcdOpenFont", u"フォントを開く(&F)..."_s, 0});
  lcd.push_back({"pmLcdOpenText", u"テキストを開く(&T)..."_s, 1});
  ExpectMenu(*form, Ui(form).lcdMenu_->actions(), lcd);
  ExpectMenu(*form, Ui(form).fontListMenu_->actions(),
             {{"pmListOpenFont", u"フォントを開く(&F)..."_s, 0},
              {"pmListOpenText", u"テキストを開く(&T)..."_s, 1},
              {"pmListSeparator", {}, -1},
              {"pmRemoveFont", u"選択したフォントをリストから削除(&d)"_s, 2},
              {"pmRemoveAllFonts", u"リストから全て削除(&A)"_s, -1}});
  EXPECT_EQ(Ui(form).ankList_->contextMenuPolicy(), Qt::CustomContextMenu);
  EXPECT_EQ(Ui(form).lcdView_->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(LayoutTest, ToolBarButtonsGapsHintsAndPictures) {
  struct Slot {
    const char* button;  // null: a gap of width pixels
    int width;
    int image;
    QString hint;
  };
  const Slot cells[] = {
      {"btnOpenFont", 40, 8, u"フォントを開く"_s},
      {nullptr, 18, 0, {}},
      {"btnOpenText", 40, 9, u"テキストを開く"_s},
      {"btnSaveText", 40, 10, u"名前を付けてテキストを保存"_s},
      {nullptr, 40, 0, {}},
      {"btnGapX", 40, 4, u"文字の間を 1 ドット空ける (切り替え)"_s},
      {nullptr, 8, 0, {}},
      {"btnGapY", 40, 4, u"行の間を 1 ドット空ける (切り替え)"_s},
  };
  const QList<QAction*> actions = Ui(form).toolBar_->actions();
  ASSERT_EQ(actions.size(), 11);
  int x = -1;
  for (int i = 0; i < 8; ++i) {
    const Slot& s = cells[i];
    QWidget* w = Ui(form).toolBar_->widgetForAction(actions[i]);
    SCOPED_TRACE(i);
    EXPECT_EQ(w->width(), s.width);
    if (x >= 0) {
      EXPECT_EQ(w->x(), x);  // nothing between the slots
    }
    x = w->x() + w->width();
    if (!s.button) continue;
    EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(s.button));
    EXPECT_EQ(w->height(), 38);
    EXPECT_EQ(actions[i]->toolTip(), s.hint);
    EXPECT_EQ(actions[i]->icon().pixmap(32, 32).toImage(),
              Ui(form).toolIcons_.Pixmap(s.image).toImage());
  }
  // Then, after a gap of 16, the panel selector and the button of the user's sizes.
  QWidget* gap = Ui(form).toolBar_->widgetForAction(actions[8]);
  EXPECT_EQ(gap->x(), x);
  EXPECT_EQ(gap->width(), 16);
  QWidget* selector = Ui(form).toolBar_->widgetForAction(actions[9]);
  EXPECT_EQ(selector, Ui(form).panelSelector_);
  EXPECT_EQ(selector->x(), x + 16);
  QWidget* sizes = Ui(form).toolBar_->widgetForAction(actions[10]);
  EXPECT_EQ(sizes->objectName(), u"btnPanelSizes"_s);
  EXPECT_EQ(actions[10]->objectName(), u"btnPanelSizes"_s);
  EXPECT_EQ(actions[10]->toolTip(), u"パネルのサイズを追加・削除"_s);
  EXPECT_EQ(sizes->x(), selector->x() + selector->width());
  EXPECT_EQ(Ui(form).toolBar_->height(), 40);
  EXPECT_EQ(Ui(form).statusBar_->height(), 19);
}

int Extent(QWidget* w, Qt::Orientation o) { return o == Qt::Vertical ? w->height() : w->width(); }

// Widgets and handles of a splitter in order, as their sizes.
std::vector<int> Stack(QSplitter* s) {
  std::vector<int> out;
  for (int i = 0; i < s->count(); ++i) {
    if (i > 0) out.push_back(Extent(s->handle(i), s->orientation()));
    out.push_back(Extent(s->widget(i), s->orientation()));
  }
  return out;
}

TEST_F(LayoutTest, PanesStackAsDesignedAndTheRestControlTakesResizes) {
  // At least 148, as wide as its attribute lines need (see below).
  const int leftWidth = Ui(form).leftPane_->width();
  EXPECT_GE(leftWidth, 148);
  const auto check = [&] {
    const int leftRest = Ui(form).leftPane_->height() - 128 - 107 - 113 - 6;
    EXPECT_EQ(Stack(Ui(form).leftPane_), (std::vector<int>{128, 2, 107, 2, 113, 2, leftRest}));
    const int rightRest = Ui(form).rightPane_->height() - 97 - 69 - 94 - 6;
    EXPECT_EQ(Stack(Ui(form).rightPane_), (std::vector<int>{rightRest, 1, 97, 2, 69, 3, 94}));
    EXPECT_EQ(Stack(Ui(form).bodyPane_),
              (std::vector<int>{leftWidth, 2, Ui(form).bodyPane_->width() - leftWidth - 2}));
  };
  check();
  EXPECT_EQ(Ui(form).ankTable_->geometry().bottom(), Ui(form).rightPane_->height() - 1);
  form->resize(800, 760);
  QApplication::processEvents();
  check();
  // The LCD view fills its scroll box, and is never smaller than the LCD.
  EXPECT_EQ(Ui(form).lcdView_->size(),
            Ui(form).lcdScroll->viewport()->size().expandedTo(QSize(600, 600)));
}

TEST_F(LayoutTest, TheLeftPaneShowsItsTextWhole) {
  // Empty lists say where fonts go; the hint is gone once a font is listed.
  const auto ink = [](FontListBox* box) {
    const Bitmap shown = Grab(box->viewport());
    for (int y = 0; y < shown.Height(); ++y)
      for (int x = 0; x < shown.Width(); ++x)
        if (shown.At(x, y) != shown.At(0, 0)) return true;
    return false;
  };
  EXPECT_EQ(Ui(form).kanjiList_->Hint(), u"漢字フォントをここにドロップできます"_s);
  EXPECT_EQ(Ui(form).ankList_->Hint(), u"半角フォントをここにドロップできます"_s);
  EXPECT_TRUE(ink(Ui(form).kanjiList_));
  EXPECT_TRUE(ink(Ui(form).ankList_));

  // A full kanji table (offsets of five hex digits), names with descenders
  // and one longer than the pane.
  const std::string longName = "a_font_name_longer_than_the_pane_is_wide_jpqy.fnt";
  DropOn(form.get(), {Kanji("jpqy.fnt", FullKanjiBlocks()), Ank("gjpqy.fnt")});
  QApplication::processEvents();  // laid out with the short names
  DropOn(form.get(), {Ank(longName)});
  QApplication::processEvents();
  for (FontListBox* box : {Ui(form).kanjiList_, Ui(form).ankList_}) {
    const QFontMetrics fm(box->font());
    // The lowest row of ink below a line's top; the text is centred in its row.
    const int ink = fm.ascent() + fm.tightBoundingRect(u"gjpqy_"_s).bottom();
    for (int i = 0; i < box->count(); ++i) {
      SCOPED_TRACE(box->item(i)->text().toStdString());
      const QRect r = box->visualItemRect(box->item(i));
      EXPECT_LT((r.height() - fm.height()) / 2 + ink, r.height());       // descenders inside
      EXPECT_GE(r.width(), fm.horizontalAdvance(box->item(i)->text()));  // no elided name
      EXPECT_EQ(box->item(i)->toolTip(), Q(box->FNameAt(i)->FullName));
    }
  }
  ClickRow(Ui(form).ankList_, 0);  // the long name
  ASSERT_EQ(form->AnkFontPath(), dir / longName);
  EXPECT_GT(Ui(form).ankList_->horizontalScrollBar()->maximum(), 0);  // reachable
  // Every attribute line in one piece: no line wraps, none runs out of view.
  for (QPlainTextEdit* memo : {Ui(form).kanjiAttrs_, Ui(form).ankAttrs_}) {
    SCOPED_TRACE(memo->objectName().toStdString());
    ASSERT_GT(memo->document()->blockCount(), 5);
    const int room =
        memo->viewport()->width() - 2 * static_cast<int>(memo->document()->documentMargin());
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
      SCOPED_TRACE(b.text().toStdString());
      EXPECT_LE(QFontMetrics(memo->font()).horizontalAdvance(b.text()), room);
      // The ANK memo wraps; all its lines are in view, so laid out.
      if (memo == Ui(form).ankAttrs_) {
        EXPECT_EQ(b.layout()->lineCount(), 1);
      }
    }
    EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
  }
  EXPECT_EQ(Ui(form).kanjiAttrs_->document()->blockCount(), 7 + 94);
  // Below the entries, no hint.
  QWidget* view = Ui(form).kanjiList_->viewport();
  const Bitmap below = Grab(view);
  const int top = Ui(form).kanjiList_->visualItemRect(Ui(form).kanjiList_->item(0)).bottom();
  for (int y = top + 2; y < below.Height(); ++y)
    for (int x = 0; x < below.Width(); ++x)
      ASSERT_EQ(below.At(x, y), below.At(0, below.Height() - 1)) << x << "," << y;
}

TEST_F(LayoutTest, DraggingASplitterResizesItsControlAndTheRestControlOnly) {
  const std::vector<int> left = Stack(Ui(form).leftPane_), right = Stack(Ui(form).rightPane_);
  QWidget* sp02 = form->findChild<QWidget*>(u"Sp02"_s);
  QTest::mousePress(sp02, Qt::LeftButton, {}, {1, 1});
  QTest::mouseMove(sp02, {1, 11});
  QTest::mouseRelease(sp02, Qt::LeftButton, {}, {1, 11});
  EXPECT_EQ(Stack(Ui(form).leftPane_), (std::vector<int>{138, 2, 107, 2, 113, 2, left[6] - 10}));

  // On the right the stack grows from the bottom: the handle resizes the control below it.
  QWidget* sp00 = form->findChild<QWidget*>(u"Sp_R_00"_s);
  QTest::mousePress(sp00, Qt::LeftButton, {}, {1, 1});
  QTest::mouseMove(sp00, {1, -9});
  QTest::mouseRelease(sp00, Qt::LeftButton, {}, {1, -9});
  EXPECT_EQ(Stack(Ui(form).rightPane_), (std::vector<int>{right[0] - 10, 1, 97, 2, 69, 3, 104}));
}

TEST_F(LayoutTest, AStoredMemoHeightResizesOnlyTheMemoAndTheLcdView) {
  const std::vector<int> before = Stack(Ui(form).rightPane_);
  ApplySetting(*form, &StoredSettings::memoHeight, 150);
  EXPECT_EQ(Stack(Ui(form).rightPane_), (std::vector<int>{before[0] - 53, 1, 150, 2, 69, 3, 94}));
  EXPECT_EQ(form->Settings().memoHeight, 150);

  // As the settings set it, before the window is first shown.
  MainWindowConfig c;
  c.dialogs = &dialogs;
  c.exePath = dir / "dotbento";
  MainWindow fresh(std::move(c));
  ApplySetting(fresh, &StoredSettings::memoHeight, 120);
  EXPECT_EQ(fresh.Settings().memoHeight, 120);
  fresh.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
  EXPECT_EQ(Ui(fresh).memo_->height(), 120);
  EXPECT_EQ(Ui(fresh).ankTable_->height(), 94);
}

TEST_F(LayoutTest, SplitterColours) {
  const struct {
    const char* name;
    QColor color;
  } handles[] = {{"sp_R_main", Qt::black}, {"Sp_R_02", Qt::cyan}, {"Sp_R_00", Qt::yellow}};
  for (const auto& h : handles) {
    QWidget* w = form->findChild<QWidget*>(QString::fromLatin1(h.name));
    const QImage img = w->grab().toImage();
    EXPECT_EQ(QColor(img.pixel(img.width() / 2, 0)), h.color) << h.name;
    EXPECT_EQ(QColor(img.pixel(img.width() / 2, img.height() - 1)), h.color) << h.name;
  }
  // The right pane shows white where its paint boxes have nothing to show.
  const Bitmap ank = Grab(Ui(form).ankTable_);
  EXPECT_EQ(ank.At(ank.Width() - 1, ank.Height() - 1), kWhite);
}

TEST_F(LayoutTest, ImageListsHoldDistinctPicturesOfTheirSize) {
  for (const IconSet* list : {&Ui(form).toolIcons_, &Ui(form).menuIcons_}) {
    const int size = list == &Ui(form).toolIcons_ ? 32 : 16;
    EXPECT_EQ(list->Count(), size == 32 ? 12 : 5);
    for (int i = 0; i < list->Count(); ++i) {
      const QImage img = list->Pixmap(i).toImage();
      EXPECT_EQ(img.size(), QSize(size, size)) << i;
      for (int j = 0; j < i; ++j) EXPECT_NE(img, list->Pixmap(j).toImage()) << i << " " << j;
    }
  }
}

TEST_F(LayoutTest, StartsWithTheDefaultsAndTheInitialText) {
  EXPECT_EQ(Lines(Ui(form).memo_), (QStringList{u"漢字フォント表示"_s, u"半角：fontx2"_s,
                                                u"温度：23.8℃"_s, u"湿度：45%"_s}));
  EXPECT_EQ(Status(), QString());
  EXPECT_EQ(Ui(form).ankList_->count() + Ui(form).kanjiList_->count(), 0);
  EXPECT_FALSE(Ui(form).pmFrameInvert->isChecked());
  EXPECT_FALSE(Ui(form).mnFrameInvert->isChecked());
  EXPECT_EQ(form->Settings().frameMode, 6);
  EXPECT_EQ(form->Settings().frameColor, 0xFF0000u);
  EXPECT_EQ(form->Settings().gapX + form->Settings().gapY, 0);
  EXPECT_EQ(form->Settings().limitX, 360);
  EXPECT_EQ(form->Settings().limitY, 300);
  EXPECT_EQ(form->Settings().tabCount, 4);
  EXPECT_EQ(form->Settings().kCodeStart, 0x8B40);
  EXPECT_EQ(form->IniPath(), dir / "dotbento.ini");
  EXPECT_EQ(Ui(form).memo_->height(), 97);
  EXPECT_EQ(form->MemoTextBytes(),
            Sjis("漢字フォント表示\r\n半角：fontx2\r\n温度：23.8℃\r\n湿度：45%"));
}

TEST_F(LayoutTest, FontsAreJapaneseProportionalForTheWindowFixedForTheMemos) {
  EXPECT_EQ(form->font().pixelSize(), 12);
  EXPECT_EQ(Ui(form).memo_->font().pixelSize(), 13);
  EXPECT_EQ(Ui(form).ankAttrs_->font().pixelSize(), 15);
  // Half-width characters are all of one width, so that listings line up.
  for (QPlainTextEdit* memo : {Ui(form).memo_, Ui(form).kanjiAttrs_, Ui(form).ankAttrs_}) {
    const QFontMetrics m(memo->font());
    EXPECT_EQ(m.horizontalAdvance(u'i'), m.horizontalAdvance(u'W'))
        << memo->objectName().toStdString();
    EXPECT_EQ(m.horizontalAdvance(u' '), m.horizontalAdvance(u'0'));
  }
  if (QFontDatabase::hasFamily(u"IPAPGothic"_s)) {
    EXPECT_EQ(QFontInfo(form->font()).family(), u"IPAPGothic"_s);
  }
  EXPECT_EQ(Ui(form).ankAttrs_->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(Ui(form).kanjiAttrs_->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(Ui(form).memo_->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_TRUE(Ui(form).ankAttrs_->isReadOnly());
  EXPECT_FALSE(Ui(form).memo_->isReadOnly());
}

TEST_F(LayoutTest, TabStopsAreTabCountAverageCharactersAtEveryShow) {
  const qreal avg = QFontMetricsF(Ui(form).memo_->font()).averageCharWidth();
  EXPECT_DOUBLE_EQ(Ui(form).memo_->tabStopDistance(), 4 * avg);
  ApplySetting(*form, &StoredSettings::tabCount, 7);
  form->hide();
  form->show();
  EXPECT_DOUBLE_EQ(Ui(form).memo_->tabStopDistance(), 7 * avg);
  SetMemoTabs(Ui(form).memo_, 0);
  EXPECT_DOUBLE_EQ(Ui(form).memo_->tabStopDistance(), 0);
  EXPECT_THROW(SetMemoTabs(Ui(form).memo_, 1 << 29), OverflowError);
}

TEST_F(LayoutTest, TheFileMenuTextItemOpensText) {
  const std::string text = WriteFile(dir / "t.txt", "menu");
  dialogs.openAnswers.push_back({text});
  Trigger("mnOpenText");
  ASSERT_EQ(dialogs.openRequests.size(), 1u);
  EXPECT_EQ(dialogs.openRequests[0].title, u"テキストを開く"_s);
  EXPECT_EQ(Lines(Ui(form).memo_), QStringList{u"menu"_s});
}

TEST_F(LayoutTest, ExitClosesTheWindowAndTheVersionItemLeavesItUsable) {
  EXPECT_FALSE(Ui(form).aboutBox_->isVisible());
  EXPECT_FALSE(Ui(form).magnifier_->isVisible());
  Trigger("mnAbout");
  EXPECT_TRUE(Ui(form).aboutBox_->isVisible());
  EXPECT_FALSE(Ui(form).aboutBox_->isModal());
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(dialogs.messages.empty());
  Trigger("mnExit");
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace dotbento::test
