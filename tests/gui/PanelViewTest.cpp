// The panel selector, its outline and fit readout, and the LCD view's scale,
// grid and scroll bars, read back from the window: on a screen of one device
// pixel per window pixel, and (test_gui_panels_hidpi) of two.
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <filesystem>

#include "magnifier/Magnify.h"
#include "render/LcdFrame.h"
#include "render/LcdView.h"
#include "render/PanelPicture.h"
#include "support/FormTest.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Drives the form as a user would, through its panel selector, menus, keys and scroll bars, and
// compares the LCD view with a picture the test builds itself from the form's LCD bitmap. The
// fixture first loads two fonts and a text, so that the view has dense content in which a wrong
// pixel shows. The tests then change a setting or the scroll position and call
// ShowsTheScaledPicture, which takes panel, scale, grid and frame from the form's current
// settings. That check needs the events of the change to have run, because it also reads the
// screen.
Rect ToRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

class PanelViewTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Load();
  }
  void Load() {
    DropOn(form.get(), {Ank("ank.fnt", 8, 16, DenseGlyph),
                        Kanji("kanji.fnt", {{0x8140, 0x84BE}, {0x889F, 0x9FFC}}, 16, DenseGlyph)});
    Ui(form).memo_->setPlainText(u"温度：23.8℃ AB\n漢字フォント表示 fontx2\n湿度：45%"_s);
  }

  BitmapWidget* View() const { return Ui(form).lcdView_; }
  double Ratio() const { return View()->devicePixelRatioF(); }
  PanelSettings Panels() const { return form->Settings().panels; }
  int Dots() const { return DotPixels(Panels().lcdScale, Ratio()); }

  void Choose(const QString& name) {
    QComboBox* box = Ui(form).panelSelector_;
    const int i = box->findText(name);
    ASSERT_GE(i, 0) << name.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
  }
  void ScrollTo(int x, int y) {
    Ui(form).lcdScroll_->horizontalScrollBar()->setValue(x);
    Ui(form).lcdScroll_->verticalScrollBar()->setValue(y);
    QApplication::processEvents();
  }
  QStringList Choices() const {
    QStringList out;
    for (int i = 0; i < Ui(form).panelSelector_->count(); ++i)
      out << Ui(form).panelSelector_->itemText(i);
    return out;
  }

  // What the view shows where it is scrolled to, in device pixels: read
  // back from the screen after the repaints so far, and painted afresh; and
  // what it should show: ScalePicture of the composed LCD view.
  ::testing::AssertionResult ShowsTheScaledPicture() const {
    const StoredSettings s = form->Settings();
    const int dots = Dots();
    const QRect shown = View()->visibleRegion().boundingRect();
    if (shown.isEmpty()) return ::testing::AssertionFailure() << "nothing of the view shows";
    const Rect device = DeviceRect(ToRect(shown), Ratio());
    const Rect view = DotsOf(DeviceRect(ToRect(View()->rect()), Ratio()), dots);
    Bitmap composed, scaled;
    ComposeLcd(form->LcdBitmap(), view.w, view.h, s.frameMode, s.frameColor, s.frameInvert,
               s.panels.panel, composed);
    const Rect area = DotsOf(device, dots);
    ScalePicture(composed, area, dots, s.panels.lcdGrid && s.panels.lcdScale >= 3, scaled);
    const Bitmap want =
        Crop(scaled, device.x - area.x * dots, device.y - area.y * dots, device.w, device.h);
    auto onScreen = SamePicture(OnScreen(View(), shown), want);
    if (!onScreen) return onScreen << " on the screen";
    return SamePicture(ToBitmap(View()->grab(shown).toImage()), want) << " painted";
  }
};

TEST_F(PanelViewTest, RunsAtTheScreensPixelRatio) {
  // Without QT_SCALE_FACTOR the expected ratio is 1. The view starts at scale 1, so the dots equal
  // the ratio.
  const double asked = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                           ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                           : 1.0;
  EXPECT_EQ(Ratio(), asked);
  EXPECT_EQ(Dots(), static_cast<int>(asked));
  EXPECT_TRUE(ShowsTheScaledPicture());
}

