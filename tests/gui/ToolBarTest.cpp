// The tool bar as the user sees and uses it: its buttons in their places with
// their tool tips and pictures, and each button, and the panel selector,
// doing its command when clicked.
#include <QComboBox>

#include "support/FormTest.h"
#include "support/SeenWindow.h"
#include "window/Icons.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

class ToolBarTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    DropOn(form.get(), {Kanji("k.fnt"), Ank("a.fnt")});
    ASSERT_EQ(form->AnkFontPath(), dir / "a.fnt");
  }
  QToolBar* Bar() {
    const std::vector<QToolBar*> bars = ShownIn<QToolBar>(form.get());
    return bars.size() == 1 ? bars[0] : nullptr;
  }
  QComboBox* PanelSelector() {
    const std::vector<QComboBox*> boxes = ShownIn<QComboBox>(Bar());
    return boxes.size() == 1 ? boxes[0] : nullptr;
  }
  QImage Picture(QToolButton* b) { return b->icon().pixmap(32, 32).toImage(); }
  // The black dots of the LCD: the text, without the frame.
  QRect Ink() {
    const Bitmap shown = Grab(PanesOf(form.get()).lcd);
    QRect ink;
    for (int y = 0; y < shown.Height(); ++y)
      for (int x = 0; x < shown.Width(); ++x)
        if (shown.At(x, y) == kBlack) ink |= QRect(x, y, 1, 1);
    return ink;
  }
};

TEST_F(ToolBarTest, ButtonsSitInTheirPlacesWithTheirHintsAndPictures) {
  QToolBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  // Right under the menu bar, across the window.
  EXPECT_EQ(InWindow(bar).top(), InWindow(form->menuBar()).bottom() + 1);
  EXPECT_EQ(bar->height(), 40);
  const struct {
    QString hint;
    int gapBefore;  // pixels from the button before; -1: the first
    ToolImage picture;
  } buttons[] = {
      {u"フォントを開く"_s, -1, tiFont},
      {u"テキストを開く"_s, 18, tiFolderOfTexts},
      {u"名前を付けてテキストを保存"_s, 0, tiTrayDown},
      {u"文字の間を 1 ドット空ける (切り替え)"_s, 40, tiButton0},
      {u"行の間を 1 ドット空ける (切り替え)"_s, 8, tiButton0},
  };
  const IconSet pictures = MakeImageList1();
  const std::vector<QToolButton*> shown = ToolButtons(form.get());
  ASSERT_EQ(shown.size(), std::size(buttons) + 1);
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    QToolButton* b = shown[i];
    SCOPED_TRACE(buttons[i].hint.toStdString());
    EXPECT_EQ(ToolTipShown(b), buttons[i].hint);
    EXPECT_EQ(b->size(), QSize(40, 38));
    EXPECT_TRUE(InWindow(bar).contains(InWindow(b)));
    if (buttons[i].gapBefore >= 0) {
      EXPECT_EQ(InWindow(b).left() - InWindow(shown[i - 1]).right() - 1, buttons[i].gapBefore);
    }
    EXPECT_EQ(b->icon().availableSizes(), QList<QSize>{QSize(32, 32)});
    EXPECT_EQ(Picture(b), pictures.Pixmap(buttons[i].picture).toImage());
  }

  // After a gap of 16, the panel selector, and beside it the button of the user's sizes.
  QComboBox* selector = PanelSelector();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(InWindow(selector).left() - InWindow(shown[4]).right() - 1, 16);
  EXPECT_EQ(selector->currentText(), u"なし"_s);
  EXPECT_EQ(ToolTipShown(selector),
            u"パネル: その輪郭を LCD に描き、収まる文字数を状態バーに示します"_s);
  QToolButton* sizes = shown.back();
  EXPECT_EQ(InWindow(sizes).left(), InWindow(selector).right() + 1);
  EXPECT_EQ(sizes->text(), u"サイズ"_s);
  EXPECT_EQ(ToolTipShown(sizes), u"パネルのサイズを追加・削除"_s);
}

