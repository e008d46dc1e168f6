// One keystroke in the text memo until the LCD view has been painted, on the
// offscreen platform (or the one QT_QPA_PLATFORM names), against what every
// Qt editor pays for the same key: a bare window holding a QPlainTextEdit of
// the memo's size, font and text, painted after it (in the window's first
// size, and in a large one for the view at 4x with a panel's outline and
// readout). Also against the core's own render of the same text, alone and
// with its composition at the same view size.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Ratios.h"
#include "WindowBench.h"
#include "platform/FileIO.h"
#include "platform/SjisCodec.h"
#include "render/LcdFrame.h"
#include "render/TextLayout.h"
#include "support/FontBuilder.h"
#include "support/FormControls.h"
#include "window/Application.h"
#include "window/Dialogs.h"
#include "window/MainWindow.h"
#include "window/Widgets.h"

namespace {

using dotbento::MainWindow;
using dotbento::test::Ui;

using dotbento::bench::HaveFonts;
using dotbento::bench::kFonts;
using dotbento::bench::MixedText;

using dotbento::bench::NoDialogs;
NoDialogs gDialogs;
const dotbento::test::TempDir gSettings;

std::unique_ptr<MainWindow> ShownWindow(int lines = 20, bool large = true) {
  dotbento::MainWindowConfig c;
  c.dialogs = &gDialogs;
  c.firstRunFolders = {};                          // no first-run fonts: the same lists as before
  c.iniPath = gSettings.path() + "/dotbento.ini";  // none there: the defaults
  auto form = std::make_unique<MainWindow>(std::move(c));
  form->show();  // places the window as the settings say; then:
  // A view larger than the LCD bitmap: all of it is composed. Else the
  // window's first size, whose view shows part of the LCD.
  if (large) form->resize(800, 1000);
  QApplication::processEvents();
  form->AddFontFiles({kFonts + "/ILGH16XB.FNT", kFonts + "/ILGZ16XB.FNT"});
  Ui(form).memo_->setPlainText(MixedText(lines));
  QTextCursor at(Ui(form).memo_->document()->findBlockByNumber(3));
  at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 5);
  Ui(form).memo_->setTextCursor(at);
  QApplication::processEvents();
  return form;
}

