// The status bar as the user reads it: the message and the lasting readouts
// (the font, the panel's fit, the missing count) each in an area of its own,
// a message cut to its area with the whole of it in the tool tip and gone
// when the next action starts, and no text that widens the window.
#include <QComboBox>
#include <QLabel>
#include <algorithm>

#include "support/FormTest.h"
#include "support/SeenWindow.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

class StatusBarTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form->AddFontFiles({Kanji("k.fnt", {{0x8140, 0x817E}, {0x8A40, 0x8AFC}}), Ank("a.fnt")});
  }
  void Choose(const QString& panel) {
    QComboBox* box = ShownIn<QComboBox>(ShownIn<QToolBar>(form.get()).at(0)).at(0);
    const int i = box->findText(panel);
    ASSERT_GE(i, 0);
    box->setCurrentIndex(i);
    emit box->activated(i);
  }
  // The status bar's texts that show, left to right.
  std::vector<QLabel*> Shown() const {
    std::vector<QLabel*> labels;
    for (QLabel* l : form->statusBar()->findChildren<QLabel*>())
      if (l->isVisible() && !l->text().isEmpty()) labels.push_back(l);
    std::sort(labels.begin(), labels.end(),
              [](QLabel* a, QLabel* b) { return a->geometry().left() < b->geometry().left(); });
    return labels;
  }
  // A subset saved into a folder of a long name: a long message beside a
  // missing count, a fit readout with a cut line and the font's path.
  void LongMessageBesideEveryReadout() {
    Choose(u"480x320"_s);
    PanesOf(form.get()).memo->setPlainText(u"漢字"_s + QString(80, u'B'));
    const std::string folder = dir / std::string(60, 'f');
    std::filesystem::create_directory(folder);
    dialogs.saveAnswers = {folder + "/sub.fnt"};
    MenuItem(form.get(), {u"ファイル"_s, u"テキストのサブセットを保存"_s})->trigger();
    ASSERT_TRUE(Status().contains(u"保存しました"_s)) << Status().toStdString();
    QApplication::processEvents();
  }
  void ExportC() { MenuItem(form.get(), {u"ファイル"_s, u"C 配列で書き出し"_s})->trigger(); }
};

TEST_F(StatusBarTest, TheMessageAndEachReadoutShowInAreasOfTheirOwn) {
  form->resize(700, form->height());
  LongMessageBesideEveryReadout();
  const std::vector<QLabel*> shown = Shown();
  QStringList texts;
  for (QLabel* l : shown) texts << l->text();
  ASSERT_EQ(shown.size(), 4u) << texts.join(u" | "_s).toStdString();
  EXPECT_EQ(texts[0], Status());
  EXPECT_EQ(texts[1], FontShown());
  EXPECT_TRUE(texts[2].startsWith(u"480x320: "_s)) << texts[2].toStdString();
  EXPECT_EQ(texts[3], u"1 文字がフォントにありません"_s);
  const QRect bar = form->statusBar()->rect();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(texts[static_cast<qsizetype>(i)].toStdString());
    EXPECT_TRUE(bar.contains(shown[i]->geometry()));
    if (i > 0) {
      EXPECT_LT(shown[i - 1]->geometry().right(), shown[i]->geometry().left());
    }
  }
  // The message does not fit beside the readouts: it shows cut, whole in its tool tip.
  EXPECT_LT(shown[0]->width(), shown[0]->fontMetrics().horizontalAdvance(Status()));
  EXPECT_EQ(ToolTipShown(shown[0]), Status());
}

TEST_F(StatusBarTest, NoTextWidensTheWindowNorTheWidthItStores) {
  form->resize(544, form->height());
  QApplication::processEvents();
  LongMessageBesideEveryReadout();
  EXPECT_EQ(form->width(), 544);
  EXPECT_LE(form->minimumSizeHint().width(), 544);
  ASSERT_TRUE(Close());
  EXPECT_NE(ReadFile(Ini()).find("[Form1]\r\nleft="), std::string::npos);
  EXPECT_NE(ReadFile(Ini()).find("\r\nwidth=544\r\n"), std::string::npos);
}

TEST_F(StatusBarTest, AMessageGoesWhenTheNextActionStarts) {
  const std::string array = dir / "k.h";
  const struct {
    const char* what;
    std::function<void()> act;
  } next[] = {
      {"a menu item",
       [&] {
         MenuItem(form.get(), {u"表示"_s, u"拡大"_s})->trigger();
       }},
      {"a tool bar button",
       [&] { QTest::mouseClick(ToolButtons(form.get()).at(3), Qt::LeftButton); }},
      {"a panel chosen", [&] { Choose(u"128x64"_s); }},
      {"a font clicked", [&] { ClickRow(PanesOf(form.get()).ankList, 0); }},
      {"the same font clicked again", [&] { ClickRow(PanesOf(form.get()).ankList, 0); }},
  };
  for (const auto& n : next) {
    SCOPED_TRACE(n.what);
    dialogs.saveAnswers = {array};
    ExportC();
    ASSERT_TRUE(Status().contains(u"書き出しました"_s)) << Status().toStdString();
    n.act();
    EXPECT_EQ(Status(), QString());
  }
  // The action's own message stays; the font's path is a readout, not a message.
  EXPECT_EQ(FontShown(), Q(form->AnkFontPath()));
  dialogs.saveAnswers = {array};
  ExportC();
  EXPECT_TRUE(Status().contains(u"書き出しました"_s)) << Status().toStdString();
}

}  // namespace
}  // namespace dotbento::test
