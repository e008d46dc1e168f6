#pragma once
// Main-window tests: a main window started the way the program starts it, on
// the settings file in a folder of its own, with a fake dialog seam.
#include <QStatusBar>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/Settings.h"
#include "support/FormControls.h"
#include "support/WindowTest.h"
#include "window/MainWindow.h"

namespace dotbento::test {

// One stored value changed as loading the settings file changes it.
template <class T, class V>
void ApplySetting(MainWindow& form, T StoredSettings::*field, V value) {
  StoredSettings s = form.Settings();
  s.*field = static_cast<T>(value);
  form.ApplySettings(s);
}

// A window started the way the program starts it, on the settings file in
// dir; closed the way the user closes it.
class StartedForm {
 public:
  std::string Ini() const { return dir / "dotbento.ini"; }
  std::string TextFile() const { return dir / "font_text.txt"; }
  // openOnShow: files on the command line.
  void Start(std::vector<std::string> openOnShow = {}) {
    form.reset();
    MainWindowConfig c;
    c.dialogs = &dialogs;
    c.exePath = dir / "dotbento";
    c.openOnShow = std::move(openOnShow);
    c.fontsDir = FontsDir();
    c.firstRunFolders = firstRunFolders;
    form = std::make_unique<MainWindow>(std::move(c));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QApplication::processEvents();
  }
  bool Close() {
    const bool closed = form->close();
    QApplication::processEvents();
    return closed;
  }

  void Trigger(const char* action) {
    QAction* a = Action(form.get(), action);
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
  }

  std::string Ank(const std::string& name, int xsize = 8, int ysize = 16,
                  const GlyphFn& glyph = PatternGlyph, const std::string& fontName = "TESTANK") {
    return WriteFile(dir / name, AnkFontBytes(xsize, ysize, glyph, fontName));
  }
  std::string Kanji(const std::string& name, const Blocks& blocks = {{0x8140, 0x817E}},
                    int size = 16, const GlyphFn& glyph = PatternGlyph,
                    const std::string& fontName = "TESTKNJ") {
    return WriteFile(dir / name, KanjiFontBytes(size, size, blocks, glyph, fontName));
  }

  QString Status() const { return Ui(form).statusBar_->currentMessage(); }
  // The status bar's readout of the font selected last: its path.
  QString FontShown() const { return Ui(form).fontReadout_->text(); }
  // Each message the status bar shows while act runs, in order.
  QStringList StatusesDuring(const std::function<void()>& act) {
    QStringList shown;
    const QMetaObject::Connection c =
        QObject::connect(Ui(form).statusBar_, &QStatusBar::messageChanged, [&](const QString& m) {
          if (!m.isEmpty()) shown << m;
        });
    act();
    QObject::disconnect(c);
    return shown;
  }
  // A kanji font of blocks whose file ends before its last glyph, selected and
  // exported as a C array: the one message of that refusal (empty: not one),
  // with nothing written.
  QString ExportOfACutFont(const Blocks& blocks) {
    const std::string whole = KanjiFontBytes(16, 16, blocks);
    const std::string cut = WriteFile(dir / "cut.fnt", whole.substr(0, whole.size() - 32));
    form->AddFontFiles({cut});
    if (form->KanjiFontPath() != cut) return {};
    dialogs.messages.clear();
    dialogs.saveAnswers = {dir / "cut.h"};
    Trigger("exportCItem");
    if (dialogs.messages.size() != 1 || std::filesystem::exists(dir / "cut.h")) return {};
    return dialogs.messages[0].text;
  }
  // Where converted fonts go.
  std::string FontsDir() const { return dir / "fonts"; }

  TempDir dir;
  // None by default: a test's first start lists no fonts of the system.
  std::vector<std::string> firstRunFolders;
  FakeDialogs dialogs;
  std::unique_ptr<MainWindow> form;
};

// A main window shown on the offscreen screen for each test.
class FormTest : public ::testing::Test, public StartedForm {
 protected:
  void SetUp() override { Start(); }
};

}  // namespace dotbento::test
