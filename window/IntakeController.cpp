/*
 * Takes files into the window as plans: drops, chosen fonts and a first run's fonts all go through
 * TakeIn, which converts what needs it, lists the fonts, reports failures and then opens the text.
 * A conversion runs on a worker thread while ConvertWithProgress keeps the event loop turning, so
 * other calls can arrive in the middle of it; converting_ then makes TakeIn queue new plans and
 * DeferClose hold back a close. The worker shares just the atomic cancel flag and locals that are
 * read after it has been joined. Removals ask settleRemoved before they touch a list.
 */
#include "IntakeController.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>
#include <exception>
#include <thread>

#include "Dialogs.h"
#include "Widgets.h"
#include "platform/Errors.h"
#include "platform/FileName.h"

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

namespace {

// A conversion shorter than this shows only the busy pointer and the status line.
constexpr int kProgressAfterMs = 1000;

QString ConvertWarning(const std::string& source, const std::string& warning) {
  return IntakeController::tr("%1: %2", "a converted font's source and what the conversion lost")
      .arg(ShownName(source), QString::fromStdString(warning));
}

}  // namespace

std::string FontsFolder(const std::string& configured) {
  if (!configured.empty()) return configured;
  return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
             .toStdString() +
         "/Dotbento/fonts";
}

IntakeController::IntakeController(Window window, QObject* parent)
    : QObject(parent), window_(std::move(window)) {
  window_.kanjiList->Show(&kanjiFonts_);
  window_.ankList->Show(&ankFonts_);
}

FontListBox* IntakeController::Box(FontKind kind) const {
  return kind == FontKind::kAnk ? window_.ankList : window_.kanjiList;
}

// A box other than ankList counts as the kanji list.
FontList& IntakeController::ListOf(FontListBox* box) {
  return box == window_.ankList ? ankFonts_ : kanjiFonts_;
}

void IntakeController::TakeDrop(const std::vector<std::string>& paths) { TakeIn(PlanDrop(paths)); }

void IntakeController::TakeFonts(const std::vector<std::string>& paths) {
  TakeIn(PlanFonts(paths));
}

// Called from a queued event, and an exception must not pass through Qt's event loop, so it ends
// here.
void IntakeController::TakeInWaiting(const IntakePlan& plan) {
  try {
    TakeIn(plan);
  } catch (const std::exception& e) {
    ShowException(*window_.dialogs, window_.widget, e);
  }
}

void IntakeController::TakeIn(const IntakePlan& given) {
  // A drop while a conversion runs waits for it.
  if (converting_) {
    waitingPlans_.push_back(given);
    return;
  }
  // A copy, because ConvertPlanned adds the converted fonts to the plan.
  IntakePlan plan = given;
  QStringList warnings;
  const std::vector<std::string> failed = ConvertPlanned(plan, warnings);
  if (!waitingPlans_.empty()) {
    // Queued, so that this plan goes on to list its own fonts first. The exchange empties
    // waitingPlans_ before the loop, since a plan run in it may start a conversion during which
    // new plans are appended.
    QMetaObject::invokeMethod(
        this,
        [this] {
          for (const IntakePlan& p : std::exchange(waitingPlans_, {})) TakeInWaiting(p);
        },
        Qt::QueuedConnection);
  }
  auto replaced = ListFonts(FontKind::kKanji, plan.kanji);
  for (auto& r : ListFonts(FontKind::kAnk, plan.ank)) replaced.push_back(std::move(r));
  // Once, after the others are in: each refused file with its reason, each
  // font that could not be converted, and then what the others lost.
  QStringList said;
  if (!plan.refused.empty()) {
    QString text = tr("次のファイルは取り込めませんでした:");
    for (const Error& refused : plan.refused) text += u"\n"_s + QString::fromUtf8(refused.what());
    said << text;
  }
  if (!failed.empty()) {
    QString text = tr("次のフォントを変換できませんでした:");
    for (const std::string& f : failed) text += u"\n"_s + ShownName(f);
    said << text;
  }
  // Warnings join the message box only when it appears anyway, and the exchange empties them so
  // that the status bar does not repeat them. A warning with no failure beside it goes to the
  // status bar alone.
  if (!said.isEmpty() && !warnings.isEmpty())
    said << tr("次のフォントは変換しましたが、警告があります:") + u"\n"_s +
                std::exchange(warnings, {}).join(u"\n"_s);
  if (!said.isEmpty())
    window_.dialogs->Message(window_.widget, tr("Error"), said.join(u"\n\n"_s), MessageKind::Error);
  const bool textOpened = !plan.text.empty() && window_.openText(plan.text);
  // After the clicks, which show their own font's status.
  QStringList notes;
  // Among fonts a text could pass unseen: it is the memo's now.
  if (textOpened && plan.textBesideFonts)
    notes << tr("%1 をテキストとして開きました").arg(ShownName(plan.text));
  for (const auto& [old, now] : replaced)
    notes << tr("%1 を %2 に置き換えました").arg(ShownName(old), ShownName(now));
  notes << warnings;
  if (!notes.isEmpty())
    window_.statusBar->showMessage(notes.join(tr("、", "between notes in the status bar")));
}

