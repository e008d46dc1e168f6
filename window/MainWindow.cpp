#include "MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <future>

#include "Dialogs.h"
#include "FileDrop.h"
#include "IntakeController.h"
#include "StatusBar.h"
#include "Widgets.h"
#include "WindowPlacement.h"
#include "about/AboutBox.h"
#include "about/ProgramIcon.h"
#include "magnifier/Magnifier.h"
#include "platform/FileIO.h"
#include "platform/Lines.h"
#include "settings/Settings.h"
#include "version/Version.h"

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

namespace {

// The memo's first text, until the settings bring the stored one.
const QString kInitialText = u"漢字フォント表示\n半角：fontx2\n温度：23.8℃\n湿度：45%"_s;

std::string UserConfigDir() {
  return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
      .toStdString();
}

std::string OwnPath(const MainWindowConfig& c) {
  if (!c.exePath.empty()) return c.exePath;
  return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

// QString::fromUtf8 of a long text, its parts side by side: cut after line
// ends, each converts as it does within the whole.
QString MemoString(const std::string& utf8) {
  const std::size_t parts = PartsWorthThreads(utf8.size());
  if (parts < 2) return QString::fromUtf8(utf8);
  std::vector<std::future<QString>> converted;
  for (std::string_view part : PartsAtNewlines(utf8, parts)) {
    const QByteArrayView piece(part.data(), static_cast<qsizetype>(part.size()));
    converted.push_back(std::async(std::launch::async | std::launch::deferred,
                                   [piece] { return QString::fromUtf8(piece); }));
  }
  std::vector<QString> pieces;
  qsizetype size = 0;
  for (auto& f : converted) size += pieces.emplace_back(f.get()).size();
  QString text;
  text.reserve(size);
  for (const QString& piece : pieces) text += piece;
  return text;
}

}  // namespace

MainWindow::MainWindow(MainWindowConfig config, QWidget* parent)
    : QMainWindow(parent),
      toolIcons_(MakeImageList1()),
      menuIcons_(MakeImgListSmall()),
      config_(std::move(config)),
      dialogs_(config_.dialogs) {
  BuildWindow();
  // The other two windows come after the main one, hidden.
  magnifier_ = new Magnifier(this);
  placement_ = new WindowPlacement(this);
  magnifierPlacement_ = new WindowPlacement(magnifier_);
  aboutBox_ = new AboutBox(this);
  aboutBox_->SetIcon(QPixmap::fromImage(DrawProgramIcon()));
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildWindow() {
  setObjectName(u"Form1"_s);
  setWindowTitle(u"Dotbento"_s + u"  V"_s + QString::fromStdString(AppVersion.text));
  ankFontPath_.clear();
  kanjiFontPath_.clear();
  // Files named on the command line are stored, so they must not depend on
  // the folder the program was started from.
  for (std::string& file : config_.openOnShow) file = AbsolutePath(file);
  exeName_.SetName(OwnPath(config_));
  const std::string userDir = UserConfigDir();
  const SettingsPlace place = ResolveSettingsPlace(exeName_.fullName, userDir);
  // The user's folder may not exist yet; without it no close could save.
  if (config_.iniPath.empty() && place.dataDir == userDir)
    QDir().mkpath(QFile::decodeName(QByteArray::fromStdString(userDir)));
  iniPath_ = config_.iniPath.empty() ? place.iniPath : config_.iniPath;
  dataDir_ = !config_.dataDir.empty()  ? config_.dataDir
             : config_.iniPath.empty() ? place.dataDir
                                       : FileName(config_.iniPath).path;
  settings_.lastFontFile = FileName(exeName_.ChangeExt("fnt")).iniName;
  settings_.lastTextFile = FileName(exeName_.ChangeExt("txt")).iniName;
  firstRun_ = !FileName::Exists(iniPath_);
  // The settings, and the headers of every listed font, are read while the
  // controls are made: the core touches no control.
  std::future<SettingsStart> start =
      std::async(std::launch::async, StartSettings, iniPath_, dataDir_, FontsDir());
  BuildLayout();
  BuildToolBar();
  BuildMenus();
  memo_->setPlainText(kInitialText);
  BindEvents();
  IntakeController::Window intake;
  intake.widget = this;
  intake.dialogs = dialogs_;
  intake.statusBar = statusBar_;
  intake.kanjiList = kanjiList_;
  intake.ankList = ankList_;
  intake.outlinePixels = &settings_.outlinePixels;
  intake.fontsDir = FontsDir();
  intake.firstRunFolders = config_.firstRunFolders;
  intake.openText = [this](const std::string& path) { return OpenText(path); };
  intake.settleRemoved = [this](FontListBox* box, int row) { return SettleRemovedFonts(box, row); };
  intake.removed = [this](FontListBox* box) { ForgetFontsOf(box); };
  intake_ = new IntakeController(std::move(intake), this);
  dropFilter_ = new FileDropFilter(
      this, [this](std::vector<std::string> names) { Act([&] { DropFiles(names); }); });
  resize(716, 690);
  move(298, 124);
  UpdateLcd();
  try {
    ApplyStart(iniPath_, start.get());
  } catch (const std::exception& e) {
    // The window opens with what was set up to the failure.
    ShowFailure(e);
    return;
  }
  settings_.kCodeStart = StoredSettings().kCodeStart;
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) Guard([&] { FirstShow(); });
}

void MainWindow::FirstShow() {
  PlaceMagnifierAgainstMain();
  SetMemoTabs(memo_, settings_.tabCount);
  if (shown_) return;
  shown_ = true;
  // Once the window shows, so that a conversion's progress has a window to show over.
  if (firstRun_ || !config_.openOnShow.empty()) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          // Something to show at once: the fonts a Debian system has.
          if (std::exchange(firstRun_, false)) Guard([&] { intake_->ListFirstRunFonts(); });
          if (!config_.openOnShow.empty())
            Guard([&] { DropFiles(std::exchange(config_.openOnShow, {})); });
        },
        Qt::QueuedConnection);
  }
}

