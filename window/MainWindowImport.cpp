// Fonts of other formats taken in: converted into the user's font folder
// while the window keeps painting, and a first run's fonts.
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <thread>

#include "Dialogs.h"
#include "MainWindow.h"
#include "StatusBar.h"
#include "Widgets.h"
#include "platform/FileName.h"
#include "settings/Intake.h"

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

namespace {

// A conversion shorter than this shows only the busy pointer and the status line.
constexpr int kProgressAfterMs = 1000;

QString ConvertWarning(const std::string& source, const std::string& warning) {
  return MainWindow::tr("%1: %2", "a converted font's source and what the conversion lost")
      .arg(ShownName(source), QString::fromStdString(warning));
}

}  // namespace

std::string MainWindow::FontsDir() const {
  if (!config_.fontsDir.empty()) return config_.fontsDir;
  return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
             .toStdString() +
         "/Dotbento/fonts";
}

std::optional<int> MainWindow::PixelSizeFor(const std::string& source) {
  const PixelSizeQuestion q = PixelSizeToAsk(ProbeFontSizes(source), settings_.outlinePixels);
  if (!q.ask) return q.offered;
  int size = q.offered;
  if (!dialogs_->AskPixelSize(this, ShownName(GetFileName(source)), q.choices, size))
    return std::nullopt;
  if (q.remember) settings_.outlinePixels = size;
  return size;
}

std::vector<std::string> MainWindow::ConvertPlanned(IntakePlan& plan, QStringList& warnings) {
  std::vector<std::vector<IntakeFont>> made(plan.convert.size());
  std::vector<std::string> failures;
  for (std::size_t i = 0; i < plan.convert.size(); ++i) {
    const std::string& source = plan.convert[i].path;
    try {
      const std::optional<int> size = PixelSizeFor(source);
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

std::vector<IntakeFont> MainWindow::ConvertWithProgress(const std::string& source, int pixels,
                                                        const QString& what) {
  // On a thread of its own, so the window paints; the user's input waits.
  std::vector<IntakeFont> fonts;
  std::exception_ptr failure;
  const std::string folder = FontsDir();
  converting_ = true;
  cancelConversion_ = false;
  statusBar_->showMessage(what);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QProgressDialog* progress = nullptr;
  QTimer later;
  later.setSingleShot(true);
  connect(&later, &QTimer::timeout, this, [&] {
    progress = new QProgressDialog(what, tr("キャンセル"), 0, 0, this);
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
  std::thread worker([&] {
    try {
      fonts = ConvertForIntake(source, folder, {pixels, &cancelConversion_});
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(
        this, [&done] { done = true; }, Qt::QueuedConnection);
  });
  // The user's input waits until the dialog is up; then it is the dialog's,
  // the window blocked by its modality.
  while (!done)
    QCoreApplication::processEvents(
        (progress ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents) |
        QEventLoop::WaitForMoreEvents);
  worker.join();
  later.stop();
  delete progress;
  QApplication::restoreOverrideCursor();
  converting_ = false;
  statusBar_->clearMessage();
  // A close that came meanwhile goes on now.
  if (closeAfterConversion_) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  if (failure) std::rethrow_exception(failure);
  return fonts;
}

void MainWindow::ListFirstRunFonts() {
  const std::vector<std::string> family = FindShinonomeFamily(config_.firstRunFolders);
  if (family.empty()) return;
  TakeIn(PlanFonts(family));
  // The pair the text reads best in, whichever the lists ended on.
  for (auto [box, name] :
       {std::pair(kanjiList_, kFirstRunKanji), std::pair(ankList_, kFirstRunAnk)}) {
    const int row = box->IndexOf(QString::fromLatin1(name));
    if (row < 0 || row == box->SelectedRow()) continue;
    box->SelectRow(row);
    ShowSelectedFont(box);
  }
}

}  // namespace dotbento
