// The LCD view's controller on its own, over a bare scroll area and memo:
// whatever the commands and edits, the screen holds what a fresh paint of the
// view draws though a keystroke repaints only part of it, and the scale stays
// within 1..8 with the point it is anchored at in place.
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "fontx/GlyphCache.h"
#include "render/LcdView.h"
#include "settings/MemoText.h"
#include "settings/Settings.h"
#include "support/WindowTest.h"
#include "window/Coverage.h"
#include "window/LcdViewController.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

std::string WriteAnk(const std::string& path) {
  return WriteFile(path, AnkFontBytes(8, 16, DenseGlyph));
}
// No 漢 (0x8ABF): its cell is marked.
std::string WriteKanji(const std::string& path) {
  return WriteFile(path, KanjiFontBytes(16, 16, {{0x8140, 0x84BE}, {0x889F, 0x8ABE}}, DenseGlyph));
}

// Fonts older than the glyph cache's trust, so that it keeps them and a
// render draws again only the cells that changed; one just written is read
// afresh, and drawn whole, at every render.
struct KeptFonts {
  KeptFonts() : ank(WriteAnk(dir / "ank.fnt")), kanji(WriteKanji(dir / "kanji.fnt")) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(GlyphCache::kTrustAfter) +
                                std::chrono::milliseconds(100));
  }
  TempDir dir;
  std::string ank, kanji;
};

class LcdViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ank = WriteAnk(dir / "ank.fnt");
    kanji = WriteKanji(dir / "kanji.fnt");
    // Room beside the view: the offscreen screen's grab of a window of two
    // device pixels to each of its own is cut to its size in its own pixels.
    window.resize(700, 600);
    scroll = new QScrollArea(&window);
    view = new BitmapWidget;
    // As the window has it: the paint covers every pixel.
    view->setAttribute(Qt::WA_OpaquePaintEvent);
    scroll->setWidget(view);
    scroll->setWidgetResizable(true);
    scroll->setGeometry(0, 0, 300, 200);
    memo = new QPlainTextEdit(&window);
    memo->setGeometry(0, 210, 300, 80);
    coverage = new Coverage(memo, memoBytes, &window);
    lcd = new LcdViewController(
        view, scroll, [this] { return LayoutOf(StoredSettings(), ank, kanji); }, &window);
    lcd->SetCoverage(coverage);
    view->onPaint = [this](BitmapWidget* b, QPainter& p) {
      painted |= b->PaintRect();
      lcd->Paint(p);
    };
    QObject::connect(memo->document(), &QTextDocument::contentsChange,
                     [this](int at, int, int added) { coverage->Follow(at, added); });
    QObject::connect(memo, &QPlainTextEdit::textChanged, [this] { lcd->Render(); });
    QObject::connect(lcd, &LcdViewController::WheelZoom,
                     [this](int step, QPointF at) { lcd->Zoom(step, at); });
    memo->setPlainText(u"温度：23.8℃ AB\n漢字フォント表示 fontx2\n湿度：45%"_s);
    lcd->Show();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
  }

  double Ratio() const { return view->devicePixelRatioF(); }
  int Scale() const { return lcd->Style().scale; }
  QPointF Scrolled() const {
    return QPointF(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value());
  }
  // The LCD point at a point of the viewport.
  QPointF DotAt(QPointF at) const {
    return (Scrolled() + at) * Ratio() / DotPixels(Scale(), Ratio());
  }
  void ScrollTo(int x, int y) {
    scroll->horizontalScrollBar()->setValue(x);
    scroll->verticalScrollBar()->setValue(y);
    QApplication::processEvents();
  }
  void Wheel(QPointF at, int delta) {
    const QPointF on = view->mapFrom(scroll->viewport(), at);
    QWheelEvent e(on, view->mapToGlobal(on), {}, {0, delta}, Qt::NoButton, Qt::ControlModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &e);
    QApplication::processEvents();
  }
  // What the screen holds of the view where it is scrolled to, against a
  // paint of that part afresh.
  ::testing::AssertionResult ScreenIsAFreshPaint() const {
    const QRect shown = view->visibleRegion().boundingRect();
    if (shown.isEmpty()) return ::testing::AssertionFailure() << "nothing of the view shows";
    return SamePicture(OnScreen(view, shown), ToBitmap(view->grab(shown).toImage()));
  }

  TempDir dir;
  std::string ank, kanji;
  QWidget window;
  QScrollArea* scroll = nullptr;
  BitmapWidget* view = nullptr;
  QPlainTextEdit* memo = nullptr;
  MemoText memoBytes;
  Coverage* coverage = nullptr;
  LcdViewController* lcd = nullptr;
  QRect painted;  // what the paints since it was cleared covered
};

