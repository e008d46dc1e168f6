#pragma once
// Window-test support: a dialog seam that answers from a script and records
// what was asked, a shown main window per test, and helpers that drive it the
// way a user does (drops, clicks, keys) and read back what it shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QUrl>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "about/AboutBox.h"
#include "fzoom/Zoom.h"
#include "main/Application.h"
#include "main/Dialogs.h"
#include "main/MainWindow.h"
#include "main/Widgets.h"
#include "platform/Bitmap.h"
#include "platform/FileIO.h"
#include "platform/SjisCodec.h"
#include "settings/Settings.h"
#include "support/FontBuilder.h"

namespace dotbento::test {

class FakeDialogs : public TDialogs {
 public:
  struct Msg {
    QString title, text;
    TMessageKind kind;
  };

  std::deque<std::vector<std::string>> openAnswers;  // one per OpenFiles call; none: cancel
  std::vector<TOpenRequest> openRequests;
  std::deque<std::string> saveAnswers;
  std::vector<std::pair<QString, QStringList>> saveRequests;
  bool colorConfirms = true;
  std::uint32_t colorAnswer = 0;
  std::vector<std::uint32_t> colorPresets;
  bool yes = true;
  std::vector<std::pair<QString, QString>> questions;
  std::vector<Msg> messages;

  std::vector<std::string> OpenFiles(QWidget*, const TOpenRequest& request) override {
    openRequests.push_back(request);
    if (openAnswers.empty()) return {};
    std::vector<std::string> a = openAnswers.front();
    openAnswers.pop_front();
    return a;
  }
  std::string SaveFile(QWidget*, const QString& title, const QStringList& filters) override {
    saveRequests.emplace_back(title, filters);
    if (saveAnswers.empty()) return {};
    std::string a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
  }
  bool ChooseColor(QWidget*, std::uint32_t& color) override {
    colorPresets.push_back(color);
    if (colorConfirms) color = colorAnswer;
    return colorConfirms;
  }
  void Message(QWidget*, const QString& title, const QString& text, TMessageKind kind) override {
    messages.push_back({title, text, kind});
  }
  bool AskYesNo(QWidget*, const QString& title, const QString& text) override {
    questions.emplace_back(title, text);
    return yes;
  }
};

// The application object's own seam (GuiTestMain).
extern FakeDialogs* gAppDialogs;

inline QString Q(const std::string& utf8) { return QString::fromUtf8(utf8); }
inline std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8); }

inline QStringList Items(const QListWidget* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->item(i)->text();
  return out;
}

inline QString SelectedText(const QListWidget* box) {
  const auto sel = box->selectedItems();
  return sel.isEmpty() ? QString() : sel.first()->text();
}

inline QStringList Lines(const QPlainTextEdit* memo) {
  return memo->toPlainText().split(QLatin1Char('\n'));
}

// What a widget shows, as 0x00RRGGBB pixels.
inline Bitmap Grab(QWidget* w) {
  const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  Bitmap b(img.width(), img.height());
  for (int y = 0; y < img.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) b.SetPixel(x, y, row[x] & 0x00FFFFFFu);
  }
  return b;
}

// What the screen shows of a widget right now: read back from the window,
// not painted afresh, so a repaint that missed a changed pixel shows.
inline Bitmap OnScreen(QWidget* w) {
  QApplication::processEvents();
  const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
  const QImage img = w->window()
                         ->screen()
                         ->grabWindow(w->window()->winId(), at.x(), at.y(), w->width(), w->height())
                         .toImage()
                         .convertToFormat(QImage::Format_RGB32);
  Bitmap b(img.width(), img.height());
  for (int y = 0; y < img.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) b.SetPixel(x, y, row[x] & 0x00FFFFFFu);
  }
  return b;
}

// The part of a picture from (0, 0), w x h.
inline Bitmap Crop(const Bitmap& b, int w, int h) {
  Bitmap out(w, h);
  for (int y = 0; y < h && y < b.Height(); ++y)
    for (int x = 0; x < w && x < b.Width(); ++x) out.SetPixel(x, y, b.At(x, y));
  return out;
}

// Equal pictures, or where the first difference is.
inline ::testing::AssertionResult SamePicture(const Bitmap& got, const Bitmap& want) {
  if (got.Width() != want.Width() || got.Height() != want.Height())
    return ::testing::AssertionFailure()
           << got.Width() << "x" << got.Height() << " vs " << want.Width() << "x" << want.Height();
  for (int y = 0; y < got.Height(); ++y)
    for (int x = 0; x < got.Width(); ++x)
      if (got.At(x, y) != want.At(x, y))
        return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << std::hex
                                             << got.At(x, y) << ", not " << want.At(x, y);
  return ::testing::AssertionSuccess();
}

inline QUrl FileUrl(const std::string& pathBytes) {
  return QUrl::fromEncoded(QByteArray("file://") +
                           QByteArray::fromStdString(pathBytes).toPercentEncoding("/"));
}

// A drag of these files entering target and dropped on it; returns whether the
// drop was accepted. The window takes the files in from the event loop.
inline bool DropOn(QWidget* target, const std::vector<std::string>& paths) {
  QMimeData mime;
  QList<QUrl> urls;
  for (const std::string& p : paths) urls << FileUrl(p);
  mime.setUrls(urls);
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(target, &drop);
  QApplication::processEvents();
  return enter.isAccepted() && drop.isAccepted();
}

inline void ClickRow(TFontListBox* box, int row, Qt::MouseButton button = Qt::LeftButton) {
  QApplication::processEvents();  // the list lays its items out late
  const QPoint at = box->visualItemRect(box->item(row)).center();
  QTest::mouseClick(box->viewport(), button, {}, at);
}

// Text typed into w as key presses that carry it, one character each, as an
// input method delivers them.
inline void Type(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}

// One stored value changed as loading the settings file changes it.
template <class T, class V>
void ApplySetting(TForm1& form, T TStoredSettings::*field, V value) {
  TStoredSettings s = form.Settings();
  s.*field = static_cast<T>(value);
  form.ApplySettings(s);
}

inline QAction* Action(QWidget* form, const char* name) {
  return form->findChild<QAction*>(QString::fromLatin1(name));
}

// A window started the way the program starts it, on the settings file in
// dir; closed the way the user closes it.
class StartedForm {
 public:
  std::string Ini() const { return dir / "dotbento.ini"; }
  std::string TextFile() const { return dir / "font_text.txt"; }
  void Start() {
    form.reset();
    TForm1Config c;
    c.dialogs = &dialogs;
    c.exePath = dir / "dotbento";
    form = std::make_unique<TForm1>(std::move(c));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QApplication::processEvents();
  }
  bool Close() {
    const bool closed = form->close();
    QApplication::processEvents();
    return closed;
  }

  TempDir dir;
  FakeDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

// A main window shown on the offscreen screen, with a fake seam and a folder.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override { Open({}); }

  void Open(std::vector<std::string> openOnShow) {
    form.reset();
    TForm1Config c;
    c.dialogs = &dialogs;
    c.exePath = dir / "dotbento";
    c.openOnShow = std::move(openOnShow);
    form = std::make_unique<TForm1>(std::move(c));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QApplication::processEvents();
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

  QString Status() const { return form->stBar->currentMessage(); }

  TempDir dir;
  FakeDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

}  // namespace dotbento::test
