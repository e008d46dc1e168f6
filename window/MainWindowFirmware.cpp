// What the text needs of the fonts: the count of missing characters in the
// status bar, their cells marked on the LCD, and the kanji font cut to the
// text or written as a C array.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <algorithm>

#include "Dialogs.h"
#include "MainWindow.h"
#include "StatusBar.h"
#include "Widgets.h"
#include "export/FontxCArray.h"
#include "platform/FileIO.h"
#include "render/TextCoverage.h"

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

namespace {

Rect Bounds(const std::vector<Rect>& cells) {
  Rect all;
  for (const Rect& c : cells) all = Union(all, c);
  return all;
}

bool SameRects(const std::vector<Rect>& a, const std::vector<Rect>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

void MainWindow::BindCoverage() {
  stMissing = stBar->AddReadout(u"stMissing"_s);
  RetallyMemo();
  connect(memoText->document(), &QTextDocument::contentsChange, this,
          [this](int position, int removed, int added) {
            Guard([&] { FollowMemoChange(position, removed, added); });
          });
}

void MainWindow::RetallyMemo() {
  std::vector<std::string> utf8 = MemoLinesUtf8();
  std::vector<std::string> sjis = memoBytes_.Encode(utf8);
  tally_.Replace(0, tally_.Lines().size(), std::move(sjis), std::move(utf8));
}

void MainWindow::FollowMemoChange(int position, int, int added) {
  const QTextDocument* doc = memoText->document();
  // A text loaded whole: its lines' bytes came with it.
  if (loadedLines_ && position == 0 && added >= doc->characterCount() - 1 &&
      static_cast<std::size_t>(doc->blockCount()) == loadedLines_->sjis.size()) {
    tally_.Replace(0, tally_.Lines().size(), std::move(loadedLines_->sjis),
                   MemoText::Split(loadedLines_->text));
    loadedLines_.reset();
    return;
  }
  // The blocks from the change's start to its end replace as many old lines
  // as leave the rest of the text where it was.
  QTextBlock first = doc->findBlock(position), last = doc->findBlock(position + added);
  if (!first.isValid()) first = doc->lastBlock();
  if (!last.isValid()) last = doc->lastBlock();
  const std::optional<LineSplice> splice = SpliceOfEdit(first.blockNumber(), last.blockNumber(),
                                                        doc->blockCount(), tally_.Lines().size());
  if (!splice) {
    RetallyMemo();
    return;
  }
  std::vector<std::string> utf8;
  for (QTextBlock b = first; b.isValid() && b.blockNumber() <= last.blockNumber(); b = b.next())
    utf8.push_back(b.text().toUtf8().toStdString());
  std::vector<std::string> sjis = memoBytes_.Encode(utf8, splice->from);
  tally_.Replace(splice->from, splice->removed, std::move(sjis), std::move(utf8));
}

Rect MainWindow::ShowCoverage(const TextPlacement& placement, const LayoutParams& params) {
  const std::size_t missing = tally_.MissingCount(params);
  stMissing->setText(missing
                         ? tr("%n 文字がフォントにありません", nullptr, static_cast<int>(missing))
                         : QString());
  stMissing->setVisible(missing != 0);
  std::vector<Rect> boxes;
  if (settings_.markMissing) boxes = tally_.MissingCells(placement, params);
  if (SameRects(boxes, missingBoxes_)) return {};
  const Rect changed = Union(Bounds(boxes), Bounds(missingBoxes_));
  missingBoxes_ = std::move(boxes);
  return changed;
}

void MainWindow::AddFirmwareMenus(QMenu* file, QMenu* display) {
  QAction* before = nullptr;
  for (QAction* a : file->actions())
    if (a->objectName() == u"mnFileSeparator"_s) before = a;
  QAction* gap = new QAction(this);
  gap->setSeparator(true);
  gap->setObjectName(u"mnFirmwareSeparator"_s);
  file->insertAction(before, gap);
  file->insertAction(before, NewAction(u"mnSaveSubset"_s, tr("テキストのサブセットを保存(&s)..."),
                                       miNone, [this] { SaveTextSubset(); }));
  file->insertAction(before, NewAction(u"mnExportC"_s, tr("C 配列で書き出し(&c)..."), miNone,
                                       [this] { ExportCArrayOfFont(); }));
  display->addSeparator()->setObjectName(u"mnMarkSeparator"_s);
  mnMarkMissing = NewAction(u"mnMarkMissing"_s, tr("フォントにない文字を枠で示す(&m)"), miNone,
                            [this] { ToggleMarkMissing(); });
  mnMarkMissing->setCheckable(true);
  display->addAction(mnMarkMissing);
  showStored_.push_back([this] { mnMarkMissing->setChecked(settings_.markMissing); });
}

void MainWindow::ToggleMarkMissing() {
  settings_.markMissing = !settings_.markMissing;
  mnMarkMissing->setChecked(settings_.markMissing);
  UpdateLcd();
}

std::string MainWindow::KanjiFontTarget(const QString& title, const QStringList& filters) {
  if (kanjiFontPath.empty()) {
    dialogs_->Message(this, u"Dotbento"_s, tr("漢字フォントが選ばれていません"), MessageKind::Info);
    return {};
  }
  const std::string path = dialogs_->SaveFile(this, title, filters);
  if (!path.empty() && IsSameFile(path, kanjiFontPath)) {
    dialogs_->Message(this, u"Dotbento"_s,
                      tr("%1: 元のフォントには保存できません").arg(ShownName(path)),
                      MessageKind::Error);
    return {};
  }
  return path;
}

void MainWindow::SaveTextSubset() {
  const std::string path =
      KanjiFontTarget(tr("テキストのサブセットを保存"), {tr("font *.fnt (*.fnt)"), tr("all (*)")});
  if (path.empty()) return;
  const TextSubsetWritten w = WriteSubsetForText(tally_.TextLines(), kanjiFontPath, path);
  if (!w.written) {
    dialogs_->Message(this, u"Dotbento"_s,
                      tr("%1: テキストの漢字がフォントにひとつもないため、保存しませんでした")
                          .arg(ShownName(kanjiFontPath)),
                      MessageKind::Error);
    return;
  }
  QString note = tr("%1: %2 文字、%3 ブロックを保存しました")
                     .arg(ShownName(path), QString::number(w.glyphs), QString::number(w.blocks));
  if (!w.missing.empty())
    note += tr("（%n 文字はフォントにありません）", nullptr, static_cast<int>(w.missing.size()));
  stBar->showMessage(note);
}

void MainWindow::ExportCArrayOfFont() {
  const std::string path =
      KanjiFontTarget(tr("C 配列で書き出し"), {tr("C header *.h (*.h)"), tr("all (*)")});
  if (path.empty()) return;
  const std::string symbol = CSymbolFor(kanjiFontPath);
  const FontxReport report = ExportCArray(kanjiFontPath, path, {symbol, false});
  if (!report.Sound()) {
    QString text =
        tr("%1: フォントに誤りがあるため書き出しませんでした").arg(ShownName(kanjiFontPath));
    for (const FontxFinding& f : report.findings)
      if (f.error) text += u"\n"_s + QString::fromStdString(DescribeFinding(report, f));
    dialogs_->Message(this, u"Dotbento"_s, text, MessageKind::Error);
    return;
  }
  stBar->showMessage(
      tr("%1: %2 バイトを %3 として書き出しました")
          .arg(ShownName(path), QString::number(report.fileSize), QString::fromStdString(symbol)));
}

}  // namespace dotbento
