// The main window as a screenshot shows it: its caption, each kind of font
// in its list, attributes and table, the panes in their places and sizes,
// the bars between them as they drag and as they are coloured, texts whole,
// the first start's text and fonts.
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "platform/Errors.h"
#include "support/FormTest.h"
#include "support/SeenWindow.h"
#include "version/Version.h"
#include "window/Icons.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

class LayoutTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    ASSERT_TRUE(Seen().Complete());
  }
  Panes Seen() { return PanesOf(form.get()); }
  // The scroll box the LCD shows in.
  QWidget* LcdBox() { return ShownIn<QScrollArea>(form.get()).at(0); }
};

// The heights of widgets that lie one below the other, and between each two
// the rows that neither takes: h0, gap, h1, gap, ...
std::vector<int> Column(const std::vector<QWidget*>& widgets) {
  std::vector<int> out;
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    const QRect r = InWindow(widgets[i]);
    if (i > 0) out.push_back(r.top() - InWindow(widgets[i - 1]).bottom() - 1);
    out.push_back(r.height());
  }
  return out;
}

// Whether a picture shows anything but its background (its top-left pixel).
bool Ink(const Bitmap& b) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.At(x, y) != b.At(0, 0)) return true;
  return false;
}

TEST_F(LayoutTest, CaptionIsTheProgramNameTwoSpacesVAndTheVersion) {
  ASSERT_FALSE(AppVersion.text.empty());
  EXPECT_EQ(form->windowTitle(), u"Dotbento  V"_s + Q(AppVersion.text));
  const VersionInfo built = AppVersion;
  AppVersion.text.clear();
  Start({});
  AppVersion = built;
  EXPECT_EQ(form->windowTitle(), u"Dotbento  V"_s);
}

TEST_F(LayoutTest, EachKindOfFontShowsInItsListAttributesAndTableOnly) {
  const Panes p = Seen();
  EXPECT_FALSE(Ink(Grab(p.kanjiTable)));
  EXPECT_FALSE(Ink(Grab(p.ankTable)));
  // Dropped anywhere; the upper list, attributes and table are the kanji
  // font's, whose table starts at 0x8B40.
  DropOn(form.get(), {Kanji("k.fnt", {{0x8B40, 0x8BFC}})});
  EXPECT_EQ(Items(p.kanjiList), QStringList{u"k.fnt"_s});
  EXPECT_EQ(p.ankList->count(), 0);
  EXPECT_TRUE(p.kanjiAttrs->toPlainText().contains(u"codetype:[1]"_s));
  EXPECT_EQ(p.ankAttrs->toPlainText(), QString());
  EXPECT_TRUE(Ink(Grab(p.kanjiTable)));
  EXPECT_FALSE(Ink(Grab(p.ankTable)));
  DropOn(form.get(), {Ank("a.fnt")});
  EXPECT_EQ(Items(p.kanjiList), QStringList{u"k.fnt"_s});
  EXPECT_EQ(Items(p.ankList), QStringList{u"a.fnt"_s});
  EXPECT_TRUE(p.ankAttrs->toPlainText().contains(u"codetype:[0]"_s));
  EXPECT_TRUE(Ink(Grab(p.ankTable)));
  // The two lists right-click to one menu, the LCD to its own.
  const auto menuOf = [](QWidget* w) {
    const QStringList captions = Captions(RightClick(w));
    CloseMenus();
    return captions;
  };
  const QStringList kanjiMenu = menuOf(p.kanjiList->viewport());
  EXPECT_TRUE(kanjiMenu.contains(u"選択したフォントをリストから削除(&d)"_s));
  EXPECT_EQ(menuOf(p.ankList->viewport()), kanjiMenu);
  EXPECT_TRUE(menuOf(p.lcd).contains(u"反転(&V)"_s));
}