TEST_F(PanelViewTest, TheSelectorListsNoneThePresetsAndTheUsersSizesAndDrawsTheOutline) {
  QStringList presets;
  for (const char* p : {"128x32", "128x64", "128x128", "128x160", "160x128", "240x240", "250x122",
                        "256x64", "296x128", "320x240", "400x240", "480x320"})
    presets << QString::fromLatin1(p);
  EXPECT_EQ(Choices(), QStringList{u"なし"_s} + presets);
  EXPECT_EQ(Ui(form).panelSelector_->currentText(), u"なし"_s);
  EXPECT_FALSE(Ui(form).panelFitReadout_->isVisible());

  StoredSettings s = form->Settings();
  s.panels.userSizes = {{200, 100}, {64, 48}, {64, 32}};
  form->ApplySettings(s);
  // A separator between the presets and the user's sizes, these ordered as
  // the presets are, by width and height.
  const QStringList users{QString(), u"64x32"_s, u"64x48"_s, u"200x100"_s};
  EXPECT_EQ(Choices(), QStringList{u"なし"_s} + presets + users);

  for (const QString& name : {u"296x128"_s, u"64x48"_s, u"480x320"_s}) {
    SCOPED_TRACE(name.toStdString());
    Choose(name);
    ASSERT_TRUE(Panels().panel);
    EXPECT_EQ(QString::fromStdString(PanelName(*Panels().panel)), name);
    EXPECT_TRUE(Ui(form).panelFitReadout_->isVisible());
    EXPECT_TRUE(ShowsTheScaledPicture());
  }
  // The ring is in the frame colour, on the frames of the mode.
  Choose(u"296x128"_s);
  const Bitmap shown = ToBitmap(View()->grab(QRect(0, 0, 300, 140)).toImage());
  const int r = static_cast<int>(Ratio());
  EXPECT_EQ(shown.At(297 * r, 50 * r), ColorToPixel(0xFF0000));
  EXPECT_EQ(shown.At(150 * r, 129 * r), ColorToPixel(0xFF0000));
  EXPECT_EQ(shown.At(298 * r, 50 * r), kWhite);

  Choose(u"なし"_s);
  EXPECT_FALSE(Panels().panel);
  EXPECT_FALSE(Ui(form).panelFitReadout_->isVisible());
  EXPECT_TRUE(ShowsTheScaledPicture());
}

