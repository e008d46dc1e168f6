#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <utility>

#include "Dialogs.h"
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
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) joined += '\n';
    joined += lines[i];
  }
  memo->setPlainText(QString::fromUtf8(SjisToUtf8(joined).utf8));
  memo->moveCursor(QTextCursor::Start);
  memo->verticalScrollBar()->setValue(0);
  memo->horizontalScrollBar()->setValue(0);
}

namespace {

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

void MainWindow::ChooseFilesToOpen(bool text) {
  std::string source = FileName(settings_.lastFontFile).FullName;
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
    source = FileName(settings_.lastTextFile).FullName;
    request.title = tr("テキストを開く");
  }
  request.filters << tr("all (*)");
  request.startDir = GetFilePath(source);
  const std::vector<std::string> chosen = dialogs_->OpenFiles(this, request);
  if (chosen.empty()) return;
  if (!text)
    AddFontFiles(chosen);
  else
    OpenText(chosen.front());
}

void MainWindow::DropFiles(const std::vector<std::string>& names) { AddFiles(names); }

void MainWindow::AddFiles(const std::vector<std::string>& names) { TakeIn(PlanDrop(names)); }

void MainWindow::AddFontFiles(const std::vector<std::string>& names) { TakeIn(PlanFonts(names)); }

void MainWindow::TakeIn(const IntakePlan& given) {
  // A drop while a conversion runs waits for it.
  if (converting_) {
    waitingPlans_.push_back(given);
    return;
  }
  IntakePlan plan = given;
  QStringList warnings;
  const std::vector<std::string> failed = ConvertPlanned(plan, warnings);
  if (!waitingPlans_.empty()) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          for (const IntakePlan& p : std::exchange(waitingPlans_, {})) Guard([&] { TakeIn(p); });
        },
        Qt::QueuedConnection);
  }
  auto replaced = AddToFontList(kanjiList_, plan.kanji);
  for (auto& r : AddToFontList(ankList_, plan.ank)) replaced.push_back(std::move(r));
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
  if (!said.isEmpty() && !warnings.isEmpty())
    said << tr("次のフォントは変換しましたが、警告があります:") + u"\n"_s +
                std::exchange(warnings, {}).join(u"\n"_s);
  if (!said.isEmpty())
    dialogs_->Message(this, tr("Error"), said.join(u"\n\n"_s), MessageKind::Error);
  const bool textOpened = !plan.text.empty() && OpenText(plan.text);
  // After the clicks, which show their own font's status.
  QStringList notes;
  // Among fonts a text could pass unseen: it is the memo's now.
  if (textOpened && plan.textBesideFonts)
    notes << tr("%1 をテキストとして開きました").arg(ShownName(plan.text));
  for (const auto& [old, now] : replaced)
    notes << tr("%1 を %2 に置き換えました").arg(ShownName(old), ShownName(now));
  notes << warnings;
  if (!notes.isEmpty())
    statusBar_->showMessage(notes.join(tr("、", "between notes in the status bar")));
}

std::vector<std::pair<std::string, std::string>> AddToFontList(
    FontListBox* Box, const std::vector<std::string>& Names) {
  std::vector<std::pair<std::string, std::string>> replaced;
  for (std::size_t i = 0; i < Names.size(); ++i) {
    const QString display = ShownName(GetFileName(Names[i]));
    int row = Box->IndexOf(display);
    if (row >= 0 && Box->FNameAt(row)->FullName != Names[i]) {
      replaced.emplace_back(Box->FNameAt(row)->FullName, Names[i]);
      Box->RemoveRow(row);
      row = -1;
    }
    if (row < 0) row = Box->InsertSorted(display, std::make_unique<FileName>(Names[i]));
    Box->SelectRow(row);
    if (i + 1 == Names.size() && Box->OnClick) Box->OnClick(Box);
  }
  return replaced;
}

bool MainWindow::OpenText(const std::string& path) {
  // Read first: a file that cannot be read asks nothing and changes nothing.
  const std::string bytes = ReadFileBytes(path, kMaxTextFileBytes);
  if (memo_->document()->isModified()) {
    const UnsavedChoice choice = dialogs_->AskUnsaved(
        this, tr("テキストを開く"),
        tr("テキストが変更されています。%1 を開く前に保存しますか？").arg(ShownName(path)));
    if (choice == UnsavedChoice::Cancel) return false;
    if (choice == UnsavedChoice::Save && !SaveTextAs()) return false;
  }
  ShowMemoText(path, bytes);
  settings_.lastTextFile = FileName(path).IniName;
  UpdateLcd();
  return true;
}

