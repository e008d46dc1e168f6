// The main window's side of the settings file: applying what was read in the
// program's order, and writing everything at close.
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>

#include "Dialogs.h"
#include "IntakeController.h"
#include "MainWindow.h"
#include "Widgets.h"
#include "WindowPlacement.h"
#include "magnifier/Magnifier.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "settings/Settings.h"

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

namespace {

// Why a settings file could not be taken, from what the error carries.
QString Reason(const Error& e) {
  const QString sys = QString::fromLocal8Bit(SystemReason(e.SysErrno()));
  switch (e.Kind()) {
    case ErrorKind::kCannotOpen:
      return QCoreApplication::translate("dotbento::MainWindow", "開けません (%1)").arg(sys);
    case ErrorKind::kCannotRead:
      return QCoreApplication::translate("dotbento::MainWindow",
                                         "読み込み中にエラーが起きました (%1)")
          .arg(sys);
    case ErrorKind::kTooLarge:
      return QCoreApplication::translate("dotbento::MainWindow",
                                         "大きすぎます (%1 バイト、上限 %2 バイト)")
          .arg(e.Size())
          .arg(e.Limit());
    case ErrorKind::kNotRegular:
      return QCoreApplication::translate("dotbento::MainWindow", "通常のファイルではありません");
    case ErrorKind::kNotText:
      return QCoreApplication::translate(
                 "dotbento::MainWindow",
                 "テキストではありません (位置 %1 に NUL 文字か制御文字があります)")
          .arg(e.Size());
    default:
      return QString::fromUtf8(e.what());
  }
}

QString SetAsideText(const std::string& iniPath, const SetAside& a) {
  const QString head =
      QCoreApplication::translate("dotbento::MainWindow", "設定ファイル %1 を使えません: %2")
          .arg(ShownName(iniPath), Reason(a.reason));
  if (a.notMoved)
    return head + u'\n' +
           QCoreApplication::translate(
               "dotbento::MainWindow",
               "%1 に移せないため (%2)、既定の設定で始めます。終了時にも書き込みません。")
               .arg(ShownName(a.notMoved->Path()),
                    QString::fromLocal8Bit(SystemReason(a.notMoved->SysErrno())));
  return head + u'\n' +
         QCoreApplication::translate(
             "dotbento::MainWindow",
             "元のファイルは %1 に移して残し、新しい設定ファイルを作ります。")
             .arg(ShownName(a.to));
}

// An index outside the list selects nothing.
void SelectStored(FontListBox* box, std::int32_t index) {
  box->SelectRow(index >= 0 && index < box->count() ? index : -1);
}

}  // namespace

void MainWindow::ApplyStart(const std::string& path, const SettingsStart& start) {
  // Until the stored text is in the memo, no close may save another over it.
  unreadText_ = start.text;
  if (start.setAside)
    dialogs_->Message(this, u"Dotbento"_s, SetAsideText(path, *start.setAside), MessageKind::Error);
  const StoredSettings& s = start.settings;
  intake_->Fonts(FontKind::kAnk).Fill(s.ankList);
  intake_->Fonts(FontKind::kKanji).Fill(s.kanjiList);
  ApplySettings(s);
  SelectStored(kanjiList_, s.selKanji);
  SelectStored(ankList_, s.selAnk);
  // As a user's click: a font that fails is shown and the loading goes on, so
  // that the stored text still comes in and the next save does not lose it.
  if (kanjiList_->Selected()) Guard([&] { ShowSelectedFont(kanjiList_); });
  if (ankList_->Selected()) Guard([&] { ShowSelectedFont(ankList_); });
  // A text that cannot be read is named and kept: the close does not save over it.
  if (!start.text.empty())
    Guard([&] {
      LoadMemoText(start.text);
      unreadText_.clear();
    });
}

void MainWindow::ApplySettings(const StoredSettings& s) {
  if (s.kCodeStart < 0 || s.kCodeStart > 0xFFFF) throw RangeError();
  settings_ = s;
  // The lists hold their own entries, the LCD view its own values: the text's
  // layout here is without a panel.
  settings_.ankList.clear();
  settings_.kanjiList.clear();
  settings_.panels = PanelSettings();
  // As the records of the last files keep them.
  settings_.lastFontFile = FileName(s.lastFontFile).iniName;
  settings_.lastTextFile = FileName(s.lastTextFile).iniName;
  for (const auto& show : showStored_) show();
  lcd_->Take(s);
}

StoredSettings MainWindow::Settings() const {
  StoredSettings s = settings_;
  s.ankList = intake_->Fonts(FontKind::kAnk).Paths();
  s.kanjiList = intake_->Fonts(FontKind::kKanji).Paths();
  s.selKanji = kanjiList_->SelectedRow();
  s.selAnk = ankList_->SelectedRow();
  s.form1 = placement_->Current();
  s.fmZoom = magnifierPlacement_->Current();
  if (isVisible()) s.memoHeight = memo_->height();
  lcd_->Store(s);
  return s;
}

void MainWindow::SaveSettings(const std::string& path) {
  const std::string textPath = StoredTextPath(dataDir_);
  const CloseSaved saved =
      SaveAtClose(path, {Settings(), textPath, unreadText_, memo_->document()->isModified()},
                  [this] { return MemoTextBytes(); });
  if (saved.setAside)
    dialogs_->Message(this, u"Dotbento"_s, SetAsideText(path, *saved.setAside), MessageKind::Error);
  // Both names, so that the user finds the memo and the file kept as it was.
  if (!saved.textAside.empty())
    dialogs_->Message(this, u"Dotbento"_s,
                      tr("%1 は読み込めなかったため書き換えず、メモを %2 に保存しました。")
                          .arg(ShownName(unreadText_), ShownName(saved.textAside)),
                      MessageKind::Info);
  if (!saved.settingsAside.empty())
    dialogs_->Message(
        this, u"Dotbento"_s,
        tr("設定ファイル %1 は読み込めなかったため書き換えず、設定を %2 に保存しました。")
            .arg(ShownName(path), ShownName(saved.settingsAside)),
        MessageKind::Info);
  if (saved.failures.empty()) return;
  std::string said;
  for (const Error& e : saved.failures) said += (said.empty() ? "" : "\n") + std::string(e.what());
  throw Error(said);
}

}  // namespace dotbento