TEST_F(PanelViewTest, TheReadoutFollowsTheTextTheGapsAndTheFonts) {
  Choose(u"296x128"_s);
  const auto readout = [&] { return Ui(form).panelFitReadout_->text(); };
  EXPECT_EQ(readout(), u"296x128: 半角 37 / 漢字 18 x 8 行"_s);
  Ui(form).memo_->setPlainText(u"A\n"_s + QString(40, u'B'));
  EXPECT_EQ(readout(), u"296x128: 半角 37 / 漢字 18 x 8 行; 2 行目は 37 文字で切れます"_s);
  Trigger("gapXButton");
  Trigger("gapYButton");
  EXPECT_EQ(readout(), u"296x128: 半角 33 / 漢字 17 x 7 行; 2 行目は 33 文字で切れます"_s);
  Choose(u"128x32"_s);
  EXPECT_EQ(readout(), u"128x32: 半角 14 / 漢字 7 x 1 行; 2 行目が切れます"_s);
  // A panel wider than limit_xp: its edge ends the line, not the limit's 360 pixels.
  Ui(form).memo_->setPlainText(QString(70, u'B'));
  Choose(u"480x320"_s);
  EXPECT_EQ(readout(), u"480x320: 半角 53 / 漢字 28 x 18 行; 1 行目は 53 文字で切れます"_s);
  int ink = 0;  // of the 41st B, past x 360
  for (int y = 1; y <= 17; ++y)
    for (int x = 361; x <= 368; ++x) ink += form->LcdBitmap().At(x, y) == kBlack;
  EXPECT_GT(ink, 0);
  Choose(u"128x32"_s);
  // A kanji font that is gone takes no room in the render, nor in the count.
  std::filesystem::remove(form->KanjiFontPath());
  Ui(form).memo_->setPlainText(u"AB"_s);
  EXPECT_EQ(readout(), u"128x32: 半角 14 x 1 行"_s);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PanelViewTest, UserSizesFromTheDialogAreListedChosenAndKeptWithScaleAndGrid) {
  // Cancelled: nothing changes.
  Trigger("panelSizesButton");
  ASSERT_EQ(dialogs.panelPresets.size(), 1u);
  EXPECT_TRUE(dialogs.panelPresets[0].empty());
  EXPECT_TRUE(Panels().userSizes.empty());

  // Presets, repeats and bad sizes from the dialog are left out; the last
  // size added is chosen.
  dialogs.panelAnswers.push_back({{200, 100}, {296, 128}, {64, 48}, {200, 100}, {0, 5}});
  Trigger("panelSizesItem");
  EXPECT_EQ(Panels().userSizes, (std::vector<PanelSize>{{64, 48}, {200, 100}}));
  ASSERT_TRUE(Panels().panel);
  EXPECT_EQ(*Panels().panel, (PanelSize{64, 48}));
  EXPECT_EQ(Ui(form).panelSelector_->currentText(), u"64x48"_s);
  EXPECT_EQ(dialogs.panelPresets.back(), std::vector<PanelSize>{});
  Trigger("viewScaleItem4");
  Trigger("viewGridItem");
  ASSERT_TRUE(Close());
  EXPECT_NE(ReadFile(Ini()).find("[panels]\r\nsizes=64x48,200x100\r\npanel=64x48\r\nlcd_scale=4\r\n"
                                 "lcd_grid=1\r\n"),
            std::string::npos);

  Start();
  EXPECT_EQ(Panels().userSizes, (std::vector<PanelSize>{{64, 48}, {200, 100}}));
  EXPECT_EQ(Ui(form).panelSelector_->currentText(), u"64x48"_s);
  EXPECT_EQ(Panels().lcdScale, 4);
  EXPECT_TRUE(Panels().lcdGrid);
  EXPECT_TRUE(Ui(form).viewScaleItems_[3]->isChecked());
  EXPECT_TRUE(Ui(form).viewGridItem_->isChecked());
  EXPECT_TRUE(Ui(form).panelFitReadout_->isVisible());
  EXPECT_TRUE(ShowsTheScaledPicture());

  // The dialog starts from the user's sizes; removing the chosen one chooses none.
  dialogs.panelAnswers.push_back({{200, 100}});
  Trigger("panelSizesItem");
  EXPECT_EQ(dialogs.panelPresets.back(), (std::vector<PanelSize>{{64, 48}, {200, 100}}));
  EXPECT_FALSE(Panels().panel);
  EXPECT_EQ(Choices().last(), u"200x100"_s);
  EXPECT_EQ(Ui(form).panelSelector_->currentText(), u"なし"_s);
  ASSERT_TRUE(Close());
  Start();
  EXPECT_EQ(Panels().userSizes, (std::vector<PanelSize>{{200, 100}}));
  EXPECT_FALSE(Panels().panel);
}

