#pragma once
// Window-test support: a dialog seam that answers from a script and records
// what was asked, and helpers that drive a window the way a user does (drops,
// clicks, keys), wait for it, and read back what it shows. Window test programs
// run in the program's own application object (WindowTestMain.cpp).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QUrl>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <QTimer>
#include <functional>

#include "platform/Bitmap.h"
#include "platform/FileIO.h"
#include "platform/SjisCodec.h"
#include "support/FontBuilder.h"
#include "window/Application.h"
#include "window/Dialogs.h"
#include "window/Widgets.h"

namespace dotbento::test {

// An environment variable set for a scope. What was there before, or its
// absence, comes back even when an assertion ends the test early.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, QByteArray::fromStdString(value));
  }
  ~ScopedEnv() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

class FakeDialogs : public Dialogs {
 public:
  struct Msg {
    QString title, text;
    MessageKind kind;
  };

  std::deque<std::vector<std::string>> openAnswers;  // one per OpenFiles call; none: cancel
  std::vector<OpenRequest> openRequests;
  std::deque<std::string> saveAnswers;
  std::vector<std::pair<QString, QStringList>> saveRequests;
  bool colorConfirms = true;
  std::uint32_t colorAnswer = 0;
  std::vector<std::uint32_t> colorPresets;
  bool yes = true;
  std::vector<std::pair<QString, QString>> questions;
  std::vector<Msg> messages;
  std::deque<std::vector<PanelSize>> panelAnswers;  // one per EditPanelSizes call; none: cancel
  std::vector<std::vector<PanelSize>> panelPresets;
  // Pixel sizes: one answer per question (0: cancel); none left: the preset.
  std::deque<int> sizeAnswers;
  struct SizeQuestion {
    QString fontName;
    std::vector<int> choices;
    int preset;
  };
  std::vector<SizeQuestion> sizeQuestions;

  std::vector<std::string> OpenFiles(QWidget*, const OpenRequest& request) override {
    openRequests.push_back(request);
    if (openAnswers.empty()) return {};
    std::vector<std::string> a = openAnswers.front();
    openAnswers.pop_front();
    return a;
  }
  std::vector<SaveRequest> saves;  // each SaveFile call's request whole
  using Dialogs::SaveFile;
  std::string SaveFile(QWidget*, const SaveRequest& request) override {
    saveRequests.emplace_back(request.title, request.filters);
    saves.push_back(request);
    if (saveAnswers.empty()) return {};
    std::string a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
  }
  // Export dialogs: one answer each (none: cancel), and what each asked.
  std::deque<ExportTarget> exportAnswers;
  struct ExportQuestion {
    QString title;
    QStringList filters;
    QString option;
    bool checked;
  };
  std::vector<ExportQuestion> exportQuestions;
  ExportTarget SaveExport(QWidget*, const QString& title, const QStringList& filters,
                          const QString& option, bool checked) override {
    exportQuestions.push_back({title, filters, option, checked});
    if (exportAnswers.empty()) return {};
    ExportTarget a = exportAnswers.front();
    exportAnswers.pop_front();
    return a;
  }
  bool ChooseColor(QWidget*, std::uint32_t& color) override {
    colorPresets.push_back(color);
    if (colorConfirms) color = colorAnswer;
    return colorConfirms;
  }
  void Message(QWidget*, const QString& title, const QString& text, MessageKind kind) override {
    messages.push_back({title, text, kind});
  }
  bool AskYesNo(QWidget*, const QString& title, const QString& text) override {
    questions.emplace_back(title, text);
    return yes;
  }
  bool EditPanelSizes(QWidget*, std::vector<PanelSize>& sizes) override {
    panelPresets.push_back(sizes);
    if (panelAnswers.empty()) return false;
    sizes = panelAnswers.front();
    panelAnswers.pop_front();
    return true;
  }
  UnsavedChoice AskUnsaved(QWidget*, const QString& title, const QString& text) override {
    unsavedQuestions.emplace_back(title, text);
    return unsavedChoice;
  }
  // Changes would be lost: the answer, and what was asked.
  UnsavedChoice unsavedChoice = UnsavedChoice::Discard;
  std::vector<std::pair<QString, QString>> unsavedQuestions;
  bool AskPixelSize(QWidget*, const QString& fontName, const std::vector<int>& choices,
                    int& size) override {
    sizeQuestions.push_back({fontName, choices, size});
    if (sizeAnswers.empty()) return true;
    const int a = sizeAnswers.front();
    sizeAnswers.pop_front();
    if (a == 0) return false;
    size = a;
    return true;
  }
};