void MainWindow::closeEvent(QCloseEvent* event) { SaveAndClose(event); }

void MainWindow::SaveAndClose(QCloseEvent* event) {
  // A conversion is cancelled, and the close goes on once it has stopped.
  if (intake_->DeferClose()) {
    event->ignore();
    return;
  }
  if (!SettleAllGlyphEdits()) {
    event->ignore();
    return;
  }
  try {
    SaveSettings(iniPath_);
  } catch (const std::exception& e) {
    // The first close is abandoned: nothing is lost, and the text can be saved
    // elsewhere. The next one ends the program even where nothing can be saved.
    if (!closeRefused_) {
      closeRefused_ = true;
      dialogs_->Message(
          this, u"Dotbento"_s,
          QString::fromUtf8(e.what()) + u"\n\n"_s + tr("もう一度閉じると、保存せずに終了します。"),
          MessageKind::Error);
      event->ignore();
      return;
    }
  }
  ankBitmap_ = Bitmap();
  kanjiBitmap_ = Bitmap();
  lcd_->FreeLcd();
  event->accept();
}

bool MainWindow::event(QEvent* event) {
  // Menu hovering sends empty status tips; the status bar keeps its font path.
  if (event->type() == QEvent::StatusTip) return true;
  return QMainWindow::event(event);
}

std::string MainWindow::FontsDir() const { return FontsFolder(config_.fontsDir); }

void MainWindow::ShowAbout() { aboutBox_->Popup(); }

void MainWindow::ShowFailure(const std::exception& e) { ShowException(*dialogs_, this, e); }

void MainWindow::ClearMessage() { statusBar_->clearMessage(); }

void MainWindow::SetMemoHeight(int pixels) {
  settings_.memoHeight = pixels;
  if (!isVisible()) {
    ApplyPaneSizes();
    return;
  }
  QList<int> s = rightPane_->sizes();
  s[rightPane_->RestIndex()] += s[1] - pixels;
  s[1] = pixels;
  rightPane_->setSizes(s);
}

std::vector<std::string> MainWindow::MemoLinesUtf8() const { return LinesUtf8(*memo_->document()); }

std::string MainWindow::MemoTextBytes() const { return memoBytes_.Store(MemoLinesUtf8()).bytes; }

std::string MainWindow::MemoTextFor(const std::string& path) {
  MemoText::Stored stored = memoBytes_.Store(MemoLinesUtf8());
  if (!stored.missing.empty())
    statusBar_->showMessage(
        tr("%1: Shift-JIS にない文字 %2 があるため UTF-8 (BOM 付き) で保存します")
            .arg(QString::fromStdString(path), QString::fromStdString(stored.missing)));
  return std::move(stored.bytes);
}

std::vector<std::size_t> MainWindow::SetMemoTextBytes(const std::string& bytes) {
  // One conversion for the whole text: a line at a time costs a string each.
  MemoText::LoadedText loaded = memoBytes_.LoadText(bytes);
  coverage_->ExpectLoaded(std::move(loaded.sjis), loaded.text);
  struct Drop {
    Coverage* coverage;
    ~Drop() { coverage->ForgetLoaded(); }  // taken by the change it was for, or by none
  } drop{coverage_};
  memo_->setPlainText(MemoString(loaded.text));
  return std::move(loaded.badOffsets);
}

}  // namespace dotbento