void Key(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// Alternately types a kanji and deletes it, so every keystroke sees a full LCD.
void Keystroke(QWidget* memo, bool type) {
  if (type)
    Key(memo, 0, QStringLiteral(u"字"));
  else
    Key(memo, Qt::Key_Backspace, {});
}

// Counts the paints of a widget.
struct Paints : QObject {
  explicit Paints(QWidget* w) : widget(w) { w->installEventFilter(this); }
  ~Paints() override { widget->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
  // Runs the event loop until the widget has been painted once more than
  // seen: the window's flush is part of the same pass.
  void Await() {
    QElapsedTimer t;
    t.start();
    while (count == seen) {
      if (t.elapsed() > 1000) qFatal("no paint within 1 s");
      QApplication::processEvents();
    }
    seen = count;
  }
  QWidget* widget;
  int count = 0, seen = 0;
};

// One keystroke until painted shows it. Never inlined: the instruction count
// of one key is this function's under callgrind (--toggle-collect=*OneKey*).
[[gnu::noinline]] void OneKey(QWidget* target, Paints& painted, bool type) {
  Keystroke(target, type);
  painted.Await();
}

// Each keystroke until the LCD view shows the new picture, whether it is
// painted during the keystroke or in the event loop after it.
void TypeUntilPainted(benchmark::State& state, MainWindow& form) {
  Paints lcd(Ui(form).lcdView_);
  bool type = true;
  for (auto _ : state) {
    OneKey(Ui(form).memo_, lcd, type);
    type = !type;
  }
}

void BM_WindowKeystroke(benchmark::State& state) {
  if (!HaveFonts()) return state.SkipWithError("no fixture fonts");
  auto form = ShownWindow();
  TypeUntilPainted(state, *form);
  state.counters["view_w"] = Ui(form).lcdView_->width();
  state.counters["view_h"] = Ui(form).lcdView_->height();
}
BENCHMARK(BM_WindowKeystroke)->Unit(benchmark::kMicrosecond);

// The same in a text of 20,000 lines (1.4 MB): a keystroke should cost what
// it changes, not what the whole text holds.
void BM_WindowKeystrokeLongText(benchmark::State& state) {
  if (!HaveFonts()) return state.SkipWithError("no fixture fonts");
  auto form = ShownWindow(20000);
  TypeUntilPainted(state, *form);
}
BENCHMARK(BM_WindowKeystrokeLongText)->Unit(benchmark::kMicrosecond);

// The same in the window as it first opens: the LCD is larger than its view.
void BM_WindowKeystrokeFirstSize(benchmark::State& state) {
  if (!HaveFonts()) return state.SkipWithError("no fixture fonts");
  auto form = ShownWindow(20, false);
  TypeUntilPainted(state, *form);
  state.counters["view_w"] = Ui(form).lcdScroll_->viewport()->width();
  state.counters["view_h"] = Ui(form).lcdScroll_->viewport()->height();
}
BENCHMARK(BM_WindowKeystrokeFirstSize)->Unit(benchmark::kMicrosecond);

// The same, with the event loop run after each key as the program's loop
// would: the memo's own repaint is counted too.
void BM_WindowKeystrokeAndEventLoop(benchmark::State& state) {
  if (!HaveFonts()) return state.SkipWithError("no fixture fonts");
  auto form = ShownWindow();
  bool type = true;
  for (auto _ : state) {
    Keystroke(Ui(form).memo_, type);
    QApplication::processEvents();
    type = !type;
  }
}
BENCHMARK(BM_WindowKeystrokeAndEventLoop)->Unit(benchmark::kMicrosecond);

// The same with a 296x128 panel chosen (its outline, and its fit readout
// worked out after each render) and the view at 4x with the grid: each key
// repaints the scaled part of the view that changed.
void BM_WindowKeystrokePanelAt4x(benchmark::State& state) {
  if (!HaveFonts()) return state.SkipWithError("no fixture fonts");
  auto form = ShownWindow();
  auto* panel = Ui(form).panelSelector_;
  const int i = panel->findText(QStringLiteral("296x128"));
  panel->setCurrentIndex(i);
  emit panel->activated(i);
  form->findChild<QAction*>(QStringLiteral("viewScaleItem4"))->trigger();
  form->findChild<QAction*>(QStringLiteral("viewGridItem"))->trigger();
  // Scaling keeps the middle in view; the panel and the typing are at the origin.
  Ui(form).lcdScroll_->horizontalScrollBar()->setValue(0);
  Ui(form).lcdScroll_->verticalScrollBar()->setValue(0);
  QApplication::processEvents();
  TypeUntilPainted(state, *form);
  state.counters["readout"] = !Ui(form).panelFitReadout_->text().isEmpty();
}
BENCHMARK(BM_WindowKeystrokePanelAt4x)->Unit(benchmark::kMicrosecond);

// The peer: a bare window holding a QPlainTextEdit like the memo of the
// window made as large says, with its text and cursor, typed at and painted.
void PeerKeystroke(benchmark::State& state, bool large) {
  if (!HaveFonts()) return state.SkipWithError("no fixture fonts");
  QWidget window;
  auto* edit = new QPlainTextEdit(&window);
  bool focus = false;
  {
    auto form = ShownWindow(20, large);
    const QPlainTextEdit* memo = Ui(form).memo_;
    edit->setFrameShape(memo->frameShape());
    edit->setFont(memo->font());
    edit->setLineWrapMode(memo->lineWrapMode());
    edit->setTabStopDistance(memo->tabStopDistance());
    edit->setPlainText(memo->toPlainText());
    QTextCursor at(edit->document());
    at.setPosition(memo->textCursor().position());
    edit->setTextCursor(at);
    edit->resize(memo->size());
    window.resize(memo->size());
    focus = memo->hasFocus();
  }
  window.show();
  if (focus) edit->setFocus();
  QApplication::processEvents();
  Paints paints(edit->viewport());
  bool type = true;
  for (auto _ : state) {
    OneKey(edit, paints, type);
    type = !type;
  }
  state.counters["edit_w"] = edit->width();
  state.counters["edit_h"] = edit->height();
}
void BM_PeerEditorKeystroke(benchmark::State& state) { PeerKeystroke(state, true); }
BENCHMARK(BM_PeerEditorKeystroke)->Unit(benchmark::kMicrosecond);
void BM_PeerEditorKeystrokeFirstSize(benchmark::State& state) { PeerKeystroke(state, false); }
BENCHMARK(BM_PeerEditorKeystrokeFirstSize)->Unit(benchmark::kMicrosecond);

void BM_CoreRenderAndCompose(benchmark::State& state) {
  if (!HaveFonts()) return state.SkipWithError("no fixture fonts");
  auto form = ShownWindow();
  const std::string sjis = form->MemoTextBytes();
  const int w = Ui(form).lcdView_->width(), h = Ui(form).lcdView_->height();
  const dotbento::LayoutParams params{
      form->AnkFontPath(), form->KanjiFontPath(), 0, 0, 4, 360, 300, {}};
  dotbento::Bitmap lcd(600, 600), out;
  for (auto _ : state) {
    dotbento::DrawText(dotbento::SplitLines(sjis), params, lcd);
    dotbento::ComposeLcd(lcd, w, h, dotbento::kFrame320x240, 0xFF0000, false, out);
    benchmark::DoNotOptimize(out.Data());
  }
}
BENCHMARK(BM_CoreRenderAndCompose)->Unit(benchmark::kMicrosecond);

void BM_CoreRender(benchmark::State& state) {
  if (!HaveFonts()) return state.SkipWithError("no fixture fonts");
  auto form = ShownWindow();
  const std::string sjis = form->MemoTextBytes();
  const dotbento::LayoutParams params{
      form->AnkFontPath(), form->KanjiFontPath(), 0, 0, 4, 360, 300, {}};
  dotbento::Bitmap lcd(600, 600);
  for (auto _ : state) {
    dotbento::DrawText(dotbento::SplitLines(sjis), params, lcd);
    benchmark::DoNotOptimize(lcd.Data());
  }
}
BENCHMARK(BM_CoreRender)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  dotbento::bench::RatioReporter reporter({
      {"keystroke, first size / bare QPlainTextEdit", "BM_WindowKeystrokeFirstSize",
       "BM_PeerEditorKeystrokeFirstSize", 1.15},
      {"keystroke, 4x with a panel / bare QPlainTextEdit", "BM_WindowKeystrokePanelAt4x",
       "BM_PeerEditorKeystroke", 1.15},
      {"keystroke, whole LCD in view / bare QPlainTextEdit", "BM_WindowKeystroke",
       "BM_PeerEditorKeystroke"},
      {"keystroke / core render", "BM_WindowKeystroke", "BM_CoreRender", 1.5},
      {"keystroke / core render and composition", "BM_WindowKeystroke", "BM_CoreRenderAndCompose",
       1.5},
      {"keystroke and event loop / core render", "BM_WindowKeystrokeAndEventLoop", "BM_CoreRender",
       1.5},
      {"keystroke in a long text / keystroke", "BM_WindowKeystrokeLongText", "BM_WindowKeystroke",
       1.2},
  });
  return dotbento::bench::RunWindowBenchmarks(argc, argv, &gDialogs, &reporter);
}
