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
#include "export/ExportFormat.h"
#include "export/FontxCArray.h"
#include "platform/FileIO.h"
#include "platform/FileName.h"
#include "render/TextCoverage.h"

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

// Ties the text in the memo to the current fonts: a live count of missing characters, a menu
// switch that marks them on the LCD, and three ways of writing the fonts out. The coverage tally
// is created here, handed to the LCD controller and kept in step with the document, while the
// controller's signals drive the status bar readout and the menu's check mark. The writers share
// one shape: get a target, refuse a source font as target, write, then report in a message box or
// the status bar. Two of them read the tally, so this binding has to come before they are used.
void MainWindow::BindCoverage() {
  missingReadout_ = statusBar_->AddReadout(u"missingReadout"_s);
  coverage_ = new Coverage(memo_, memoBytes_, this);
  // Counts the text already in the memo, because contentsChange reports only later edits.
  coverage_->Retally();
  lcd_->SetCoverage(coverage_);
  connect(lcd_, &LcdViewController::MissingCounted, this,
          [this](std::size_t missing) { ShowMissing(missing); });
  connect(lcd_, &LcdViewController::DrawFailed, this,
          [this](const std::vector<FontFailure>& failures) { ShowDrawFailures(failures); });
  // The signal's second number, the characters removed, is dropped; Follow gets the position and
  // the number added.
  connect(
      memo_->document(), &QTextDocument::contentsChange, this,
      [this](int position, int, int added) { Guard([&] { coverage_->Follow(position, added); }); });
}

void MainWindow::ShowMissing(std::size_t missing) {
  // Qt puts the third argument in place of %n, so 3 missing reads "3 文字が…"; at zero the text is
  // emptied and the label hidden.
  missingReadout_->setText(
      missing ? tr("%n 文字がフォントにありません", nullptr, static_cast<int>(missing))
              : QString());
  missingReadout_->setVisible(missing != 0);
}

void MainWindow::AddFirmwareMenus(QMenu* file, QMenu* display) {
  QAction* before = nullptr;
  // Without a separator of that name, before stays null and insertAction appends to the end of the
  // menu. Each new entry goes in front of the same action, so the entries appear in the order of
  // these calls.
  for (QAction* a : file->actions())
    if (a->objectName() == u"fileSeparator"_s) before = a;
  QAction* gap = new QAction(this);
  gap->setSeparator(true);
  gap->setObjectName(u"firmwareSeparator"_s);
  file->insertAction(before, gap);
  file->insertAction(before, NewAction(u"saveSubsetItem"_s, tr("テキストのサブセットを保存(&s)..."),
                                       miNone, [this] { SaveTextSubset(); }));
  file->insertAction(before, NewAction(u"exportCItem"_s, tr("C 配列で書き出し(&c)..."), miNone,
                                       [this] { ExportCArrayOfFont(); }));
  file->insertAction(
      before, NewAction(u"exportFirmwareItem"_s, tr("ファームウェア用に書き出し(&w)…"), miNone,
                        [this] { ExportForFirmware(); }));
  display->addSeparator()->setObjectName(u"markSeparator"_s);
  markMissingItem_ = NewAction(u"markMissingItem"_s, tr("フォントにない文字を枠で示す(&m)"), miNone,
                               [this] { ToggleMarkMissing(); });
  markMissingItem_->setCheckable(true);
  display->addAction(markMissingItem_);
  // The check mark is set from the controller's state, so it also follows a change made elsewhere.
  // setChecked does not emit triggered, so this does not start another toggle.
  connect(lcd_, &LcdViewController::MarkingChanged, this,
          [this] { markMissingItem_->setChecked(lcd_->MarkMissing()); });
}

void MainWindow::ToggleMarkMissing() { lcd_->ToggleMarkMissing(); }

