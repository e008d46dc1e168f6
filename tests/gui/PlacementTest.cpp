// Where the windows come back, under a real window manager (openbox on a
// private X server, see support/under-wm.sh): the frame's position and the
// client size survive restarts unchanged, a maximised window comes back
// maximised, stored nonsense stays reachable, and the zoom window never takes
// the keyboard.
#include <QGuiApplication>
#include <QScreen>
#include <limits>

#include "platform/IniFile.h"
#include "support/FormTest.h"

namespace dotbento::test {
namespace {

// The window manager has framed w.
bool Framed(QWidget* w) {
  // Without decorations Qt reports the same rectangle for frameGeometry() and geometry(), so a
  // difference between them is the sign of a frame. The window manager works in its own process
  // and frames the window some time after show(), hence the wait.
  return WaitUntil([&] { return w->isVisible() && w->frameGeometry() != w->geometry(); });
}

// w is framed and its frame sits at frame.
bool FramedAt(QWidget* w, QPoint frame) {
  // The frame test comes along with the position: on an unframed window the top-left corner is the
  // client area's, and a match there would say nothing about the frame.
  return WaitUntil(
      [&] { return w->frameGeometry() != w->geometry() && w->frameGeometry().topLeft() == frame; });
}

// Text for failed checks: the frame's corner, then the client size, as in "200,150 700x600".
std::string Where(QWidget* w) {
  const QRect f = w->frameGeometry();
  return std::to_string(f.x()) + "," + std::to_string(f.y()) + " " + std::to_string(w->width()) +
         "x" + std::to_string(w->height());
}

class Placement : public ::testing::Test, public StartedForm {
 protected:
  // A fatal failure here keeps the test body from running. The form is not started yet, so a test
  // can write the settings file before its own Start().
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_qs) << "run through support/under-wm.sh";
  }
  Magnifier* Zoom() { return Ui(form).magnifier_; }
  // The same click shows the zoom or hides it, so callers have to keep track of which state they
  // are in.
  void ToggleMagnifier() { QTest::mouseClick(Ui(form).lcdView_, Qt::LeftButton, {}, {20, 20}); }
  QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(Placement, FiveRestartsLeaveBothWindowsWhereTheyWere) {
  Start();
  ASSERT_TRUE(Framed(form.get())) << "no window manager frames the window";
  form->resize(700, 600);
  // move() places the frame's corner while resize() sets the client area's size, the same pair
  // that is checked after each restart.
  form->move(200, 150);
  ToggleMagnifier();
  ASSERT_TRUE(Framed(Zoom()));
  Zoom()->resize(150, 150);
  Zoom()->move(950, 100);
  ASSERT_TRUE(FramedAt(form.get(), {200, 150})) << Where(form.get());
  ASSERT_TRUE(FramedAt(Zoom(), {950, 100})) << Where(Zoom());
  // Hidden and shown again, the zoom stays too.
  ToggleMagnifier();
  ASSERT_TRUE(WaitUntil([&] { return !Zoom()->isVisible(); }));
  ToggleMagnifier();
  EXPECT_TRUE(FramedAt(Zoom(), {950, 100})) << Where(Zoom());
  ASSERT_TRUE(Close());
  // A position stored for the client area but restored as the frame's would shift the window by
  // the frame's thickness at every restart.
  for (int run = 1; run <= 5; ++run) {
    SCOPED_TRACE("restart " + std::to_string(run));
    Start();
    EXPECT_TRUE(FramedAt(form.get(), {200, 150})) << Where(form.get());
    EXPECT_EQ(form->size(), QSize(700, 600));
    ToggleMagnifier();
    EXPECT_TRUE(FramedAt(Zoom(), {950, 100})) << Where(Zoom());
    EXPECT_EQ(Zoom()->size(), QSize(150, 150));
    // Every other run closes with the zoom hidden.
    if (run % 2) ToggleMagnifier();
    ASSERT_TRUE(Close());
    const IniFile ini(Ini());
    // The default of 0 differs from all four expected values, so a missing key fails as well.
    EXPECT_EQ(ini.ReadInteger("Form1", "left", 0), 200);
    EXPECT_EQ(ini.ReadInteger("Form1", "top", 0), 150);
    EXPECT_EQ(ini.ReadInteger("fmZoom", "left", 0), 950);
    EXPECT_EQ(ini.ReadInteger("fmZoom", "top", 0), 100);
  }
}

TEST_F(Placement, AMaximisedWindowComesBackMaximisedWithItsNormalPlacement) {
  Start();
  ASSERT_TRUE(Framed(form.get()));
  form->resize(640, 560);
  form->move(120, 90);
  ASSERT_TRUE(FramedAt(form.get(), {120, 90})) << Where(form.get());
  form->showMaximized();
  // The width is checked with the state, since the maximised flag can be set before the window has
  // its new size.
  ASSERT_TRUE(WaitUntil([&] { return form->isMaximized() && form->width() > 640; }));
  ASSERT_TRUE(Close());
  // The file holds the normal placement even though the window was closed maximised.
  EXPECT_EQ(IniFile(Ini()).ReadInteger("Form1", "left", 0), 120);
  EXPECT_EQ(IniFile(Ini()).ReadInteger("Form1", "width", 0), 640);
  // The second restart reads what a run that was maximised from start to end has written, so the
  // normal placement has to survive that too.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("restart " + std::to_string(run));
    Start();
    EXPECT_TRUE(WaitUntil([&] { return form->isMaximized() && form->width() > 640; }))
        << Where(form.get());
    ASSERT_TRUE(Close());
  }
  Start();
  ASSERT_TRUE(WaitUntil([&] { return form->isMaximized() && form->width() > 640; }));
  form->showNormal();
  EXPECT_TRUE(FramedAt(form.get(), {120, 90})) << Where(form.get());
  EXPECT_TRUE(WaitUntil([&] { return form->size() == QSize(640, 560); })) << Where(form.get());
  ASSERT_TRUE(Close());
  // Here the default is 1, so the key must really be stored as 0.
  EXPECT_EQ(IniFile(Ini()).ReadInteger("Form1", "maximized", 1), 0);
}