TEST_F(ToolBarTest, EachButtonDoesItsCommandWhenClicked) {
  // Two lines of four like characters, whose ink the gaps move by whole dots.
  const std::string more = Ank("more.fnt"), text = WriteFile(dir / "t.txt", "AAAA\r\nAAAA");
  QRect ink;
  const std::vector<QToolButton*> buttons = ToolButtons(form.get());
  ASSERT_EQ(buttons.size(), 6u);
  const struct {
    const char* what;
    QToolButton* button;
    std::function<void()> ready, done;
  } clicks[] = {
      {"open font", buttons[0], [&] { dialogs.openAnswers.push_back({more}); },
       [&] {
         ASSERT_EQ(dialogs.openRequests.size(), 1u);
         EXPECT_EQ(dialogs.openRequests[0].title, u"フォントを開く"_s);
         EXPECT_TRUE(Items(PanesOf(form.get()).ankList).contains(u"more.fnt"_s));
       }},
      {"open text", buttons[1], [&] { dialogs.openAnswers.push_back({text}); },
       [&] {
         ASSERT_EQ(dialogs.openRequests.size(), 2u);
         EXPECT_EQ(dialogs.openRequests[1].title, u"テキストを開く"_s);
         EXPECT_EQ(Lines(PanesOf(form.get()).memo), (QStringList{u"AAAA"_s, u"AAAA"_s}));
       }},
      {"save text", buttons[2], [&] { dialogs.saveAnswers = {dir / "saved.txt"}; },
       [&] { EXPECT_EQ(ReadFile(dir / "saved.txt"), "AAAA\r\nAAAA"); }},
      // A dot after each character widens a line of four by three; one above
      // each line moves the first down by one and the second by two.
      {"gap between characters", buttons[3], [&] { ink = Ink(); },
       [&] { EXPECT_EQ(Ink(), ink.adjusted(0, 0, 3, 0)); }},
      {"gap between lines", buttons[4], {}, [&] { EXPECT_EQ(Ink(), ink.adjusted(0, 1, 3, 2)); }},
      {"panel sizes", buttons[5], {}, [&] { EXPECT_EQ(dialogs.panelPresets.size(), 1u); }},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.what);
    if (c.ready) c.ready();
    QTest::mouseClick(c.button, Qt::LeftButton);
    QApplication::processEvents();
    c.done();
  }
}

TEST_F(ToolBarTest, AGapButtonShowsOneWhileItsGapIsOn) {
  const std::vector<QToolButton*> buttons = ToolButtons(form.get());
  ASSERT_EQ(buttons.size(), 6u);
  QToolButton *x = buttons[3], *y = buttons[4];
  const IconSet pictures = MakeImageList1();
  const QImage zero = pictures.Pixmap(tiButton0).toImage(),
               one = pictures.Pixmap(tiButton1).toImage();
  EXPECT_EQ(Picture(x), zero);
  QTest::mouseClick(x, Qt::LeftButton);
  EXPECT_EQ(Picture(x), one);
  EXPECT_EQ(Picture(y), zero);
  QTest::mouseClick(y, Qt::LeftButton);
  EXPECT_EQ(Picture(y), one);
  QTest::mouseClick(x, Qt::LeftButton);
  EXPECT_EQ(Picture(x), zero);
  EXPECT_EQ(Picture(y), one);
}

TEST_F(ToolBarTest, APanelChosenFromTheSelectorDrawsItsOutline) {
  QComboBox* selector = PanelSelector();
  ASSERT_NE(selector, nullptr);
  const Bitmap before = Grab(PanesOf(form.get()).lcd);
  selector->setFocus();
  QTest::keyClick(selector, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(selector->currentText(), u"128x32"_s);
  EXPECT_FALSE(SamePicture(Grab(PanesOf(form.get()).lcd), before));
}

}  // namespace
}  // namespace dotbento::test
