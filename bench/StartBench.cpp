// The window against the plainest Qt program doing the same visible work:
// - start-up to first paint with 1,000 fonts in the lists (and a full LCD),
//   against a window that builds the same widgets (menus, tool bar, the two
//   lists with their notes, the memo with the text, the two glyph tables,
//   the status bar) in the same sizes and reads no font, and against a
//   QMainWindow of the same size and font showing only the same lists;
// - opening a 15 MB text of binary garbage until it is painted, against a
//   QPlainTextEdit of the memo's size and font filled with the same text.
// Both sides run in this process after the application object is made, so the
// start of Qt itself, common to both, does not water the ratios down.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PeerWindow.h"
#include "Ratios.h"
#include "WindowBench.h"
#include "platform/FileIO.h"
#include "platform/IniFile.h"
#include "platform/SjisCodec.h"
#include "settings/Settings.h"
#include "support/FontBuilder.h"
#include "support/FormControls.h"
#include "window/Application.h"
#include "window/Dialogs.h"
#include "window/MainWindow.h"
#include "window/Widgets.h"

namespace {

using dotbento::MainWindow;
using dotbento::bench::HaveFonts;
using dotbento::bench::kFonts;
using dotbento::test::TempDir;

using dotbento::bench::NoDialogs;
using dotbento::test::Ui;
NoDialogs gDialogs;

// Runs the event loop until w has been painted (the flush of its window is
// part of the same pass).
void UntilPainted(QWidget* w) {
  struct Watch : QObject {
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) painted = true;
      return false;
    }
  } watch;
  w->installEventFilter(&watch);
  QElapsedTimer t;
  t.start();
  while (!watch.painted) {
    if (t.elapsed() > 10000) qFatal("no paint within 10 s");
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  w->removeEventFilter(&watch);
}

// A settings folder: 500 names in each list (links to the two fixture fonts),
// the first of each selected, and a text past both layout limits.
struct Start {
  TempDir dir;
  Start() {
    std::filesystem::create_directory(dir / "fonts");
    dotbento::StoredSettings s;
    for (int i = 0; i < 500; ++i) {
      s.ankList.push_back(dir / ("fonts/ank" + std::to_string(i) + ".fnt"));
      s.kanjiList.push_back(dir / ("fonts/kanji" + std::to_string(i) + ".fnt"));
      std::filesystem::create_symlink(kFonts + "/ILGH16XB.FNT", s.ankList.back());
      std::filesystem::create_symlink(kFonts + "/ILGZ16XB.FNT", s.kanjiList.back());
    }
    s.selAnk = s.selKanji = 0;
    s.textFile = dotbento::test::WriteFile(
        dir / "text.txt", dotbento::Utf8ToSjis(dotbento::bench::MixedText(40).toStdString()));
    dotbento::IniFile ini(dir / "dotbento.ini");
    dotbento::WriteStoredSettings(ini, s);
    ini.Save();
  }
  std::unique_ptr<MainWindow> Window() const {
    dotbento::MainWindowConfig c;
    c.dialogs = &gDialogs;
    c.firstRunFolders = {};  // lists only what the benchmark puts there
    c.iniPath = dir / "dotbento.ini";
    return std::make_unique<MainWindow>(std::move(c));
  }
};

const Start& StartFolder() {
  static const Start start;
  return start;
}

// A menu entry as the window shows it: a command, a separator or a submenu.
struct MenuEntry {
  QString text;
  QIcon icon;
  bool separator = false, checkable = false, checked = false;
  std::vector<MenuEntry> entries;  // of a submenu
};

std::vector<MenuEntry> EntriesOf(const QList<QAction*>& actions) {
  std::vector<MenuEntry> out;
  for (const QAction* a : actions) {
    MenuEntry e{a->text(), a->icon(), a->isSeparator(), a->isCheckable(), a->isChecked(), {}};
    if (a->menu()) e.entries = EntriesOf(a->menu()->actions());
    out.push_back(std::move(e));
  }
  return out;
}

void AddEntries(QMenu* menu, const std::vector<MenuEntry>& entries) {
  for (const MenuEntry& e : entries) {
    if (e.separator) {
      menu->addSeparator();
    } else if (!e.entries.empty()) {
      AddEntries(menu->addMenu(e.icon, e.text), e.entries);
    } else {
      QAction* a = menu->addAction(e.icon, e.text);
      a->setCheckable(e.checkable);
      a->setChecked(e.checked);
    }
  }
}