TEST_F(LayoutTest, PanesSitAsTheScreenshotShowsThemAndTheLastOfEachColumnTakesResizes) {
  const Panes p = Seen();
  QWidget* const lcd = LcdBox();
  const int leftWidth = p.kanjiList->width();
  // As wide as its attribute lines need (see below), and at least 148.
  EXPECT_GE(leftWidth, 148);
  const auto check = [&] {
    const QRect tools = InWindow(ShownIn<QToolBar>(form.get()).at(0));
    const QRect status = InWindow(form->statusBar());
    EXPECT_EQ(status.height(), 19);
    EXPECT_EQ(status.bottom(), form->height() - 1);
    EXPECT_EQ(status.width(), form->width());
    const int height = status.top() - tools.bottom() - 1;
    const std::vector<QWidget*> left = {p.kanjiList, p.kanjiAttrs, p.ankList, p.ankAttrs};
    const std::vector<QWidget*> right = {lcd, p.memo, p.kanjiTable, p.ankTable};
    EXPECT_EQ(Column(left),
              (std::vector<int>{128, 2, 107, 2, 113, 2, height - 128 - 107 - 113 - 6}));
    EXPECT_EQ(Column(right), (std::vector<int>{height - 97 - 69 - 94 - 6, 1, 97, 2, 69, 3, 94}));
    for (const auto& column : {left, right}) {
      EXPECT_EQ(InWindow(column.front()).top(), tools.bottom() + 1);
      EXPECT_EQ(InWindow(column.back()).bottom(), status.top() - 1);
      for (QWidget* w : column) {
        EXPECT_EQ(InWindow(w).left(), InWindow(column.front()).left());
        EXPECT_EQ(w->width(), column.front()->width());
      }
    }
    // The lists on the left edge, two rows from the LCD, which takes the rest.
    EXPECT_EQ(InWindow(p.kanjiList).left(), 0);
    EXPECT_EQ(p.kanjiList->width(), leftWidth);
    EXPECT_EQ(InWindow(lcd).left(), leftWidth + 2);
    EXPECT_EQ(InWindow(lcd).right(), form->width() - 1);
  };
  check();
  form->resize(800, 760);
  QApplication::processEvents();
  check();
  // The LCD view fills its scroll box, and is never smaller than the LCD.
  EXPECT_EQ(p.lcd->size(),
            static_cast<QScrollArea*>(lcd)->viewport()->size().expandedTo(QSize(600, 600)));
}

TEST_F(LayoutTest, TheLeftPaneShowsItsTextWhole) {
  const Panes p = Seen();
  // Empty lists say where fonts go; the hint is gone once a font is listed.
  EXPECT_EQ(p.kanjiList->Hint(), u"漢字フォントをここにドロップできます"_s);
  EXPECT_EQ(p.ankList->Hint(), u"半角フォントをここにドロップできます"_s);
  EXPECT_TRUE(Ink(Grab(p.kanjiList->viewport())));
  EXPECT_TRUE(Ink(Grab(p.ankList->viewport())));

  // A full kanji table (offsets of five hex digits), names with descenders
  // and one longer than the pane.
  const std::string longName = "a_font_name_longer_than_the_pane_is_wide_jpqy.fnt";
  DropOn(form.get(), {Kanji("jpqy.fnt", FullKanjiBlocks()), Ank("gjpqy.fnt")});
  QApplication::processEvents();  // laid out with the short names
  DropOn(form.get(), {Ank(longName)});
  QApplication::processEvents();
  for (FontListBox* box : {p.kanjiList, p.ankList}) {
    const QFontMetrics fm(box->font());
    // The lowest row of ink below a line's top; the text is centred in its row.
    const int ink = fm.ascent() + fm.tightBoundingRect(u"gjpqy_"_s).bottom();
    for (int i = 0; i < box->count(); ++i) {
      SCOPED_TRACE(box->item(i)->text().toStdString());
      const QRect r = box->visualItemRect(box->item(i));
      EXPECT_LT((r.height() - fm.height()) / 2 + ink, r.height());       // descenders inside
      EXPECT_GE(r.width(), fm.horizontalAdvance(box->item(i)->text()));  // no elided name
      EXPECT_EQ(box->item(i)->toolTip(), Q(dir / box->item(i)->text().toStdString()));
    }
  }
  ClickRow(p.ankList, 0);  // the long name
  ASSERT_EQ(form->AnkFontPath(), dir / longName);
  EXPECT_GT(p.ankList->horizontalScrollBar()->maximum(), 0);  // reachable
  // Every attribute line in one piece: no line wraps, none runs out of view.
  for (QPlainTextEdit* memo : {p.kanjiAttrs, p.ankAttrs}) {
    SCOPED_TRACE(memo == p.ankAttrs ? "ANK" : "kanji");
    ASSERT_GT(memo->document()->blockCount(), 5);
    const int room =
        memo->viewport()->width() - 2 * static_cast<int>(memo->document()->documentMargin());
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
      SCOPED_TRACE(b.text().toStdString());
      EXPECT_LE(QFontMetrics(memo->font()).horizontalAdvance(b.text()), room);
      // The ANK memo wraps; all its lines are in view, so laid out.
      if (memo == p.ankAttrs) {
        EXPECT_EQ(b.layout()->lineCount(), 1);
      }
    }
    EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
  }
  EXPECT_EQ(p.kanjiAttrs->document()->blockCount(), 7 + 94);
  // Below the entries, no hint.
  QWidget* view = p.kanjiList->viewport();
  const Bitmap below = Grab(view);
  const int top = p.kanjiList->visualItemRect(p.kanjiList->item(0)).bottom();
  for (int y = top + 2; y < below.Height(); ++y)
    for (int x = 0; x < below.Width(); ++x)
      ASSERT_EQ(below.At(x, y), below.At(0, below.Height() - 1)) << x << "," << y;
}