TEST_F(LcdViewControllerTest, TheScreenHoldsAFreshPaintAfterEveryCommandAndKeystroke) {
  static const KeptFonts kept;
  ank = kept.ank;
  kanji = kept.kanji;
  lcd->Render();
  const auto type = [this](const QString& keys) {
    memo->setFocus();
    Type(memo, keys);
  };
  const auto key = [this](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(memo, k, m); };
  StoredSettings stored;
  stored.frameMode = 7;
  stored.panels.lcdScale = 2;
  stored.panels.panel = PanelSize{128, 64};
  const struct {
    const char* what;
    std::function<void()> act;
    bool keystroke;  // repaints only the cells it changed
  } steps[] = {
      {"marks on", [&] { lcd->ToggleMarkMissing(); }, false},
      {"3x", [&] { lcd->SetScale(3); }, false},
      {"grid", [&] { lcd->ToggleGrid(); }, false},
      {"scrolled off a whole LCD pixel", [&] { ScrollTo(9, 5); }, false},
      {"a missing kanji typed at the start",
       [&] {
         key(Qt::Key_Home, Qt::ControlModifier);
         type(u"漢"_s);
       },
       true},
      {"a letter typed", [&] { type(u"W"_s); }, true},
      {"backspace", [&] { key(Qt::Key_Backspace); }, true},
      // Its cell stays blank: only its mark changes the view.
      {"a missing kanji typed at the line's end",
       [&] {
         key(Qt::Key_End);
         type(u"漢"_s);
       },
       true},
      {"a line break", [&] { key(Qt::Key_Return); }, false},
      {"frame mode 2", [&] { lcd->SetFrameMode(2); }, false},
      {"frame colour", [&] { lcd->SetFrameColor(0x0000FF); }, false},
      {"inverted", [&] { lcd->ToggleFrameInvert(); }, false},
      {"a panel",
       [&] {
         lcd->ChoosePanel(PanelSize{128, 64});
       },
       false},
      {"a size of the user's",
       [&] {
         lcd->SetUserSizes({{100, 50}});
       },
       false},
      {"typed within the panel", [&] { type(u"字"_s); }, false},
      {"zoomed in", [&] { lcd->Zoom(1); }, false},
      {"grid off", [&] { lcd->ToggleGrid(); }, false},
      {"no panel", [&] { lcd->ChoosePanel(std::nullopt); }, false},
      {"stored values taken", [&] { lcd->Take(stored); }, false},
      {"scrolled to the top", [&] { ScrollTo(0, 0); }, false},
      {"typed at the start after them",
       [&] {
         key(Qt::Key_Home, Qt::ControlModifier);
         type(u"A"_s);
       },
       true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    QApplication::processEvents();
    painted = QRect();
    step.act();
    QApplication::processEvents();
    if (step.keystroke) {
      EXPECT_FALSE(painted.isEmpty());
      EXPECT_FALSE(painted.contains(view->visibleRegion().boundingRect()))
          << painted.width() << "x" << painted.height();
    }
    ASSERT_TRUE(ScreenIsAFreshPaint());
  }
  StoredSettings s;
  lcd->Store(s);
  EXPECT_EQ(s.frameMode, 7);
  EXPECT_EQ(s.panels.lcdScale, 2);
  EXPECT_EQ(s.panels.panel, (PanelSize{128, 64}));
  EXPECT_FALSE(s.markMissing);
}

TEST_F(LcdViewControllerTest, TheScaleStaysWithinOneToEightAndTheAnchoredPointStaysPut) {
  const QPointF at = scroll->viewport()->rect().center() + QPointF(37, -21);
  const struct {
    const char* what;
    std::function<void()> act;
    int scale;
  } steps[] = {
      {"zoom out at 1x", [&] { lcd->Zoom(-1, at); }, 1},
      {"wheel a third of a step", [&] { Wheel(at, 40); }, 1},
      {"another third", [&] { Wheel(at, 40); }, 1},
      {"the step's last third", [&] { Wheel(at, 40); }, 2},
      {"half a step back", [&] { Wheel(at, -60); }, 2},
      {"and forth again", [&] { Wheel(at, 60); }, 2},
      {"a whole step", [&] { Wheel(at, 120); }, 3},
      {"8x", [&] { lcd->SetScale(8, at); }, 8},
      {"zoom in at 8x", [&] { lcd->Zoom(1, at); }, 8},
      {"wheel in at 8x", [&] { Wheel(at, 120); }, 8},
      {"wheel out", [&] { Wheel(at, -120); }, 7},
      {"1x", [&] { lcd->SetScale(1, at); }, 1},
  };
  ScrollTo(50, 60);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const int before = Scale();
    const QPointF scrolled = Scrolled();
    const QPointF dot = DotAt(at);
    step.act();
    ASSERT_EQ(Scale(), step.scale);
    EXPECT_EQ(view->minimumSize(), QSize(600, 600) * step.scale);
    const QPointF moved = DotAt(at) - dot;
    EXPECT_LE(moved.manhattanLength(), 1.0) << moved.x() << "," << moved.y();
    // No jump where it cannot scale.
    if (Scale() == before) {
      EXPECT_EQ(Scrolled(), scrolled);
    }
  }
  // Stored scales out of range show as the nearest, and step from there.
  for (const auto& [stored, shown, out] : {std::tuple(0, 1, 1), std::tuple(99, 8, 7)}) {
    SCOPED_TRACE(stored);
    StoredSettings s;
    s.panels.lcdScale = stored;
    lcd->Take(s);
    EXPECT_EQ(Scale(), shown);
    EXPECT_EQ(view->minimumSize(), QSize(600, 600) * shown);
    lcd->Zoom(-1);
    EXPECT_EQ(Scale(), out);
  }
}

}  // namespace
}  // namespace dotbento::test
