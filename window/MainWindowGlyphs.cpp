// The main window's side of the glyph editor: the Edit menu, a double-click
// on a glyph table, the views following every edit, and the unsaved edits
// asked about before a font is left.
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>

#include "GlyphEditor.h"
#include "GlyphEdits.h"
#include "IntakeController.h"
#include "MainWindow.h"
#include "Widgets.h"
#include "fontx/FontxReader.h"
#include "render/FontSelection.h"
#include "render/GlyphTable.h"

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

namespace {

// Hands a double-click on a widget to the window; the click before it goes
// on as ever.
class DoubleClicks : public QObject {
 public:
  DoubleClicks(QObject* parent, std::function<void(QObject*, const QPoint&)> run)
      : QObject(parent), run_(std::move(run)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) {
      const auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() == Qt::LeftButton) run_(watched, e->position().toPoint());
    }
    return false;
  }

 private:
  std::function<void(QObject*, const QPoint&)> run_;
};

}  // namespace

void MainWindow::BuildEditMenu(QMenuBar* bar) {
  glyphEdits_ = new GlyphEdits(dialogs_, this);
  QMenu* edit = bar->addMenu(tr("編集(&E)"));
  edit->setObjectName(u"editMenu"_s);
  edit->addAction(
      NewAction(u"editGlyphItem"_s, tr("グリフを編集(&G)…"), miNone, [this] { EditGlyphAsked(); }));
  auto* clicks = new DoubleClicks(
      this, [this](QObject* box, const QPoint& at) { Guard([&] { EditGlyphAt(box, at); }); });
  kanjiTable_->installEventFilter(clicks);
  ankTable_->installEventFilter(clicks);
}

GlyphEditor* MainWindow::Editor() {
  if (glyphEditor_) return glyphEditor_;
  // Built when first opened: most runs never edit a glyph. Edits come only
  // through it, so the window follows them from then on, after the editor.
  glyphEditor_ = new GlyphEditor(glyphEdits_, this);
  glyphEditor_->ankFont = [this] { return ankFontPath_; };
  glyphEditor_->kanjiFont = [this] { return kanjiFontPath_; };
  connect(glyphEdits_, &GlyphEdits::FontChanged, this,
          [this](const std::string& path, std::uint16_t) { Guard([&] { ShowEditedFont(path); }); });
  connect(glyphEdits_, &GlyphEdits::FontMoved, this,
          [this](const std::string& from, const std::string& to) {
            Guard([&] { ListSavedFont(from, to); });
          });
  return glyphEditor_;
}

void MainWindow::OpenGlyphEditor(const std::string& path, std::uint16_t code) {
  GlyphEditor* editor = Editor();
  if (!path.empty()) editor->ShowGlyph(path, code);
  if (!editor->isVisible() && !editorPlaced_) {
    // First beside the main window, where it fits, so that the LCD stays in sight.
    editorPlaced_ = true;
    editor->adjustSize();
    const QRect screen = this->screen()->availableGeometry();
    const QRect main = frameGeometry();
    const QSize size = editor->frameGeometry().size();
    // Right of it, else left of it; where neither fits, over its left part
    // (the font lists), away from the LCD.
    QPoint at(main.right() + 1, main.top());
    if (at.x() + size.width() > screen.right())
      at.setX(std::max(screen.left(), main.left() - size.width()));
    editor->move(at);
  }
  editor->show();
  editor->raise();
  editor->activateWindow();
}

void MainWindow::EditGlyphAsked() {
  const std::string shown = glyphEditor_ ? glyphEditor_->Path() : std::string();
  if (!shown.empty() && (shown == kanjiFontPath_ || shown == ankFontPath_)) {
    OpenGlyphEditor(shown, glyphEditor_->Code());
  } else if (!kanjiFontPath_.empty()) {
    OpenGlyphEditor(
        kanjiFontPath_,
        KanjiTableStart(kanjiFontPath_, static_cast<std::uint16_t>(settings_.kCodeStart)));
  } else {
    OpenGlyphEditor(ankFontPath_, 'A');
  }
  // Ready for the character or code to edit.
  if (auto* field = glyphEditor_->findChild<QWidget*>(u"edGoTo"_s)) field->setFocus();
}