TEST_F(Placement, StoredPlacementsOffTheScreenOrTooLargeStayReachable) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Row {
    const char* what;
    std::int32_t left, top, width, height;
  };
  const Row rows[] = {
      {"larger than any screen", 0, 0, kMax, kMax},
      {"far right and below", 5000, 4000, 600, 500},
      {"above and left", -3000, -2000, 600, 500},
      {"title bar just below the bottom", 100, 1020, 600, 500},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Written before Start(), replacing what the previous row's Close() left.
    WriteFile(Ini(), "[Form1]\r\nleft=" + std::to_string(r.left) + "\r\ntop=" +
                         std::to_string(r.top) + "\r\nwidth=" + std::to_string(r.width) +
                         "\r\nheight=" + std::to_string(r.height) + "\r\n");
    Start();
    ASSERT_TRUE(Framed(form.get()));
    QApplication::processEvents();
    const QRect frame = form->frameGeometry(), screen = Available();
    // The height of the frame above the client area: a frame at 90 with its client area at 112
    // gives 22.
    const int titleBar = form->geometry().top() - frame.top();
    // Only the title bar strip, at the frame's full width, must lie on the screen; the rest may
    // hang below it.
    EXPECT_TRUE(screen.contains(QRect(frame.topLeft(), QSize(frame.width(), titleBar))))
        << Where(form.get());
    EXPECT_LE(form->width(), screen.width());
    EXPECT_LE(form->height(), screen.height());
    ASSERT_TRUE(Close());
  }
}

TEST_F(Placement, TheFirstRunPutsTheZoomAgainstTheMainWindowsFrame) {
  Start();
  ASSERT_TRUE(Framed(form.get()));
  const QRect main = form->frameGeometry();
  ToggleMagnifier();
  // QRect::right() is left + width - 1, so the added 1 gives the first column beyond the frame:
  // left 100 and width 700 give 799, and the zoom starts at 800.
  EXPECT_TRUE(FramedAt(Zoom(), {main.right() + 1, main.top()})) << Where(Zoom());
}

TEST_F(Placement, TheZoomNeverTakesTheKeyboard) {
  Start();
  ASSERT_TRUE(Framed(form.get()));
  form->activateWindow();
  ASSERT_TRUE(WaitUntil([&] { return form->isActiveWindow(); }));
  ToggleMagnifier();
  ASSERT_TRUE(Framed(Zoom()));
  QTest::qWait(300);  // time for the window manager to hand the focus on
  EXPECT_TRUE(form->isActiveWindow());
  EXPECT_FALSE(Zoom()->isActiveWindow());
  // The memo keeps the keyboard while the zoom follows the pointer.
  QPlainTextEdit* memo = Ui(form).memo_;
  memo->setFocus();
  ASSERT_TRUE(WaitUntil([&] { return memo->hasFocus(); }));
  QTest::mouseMove(Ui(form).lcdView_, {30, 40});
  QTest::mouseMove(Ui(form).lcdView_, {60, 50});
  // A capture shows that the zoom has handled the pointer, so the focus checks below come after it
  // did its work.
  ASSERT_TRUE(WaitUntil([&] { return !Zoom()->LastCapture().isNull(); }));
  QTest::qWait(300);
  EXPECT_TRUE(form->isActiveWindow());
  EXPECT_TRUE(memo->hasFocus());
  // The keys go to whichever widget has the focus, not to the memo directly, so the text arrives
  // there only if the memo kept it.
  QTest::keyClicks(QApplication::focusWidget(), u"zz"_qs);
  EXPECT_TRUE(memo->toPlainText().contains(u"zz"_qs));
}

}  // namespace
}  // namespace dotbento::test