void MainWindow::LoadMemoText(const std::string& path) {
  ShowMemoText(path, ReadFileBytes(path, kMaxTextFileBytes));
}

void MainWindow::ShowMemoText(const std::string& path, const std::string& bytes) {
  const std::vector<std::size_t> bad = SetMemoTextBytes(bytes);
  memo_->document()->setModified(false);
  if (!bad.empty()) statusBar_->showMessage(BadBytesNote(path, bad, memoBytes_.Encoding()));
}

void MainWindow::ShowSelectedFont(QObject* Sender) {
  auto* box = qobject_cast<FontListBox*>(Sender);
  const FileName* entry = box ? box->Selected() : nullptr;
  if (!entry) return;
  const std::string path = entry->FullName;
  // Unsaved glyph edits of the font this one replaces are asked about first.
  if (!SettleGlyphEdits(box, path)) return;
  settings_.lastFontFile = FileName(path).IniName;
  FontSelection shown = SelectFont(path, static_cast<std::uint16_t>(settings_.kCodeStart));
  fontReadout_->setText(ShownName(shown.status));
  fontReadout_->show();
  if (!shown.kind) return;
  // The kind the header gives, whichever list holds the entry.
  const bool ank = shown.kind == FontKind::kAnk;
  (ank ? ankFontPath : kanjiFontPath) = path;
  if (shown.table) {
    (ank ? ankBitmap_ : kanjiBitmap_) = std::move(*shown.table);
    (ank ? ankTable_ : kanjiTable_)->repaint();
  }
  if (shown.failure) throw *shown.failure;
  if (!shown.listing) return;
  ShowListing(ank ? ankAttrs_ : kanjiAttrs_, *shown.listing);
  UpdateLcd();
  if (shown.missing)
    dialogs_->Message(this, u"Dotbento"_s, QString::fromUtf8(shown.missing->what()),
                      MessageKind::Error);
}

void MainWindow::SelectFontUnderPointer(QObject* Sender, QMouseEvent*) {
  lastList_ = qobject_cast<FontListBox*>(Sender);
}

void MainWindow::RemoveSelectedFont() {
  FontListBox* box = lastList_;
  if (!box || box->count() == 0) return;
  const int row = box->SelectedRow();
  if (row < 0 || !SettleRemovedFonts(box, row)) return;
  box->RemoveRow(row);
  if (box->count() > 0) {
    box->SelectRow(box->count() - 1);
    box->OnClick(box);
  }
  ForgetFontsOf(box);
}

void MainWindow::RemoveAllFonts() {
  FontListBox* box = lastList_;
  if (!box || box->count() == 0) return;
  if (!dialogs_->AskYesNo(this, tr("警告!"), tr("フォントリストから全て削除しますか？"))) return;
  if (!SettleRemovedFonts(box, -1)) return;
  box->RemoveAll();
  ForgetFontsOf(box);
}

void MainWindow::ForgetFontsOf(FontListBox* box) {
  if (box->count() == 0) {
    // Nothing of a font that is no longer listed stays on show.
    const bool ank = box->Tag() == 0;
    if (fontReadout_->text() == ShownName(ank ? ankFontPath : kanjiFontPath)) fontReadout_->hide();
    (ank ? ankFontPath : kanjiFontPath).clear();
    (ank ? ankAttrs_ : kanjiAttrs_)->clear();
    (ank ? ankBitmap_ : kanjiBitmap_) = Bitmap();
    (ank ? ankTable_ : kanjiTable_)->update();
  }
  UpdateLcd();
}

bool MainWindow::SaveTextAs() {
  // Where the last text went, else where it came from; under its name.
  const FileName last(FileName(settings_.lastTextFile).FullName);
  const std::string path =
      dialogs_->SaveFile(this, {tr("テキスト保存"),
                                {u"*.txt"_s},
                                settings_.textDir.empty() ? last.Path : settings_.textDir,
                                ShownName(last.Name)});
  if (path.empty()) return false;
  WriteFileAtomic(path, MemoTextFor(path));
  settings_.textDir = GetFilePath(path);
  // Saved: opening another text loses nothing now.
  memo_->document()->setModified(false);
  return true;
}

}  // namespace dotbento
