/*
 * Brings fonts and texts into the main window, shows the selected font and saves the memo's text.
 * Font names and dropped names go on to the intake controller, while a text picked in the dialog
 * goes through OpenText, which reads it, settles unsaved changes and only then replaces the memo.
 * Selecting a list entry fills the path, bitmap and listing of its kind, kanji or ank, and the LCD
 * is then laid out from those paths. lastList_ ties the list menu together: a mouse press sets it
 * and the remove commands read it.
 */
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <utility>

#include "Dialogs.h"
#include "IntakeController.h"
#include "MainWindow.h"
#include "StatusBar.h"
#include "Widgets.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "platform/SjisCodec.h"
#include "render/FontSelection.h"
#include "settings/Intake.h"

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

void ShowListing(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
  // One conversion: no trail byte is an LF, so each line decodes as alone.
  std::string joined;
  // The LF goes between lines only, so "a" and "b" become "a\nb" with no empty line at the end,
  // and no lines at all leave the memo empty.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) joined += '\n';
    joined += lines[i];
  }
  memo->setPlainText(QString::fromUtf8(SjisToUtf8(joined).utf8));
  // The cursor moves first, because moving it can scroll the view; the bars are set after it.
  memo->moveCursor(QTextCursor::Start);
  memo->verticalScrollBar()->setValue(0);
  memo->horizontalScrollBar()->setValue(0);
}

namespace {

// Gives the count of all bad bytes but at most five positions: offsets 3, 8, 9, 12, 20 and 31 are
// reported as 6 bytes at "3, 8, 9, 12, 20, ...".
QString BadBytesNote(const std::string& path, const std::vector<std::size_t>& offsets,
                     TextEncoding encoding) {
  constexpr std::size_t kShown = 5;
  QString where;
  for (std::size_t i = 0; i < offsets.size() && i < kShown; ++i) {
    if (i) where += u", "_s;
    where += QString::number(offsets[i]);
  }
  if (offsets.size() > kShown) where += u", ..."_s;
  // One arg() for both: a name holding "%2" must not take the offsets.
  const QString note = encoding == TextEncoding::kUtf8
                           ? MainWindow::tr("%1: %n バイトを UTF-8 として読めません (位置 %2)",
                                            nullptr, static_cast<int>(offsets.size()))
                           : MainWindow::tr("%1: %n バイトを Shift-JIS として読めません (位置 %2)",
                                            nullptr, static_cast<int>(offsets.size()));
  return note.arg(ShownName(path), where);
}

}  // namespace

void MainWindow::ChooseFontsToOpen() { ChooseFilesToOpen(false); }
void MainWindow::ChooseTextToOpen() { ChooseFilesToOpen(true); }

// Serves both open commands. The dialog may return several names: the font route takes them all,
// the text route opens just the first.
void MainWindow::ChooseFilesToOpen(bool text) {
  std::string source = FileName(settings_.lastFontFile).fullName;
  OpenRequest request;
  if (!text) {
    // The converter's types beside FONTX2's own, all in the first choice.
    QString patterns = u"*.fnt *.tlf"_s;
    for (const std::string& p : ConvertibleFontPatterns())
      patterns += u" "_s + QString::fromStdString(p);
    request.filters
        << tr("font *.fnt,*.tlf,*.bdf,*.pcf,*.otb,*.ttf,*.otf,*.ttc (%1)").arg(patterns);
    request.title = tr("フォントを開く");
  } else {
    request.filters << tr("text *.txt (*.txt)");
    source = FileName(settings_.lastTextFile).fullName;
    request.title = tr("テキストを開く");
  }
  request.filters << tr("all (*)");
  // Taken after the branches, since the text branch replaces the font path in source with that of
  // the last text.
  request.startDir = GetFilePath(source);
  const std::vector<std::string> chosen = dialogs_->OpenFiles(this, request);
  // No choice changes nothing, and front() below needs at least one name.
  if (chosen.empty()) return;
  if (!text)
    AddFontFiles(chosen);
  else
    OpenText(chosen.front());
}

void MainWindow::DropFiles(const std::vector<std::string>& names) { intake_->TakeDrop(names); }

void MainWindow::AddFiles(const std::vector<std::string>& names) { intake_->TakeDrop(names); }

void MainWindow::AddFontFiles(const std::vector<std::string>& names) { intake_->TakeFonts(names); }

void MainWindow::TakeIn(const IntakePlan& plan) { intake_->TakeIn(plan); }

