// The LCD view shows exactly the core's picture of the window's fields, and
// the commands that change them render again, or only repaint, as they should.
#include <filesystem>

#include "render/LcdFrame.h"
#include "render/TextLayout.h"
#include "support/FormTest.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

struct Fonts {
  const char* what;
  bool fullTable;  // a whole DOS/V kanji table and sparser glyphs
};

void PrintTo(const Fonts& f, std::ostream* os) { *os << f.what; }

class LcdViewTest : public FormTest, public ::testing::WithParamInterface<Fonts> {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    if (GetParam().fullTable) {
      ank = Ank("ank.fnt");
      kanji = Kanji("kanji.fnt", FullKanjiBlocks());
    } else {
      ank = Ank("ank.fnt", 8, 16, DenseGlyph);
      kanji = Kanji("kanji.fnt", {{0x8140, 0x84BE}, {0x889F, 0x9FFC}}, 16, DenseGlyph);
    }
    DropOn(form.get(), {ank, kanji});
    ASSERT_EQ(form->AnkFontPath(), ank);
    ASSERT_EQ(form->KanjiFontPath(), kanji);
    SetText("温度：23.8℃ AB\tC\r\n\r\n漢字フォント表示 fontx2\r\nx\x81");
  }

  // The memo's text in Shift-JIS, set as a user would paste it.
  void SetText(const std::string& sjis) {
    text = sjis;
    Ui(form).memo_->setPlainText(Q(SjisToUtf8(sjis).utf8).replace(u"\r\n"_s, u"\n"_s));
  }

  Bitmap Render() const {
    Bitmap lcd(600, 600);
    const StoredSettings s = form->Settings();
    const LayoutParams p{form->AnkFontPath(),
                         form->KanjiFontPath(),
                         s.gapX,
                         s.gapY,
                         s.tabCount,
                         s.limitX,
                         s.limitY,
                         {}};
    DrawText(SplitLines(text), p, lcd);
    return lcd;
  }
  Bitmap Compose(const Bitmap& lcd) const {
    Bitmap out;
    const StoredSettings s = form->Settings();
    ComposeLcd(lcd, Ui(form).lcdView_->width(), Ui(form).lcdView_->height(), s.frameMode,
               s.frameColor, s.frameInvert, out);
    return out;
  }
  // Both what a paint draws now and what the screen holds, where the view
  // is scrolled to, after the repaints so far, which covered only what changed.
  ::testing::AssertionResult ShowsTheCorePicture() const {
    const Bitmap expected = Compose(Render());
    auto painted = SamePicture(Grab(Ui(form).lcdView_), expected);
    return painted ? ShowsOnScreen(Ui(form).lcdView_, expected) : painted;
  }

  std::string ank, kanji, text;
};

TEST_P(LcdViewTest, EveryFrameModeColourAndInversionShowsTheCorePicture) {
  EXPECT_TRUE(ShowsTheCorePicture());
  EXPECT_FALSE(Render() == Bitmap(600, 600));  // the text is drawn at all
  const char* const modes[] = {"frameAllItem",     "frameNoneItem",    "frame128x64Item",
                               "frame128x128Item", "frame128x160Item", "frame160x128Item",
                               "frame320x240Item", "frameBothItem",    "lcdFrame128x64Item",
                               "lcdFrameAllItem"};
  const int tags[] = {0, 1, 2, 3, 4, 5, 6, 7, 2, 0};
  for (int i = 0; i < 10; ++i) {
    Trigger(modes[i]);
    EXPECT_EQ(form->Settings().frameMode, tags[i]) << modes[i];
    EXPECT_TRUE(ShowsTheCorePicture()) << modes[i];
  }
  Trigger("frameInvertItem");
  EXPECT_TRUE(Ui(form).lcdFrameInvertItem_->isChecked() && Ui(form).frameInvertItem_->isChecked());
  EXPECT_TRUE(ShowsTheCorePicture());
  dialogs.colorAnswer = 0x00FF00;
  Trigger("lcdFrameColorItem");
  EXPECT_EQ(form->Settings().frameColor, 0x00FF00u);
  EXPECT_TRUE(ShowsTheCorePicture());
  // A view larger than the LCD bitmap shows white (black, inverted) beyond it.
  form->resize(900, 1000);
  QApplication::processEvents();
  ASSERT_GT(Ui(form).lcdView_->height(), 600);
  EXPECT_TRUE(ShowsTheCorePicture());
}