// Returns an empty string when no kanji font is chosen, the dialog gives no path, or the target is
// refused; callers then simply stop. The folder is read and written: empty, it falls back to the
// font's own path, and an accepted choice replaces it. A base name K16 with suffix "_subset.fnt"
// is offered as "K16_subset.fnt".
std::string MainWindow::KanjiFontTarget(const QString& title, const QStringList& filters,
                                        const QString& suffix, std::string& folder) {
  if (kanjiFontPath_.empty()) {
    dialogs_->Message(this, u"Dotbento"_s, tr("漢字フォントが選ばれていません"), MessageKind::Info);
    return {};
  }
  const FileName font(kanjiFontPath_);
  const std::string path = dialogs_->SaveFile(
      this,
      {title, filters, folder.empty() ? font.path : folder, ShownName(font.baseName) + suffix});
  // Both callers read the kanji font to make their output, so the target must be another file.
  // Checking before the folder is stored keeps a refused choice from being remembered.
  if (!path.empty() && IsSameFile(path, kanjiFontPath_)) {
    dialogs_->Message(this, u"Dotbento"_s,
                      tr("%1: 元のフォントには保存できません").arg(ShownName(path)),
                      MessageKind::Error);
    return {};
  }
  if (!path.empty()) folder = GetFilePath(path);
  return path;
}

void MainWindow::SaveTextSubset() {
  const std::string path =
      KanjiFontTarget(tr("テキストのサブセットを保存"), {tr("font *.fnt (*.fnt)"), tr("all (*)")},
                      u"_subset.fnt"_s, settings_.subsetDir);
  if (path.empty()) return;
  const TextSubsetWritten w =
      WriteSubsetForText(coverage_->Tally().TextLines(), kanjiFontPath_, path);
  if (!w.written) {
    dialogs_->Message(this, u"Dotbento"_s,
                      tr("%1: テキストの漢字がフォントにひとつもないため、保存しませんでした")
                          .arg(ShownName(kanjiFontPath_)),
                      MessageKind::Error);
    return;
  }
  QString note = tr("%1: %2 文字、%3 ブロックを保存しました")
                     .arg(ShownName(path), QString::number(w.glyphs), QString::number(w.blocks));
  // Characters the font lacks do not stop the save; their number is added to the note.
  if (!w.missing.empty())
    note += tr("（%n 文字はフォントにありません）", nullptr, static_cast<int>(w.missing.size()));
  statusBar_->showMessage(note);
}

void MainWindow::ExportCArrayOfFont() {
  const std::string path =
      KanjiFontTarget(tr("C 配列で書き出し"), {tr("C header *.h (*.h)"), tr("all (*)")}, u".h"_s,
                      settings_.exportDir);
  if (path.empty()) return;
  const std::string symbol = CSymbolFor(kanjiFontPath_);
  const FontxReport report = ExportCArray(kanjiFontPath_, path, {symbol, false});
  if (!report.Sound()) {
    QString text =
        tr("%1: フォントに誤りがあるため書き出しませんでした").arg(ShownName(kanjiFontPath_));
    // Lists just the findings flagged as errors, one to a line.
    for (const FontxFinding& f : report.findings)
      if (f.error) text += u"\n"_s + QString::fromStdString(DescribeFinding(report, f));
    dialogs_->Message(this, u"Dotbento"_s, text, MessageKind::Error);
    return;
  }
  statusBar_->showMessage(
      tr("%1: %2 バイトを %3 として書き出しました")
          .arg(ShownName(path), QString::number(report.fileSize), QString::fromStdString(symbol)));
}

