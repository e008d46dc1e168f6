// Scale: a font list of 10,000 entries through the settings file and back
// into a new window, and a keystroke on a 10,000-line memo against a short
// one (only the lines above limit_yp can draw, so the two should cost the
// same). Offscreen, each window on its own folder's settings file.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>
#include <string>
#include <vector>

#include "WindowBench.h"
#include "platform/FileIO.h"
#include "platform/IniFile.h"
#include "settings/Settings.h"
#include "support/FontBuilder.h"
#include "support/FormControls.h"
#include "window/Application.h"
#include "window/Dialogs.h"
#include "window/MainWindow.h"
#include "window/Widgets.h"

namespace {

using dotbento::MainWindow;
using dotbento::test::TempDir;
using dotbento::test::Ui;

using dotbento::bench::HaveFonts;
using dotbento::bench::kFonts;
using dotbento::bench::MixedText;
constexpr int kEntries = 10000;

// Only the save dialog is asked, and answers saveTo.
struct SaveDialogs : dotbento::bench::NoDialogs {
  std::string saveTo;
  using Dialogs::SaveFile;
  std::string SaveFile(QWidget*, const dotbento::SaveRequest&) override { return saveTo; }
};
SaveDialogs gDialogs;

std::unique_ptr<MainWindow> Window(const std::string& dir) {
  dotbento::MainWindowConfig c;
  c.dialogs = &gDialogs;
  c.firstRunFolders = {};  // lists only what the benchmark puts there
  c.exePath = dir + "/dotbento";
  return std::make_unique<MainWindow>(std::move(c));
}

// A folder of kEntries small ANK fonts, made once.
const TempDir& FontFolder() {
  static TempDir dir;
  static bool made = false;
  if (!made) {
    const std::string font = dotbento::test::AnkFontBytes(8, 8);
    for (int i = 0; i < kEntries; ++i)
      dotbento::test::WriteFile(dir / ("font" + std::to_string(i) + ".fnt"), font);
    made = true;
  }
  return dir;
}

std::vector<std::string> FontPaths() {
  std::vector<std::string> paths;
  for (int i = 0; i < kEntries; ++i)
    paths.push_back(FontFolder() / ("font" + std::to_string(i) + ".fnt"));
  return paths;
}

// The whole round trip as the program does it: a window holding the list
// saves at close; a new window loads the file and fills its list.
void BM_FontListSave(benchmark::State& state) {
  TempDir dir;
  auto form = Window(dir.path());
  form->AddFontFiles(FontPaths());
  for (auto _ : state) form->SaveSettings(form->IniPath());
  state.counters["entries"] = Ui(form).ankList_->count();
}
BENCHMARK(BM_FontListSave)->Unit(benchmark::kMillisecond);

void BM_FontListLoadIntoANewWindow(benchmark::State& state) {
  TempDir dir;
  {
    auto form = Window(dir.path());
    form->AddFontFiles(FontPaths());
    form->SaveSettings(form->IniPath());
  }
  int entries = 0;
  for (auto _ : state) entries = Ui(Window(dir.path())).ankList_->count();
  state.counters["entries"] = entries;
}
BENCHMARK(BM_FontListLoadIntoANewWindow)->Unit(benchmark::kMillisecond);

// The same new window on a settings file without a list: what the list adds.
void BM_EmptyListLoadIntoANewWindow(benchmark::State& state) {
  TempDir dir;
  Window(dir.path())->SaveSettings(dir / "dotbento.ini");
  for (auto _ : state) benchmark::DoNotOptimize(Window(dir.path()));
}
BENCHMARK(BM_EmptyListLoadIntoANewWindow)->Unit(benchmark::kMillisecond);

// The settings code alone, without a window.
void BM_FontListSettingsCode(benchmark::State& state) {
  TempDir dir;
  const std::vector<std::string> paths = FontPaths();
  std::size_t loaded = 0;
  for (auto _ : state) {
    dotbento::IniFile out(dir / "list.ini");
    dotbento::SaveFontList(out, "ank_list", paths);
    out.Save();
    loaded = dotbento::LoadFontList(dotbento::IniFile(dir / "list.ini"), "ank_list").size();
  }
  state.counters["entries"] = static_cast<double>(loaded);
}
BENCHMARK(BM_FontListSettingsCode)->Unit(benchmark::kMillisecond);

void Key(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// A kanji typed and deleted in turn on line 3, until the LCD view is painted.
// Arguments: the memo's lines; 1 with the fixture fonts, 0 with none.
void BM_Keystroke(benchmark::State& state) {
  const bool fonts = state.range(1) != 0;
  if (fonts && !HaveFonts()) return state.SkipWithError("no fixture fonts");
  TempDir dir;
  auto form = Window(dir.path());
  form->show();
  form->resize(800, 1000);
  QApplication::processEvents();
  if (fonts) form->AddFontFiles({kFonts + "/ILGH16XB.FNT", kFonts + "/ILGZ16XB.FNT"});
  Ui(form).memo_->setPlainText(MixedText(static_cast<int>(state.range(0))));
  QTextCursor at(Ui(form).memo_->document()->findBlockByNumber(3));
  at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 5);
  Ui(form).memo_->setTextCursor(at);
  QApplication::processEvents();
  bool type = true;
  for (auto _ : state) {
    if (type)
      Key(Ui(form).memo_, 0, QStringLiteral(u"字"));
    else
      Key(Ui(form).memo_, Qt::Key_Backspace, {});
    type = !type;
  }
  state.counters["lines"] = Ui(form).memo_->document()->blockCount();
}
BENCHMARK(BM_Keystroke)
    ->ArgNames({"lines", "fonts"})
    ->Args({20, 1})
    ->Args({10000, 1})
    ->Args({20, 0})
    ->Args({10000, 0})
    ->Unit(benchmark::kMicrosecond);

// A text file of 15 MB (the largest taken in is 16 MB): Japanese lines, or binary garbage in lines
// of 61 bytes. Opened, typed in at its start and saved by the window's commands.
std::string TextFile(const TempDir& dir, bool garbage) {
  std::string bytes;
  if (garbage) {
    bytes = dotbento::bench::GarbageBytes(15u << 20);
  } else {
    const std::string line = "\x89\xB7\x93x\x81\x46\x32\x33\x2E\x38\x81\x8E \x8A\xBF\x8E\x9A ";
    for (int n = 0; bytes.size() < (15u << 20); ++n) bytes += line + std::to_string(n) + "\r\n";
  }
  return dotbento::test::WriteFile(dir / "big.txt", bytes);
}

// kQtFloor: Qt's own document filled with the same text, what an open cannot undercut.
enum Step { kOpen, kKey, kSave, kQtFloor };

// Arguments: the step measured; 1 for garbage.
void BM_TextFile15MB(benchmark::State& state) {
  if (!HaveFonts()) return state.SkipWithError("no fixture fonts");
  const auto step = static_cast<Step>(state.range(0));
  TempDir dir;
  const std::string path = TextFile(dir, state.range(1) != 0);
  auto form = Window(dir.path());
  form->show();
  QApplication::processEvents();
  form->AddFontFiles({kFonts + "/ILGH16XB.FNT", kFonts + "/ILGZ16XB.FNT"});
  if (step != kOpen) form->OpenText(path);
  gDialogs.saveTo = dir / "saved.txt";
  const QString text = step == kQtFloor ? Ui(form).memo_->toPlainText() : QString();
  bool type = true;
  for (auto _ : state) {
    switch (step) {
      case kOpen:
        form->OpenText(path);
        break;
      case kKey:
        Key(Ui(form).memo_, type ? 0 : Qt::Key_Backspace, type ? QStringLiteral(u"字") : QString());
        type = !type;
        break;
      case kSave:
        Ui(form).saveTextButton_->trigger();
        break;
      case kQtFloor: {
        QTextDocument doc;
        doc.setPlainText(text);
        break;
      }
    }
  }
  gDialogs.saveTo.clear();
  state.counters["lines"] = Ui(form).memo_->document()->blockCount();
}
BENCHMARK(BM_TextFile15MB)
    ->ArgNames({"step", "garbage"})
    ->ArgsProduct({{kOpen, kKey, kSave, kQtFloor}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return dotbento::bench::RunWindowBenchmarks(argc, argv, &gDialogs);
}