TEST_P(LcdViewTest, InvertingTwiceRestoresThePictureAndBothItemsAgree) {
  const Bitmap plain = Grab(Ui(form).lcdView_);
  Trigger("lcdFrameInvertItem");
  EXPECT_TRUE(form->Settings().frameInvert);
  EXPECT_TRUE(Ui(form).lcdFrameInvertItem_->isChecked());
  EXPECT_TRUE(Ui(form).frameInvertItem_->isChecked());
  const Bitmap inverted = Grab(Ui(form).lcdView_);
  EXPECT_EQ(inverted.At(inverted.Width() - 1, inverted.Height() - 1), kBlack);
  Trigger("frameInvertItem");
  EXPECT_FALSE(Ui(form).lcdFrameInvertItem_->isChecked() || Ui(form).frameInvertItem_->isChecked());
  EXPECT_TRUE(SamePicture(Grab(Ui(form).lcdView_), plain));
}

TEST_P(LcdViewTest, GapButtonsToggleZeroAndOneSwitchTheirPictureAndRender) {
  const QImage zero = Ui(form).toolIcons_.Pixmap(4).toImage(),
               one = Ui(form).toolIcons_.Pixmap(5).toImage();
  const auto icon = [](QAction* a) { return a->icon().pixmap(32, 32).toImage(); };
  Ui(form).gapXButton_->trigger();
  EXPECT_EQ(form->Settings().gapX, 1);
  EXPECT_EQ(icon(Ui(form).gapXButton_), one);
  EXPECT_TRUE(ShowsTheCorePicture());
  Ui(form).gapYButton_->trigger();
  EXPECT_EQ(form->Settings().gapY, 1);
  EXPECT_TRUE(ShowsTheCorePicture());
  Ui(form).gapXButton_->trigger();
  EXPECT_EQ(form->Settings().gapX, 0);
  EXPECT_EQ(icon(Ui(form).gapXButton_), zero);
  EXPECT_TRUE(ShowsTheCorePicture());

  // A gap from the settings file other than 0 or 1 stays, and still renders.
  ApplySetting(*form, &StoredSettings::gapY, 2);
  EXPECT_EQ(icon(Ui(form).gapYButton_), one);
  Ui(form).gapYButton_->trigger();
  EXPECT_EQ(form->Settings().gapY, 2);
  EXPECT_EQ(icon(Ui(form).gapYButton_), one);
  EXPECT_TRUE(ShowsTheCorePicture());
}

TEST_P(LcdViewTest, EveryKeystrokeRendersTheWholeTextAgain) {
  Ui(form).memo_->setFocus();
  Ui(form).memo_->moveCursor(QTextCursor::End);
  Type(Ui(form).memo_, u"漢Z"_s);
  text += Sjis("漢Z");
  EXPECT_TRUE(ShowsTheCorePicture());
  QTest::keyClick(Ui(form).memo_, Qt::Key_Return);
  QTest::keyClick(Ui(form).memo_, Qt::Key_Tab);
  Type(Ui(form).memo_, u"q"_s);
  text += "\r\n\tq";
  EXPECT_TRUE(ShowsTheCorePicture());
  QTest::keyClick(Ui(form).memo_, Qt::Key_Backspace);
  text.pop_back();
  EXPECT_TRUE(ShowsTheCorePicture());
}

TEST_P(LcdViewTest, AKanjiFontThatFailsUnderTheWindowIsSaidOnceAndTheAnkTextDraws) {
  // The file turns into one whose block table points past 2 GB.
  std::string far = Header("FAR", 255, 255, 1) + '\x05';
  for (int i = 0; i < 5; ++i) far += std::string("\x00\x00\xFF\xFF", 4);
  WriteFile(kanji, far);
  Ui(form).memo_->setFocus();
  Ui(form).memo_->moveCursor(QTextCursor::End);
  Type(Ui(form).memo_, u"漢Z"_s);
  text += Sjis("漢Z");
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(Status().contains(Q(kanji))) << Status().toStdString();
  EXPECT_TRUE(Status().contains(u"2 GB"_s)) << Status().toStdString();
  // Drawn without the kanji font: the ANK text packs to the left.
  Bitmap lcd(600, 600);
  const StoredSettings s = form->Settings();
  const std::string none;
  DrawText(SplitLines(text),
           {form->AnkFontPath(), none, s.gapX, s.gapY, s.tabCount, s.limitX, s.limitY, {}}, lcd);
  EXPECT_TRUE(SamePicture(form->LcdBitmap(), lcd));
  // Said once: a later message stays until the failure changes.
  Ui(form).statusBar_->showMessage(u"other"_s);
  Type(Ui(form).memo_, u"Y"_s);
  EXPECT_EQ(Status(), u"other"_s);
  EXPECT_TRUE(dialogs.messages.empty());
}

using LcdCommandTest = FormTest;

