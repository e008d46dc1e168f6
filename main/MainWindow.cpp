/*
 * Builds the main window and carries it from creation through showing to closing. The constructor
 * runs FormCreate, which lays out the widgets before anything uses them and ends with a first
 * drawing of the LCD. The memo's text passes through memoBytes_ in both directions, so lines whose
 * bytes would not survive decoding and encoding can be written back as they were read.
 */
#include "MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>

#include "Dialogs.h"
#include "FileDrop.h"
#include "Widgets.h"
#include "version/Version.h"

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

namespace {

// The memo's first text, until the settings bring the stored one.
const QString kInitialText = u"漢字フォント表示\n半角：fontx2\n温度：23.8℃\n湿度：45%"_s;

std::string OwnPath(const TForm1Config& c) {
  if (!c.exePath.empty()) return c.exePath;
  return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

}  // namespace

// A null sender and one without the property both give 0.
int TagOf(const QObject* sender) { return sender ? sender->property("Tag").toInt() : 0; }

TForm1::TForm1(TForm1Config config, QWidget* parent)
    : QMainWindow(parent),
      ImageList1(MakeImageList1()),
      imgList_small(MakeImgListSmall()),
      config_(std::move(config)),
      dialogs_(config_.dialogs) {
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
  setObjectName(u"Form1"_s);
  tabCount = 4;
  setWindowTitle(u"Dotbento"_s + u"  V"_s + QString::fromStdString(AppVersion.VerStr));
  ankFontPath.clear();
  kanjiFontPath.clear();
  exeFName.SetName(OwnPath(config_));
  iniPath = config_.iniPath.empty() ? exeFName.ChangeExt("ini") : config_.iniPath;
  bmpLcd.SetSize(600, 600);
  // The settings file's defaults, until it is read.
  lastFontFName.SetName("font.fnt");
  lastTextFName.SetName("font.txt");
  BuildLayout();
  BuildToolBar();
  BuildMenus();
  // Set before BindEvents, so nothing connected there runs for this text; UpdateLcd at the end
  // draws it.
  memoText->setPlainText(kInitialText);
  BindEvents();
  dropFilter_ = new TFileDropFilter(
      this, [this](std::vector<std::string> names) { Guard([&] { WMDropFiles(names); }); });
  kCodeStart = 0x8B40;
  resize(716, 690);
  move(298, 124);
  UpdateLcd();
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Spontaneous shows come from the window system, as when a minimised window is restored, and are
  // passed over.
  if (!event->spontaneous()) Guard([&] { FormShow(); });
}

void TForm1::FormShow() {
  // Runs at each show, while the rest below runs once.
  SetMemoTabs(memoText, tabCount);
  if (shown_) return;
  shown_ = true;
  if (!config_.openOnShow.empty()) {
    // Queued, so the files open after the show event has been handled; the exchange empties the
    // list as it hands it over.
    QMetaObject::invokeMethod(
        this, [this] { Guard([&] { WMDropFiles(std::exchange(config_.openOnShow, {})); }); },
        Qt::QueuedConnection);
  }
}

void TForm1::closeEvent(QCloseEvent* event) { FormClose(event); }

void TForm1::FormClose(QCloseEvent* event) {
  bmpAnk = Bitmap();
  bmpKanji = Bitmap();
  bmpLcd = Bitmap();
  event->accept();
}

bool TForm1::event(QEvent* event) {
  // Menu hovering sends empty status tips; the status bar keeps its font path.
  if (event->type() == QEvent::StatusTip) return true;
  return QMainWindow::event(event);
}

void TForm1::Exit1Click(QObject*) { close(); }

void TForm1::N1Click(QObject*) {
  dialogs_->Message(this, u"バージョン情報"_s, windowTitle(), TMessageKind::Info);
}

void TForm1::ShowFailure(const std::exception& e) { ShowException(*dialogs_, this, e); }

int TForm1::MemoHeight() const { return isVisible() ? memoText->height() : memoHeight_; }

void TForm1::SetMemoHeight(int pixels) {
  memoHeight_ = pixels;
  if (!isVisible()) {
    ApplyPaneSizes();
    return;
  }
  QList<int> s = pnRight->sizes();
  // The remaining pane gives up what the memo gains: from 100 to 130 it loses 30, and the total
  // stays the same. This must read the old s[1] before the next line replaces it.
  s[pnRight->RestIndex()] += s[1] - pixels;
  s[1] = pixels;
  pnRight->setSizes(s);
}

std::vector<std::string> TForm1::MemoLinesUtf8() const {
  std::vector<std::string> lines;
  const QTextDocument* doc = memoText->document();
  lines.reserve(static_cast<std::size_t>(doc->blockCount()));
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    lines.push_back(b.text().toUtf8().toStdString());
  return lines;
}

std::string TForm1::MemoTextBytes() const {
  // Join puts CR LF between lines, whichever line ends the loaded bytes had.
  return TMemoText::Join(memoBytes_.Encode(MemoLinesUtf8()));
}

std::vector<std::size_t> TForm1::SetMemoTextBytes(const std::string& bytes) {
  // Load replaces the byte records before the memo changes, because a redraw set off by the new
  // text encodes its lines against them.
  TMemoText::Loaded loaded = memoBytes_.Load(bytes);
  QString text;
  for (std::size_t i = 0; i < loaded.lines.size(); ++i) {
    if (i) text += u'\n';
    text += QString::fromUtf8(loaded.lines[i]);
  }
  memoText->setPlainText(text);
  // A member of a local is not moved on return by itself; without the move the offsets would be
  // copied.
  return std::move(loaded.badOffsets);
}

}  // namespace dotbento