std::vector<std::pair<std::string, std::string>> IntakeController::ListFonts(
    FontKind kind, const std::vector<std::string>& paths) {
  FontList& list = Fonts(kind);
  FontListBox* box = Box(kind);
  std::vector<std::pair<std::string, std::string>> replaced;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    FontList::Added added = list.Add(paths[i]);
    if (!added.replaced.empty()) replaced.emplace_back(std::move(added.replaced), paths[i]);
    box->SelectRow(added.row);
    // The click handler waits for the last path: with three paths three rows are selected in turn,
    // and the handler runs once, at i = 2.
    if (i + 1 == paths.size() && box->onClick) box->onClick(box);
  }
  return replaced;
}

// The owner is asked before the list changes, so a refusal leaves it as it was. Of four fonts with
// row 1 removed, row 2, the new last one, is selected and clicked; an emptied list gets no click,
// but removed runs in both cases.
void IntakeController::RemoveSelected(FontListBox* box) {
  if (!box || box->count() == 0) return;
  const int row = box->SelectedRow();
  if (row < 0 || !window_.settleRemoved(box, row)) return;
  ListOf(box).Remove(row);
  if (box->count() > 0) {
    box->SelectRow(box->count() - 1);
    box->onClick(box);
  }
  window_.removed(box);
}

void IntakeController::RemoveAll(FontListBox* box) {
  if (!box || box->count() == 0) return;
  if (!window_.dialogs->AskYesNo(window_.widget, tr("警告!"),
                                 tr("フォントリストから全て削除しますか？")))
    return;
  // A second question after the general one: either can stop the removal while the list is still
  // whole.
  if (!window_.settleRemoved(box, -1)) return;
  ListOf(box).Clear();
  window_.removed(box);
}

// Sets the flag the worker was given and returns at once; ConvertWithProgress posts the close
// again after the worker has ended.
bool IntakeController::DeferClose() {
  if (!converting_) return false;
  cancelConversion_ = true;
  closeAfterConversion_ = true;
  return true;
}

std::optional<int> IntakeController::PixelSizeFor(const std::string& source) {
  const PixelSizeQuestion q = PixelSizeToAsk(ProbeFontSizes(source), *window_.outlinePixels);
  if (!q.ask) return q.offered;
  // Starts as the offered size and is handed to the dialog to be changed; it goes into the
  // settings only when the question says to remember it.
  int size = q.offered;
  if (!window_.dialogs->AskPixelSize(window_.widget, ShownName(GetFileName(source)), q.choices,
                                     size))
    return std::nullopt;
  if (q.remember) *window_.outlinePixels = size;
  return size;
}

std::vector<std::string> IntakeController::ConvertPlanned(IntakePlan& plan, QStringList& warnings) {
  // One slot for each entry of plan.convert, so that index i means the same source in both.
  // Skipped, failed and cancelled sources leave theirs empty: a cancel during the second of three
  // fills made[0] alone, and AddConverted still receives it.
  std::vector<std::vector<IntakeFont>> made(plan.convert.size());
  std::vector<std::string> failures;
  for (std::size_t i = 0; i < plan.convert.size(); ++i) {
    const std::string& source = plan.convert[i].path;
    try {
      const std::optional<int> size = PixelSizeFor(source);
      // Declining a size skips this font alone, while cancelling a running conversion ends the
      // loop.
      if (!size) continue;  // the user chose not to
      const QString name = ShownName(GetFileName(source));
      const QString what = plan.convert.size() > 1 ? tr("%1 を変換しています (%2/%3)")
                                                         .arg(name, QString::number(i + 1),
                                                              QString::number(plan.convert.size()))
                                                   : tr("%1 を変換しています").arg(name);
      made[i] = ConvertWithProgress(source, *size, what);
      for (const IntakeFont& f : made[i])
        for (const std::string& w : f.warnings)
          if (!warnings.contains(ConvertWarning(source, w)))  // both halves of one font
            warnings << ConvertWarning(source, w);
    } catch (const ConvertError& e) {
      if (e.Failure() == ConvertFailure::kCancelled) break;  // the rest too, without a word
      failures.push_back(e.what());
    } catch (const Error& e) {
      failures.push_back(e.what());
    }
  }
  AddConverted(plan, made);
  return failures;
}