// The current fonts in a format of the registry, the one whose filter the
// save dialog was left on; the file is written whole or not at all.
void MainWindow::ExportForFirmware() {
  // One font of either kind is enough to go on; whether it suits the chosen format is checked once
  // the format is known.
  if (ankFontPath_.empty() && kanjiFontPath_.empty()) {
    dialogs_->Message(this, u"Dotbento"_s, tr("フォントが選ばれていません"), MessageKind::Info);
    return;
  }
  const std::vector<const ExportFormat*>& formats = ExportFormats();
  QStringList filters;
  // Filters are built in the order of the formats, so the filter index the dialog returns also
  // picks the format. Extensions "h" and "c" give "Title (*.h *.c)".
  for (const ExportFormat* f : formats) {
    QStringList patterns;
    for (std::string_view e : f->Extensions())
      patterns << u"*."_s + QString::fromUtf8(e.data(), static_cast<qsizetype>(e.size()));
    filters << QString::fromUtf8(f->Title().data(), static_cast<qsizetype>(f->Title().size())) +
                   u" ("_s + patterns.join(u' ') + u")"_s;
  }
  const ExportTarget target = dialogs_->SaveExport(this, tr("ファームウェア用に書き出し"), filters,
                                                   tr("テキストの文字だけ"), exportTextOnly_);
  if (target.path.empty()) return;
  // Kept only when a path was chosen, and offered as the checkbox state next time.
  exportTextOnly_ = target.checked;
  // An index outside the list is pulled to its nearest end: -1 becomes 0, and 5 with three formats
  // becomes 2. The list must not be empty, or the upper bound falls below the lower.
  const ExportFormat& format = *formats[static_cast<std::size_t>(
      std::clamp(target.filter, 0, static_cast<int>(formats.size()) - 1))];
  ExportRequest request;
  request.kanjiCodes = lcd_->RenderedLayout().kanjiCodes;
  // Only the fonts this format takes enter the request; the checks below treat an empty path as no
  // font.
  switch (format.Fonts()) {
    case ExportFonts::kAnk:
      request.ankFontPath = ankFontPath_;
      break;
    case ExportFonts::kKanji:
      request.kanjiFontPath = kanjiFontPath_;
      break;
    case ExportFonts::kAnkOrKanji:  // the kanji font, as the C array entry takes it
      if (kanjiFontPath_.empty())
        request.ankFontPath = ankFontPath_;
      else
        request.kanjiFontPath = kanjiFontPath_;
      break;
    case ExportFonts::kBoth:
      request.ankFontPath = ankFontPath_;
      request.kanjiFontPath = kanjiFontPath_;
      break;
  }
  // Only the single-font formats can end up here, since the other two take whichever font the
  // first check found.
  if (request.ankFontPath.empty() && request.kanjiFontPath.empty()) {
    dialogs_->Message(this, u"Dotbento"_s,
                      format.Fonts() == ExportFonts::kAnk ? tr("ANK フォントが選ばれていません")
                                                          : tr("漢字フォントが選ばれていません"),
                      MessageKind::Info);
    return;
  }
  for (const std::string& font : {request.ankFontPath, request.kanjiFontPath})
    if (!font.empty() && IsSameFile(target.path, font)) {
      dialogs_->Message(this, u"Dotbento"_s,
                        tr("%1: 元のフォントには保存できません").arg(ShownName(target.path)),
                        MessageKind::Error);
      return;
    }
  // Declared outside the condition because the request holds just a pointer to it, which must stay
  // valid through Export. Unticked, the pointer is left as it was.
  const std::vector<TextLine> lines = coverage_->Tally().TextLines();
  if (target.checked) request.text = &lines;
  ExportResult result;
  try {
    result = Export(format, request, target.path);
  } catch (const std::exception& e) {
    ShowException(*dialogs_, this, e);
    return;
  }
  // Stops at the first unsound font, so one message names one font and its errors, and the success
  // note below is not reached.
  for (const auto& [font, report] : result.fonts) {
    if (report.Sound()) continue;
    QString text = tr("%1: フォントに誤りがあるため書き出しませんでした").arg(ShownName(font));
    for (const FontxFinding& f : report.findings)
      if (f.error) text += u"\n"_s + QString::fromStdString(DescribeFinding(report, f));
    dialogs_->Message(this, u"Dotbento"_s, text, MessageKind::Error);
    return;
  }
  QString note =
      tr("%1: %2 字を書き出しました").arg(ShownName(target.path), QString::number(result.glyphs));
  if (!result.missing.empty())
    note +=
        tr("（%n 文字はフォントにありません）", nullptr, static_cast<int>(result.missing.size()));
  statusBar_->showMessage(note);
}

}  // namespace dotbento
