// The main window's side of the settings file: applying what was read in the
// program's order, and writing everything at close.
#include <QPlainTextEdit>
#include <QTextDocument>

#include "MainWindow.h"
#include "Widgets.h"
#include "WindowPlacement.h"
#include "fzoom/Zoom.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "settings/Settings.h"

namespace dotbento {
namespace {

void FillList(TFontListBox* box, const std::vector<std::string>& paths) {
  for (const std::string& p : paths) {
    auto rec = std::make_unique<TFName>(p);
    const QString shown = ShownName(rec->Name);
    if (box->IndexOf(shown) < 0) box->InsertSorted(shown, std::move(rec));
  }
}

std::vector<std::string> ListPaths(const TFontListBox* box) {
  std::vector<std::string> paths;
  for (int i = 0; i < box->count(); ++i) paths.push_back(box->FNameAt(i)->FullName);
  return paths;
}

// An index outside the list selects nothing.
void SelectStored(TFontListBox* box, std::int32_t index) {
  box->SelectRow(index >= 0 && index < box->count() ? index : -1);
}

}  // namespace

void TForm1::LoadSettings(const std::string& path) {
  const TStoredSettings s = ReadStoredSettings(IniFile(path), FirstTextPath(dataDir_));
  // Until the stored text is in the memo, no close may save another over it.
  if (TFName::Exists(s.textFile)) unreadText_ = s.textFile;
  FillList(lboxFontAnk, s.ankList);
  FillList(lboxFontKanji, s.kanjiList);
  // The stored text is laid out with the tab count in force before; the
  // stored one comes last.
  TStoredSettings first = s;
  first.tabCount = settings_.tabCount;
  ApplySettings(first);
  SelectStored(lboxFontKanji, s.selKanji);
  SelectStored(lboxFontAnk, s.selAnk);
  // As a user's click: a font that fails is shown and the loading goes on, so
  // that the stored text still comes in and the next save does not lose it.
  if (lboxFontKanji->Selected()) Guard([&] { lboxFontClick(lboxFontKanji); });
  if (lboxFontAnk->Selected()) Guard([&] { lboxFontClick(lboxFontAnk); });
  if (TFName::Exists(s.textFile)) LoadMemoText(s.textFile);
  unreadText_.clear();
  settings_.tabCount = s.tabCount;
}

void TForm1::ApplySettings(const TStoredSettings& s) {
  if (s.kCodeStart < 0 || s.kCodeStart > 0xFFFF) throw RangeError();
  settings_ = s;
  // The lists hold their own entries.
  settings_.ankList.clear();
  settings_.kanjiList.clear();
  // As the records of the last files keep them.
  settings_.lastFontFile = TFName(s.lastFontFile).IniName;
  settings_.lastTextFile = TFName(s.lastTextFile).IniName;
  for (const auto& show : showStored_) show();
}

TStoredSettings TForm1::Settings() const {
  TStoredSettings s = settings_;
  s.ankList = ListPaths(lboxFontAnk);
  s.kanjiList = ListPaths(lboxFontKanji);
  s.selKanji = lboxFontKanji->SelectedRow();
  s.selAnk = lboxFontAnk->SelectedRow();
  s.form1 = placement_->Current();
  s.fmZoom = zoomPlacement_->Current();
  if (isVisible()) s.memoHeight = memoText->height();
  return s;
}

void TForm1::SaveSettings(const std::string& path) {
  SaveAtClose(
      path, {Settings(), StoredTextPath(dataDir_), unreadText_, memoText->document()->isModified()},
      [this] { return MemoTextBytes(); });
}

}  // namespace dotbento