TEST_F(PanelViewTest, MenuAndKeysSetTheScaleWithinOneToEight) {
  QPlainTextEdit* memo = Ui(form).memo_;
  memo->setFocus();
  const QString text = memo->toPlainText();
  struct Step {
    const char* what;
    std::function<void()> act;
    int scale;
  };
  const auto key = [memo](int k) {
    return [memo, k] { QTest::keyClick(memo, k, Qt::ControlModifier); };
  };
  const Step steps[] = {
      {"Ctrl+Minus at 1x", key(Qt::Key_Minus), 1},
      {"Ctrl+Plus", key(Qt::Key_Plus), 2},
      {"Ctrl+=", key(Qt::Key_Equal), 3},
      {"menu 7x", [&] { Trigger("viewScaleItem7"); }, 7},
      {"zoom in", [&] { Trigger("zoomInItem"); }, 8},
      {"Ctrl+Plus at 8x", key(Qt::Key_Plus), 8},
      {"Ctrl+Minus", key(Qt::Key_Minus), 7},
      {"zoom out", [&] { Trigger("zoomOutItem"); }, 6},
      {"menu 2x", [&] { Trigger("viewScaleItem2"); }, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(Panels().lcdScale, s.scale);
    for (int n = 1; n <= 8; ++n)
      EXPECT_EQ(Ui(form).viewScaleItems_[static_cast<std::size_t>(n - 1)]->isChecked(),
                n == s.scale);
    // The grid is offered from 3x.
    EXPECT_EQ(Ui(form).viewGridItem_->isEnabled(), s.scale >= 3);
    EXPECT_EQ(View()->minimumSize(), QSize(600 * s.scale, 600 * s.scale));
  }
  EXPECT_EQ(memo->toPlainText(), text);  // the keys went to the view, not into the text
}

TEST_F(PanelViewTest, EveryScaleAndGridShowsTheComposedPictureScaledNearPixelAndFar) {
  Choose(u"296x128"_s);
  Trigger("frameBothItem");  // two frames
  for (int scale : {1, 2, 3, 4, 8}) {
    for (bool grid : {false, true}) {
      SCOPED_TRACE(std::to_string(scale) + (grid ? "x, grid" : "x"));
      Trigger(("viewScaleItem" + std::to_string(scale)).c_str());
      if (Panels().lcdGrid != grid) Trigger("viewGridItem");
      ScrollTo(0, 0);
      EXPECT_TRUE(ShowsTheScaledPicture());
      // Where the ring's corner is, and at the LCD's far corner.
      ScrollTo(297 * scale - 100, 129 * scale - 100);
      EXPECT_TRUE(ShowsTheScaledPicture());
      ScrollTo(1 << 20, 1 << 20);
      EXPECT_TRUE(ShowsTheScaledPicture());
    }
  }
  Trigger("lcdFrameInvertItem");
  EXPECT_TRUE(ShowsTheScaledPicture());
}

TEST_F(PanelViewTest, TypingAtAScaleRepaintsExactlyWhatChanged) {
  QWidget* memo = Ui(form).memo_;
  memo->setFocus();
  for (int scale = 1; scale <= kMaxViewScale; ++scale) {
    for (bool grid : {false, true}) {
      SCOPED_TRACE(std::to_string(scale) + (grid ? "x, grid" : "x"));
      Trigger(("viewScaleItem" + std::to_string(scale)).c_str());
      if (Panels().lcdGrid != grid) Trigger("viewGridItem");
      ScrollTo(9, 5);  // not at a whole LCD pixel
      ASSERT_TRUE(ShowsTheScaledPicture());
      Ui(form).memo_->moveCursor(QTextCursor::Start);
      Type(memo, u"漢W"_s);
      EXPECT_TRUE(ShowsTheScaledPicture());
      QTest::keyClick(memo, Qt::Key_Delete);
      QTest::keyClick(memo, Qt::Key_Backspace);
      EXPECT_TRUE(ShowsTheScaledPicture());
    }
  }
}

TEST_F(PanelViewTest, AShrunkWindowScrollsToTheWholeLcd) {
  QScrollArea* box = Ui(form).lcdScroll_;
  form->resize(1100, 1200);
  QApplication::processEvents();
  EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(box->verticalScrollBar()->isVisible());
  EXPECT_EQ(View()->size(), box->viewport()->size());

  form->resize(500, 450);
  QApplication::processEvents();
  ASSERT_TRUE(box->horizontalScrollBar()->isVisible());
  ASSERT_TRUE(box->verticalScrollBar()->isVisible());
  EXPECT_EQ(View()->size(), QSize(600, 600));
  ScrollTo(1 << 20, 1 << 20);
  // The LCD's last pixel is in sight.
  EXPECT_TRUE(View()->visibleRegion().contains(QPoint(599, 599)));
  EXPECT_TRUE(ShowsTheScaledPicture());
}

// Scaling by key or menu keeps the text's top-left corner where it is in the
// view; Ctrl+wheel keeps the LCD pixel under the pointer.
TEST_F(PanelViewTest, ZoomingKeepsTheTextInViewAndCtrlWheelThePointUnderThePointer) {
  // Glyphs all ink, so that the text's corner is its first ink.
  form->AddFontFiles({WriteFile(dir / "block.fnt", AnkFontBytes(8, 16, [](std::uint16_t, int n) {
                                  return std::vector<std::uint8_t>(static_cast<std::size_t>(n),
                                                                   0xFF);
                                }))});
  Ui(form).memo_->setPlainText(u"AB"_s);
  QApplication::processEvents();
  const Bitmap& lcd = form->LcdBitmap();
  QPoint corner(-1, -1);
  for (int y = 0; y < lcd.Height() && corner.y() < 0; ++y)
    for (int x = 0; x < lcd.Width(); ++x)
      if (lcd.At(x, y) != kWhite) {
        corner = {x, y};
        break;
      }
  ASSERT_EQ(corner, QPoint(1, 1));
  QScrollArea* box = Ui(form).lcdScroll_;
  const auto shownAt = [&](QPointF dot) {
    return dot * Dots() / Ratio() -
           QPointF(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
  };
  form->resize(500, 450);
  QApplication::processEvents();
  ScrollTo(0, 0);
  const QPointF start = shownAt(corner);
  ASSERT_EQ(start, QPointF(1, 1));
  QPlainTextEdit* memo = Ui(form).memo_;
  memo->setFocus();
  const struct {
    const char* what;
    std::function<void()> act;
    int scale;
  } steps[] = {
      {"Ctrl+Plus", [&] { QTest::keyClick(memo, Qt::Key_Plus, Qt::ControlModifier); }, 2},
      {"zoom in", [&] { Trigger("zoomInItem"); }, 3},
      {"menu 8x", [&] { Trigger("viewScaleItem8"); }, 8},
      {"Ctrl+Minus", [&] { QTest::keyClick(memo, Qt::Key_Minus, Qt::ControlModifier); }, 7},
      {"menu 1x", [&] { Trigger("viewScaleItem1"); }, 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    QApplication::processEvents();
    ASSERT_EQ(Panels().lcdScale, step.scale);
    const QPointF at = shownAt(corner);
    EXPECT_LE((at - start).manhattanLength(), 1.0) << at.x() << "," << at.y();
    EXPECT_TRUE(ShowsTheScaledPicture());
  }

  // Ctrl+wheel over the view, a step each way; a wheel without Ctrl scrolls.
  const QPoint pointer = box->viewport()->rect().center() + QPoint(37, -21);
  const auto wheel = [&](int delta, Qt::KeyboardModifiers keys) {
    const QPointF on = View()->mapFrom(box->viewport(), QPointF(pointer));
    QWheelEvent e(on, View()->mapToGlobal(on), {}, {0, delta}, Qt::NoButton, keys,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(View(), &e);
    QApplication::processEvents();
  };
  ScrollTo(50, 60);
  for (const auto& [delta, scale] : {std::pair(120, 2), std::pair(120, 3), std::pair(-120, 2)}) {
    SCOPED_TRACE(scale);
    const QPointF before = (QPointF(pointer) + QPointF(box->horizontalScrollBar()->value(),
                                                       box->verticalScrollBar()->value())) *
                           Ratio() / Dots();
    wheel(delta, Qt::ControlModifier);
    ASSERT_EQ(Panels().lcdScale, scale);
    const QPointF after = (QPointF(pointer) + QPointF(box->horizontalScrollBar()->value(),
                                                      box->verticalScrollBar()->value())) *
                          Ratio() / Dots();
    EXPECT_LE((after - before).manhattanLength(), 1.0)
        << before.x() << "," << before.y() << " -> " << after.x() << "," << after.y();
  }
  // A synthesized wheel event stays with its receiver; the user's goes on
  // from the LCD to the view around it, which scrolls.
  const int top = box->verticalScrollBar()->value();
  QWheelEvent plain(QPointF(pointer), box->viewport()->mapToGlobal(QPointF(pointer)), {}, {0, -120},
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(box->viewport(), &plain);
  EXPECT_EQ(Panels().lcdScale, 2);
  EXPECT_GT(box->verticalScrollBar()->value(), top);
}

TEST_F(PanelViewTest, TheZoomMagnifiesTheScaledViewWhereThePointerIs) {
  Trigger("viewScaleItem4");
  ScrollTo(30, 50);
  const QPoint at = View()->visibleRegion().boundingRect().topLeft() + QPoint(40, 30);
  QMouseEvent move(QEvent::MouseMove, QPointF(at), View()->mapToGlobal(QPointF(at)), Qt::NoButton,
                   Qt::NoButton, {});
  QApplication::sendEvent(View(), &move);
  const QImage capture = Ui(form).magnifier_->LastCapture();
  ASSERT_EQ(capture.size(), QSize(32, 32));
  // The capture's (16, 16) is the view's pixel under the pointer; its rows
  // and columns from (8, 8) lie within what the view shows.
  const Bitmap shown = OnScreen(View(), QRect(at - QPoint(8, 8), QSize(24, 24)));
  const int r = static_cast<int>(Ratio());
  for (int y = 8; y < 32; ++y)
    for (int x = 8; x < 32; ++x)
      ASSERT_EQ(capture.pixel(x, y) & 0xFFFFFF, shown.At((x - 8) * r, (y - 8) * r))
          << x << "," << y;
}

}  // namespace
}  // namespace dotbento::test