// The application object's own seam (WindowTestMain).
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

// An image as 0x00RRGGBB pixels.
inline Bitmap ToBitmap(const QImage& image) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  Bitmap b(img.width(), img.height());
  for (int y = 0; y < img.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) b.SetPixel(x, y, row[x] & 0x00FFFFFFu);
  }
  return b;
}

// What a widget shows.
inline Bitmap Grab(QWidget* w) { return ToBitmap(w->grab().toImage()); }

// What the screen shows of a widget right now (of part of it, in its own
// coordinates): read back from the window, not painted afresh, so a repaint
// that missed a changed pixel shows.
inline Bitmap OnScreen(QWidget* w, QRect part = {}) {
  QApplication::processEvents();
  if (part.isNull()) part = w->rect();
  const QPoint at = w->mapTo(w->window(), part.topLeft());
  return ToBitmap(
      w->window()
          ->screen()
          ->grabWindow(w->window()->winId(), at.x(), at.y(), part.width(), part.height())
          .toImage());
}

// The part of a picture from (x, y), w x h; white beyond the picture.
inline Bitmap Crop(const Bitmap& b, int x, int y, int w, int h) {
  Bitmap out(w, h);
  for (int r = 0; r < h && y + r < b.Height(); ++r)
    for (int c = 0; c < w && x + c < b.Width(); ++c) out.SetPixel(c, r, b.At(x + c, y + r));
  return out;
}
inline Bitmap Crop(const Bitmap& b, int w, int h) { return Crop(b, 0, 0, w, h); }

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

// What the screen shows of the part of w not scrolled out of sight equals
// that part of want (w's whole picture, one pixel to each of w's).
inline ::testing::AssertionResult ShowsOnScreen(QWidget* w, const Bitmap& want) {
  const QRect shown = w->visibleRegion().boundingRect();
  return SamePicture(OnScreen(w, shown),
                     Crop(want, shown.x(), shown.y(), shown.width(), shown.height()));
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

inline void ClickRow(FontListBox* box, int row, Qt::MouseButton button = Qt::LeftButton) {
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

inline QAction* Action(QWidget* form, const char* name) {
  return form->findChild<QAction*>(QString::fromLatin1(name));
}

// A menu item's text as the user reads it: no mnemonic, no ellipsis
// ("ファイル(&F)" reads "ファイル", "&Save Text As..." "Save Text As").
inline QString Plain(const QString& text) {
  static const QRegularExpression mnemonic(QStringLiteral("\\(&[^&]\\)|&(?=[^&])|\\.\\.\\.$"));
  return QString(text).remove(mnemonic).trimmed();
}

// The menu bar's item at the end of path, each step a visible text (Plain);
// null, with the step that failed reported, when there is none.
inline QAction* MenuItem(QMainWindow* window, const QStringList& path) {
  QList<QAction*> items = window->menuBar()->actions();
  QAction* found = nullptr;
  for (const QString& step : path) {
    found = nullptr;
    for (QAction* a : items)
      if (!a->isSeparator() && Plain(a->text()) == step) found = a;
    if (!found) {
      ADD_FAILURE() << "no menu item " << step.toStdString();
      return nullptr;
    }
    items = found->menu() ? found->menu()->actions() : QList<QAction*>();
  }
  return found;
}

// Shows w and waits until it is on the screen.
inline ::testing::AssertionResult ShowAndWait(QWidget& w) {
  w.show();
  if (QTest::qWaitForWindowExposed(&w)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not exposed";
}

// Runs the event loop until done() holds or five seconds have passed; true when it held.
inline bool WaitUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

// Whether closing main ends the event loop although another window is open.
inline bool LoopEndsWhenMainCloses(QWidget& main) {
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
  guard.start(10000);
  QTimer::singleShot(0, &main, [&main] { main.close(); });
  qApp->exec();
  return guard.isActive();
}

}  // namespace dotbento::test