// Drags the bar whose first row lies just below w by dy rows.
void DragBarBelow(QWidget* window, QWidget* w, int dy) {
  const QRect r = InWindow(w);
  const QPoint at(r.center().x(), r.bottom() + 1);
  QWidget* bar = window->childAt(at);
  ASSERT_NE(bar, nullptr);
  const QPoint from = bar->mapFrom(window, at);
  QTest::mousePress(bar, Qt::LeftButton, {}, from);
  QTest::mouseMove(bar, from + QPoint(0, dy));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(0, dy));
}

TEST_F(LayoutTest, DraggingABarResizesThePaneItMovesAndTheLastPaneOnly) {
  const Panes p = Seen();
  const std::vector<QWidget*> left = {p.kanjiList, p.kanjiAttrs, p.ankList, p.ankAttrs};
  const std::vector<QWidget*> right = {LcdBox(), p.memo, p.kanjiTable, p.ankTable};
  const std::vector<int> leftBefore = Column(left), rightBefore = Column(right);
  DragBarBelow(form.get(), p.kanjiList, 10);
  EXPECT_EQ(Column(left), (std::vector<int>{138, 2, 107, 2, 113, 2, leftBefore[6] - 10}));

  // On the right the panes stack from the bottom: a bar resizes the pane below it.
  DragBarBelow(form.get(), p.kanjiTable, -10);
  EXPECT_EQ(Column(right), (std::vector<int>{rightBefore[0] - 10, 1, 97, 2, 69, 3, 104}));
}

TEST_F(LayoutTest, AStoredMemoHeightResizesOnlyTheMemoAndTheLcdView) {
  const Panes p = Seen();
  const std::vector<QWidget*> right = {LcdBox(), p.memo, p.kanjiTable, p.ankTable};
  const std::vector<int> before = Column(right);
  ApplySetting(*form, &StoredSettings::memoHeight, 150);
  EXPECT_EQ(Column(right), (std::vector<int>{before[0] - 53, 1, 150, 2, 69, 3, 94}));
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
  const Panes shown = PanesOf(&fresh);
  EXPECT_EQ(shown.memo->height(), 120);
  EXPECT_EQ(shown.ankTable->height(), 94);
}

TEST_F(LayoutTest, TheBarsBetweenTheRightPanesShowTheirColours) {
  const Panes p = Seen();
  const QImage shot = form->grab().toImage();
  const struct {
    QWidget* above;
    QColor color;
    int rows;
  } bars[] = {{LcdBox(), Qt::black, 1}, {p.memo, Qt::cyan, 2}, {p.kanjiTable, Qt::yellow, 3}};
  for (const auto& bar : bars) {
    const QRect r = InWindow(bar.above);
    for (int row = 1; row <= bar.rows; ++row) {
      for (const int x : {r.left(), r.center().x(), r.right()}) {
        EXPECT_EQ(QColor(shot.pixel(x, r.bottom() + row)), bar.color)
            << bar.color.name().toStdString() << " at " << x << "," << row;
      }
    }
  }
  // White where the glyph tables have nothing to show.
  const Bitmap ank = Grab(p.ankTable);
  EXPECT_EQ(ank.At(ank.Width() - 1, ank.Height() - 1), kWhite);
}