// Returns false if the user cancels the question or the save dialog that follows it; the memo then
// keeps its text and lastTextFile its value.
bool MainWindow::OpenText(const std::string& path) {
  // Read first: a file that cannot be read asks nothing and changes nothing.
  const std::string bytes = ReadFileBytes(path, kMaxTextFileBytes);
  if (memo_->document()->isModified()) {
    const UnsavedChoice choice = dialogs_->AskUnsaved(
        this, tr("テキストを開く"),
        tr("テキストが変更されています。%1 を開く前に保存しますか？").arg(ShownName(path)));
    if (choice == UnsavedChoice::Cancel) return false;
    // Going on requires a finished save. A choice that is neither Cancel nor Save falls through,
    // and the changes are dropped.
    if (choice == UnsavedChoice::Save && !SaveTextAs()) return false;
  }
  ShowMemoText(path, bytes);
  // Recorded only once the text is shown, because the next open dialog and SaveTextAs take their
  // folder and name from it.
  settings_.lastTextFile = FileName(path).iniName;
  UpdateLcd();
  return true;
}

// Neither asks about unsaved changes nor records the file in the settings; a caller that needs
// either must use OpenText.
void MainWindow::LoadMemoText(const std::string& path) {
  ShowMemoText(path, ReadFileBytes(path, kMaxTextFileBytes));
}

void MainWindow::ShowMemoText(const std::string& path, const std::string& bytes) {
  const std::vector<std::size_t> bad = SetMemoTextBytes(bytes);
  // Cleared after the text is in, so that OpenText asks only about edits made since the load.
  memo_->document()->setModified(false);
  // Bad bytes do not stop the load: the text stays in the memo and the status bar tells where they
  // are.
  if (!bad.empty()) statusBar_->showMessage(BadBytesNote(path, bad, memoBytes_.Encoding()));
}

void MainWindow::ShowSelectedFont(QObject* source) {
  auto* box = qobject_cast<FontListBox*>(source);
  // Null for a source that is not a font list as well as for a list with nothing selected.
  const FileName* entry = box ? box->Selected() : nullptr;
  if (!entry) return;
  const std::string path = entry->fullName;
  // Unsaved glyph edits of the font this one replaces are asked about first.
  if (!SettleGlyphEdits(box, path)) return;
  settings_.lastFontFile = FileName(path).iniName;
  FontSelection shown = SelectFont(path, static_cast<std::uint16_t>(settings_.kCodeStart));
  fontReadout_->setText(ShownName(shown.status));
  fontReadout_->show();
  if (!shown.kind) return;
  // The kind the header gives, whichever list holds the entry.
  const bool ank = shown.kind == FontKind::kAnk;
  (ank ? ankFontPath_ : kanjiFontPath_) = path;
  if (shown.table) {
    (ank ? ankBitmap_ : kanjiBitmap_) = std::move(*shown.table);
    (ank ? ankTable_ : kanjiTable_)->repaint();
  }
  // Thrown only after the path and any table are in place, so a result that has both a table and a
  // failure still shows its table.
  if (shown.failure) throw *shown.failure;
  if (!shown.listing) return;
  ShowListing(ank ? ankAttrs_ : kanjiAttrs_, *shown.listing);
  UpdateLcd();
  if (shown.missing)
    dialogs_->Message(this, u"Dotbento"_s, QString::fromUtf8(shown.missing->what()),
                      MessageKind::Error);
}

void MainWindow::SelectFontUnderPointer(QObject* source, QMouseEvent*) {
  lastList_ = qobject_cast<FontListBox*>(source);
}

void MainWindow::RemoveSelectedFont() { intake_->RemoveSelected(lastList_); }

void MainWindow::RemoveAllFonts() { intake_->RemoveAll(lastList_); }

// Acts on a list that has become empty; while entries remain, what is shown stays and only the LCD
// is rendered again.
void MainWindow::ForgetFontsOf(FontListBox* box) {
  if (box->count() == 0) {
    // Nothing of a font that is no longer listed stays on show.
    const bool ank = box->Kind() == FontKind::kAnk;
    // Both lists share one readout, so it is hidden only if it names this list's font. The test
    // must come before the path is cleared.
    if (fontReadout_->text() == ShownName(ank ? ankFontPath_ : kanjiFontPath_))
      fontReadout_->hide();
    (ank ? ankFontPath_ : kanjiFontPath_).clear();
    (ank ? ankAttrs_ : kanjiAttrs_)->clear();
    (ank ? ankBitmap_ : kanjiBitmap_) = Bitmap();
    (ank ? ankTable_ : kanjiTable_)->update();
  }
  UpdateLcd();
}

bool MainWindow::SaveTextAs() {
  // Where the last text went, else where it came from; under its name.
  const FileName last(FileName(settings_.lastTextFile).fullName);
  const std::string path =
      dialogs_->SaveFile(this, {tr("テキスト保存"),
                                {u"*.txt"_s},
                                settings_.textDir.empty() ? last.path : settings_.textDir,
                                ShownName(last.name)});
  if (path.empty()) return false;
  // Written before the folder is recorded and the modified mark cleared: if the write throws, the
  // text still counts as unsaved.
  WriteFileAtomic(path, MemoTextFor(path));
  settings_.textDir = GetFilePath(path);
  // Saved: opening another text loses nothing now.
  memo_->document()->setModified(false);
  return true;
}

}  // namespace dotbento