void MainWindow::EditGlyphAt(QObject* box, const QPoint& at) {
  const bool ank = box == ankTable_;
  const std::string& path = ank ? ankFontPath_ : kanjiFontPath_;
  if (path.empty() || at.x() < 0 || at.y() < 0) return;
  FontxHeader info;
  ReadFontxInfo(path, info);
  if (info.xsize == 0 || info.ysize == 0) return;
  // The table's shape, as SelectFont draws it.
  const int cols = ank ? 32 : 16, rows = ank ? 8 : 4;
  const int col = at.x() / info.xsize, row = at.y() / info.ysize;
  if (col >= cols || row >= rows) return;
  const int start =
      ank ? 0 : KanjiTableStart(path, static_cast<std::uint16_t>(settings_.kCodeStart));
  const int code = start + row * cols + col;
  if (code > 0xFFFF) return;
  OpenGlyphEditor(path, static_cast<std::uint16_t>(code));
}

void MainWindow::ShowEditedFont(const std::string& path) {
  const bool ank = path == ankFontPath_;
  if (!ank && path != kanjiFontPath_) return;
  FontSelection shown = SelectFont(path, static_cast<std::uint16_t>(settings_.kCodeStart));
  if (shown.table) {
    (ank ? ankBitmap_ : kanjiBitmap_) = std::move(*shown.table);
    (ank ? ankTable_ : kanjiTable_)->update();
  }
  if (shown.listing) ShowListing(ank ? ankAttrs_ : kanjiAttrs_, *shown.listing);
  UpdateLcd();
}

void MainWindow::ListSavedFont(const std::string& from, const std::string& to) {
  const bool ank = from == ankFontPath_;
  if (!ank && from != kanjiFontPath_) {
    // Not on show: both lists are searched for its entry.
    FontxHeader info;
    ReadFontxInfo(to, info);
    intake_->ListFonts(info.Kind() == FontKind::kAnk ? FontKind::kAnk : FontKind::kKanji, {to});
    return;
  }
  // Listed and selected under its new name, which shows it.
  intake_->ListFonts(ank ? FontKind::kAnk : FontKind::kKanji, {to});
}

bool MainWindow::SettleGlyphEdits(FontListBox* box, const std::string& next) {
  const std::string shown = box->Kind() == FontKind::kAnk ? ankFontPath_ : kanjiFontPath_;
  if (shown.empty() || shown == next) return true;
  if (glyphEdits_->Unsaved(shown) && !glyphEdits_->Settle(shown, tr("フォントを選ぶ"))) {
    // Cancelled: the edited font stays selected.
    for (int row = 0; row < box->count(); ++row)
      if (box->FileAt(row)->fullName == shown) box->SelectRow(row);
    return false;
  }
  // An open editor goes on with the font selected now, once it is shown.
  if (glyphEditor_ && glyphEditor_->isVisible() && glyphEditor_->Path() == shown) {
    const std::uint16_t code = glyphEditor_->Code();
    QMetaObject::invokeMethod(
        this,
        [this, next, code] {
          if (next == ankFontPath_ || next == kanjiFontPath_) glyphEditor_->ShowGlyph(next, code);
        },
        Qt::QueuedConnection);
  }
  return true;
}

bool MainWindow::SettleRemovedFonts(FontListBox* box, int row) {
  for (int r = 0; r < box->count(); ++r)
    if ((row < 0 || r == row) &&
        !glyphEdits_->Settle(box->FileAt(r)->fullName, tr("リストから削除")))
      return false;
  return true;
}

bool MainWindow::SettleAllGlyphEdits() { return glyphEdits_->SettleAll(u"Dotbento"_s); }

}  // namespace dotbento