TEST_F(LayoutTest, TheWindowsPicturesAreDistinctAndOfTheirSize) {
  // Each one named, also those no control shows now.
  const struct {
    IconSet set;
    int count, size;
  } sets[] = {{MakeImageList1(), tiCount, 32}, {MakeImgListSmall(), miCount, 16}};
  for (const auto& [set, count, size] : sets) {
    EXPECT_EQ(set.Count(), count);
    for (int i = 0; i < set.Count(); ++i) {
      const QImage img = set.Pixmap(i).toImage();
      EXPECT_EQ(img.size(), QSize(size, size)) << i;
      for (int j = 0; j < i; ++j) EXPECT_NE(img, set.Pixmap(j).toImage()) << i << " " << j;
    }
  }
}

TEST_F(LayoutTest, StartsWithTheDefaultsAndTheInitialText) {
  const Panes p = Seen();
  EXPECT_EQ(Lines(p.memo), (QStringList{u"漢字フォント表示"_s, u"半角：fontx2"_s, u"温度：23.8℃"_s,
                                        u"湿度：45%"_s}));
  EXPECT_EQ(Status(), QString());
  EXPECT_EQ(p.ankList->count() + p.kanjiList->count(), 0);
  EXPECT_FALSE(ItemOf(MenuItem(form.get(), {u"表示"_s})->menu(), u"反転"_s)->isChecked());
  QAction* invert = ItemOf(RightClick(p.lcd), u"反転"_s);
  ASSERT_NE(invert, nullptr);
  EXPECT_FALSE(invert->isChecked());
  CloseMenus();
  EXPECT_EQ(form->Settings().frameMode, 6);
  EXPECT_EQ(form->Settings().frameColor, 0xFF0000u);
  EXPECT_EQ(form->Settings().gapX + form->Settings().gapY, 0);
  EXPECT_EQ(form->Settings().limitX, 360);
  EXPECT_EQ(form->Settings().limitY, 300);
  EXPECT_EQ(form->Settings().tabCount, 4);
  EXPECT_EQ(form->Settings().kCodeStart, 0x8B40);
  EXPECT_EQ(form->IniPath(), dir / "dotbento.ini");
  EXPECT_EQ(p.memo->height(), 97);
  EXPECT_EQ(form->MemoTextBytes(),
            Sjis("漢字フォント表示\r\n半角：fontx2\r\n温度：23.8℃\r\n湿度：45%"));
}

TEST_F(LayoutTest, FontsAreJapaneseProportionalForTheWindowFixedForTheMemos) {
  const Panes p = Seen();
  EXPECT_EQ(form->font().pixelSize(), 12);
  EXPECT_EQ(p.memo->font().pixelSize(), 13);
  EXPECT_EQ(p.ankAttrs->font().pixelSize(), 15);
  // Half-width characters are all of one width, so that listings line up.
  for (QPlainTextEdit* memo : {p.memo, p.kanjiAttrs, p.ankAttrs}) {
    const QFontMetrics m(memo->font());
    EXPECT_EQ(m.horizontalAdvance(u'i'), m.horizontalAdvance(u'W'));
    EXPECT_EQ(m.horizontalAdvance(u' '), m.horizontalAdvance(u'0'));
  }
  if (QFontDatabase::hasFamily(u"IPAPGothic"_s)) {
    EXPECT_EQ(QFontInfo(form->font()).family(), u"IPAPGothic"_s);
  }
  EXPECT_EQ(p.ankAttrs->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(p.kanjiAttrs->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(p.memo->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_TRUE(p.ankAttrs->isReadOnly());
  EXPECT_FALSE(p.memo->isReadOnly());
}

TEST_F(LayoutTest, TabStopsAreTabCountAverageCharactersAtEveryShow) {
  QPlainTextEdit* memo = Seen().memo;
  const qreal avg = QFontMetricsF(memo->font()).averageCharWidth();
  EXPECT_DOUBLE_EQ(memo->tabStopDistance(), 4 * avg);
  ApplySetting(*form, &StoredSettings::tabCount, 7);
  form->hide();
  form->show();
  EXPECT_DOUBLE_EQ(memo->tabStopDistance(), 7 * avg);
  SetMemoTabs(memo, 0);
  EXPECT_DOUBLE_EQ(memo->tabStopDistance(), 0);
  EXPECT_THROW(SetMemoTabs(memo, 1 << 29), OverflowError);
}

}  // namespace
}  // namespace dotbento::test