// What the peers copy from the program's window once shown: its size and
// font, the lists' texts, the memo's size, font and text, and for the full
// peer the menus, the tool bar's buttons, the panes' sizes, the glyph tables'
// sizes and the status bar's texts.
struct Shown {
  QSize size, memoSize;
  QFont font, memoFont;
  QStringList ank, kanji;
  QString memo, attrKanji, attrAnk;
  std::vector<MenuEntry> menus;
  struct Tool {
    QIcon icon;
    QString text;
    QSize size;
    bool gap;
  };
  std::vector<Tool> tools;
  QSize iconSize;
  int toolBarHeight = 0, statusHeight = 0;
  QList<int> left, right, body;
  QSize kanjiTable, ankTable;
  QStringList permanent;  // the status bar's labels
};
const Shown& ShownWindow() {
  static const Shown shown = [] {
    auto form = StartFolder().Window();
    form->show();
    UntilPainted(Ui(form).lcdView_);
    const auto ui = Ui(form);
    Shown s;
    s.size = form->size();
    s.memoSize = ui.memo_->size();
    s.font = form->font();
    s.memoFont = ui.memo_->font();
    for (int i = 0; i < ui.ankList_->count(); ++i) s.ank << ui.ankList_->item(i)->text();
    for (int i = 0; i < ui.kanjiList_->count(); ++i) s.kanji << ui.kanjiList_->item(i)->text();
    s.memo = ui.memo_->toPlainText();
    s.attrKanji = ui.kanjiAttrs_->toPlainText();
    s.attrAnk = ui.ankAttrs_->toPlainText();
    s.menus = EntriesOf(form->menuBar()->actions());
    for (QAction* a : ui.toolBar_->actions()) {
      QWidget* w = ui.toolBar_->widgetForAction(a);
      s.tools.push_back(
          {a->icon(), a->text(), w ? w->size() : QSize(), w && !qobject_cast<QToolButton*>(w)});
    }
    s.iconSize = ui.toolBar_->iconSize();
    s.toolBarHeight = ui.toolBar_->height();
    s.statusHeight = ui.statusBar_->height();
    s.left = ui.leftPane_->sizes();
    s.right = ui.rightPane_->sizes();
    s.body = ui.bodyPane_->sizes();
    s.kanjiTable = ui.kanjiTable_->size();
    s.ankTable = ui.ankTable_->size();
    for (const QLabel* l : ui.statusBar_->findChildren<QLabel*>()) s.permanent << l->text();
    return s;
  }();
  return shown;
}

// The peer of the whole window: its widgets built as plain Qt ones from what
// the window showed, the glyph tables white pictures of their size.
std::unique_ptr<QMainWindow> ShowWindowPeer(const Shown& s) {
  auto w = std::make_unique<QMainWindow>();
  w->setFont(s.font);
  for (const MenuEntry& e : s.menus) {
    if (e.entries.empty())
      w->menuBar()->addAction(e.text);
    else
      AddEntries(w->menuBar()->addMenu(e.text), e.entries);
  }
  auto* tools = new QToolBar;
  tools->setMovable(false);
  tools->setIconSize(s.iconSize);
  tools->setFixedHeight(s.toolBarHeight);
  for (const Shown::Tool& t : s.tools) {
    if (t.gap) {
      auto* gap = new QWidget;
      gap->setFixedSize(t.size);
      tools->addWidget(gap);
    } else {
      tools->widgetForAction(tools->addAction(t.icon, t.text))->setFixedSize(t.size);
    }
  }
  w->addToolBar(tools);
  auto memo = [&](const QString& text, const QFont& font) {
    auto* m = new QPlainTextEdit;
    m->setFont(font);
    m->setPlainText(text);
    return m;
  };
  auto list = [](const QStringList& names) {
    auto* l = new QListWidget;
    l->addItems(names);
    l->setCurrentRow(0);
    return l;
  };
  auto table = [](QSize size) {
    QPixmap white(size);
    white.fill(Qt::white);
    auto* l = new QLabel;
    l->setPixmap(white);
    return l;
  };
  auto* left = new QSplitter(Qt::Vertical);
  left->addWidget(list(s.kanji));
  left->addWidget(memo(s.attrKanji, s.memoFont));
  left->addWidget(list(s.ank));
  left->addWidget(memo(s.attrAnk, s.memoFont));
  left->setSizes(s.left);
  auto* right = new QSplitter(Qt::Vertical);
  right->addWidget(new QScrollArea);  // where the window shows its LCD
  right->addWidget(memo(s.memo, s.memoFont));
  right->addWidget(table(s.kanjiTable));
  right->addWidget(table(s.ankTable));
  right->setSizes(s.right);
  auto* body = new QSplitter(Qt::Horizontal);
  body->addWidget(left);
  body->addWidget(right);
  body->setSizes(s.body);
  w->setCentralWidget(body);
  auto* status = new QStatusBar;
  status->setFixedHeight(s.statusHeight);
  for (const QString& text : s.permanent) status->addPermanentWidget(new QLabel(text));
  w->setStatusBar(status);
  w->resize(s.size);
  w->show();
  return w;
}

template <class F>
void Timed(benchmark::State& state, F&& run) {
  QElapsedTimer t;
  t.start();
  run();
  state.SetIterationTime(static_cast<double>(t.nsecsElapsed()) * 1e-9);
}