TEST_F(LcdCommandTest, AFrameModeOnlyRepaintsWhileColourAndInversionRenderAgain) {
  const std::string a = Ank("a.fnt", 8, 16, DenseGlyph);
  DropOn(form.get(), {a});
  Ui(form).memo_->setPlainText(u"AAAA"_s);
  const Bitmap withText = form->LcdBitmap();
  std::filesystem::remove(a);

  Trigger("frame128x64Item");
  EXPECT_TRUE(SamePicture(form->LcdBitmap(), withText));
  Bitmap expected;
  ComposeLcd(withText, Ui(form).lcdView_->width(), Ui(form).lcdView_->height(), 2, 0xFF0000, false,
             expected);
  EXPECT_TRUE(SamePicture(Grab(Ui(form).lcdView_), expected));

  // A cancelled colour dialog changes nothing and renders nothing.
  dialogs.colorConfirms = false;
  Trigger("frameColorItem");
  ASSERT_EQ(dialogs.colorPresets, std::vector<std::uint32_t>{0xFF0000});
  EXPECT_EQ(form->Settings().frameColor, 0xFF0000u);
  EXPECT_TRUE(SamePicture(form->LcdBitmap(), withText));

  // The font is gone: the next render leaves the LCD white.
  dialogs.colorConfirms = true;
  dialogs.colorAnswer = 0x0000FF;
  Trigger("frameColorItem");
  EXPECT_EQ(form->Settings().frameColor, 0x0000FFu);
  EXPECT_TRUE(SamePicture(form->LcdBitmap(), Bitmap(600, 600)));
}

TEST_F(LcdCommandTest, TheLcdLaysOutALoadedLineInItsOwnBytesFarDownALongText) {
  // 0x8790 and 0x81E0 are one character in Unicode but two glyphs in a font.
  const std::string k = Kanji("k.fnt", {{0x81E0, 0x81E0}, {0x8790, 0x8790}}, 16, DenseGlyph);
  DropOn(form.get(), {k});
  std::string text;
  for (int i = 0; i < 200; ++i) text += "\r\n";  // empty lines take no room before a glyph
  // The same character follows in its usual code, so only the line's place tells them apart.
  form->OpenText(WriteFile(dir / "t.txt", text + "\x87\x90\r\n\x81\xE0"));
  const auto picture = [&](const std::string& last) {
    Bitmap lcd(600, 600), out;
    const std::string bytes = text + last + "\r\n\x81\xE0";
    DrawText(SplitLines(bytes), {"", k, 0, 0, 4, 360, 300, {}}, lcd);
    ComposeLcd(lcd, Ui(form).lcdView_->width(), Ui(form).lcdView_->height(), 6, 0xFF0000, false,
               out);
    return out;
  };
  EXPECT_TRUE(SamePicture(Grab(Ui(form).lcdView_), picture("\x87\x90")));
  EXPECT_FALSE(SamePicture(Grab(Ui(form).lcdView_), picture("\x81\xE0")));
}

TEST_F(LcdCommandTest, LeftPressesOnThePaintBoxesToggleTheZoom) {
  EXPECT_FALSE(Ui(form).magnifier_->isVisible());
  for (QWidget* box :
       {static_cast<QWidget*>(Ui(form).lcdView_), static_cast<QWidget*>(Ui(form).kanjiTable_),
        static_cast<QWidget*>(Ui(form).ankTable_)}) {
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(Ui(form).magnifier_->isVisible());
    EXPECT_EQ(Ui(form).magnifier_->height(), Ui(form).magnifier_->width());  // square when shown
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(Ui(form).magnifier_->isVisible());
  }
  QTest::mousePress(Ui(form).kanjiTable_, Qt::RightButton, {}, QPoint(3, 3));
  EXPECT_FALSE(Ui(form).magnifier_->isVisible());
}

TEST_F(LcdCommandTest, PointerMovesMagnifyWhatTheWindowShows) {
  const std::string a = Ank("a.fnt", 8, 16, DenseGlyph);
  DropOn(form.get(), {a});
  // Over the LCD at (20, 10): the capture's (16, 16) is the view's pixel there.
  QMouseEvent move(QEvent::MouseMove, QPointF(20, 10), QPointF(20, 10), Qt::NoButton, Qt::NoButton,
                   {});
  QApplication::sendEvent(Ui(form).lcdView_, &move);
  const QImage capture = Ui(form).magnifier_->LastCapture();
  ASSERT_EQ(capture.size(), QSize(32, 32));
  const Bitmap shown = Grab(Ui(form).lcdView_);
  // Rows from y = 6 on lie inside the view.
  for (int y = 6; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(capture.pixel(x, y) & 0xFFFFFF, shown.At(x + 4, y - 6)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Fonts, LcdViewTest,
                         ::testing::Values(Fonts{"built", false}, Fonts{"full_table", true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace dotbento::test
