// The first window on a screen of 1600x1000 (test_gui_first_size runs on
// one): the whole LCD at 1x beside the font lists; and the magnifier's first
// size, which it keeps. On smaller screens the window opens as before
// (SettingsTest).
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "magnifier/Magnifier.h"
#include "support/FormTest.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

class FirstSizeTest : public ::testing::Test, public StartedForm {
 protected:
  void SetUp() override {
    ASSERT_GE(QGuiApplication::primaryScreen()->availableGeometry().width(), 1600)
        << "run on the screen of screen-1600x1000.json";
  }
  void ToggleMagnifier() {
    QTest::mouseClick(Ui(form).kanjiTable_, Qt::LeftButton, {}, {5, 5});
    QApplication::processEvents();
  }
};

TEST_F(FirstSizeTest, TheFirstWindowShowsTheWholeLcdAtOneToOneAndTheFontLists) {
  form.reset();
  Start();
  QApplication::processEvents();
  QScrollArea* view = Ui(form).lcdScroll_;
  EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(view->verticalScrollBar()->isVisible());
  EXPECT_GE(view->viewport()->width(), 600);
  EXPECT_GE(view->viewport()->height(), 600);
  const QRect seen = Ui(form).lcdView_->visibleRegion().boundingRect();
  EXPECT_TRUE(seen.contains(QRect(0, 0, 600, 600))) << seen.width() << "x" << seen.height();
  // Not much more than that: the LCD takes the window's room.
  EXPECT_LE(view->viewport()->width(), 610);
  EXPECT_LE(view->viewport()->height(), 610);
  for (QWidget* list :
       {static_cast<QWidget*>(Ui(form).kanjiList_), static_cast<QWidget*>(Ui(form).ankList_)}) {
    EXPECT_TRUE(list->isVisible());
    EXPECT_GE(list->height(), 100);
    EXPECT_GE(list->width(), 140);
  }
  EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry()));

  // A stored size is the user's.
  ASSERT_TRUE(Close());
  WriteFile(Ini(), "[Form1]\r\nleft=10\r\ntop=20\r\nwidth=700\r\nheight=650\r\n");
  Start();
  EXPECT_EQ(form->size(), QSize(700, 650));
}

TEST_F(FirstSizeTest, TheMagnifierFirstOpensLargeEnoughToShowSomethingAndKeepsItsSize) {
  Start();
  ToggleMagnifier();
  ASSERT_TRUE(Ui(form).magnifier_->isVisible());
  EXPECT_EQ(Ui(form).magnifier_->size(), QSize(Magnifier::kFirstSide, Magnifier::kFirstSide));
  Ui(form).magnifier_->resize(200, 200);
  QApplication::processEvents();
  ASSERT_TRUE(Close());
  EXPECT_NE(ReadFile(Ini()).find("[fmZoom]"), std::string::npos);

  Start();
  ToggleMagnifier();
  EXPECT_EQ(Ui(form).magnifier_->size(), QSize(200, 200)) << "the size the user gave it";
  ASSERT_TRUE(Close());

  // A size too small to magnify, from an older run, opens at the least that does.
  WriteFile(Ini(), "[fmZoom]\r\nleft=10\r\ntop=20\r\nwidth=50\r\nheight=50\r\n");
  Start();
  ToggleMagnifier();
  EXPECT_EQ(Ui(form).magnifier_->size(), QSize(Magnifier::kLeastSide, Magnifier::kLeastSide));
}

}  // namespace
}  // namespace dotbento::test