void BM_StartUp1000Fonts(benchmark::State& state) {
  if (!HaveFonts()) return state.SkipWithError("no fixture fonts");
  const Start& start = StartFolder();
  int listed = 0;
  for (auto _ : state) {
    std::unique_ptr<MainWindow> form;
    Timed(state, [&] {
      form = start.Window();
      form->show();
      UntilPainted(Ui(form).lcdView_);
    });
    listed = Ui(form).ankList_->count() + Ui(form).kanjiList_->count();
    form.reset();
    QApplication::processEvents();
  }
  state.counters["fonts"] = listed;
}
BENCHMARK(BM_StartUp1000Fonts)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peer that measures what the window's own work costs: the same widgets
// built plain, reading no font.
void BM_StartUpWindowPeer(benchmark::State& state) {
  if (!HaveFonts()) return state.SkipWithError("no fixture fonts");
  const Shown& shown = ShownWindow();
  for (auto _ : state) {
    std::unique_ptr<QMainWindow> w;
    Timed(state, [&] {
      w = ShowWindowPeer(shown);
      UntilPainted(w->centralWidget());
    });
    w.reset();
    QApplication::processEvents();
  }
  state.counters["fonts"] = static_cast<double>(shown.ank.size() + shown.kanji.size());
}
BENCHMARK(BM_StartUpWindowPeer)->UseManualTime()->Unit(benchmark::kMillisecond);

// The plainest peer: a QMainWindow with the two lists filled in one call each
// from names already in memory, the first of each selected.
void BM_StartUpPeer(benchmark::State& state) {
  if (!HaveFonts()) return state.SkipWithError("no fixture fonts");
  const Shown& shown = ShownWindow();
  for (auto _ : state) {
    std::unique_ptr<QMainWindow> w;
    Timed(state, [&] {
      w = dotbento::bench::ShowPeerWindow(shown.ank, shown.kanji, shown.font, shown.size);
      UntilPainted(w->centralWidget());
    });
    w.reset();
    QApplication::processEvents();
  }
  state.counters["fonts"] = static_cast<double>(shown.ank.size() + shown.kanji.size());
}
BENCHMARK(BM_StartUpPeer)->UseManualTime()->Unit(benchmark::kMillisecond);

// 15 MB of bytes from a fixed generator in lines of 61 bytes.
const std::string& GarbageFile() {
  static TempDir dir;
  static const std::string path =
      dotbento::test::WriteFile(dir / "garbage.txt", dotbento::bench::GarbageBytes(15u << 20));
  return path;
}

// A window with both fonts selected opens the file by its command's own path.
void BM_OpenGarbage15MB(benchmark::State& state) {
  if (!HaveFonts()) return state.SkipWithError("no fixture fonts");
  TempDir dir;
  dotbento::MainWindowConfig c;
  c.dialogs = &gDialogs;
  c.firstRunFolders = {};  // lists only what the benchmark puts there
  c.iniPath = dir / "dotbento.ini";
  MainWindow form(std::move(c));
  form.show();
  form.AddFontFiles({kFonts + "/ILGH16XB.FNT", kFonts + "/ILGZ16XB.FNT"});
  UntilPainted(Ui(form).lcdView_);
  for (auto _ : state) {
    Ui(form).memo_->clear();
    QApplication::processEvents();
    Timed(state, [&] {
      form.OpenText(GarbageFile());
      UntilPainted(Ui(form).memo_->viewport());
    });
  }
  state.counters["lines"] = Ui(form).memo_->document()->blockCount();
}
BENCHMARK(BM_OpenGarbage15MB)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peer: a QPlainTextEdit of the memo's size and font filled with the text
// the window shows, taken from a window beforehand.
void BM_OpenGarbagePeer(benchmark::State& state) {
  if (!HaveFonts()) return state.SkipWithError("no fixture fonts");
  const Shown& shown = ShownWindow();
  QString text;
  {
    auto form = StartFolder().Window();
    form->OpenText(GarbageFile());
    text = Ui(form).memo_->toPlainText();
  }
  QPlainTextEdit edit;
  edit.setFont(shown.memoFont);
  edit.resize(shown.memoSize);
  edit.show();
  UntilPainted(edit.viewport());
  for (auto _ : state) {
    edit.clear();
    QApplication::processEvents();
    Timed(state, [&] {
      edit.setPlainText(text);
      UntilPainted(edit.viewport());
    });
  }
  state.counters["lines"] = edit.document()->blockCount();
}
BENCHMARK(BM_OpenGarbagePeer)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  dotbento::bench::RatioReporter reporter({
      {"start-up, 1,000 fonts / same widgets, no font read", "BM_StartUp1000Fonts",
       "BM_StartUpWindowPeer", 1.3},
      {"start-up with 1,000 fonts / minimal QMainWindow", "BM_StartUp1000Fonts", "BM_StartUpPeer"},
      {"open 15 MB of garbage / QPlainTextEdit fill", "BM_OpenGarbage15MB", "BM_OpenGarbagePeer",
       1.5},
  });
  return dotbento::bench::RunWindowBenchmarks(argc, argv, &gDialogs, &reporter);
}