std::vector<IntakeFont> IntakeController::ConvertWithProgress(const std::string& source, int pixels,
                                                              const QString& what) {
  // On a thread of its own, so the window paints; the user's input waits.
  std::vector<IntakeFont> fonts;
  std::exception_ptr failure;
  const std::string folder = FontsDir();
  // Set before the event loop turns below, so that a drop or close arriving there finds it. The
  // cancel flag is cleared as well, since an earlier conversion may have left it set.
  converting_ = true;
  cancelConversion_ = false;
  window_.statusBar->showMessage(what);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QProgressDialog* progress = nullptr;
  QTimer later;
  later.setSingleShot(true);
  // Runs on the window's thread, from the loop below. The captures by reference hold because that
  // loop does not leave this function before the worker is done.
  connect(&later, &QTimer::timeout, this, [&] {
    progress = new QProgressDialog(what, tr("キャンセル"), 0, 0, window_.widget);
    progress->setWindowTitle(u"Dotbento"_s);
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    progress->setWindowModality(Qt::WindowModal);
    // Cancel, Esc and the dialog's close all stop the worker.
    connect(progress, &QProgressDialog::canceled, this, [this] { cancelConversion_ = true; });
    connect(progress, &QDialog::rejected, this, [this] { cancelConversion_ = true; });
    progress->show();
  });
  later.start(kProgressAfterMs);
  bool done = false;
  // An exception leaving a std::thread would end the program, so whatever is thrown is kept in
  // failure and thrown again on the window's thread.
  std::thread worker([&] {
    try {
      fonts = ConvertForIntake(source, folder, {pixels, &cancelConversion_});
    } catch (...) {
      failure = std::current_exception();
    }
    // Posted to the window's thread, which both wakes the loop from WaitForMoreEvents and lets
    // done be a plain bool, as it is written and read on that thread alone.
    QMetaObject::invokeMethod(
        this, [&done] { done = true; }, Qt::QueuedConnection);
  });
  // The user's input waits until the dialog is up; then it is the dialog's,
  // the window blocked by its modality.
  while (!done)
    QCoreApplication::processEvents(
        (progress ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents) |
        QEventLoop::WaitForMoreEvents);
  // Joined before fonts and failure are read, which makes the worker's writes to them visible
  // here.
  worker.join();
  later.stop();
  // Still null when the conversion ended before the timer fired, which delete allows.
  delete progress;
  QApplication::restoreOverrideCursor();
  converting_ = false;
  window_.statusBar->clearMessage();
  // A close that came meanwhile goes on now.
  if (std::exchange(closeAfterConversion_, false))
    QMetaObject::invokeMethod(window_.widget, &QWidget::close, Qt::QueuedConnection);
  // Thrown last, so that the cursor, converting_ and a waiting close are dealt with after a
  // failure or cancel too.
  if (failure) std::rethrow_exception(failure);
  return fonts;
}

void IntakeController::ListFirstRunFonts() {
  const std::vector<std::string> family = FindShinonomeFamily(window_.firstRunFolders);
  if (family.empty()) return;
  TakeIn(PlanFonts(family));
  // The pair the text reads best in, whichever the lists ended on.
  for (FontKind kind : {FontKind::kKanji, FontKind::kAnk}) {
    FontListBox* box = Box(kind);
    const int row = Fonts(kind).IndexOf(
        QString::fromLatin1(kind == FontKind::kAnk ? kFirstRunAnk : kFirstRunKanji));
    // A missing font leaves the selection alone, and a row already selected is not clicked a
    // second time.
    if (row < 0 || row == box->SelectedRow()) continue;
    box->SelectRow(row);
    box->onClick(box);
  }
}

}  // namespace dotbento
