/*
 * Turns mouse strokes, tools, the clipboard and typed codes into changes of one glyph. The canvas
 * reports the pixels a drag crosses; the editor collects them in a working copy, has GlyphEdits
 * preview it, and hands it over as one undo step when the button is released. Tools, pasting and
 * adding a code go straight to that last call. What is shown comes back through the FontChanged
 * signal, which leads to a refresh from the font. The window keeps a path and a code, and looks
 * the font up by path each time, since its session can be dropped or renamed.
 */
#include "GlyphEditor.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QUndoGroup>
#include <QUndoStack>
#include <algorithm>
#include <cstdio>

#include "GlyphEdits.h"
#include "Widgets.h"
#include "fontx/CodeLookup.h"
#include "fontx/FontxEdit.h"
#include "fontx/FontxReader.h"
#include "fontx/GlyphBits.h"
#include "fontx/GlyphPicture.h"
#include "platform/FileName.h"
#include "platform/SjisCodec.h"
#include "platform/Utf8.h"

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

namespace {

// digits is the least width, filled with zeros: 0x41 gives 0x41 with 2 and 0x0041 with 4. The
// prefix is joined last, so its x stays small.
QString Hex(std::uint16_t code, int digits) {
  return u"0x"_s + QString::number(code, 16).toUpper().rightJustified(digits, u'0');
}

// The character a font keeps under code, or nothing (a control code, a code
// without a character).
std::optional<char32_t> CharacterOf(const EditableFont& font, std::uint16_t code) {
  if (!font.Kanji()) {
    if (code >= 0x20 && code < 0x7F) return static_cast<char32_t>(code);
    // Half-width katakana lie in the same order in both codes, so an offset is enough: 0xB1 is
    // 0x10 past 0xA1 and gives U+FF71.
    if (code >= 0xA1 && code <= 0xDF) return static_cast<char32_t>(0xFF61 + (code - 0xA1));
    return std::nullopt;
  }
  if (font.Table() == CodeTable::kUnicode) {
    // Surrogate halves are no characters by themselves; another 16-bit code from 0x20 up is taken
    // as its own code point.
    if (code < 0x20 || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return static_cast<char32_t>(code);
  }
  const char32_t cp = Cp932CodePoint(code);
  if (cp == kNoCodePoint) return std::nullopt;
  return cp;
}

}  // namespace

GlyphCanvas::GlyphCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName(u"edCanvas"_s);
  setCursor(Qt::CrossCursor);
  // Focus leaves the code field for the glyph: Ctrl+Z there undid the typing.
  setFocusPolicy(Qt::StrongFocus);
}

// Keeps a copy of the bits. The scale and the widget's size are worked out again when the cell's
// size changes, so a stroke's repeated calls cost a repaint and no new layout.
void GlyphCanvas::SetGlyph(const std::vector<std::uint8_t>& bits, int xsize, int ysize) {
  bits_ = bits;
  if (xsize != xsize_ || ysize != ysize_) {
    xsize_ = xsize;
    ysize_ = ysize;
    // Large enough to aim at a pixel, small enough for a 64-pixel cell.
    scale_ = std::clamp(384 / std::max({xsize, ysize, 1}), 6, 32);
    // A 16-dot cell gets 384 / 16 = 24 screen pixels a dot, a 64-dot one 6; an 8-dot one would get
    // 48 and is held at 32. sizeHint reads the new scale, so this comes after it.
    setFixedSize(sizeHint());
  }
  update();
}

// The extra pixel holds the closing grid line at the right and the bottom: 16 dots at 24 need 385.
QSize GlyphCanvas::sizeHint() const { return {xsize_ * scale_ + 1, ysize_ * scale_ + 1}; }

// Ink is painted before the grid, so that the lines stay visible across black areas.
void GlyphCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  for (int y = 0; y < ysize_; ++y)
    for (int x = 0; x < xsize_; ++x)
      if (GlyphInk(bits_, xsize_, ysize_, x, y))
        p.fillRect(x * scale_, y * scale_, scale_, scale_, Qt::black);
  // The grid, and every eighth line darker: where a row's bytes meet.
  for (int x = 0; x <= xsize_; ++x) {
    p.setPen(x % 8 == 0 ? QColor(120, 120, 120) : QColor(200, 200, 200));
    p.drawLine(x * scale_, 0, x * scale_, ysize_ * scale_);
  }
  for (int y = 0; y <= ysize_; ++y) {
    p.setPen(y % 8 == 0 ? QColor(120, 120, 120) : QColor(200, 200, 200));
    p.drawLine(0, y * scale_, xsize_ * scale_, y * scale_);
  }
}

bool GlyphCanvas::PixelAt(const QPoint& p, int& x, int& y) const {
  // Checked before dividing: -5 / 24 rounds to 0, so a point just left of the cell would count as
  // column 0.
  if (p.x() < 0 || p.y() < 0) return false;
  x = p.x() / scale_;
  y = p.y() / scale_;
  return x < xsize_ && y < ysize_;
}

void GlyphCanvas::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
  stroking_ = true;
  ink_ = e->button() == Qt::LeftButton;
  // No last pixel yet, so a new stroke is not joined to the end of the one before.
  lastX_ = lastY_ = -1;
  // The press is handled as a move to the same spot, so a click without any motion still sets its
  // pixel.
  mouseMoveEvent(e);
}

void GlyphCanvas::mouseMoveEvent(QMouseEvent* e) {
  int x, y;
  // Outside the cell the last pixel is kept, so a drag that comes back in is joined to where it
  // left.
  if (!stroking_ || !PixelAt(e->position().toPoint(), x, y)) return;
  if (x == lastX_ && y == lastY_) return;
  // A quick drag skips pixels between two events: the line between is drawn.
  const int fromX = lastX_ < 0 ? x : lastX_, fromY = lastY_ < 0 ? y : lastY_;
  // One step for each pixel along the longer axis. From (2,3) to (6,5) there are 4 steps: (3,3),
  // (4,4), (5,4), (6,5); the start was drawn by the event before. At a stroke's first pixel steps
  // is 0, and the loop runs once for that pixel alone.
  const int steps = std::max(std::abs(x - fromX), std::abs(y - fromY));
  for (int i = 1; i <= steps || i == 1; ++i) {
    const int px = steps ? fromX + (x - fromX) * i / steps : x;
    const int py = steps ? fromY + (y - fromY) * i / steps : y;
    if (onStroke) onStroke(px, py, ink_);
    if (steps == 0) break;
  }
  lastX_ = x;
  lastY_ = y;
}

void GlyphCanvas::mouseReleaseEvent(QMouseEvent* e) {
  if (!stroking_ || (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)) return;
  stroking_ = false;
  // Called even when the stroke met no pixel; the editor's own stroking_ tells whether there is
  // something to finish.
  if (onStrokeEnd) onStrokeEnd();
}

// Qt::Window makes this a window of its own in spite of its parent. BuildTools has to run before
// the toolbars are looked for and needs edits_ for the undo actions.
GlyphEditor::GlyphEditor(GlyphEdits* edits, QWidget* parent)
    : QWidget(parent, Qt::Window), edits_(edits) {
  setObjectName(u"glyphEditor"_s);
  setWindowTitle(tr("グリフの編集"));
  auto* column = new QVBoxLayout(this);
  fontLabel_ = new QLabel;
  fontLabel_->setObjectName(u"edFont"_s);
  column->addWidget(fontLabel_);

  auto* line = new QHBoxLayout;
  caption_ = new QLabel;
  caption_->setObjectName(u"edCaption"_s);
  QFont big = caption_->font();
  big.setPixelSize(18);
  caption_->setFont(big);
  caption_->setMinimumWidth(200);
  goTo_ = new QLineEdit;
  goTo_->setObjectName(u"edGoTo"_s);
  goTo_->setPlaceholderText(tr("文字、または 0x で始まるコード"));
  goTo_->setClearButtonEnabled(true);
  goTo_->setMinimumWidth(goTo_->fontMetrics().horizontalAdvance(goTo_->placeholderText()) + 40);
  auto* go = new QPushButton(tr("移動"));
  go->setObjectName(u"edGo"_s);
  connect(go, &QPushButton::clicked, this, [this] { GoTo(goTo_->text()); });
  connect(goTo_, &QLineEdit::returnPressed, this, [this] { GoTo(goTo_->text()); });
  BuildTools();
  // The glyph's code and character on a line of their own; the narrow
  // window leaves the main window's LCD in sight.
  column->addWidget(caption_);
  line->addWidget(new QLabel(tr("文字またはコード:")));
  line->addWidget(goTo_, 1);
  line->addWidget(go);
  column->addLayout(line);
  // BuildTools gives the bars this window as parent and keeps no pointers to them; they are found
  // here and stacked below the entry line.
  for (QToolBar* bar : findChildren<QToolBar*>()) column->addWidget(bar);

  canvas_ = new GlyphCanvas;
  canvas_->onStroke = [this](int x, int y, bool ink) { Stroke(x, y, ink); };
  canvas_->onStrokeEnd = [this] { EndStroke(); };
  column->addWidget(canvas_, 1, Qt::AlignCenter);
  note_ = new QLabel;
  note_->setObjectName(u"edNote"_s);
  note_->setWordWrap(true);
  column->addWidget(note_);

  connect(edits_, &GlyphEdits::FontChanged, this, &GlyphEditor::FollowFont);
  connect(edits_, &GlyphEdits::FontMoved, this,
          [this](const std::string& from, const std::string& to) {
            // When a font is saved under a new name, FontMoved arrives before FontChanged, so
            // path_ is already the new one when FollowFont compares it.
            if (path_ == from) path_ = to;
            Refresh();
          });
}

void GlyphEditor::BuildTools() {
  // Two rows: stepping, undo and the file; then what changes the glyph.
  auto* bar = new QToolBar(this);
  bar->setObjectName(u"edTools"_s);
  auto* tools = new QToolBar(this);
  tools->setObjectName(u"edGlyphTools"_s);
  for (QToolBar* b : {bar, tools}) b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // bar is captured by reference: once it is set to the second toolbar below, the same helper
  // fills that one. An empty tip falls back to the button's text.
  auto action = [this, &bar](const QString& name, const QString& text, const QString& tip,
                             std::function<void()> run, QKeySequence key = {}) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    a->setToolTip(tip.isEmpty() ? text : tip);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, std::move(run));
    bar->addAction(a);
    addAction(a);
    return a;
  };
  // Makes the slot for one tool. Font and bits are read when the tool is used, not when the button
  // is made, so it works on the glyph then shown; what becomes the undo step's text.
  const auto change = [this](GlyphChange c, const QString& what) {
    return [this, c, what] {
      if (Font()) Change(ChangeGlyph(Bits(), Font()->Width(), Font()->Height(), c), what);
    };
  };
  action(
      u"edPrev"_s, u"◀"_s, tr("前のコード"), [this] { Step(-1); }, QKeySequence(Qt::Key_PageUp));
  action(
      u"edNext"_s, u"▶"_s, tr("次のコード"), [this] { Step(1); }, QKeySequence(Qt::Key_PageDown));
  bar->addSeparator();
  // The group's actions work on its active stack, which ShowGlyph sets to that of the font shown.
  QAction* undo = edits_->Group()->createUndoAction(this, QString());
  undo->setObjectName(u"edUndo"_s);
  undo->setText(tr("元に戻す"));
  undo->setShortcut(QKeySequence(u"Ctrl+Z"_s));
  QAction* redo = edits_->Group()->createRedoAction(this, QString());
  redo->setObjectName(u"edRedo"_s);
  redo->setText(tr("やり直し"));
  redo->setShortcut(QKeySequence(u"Ctrl+Shift+Z"_s));
  // The group renames them after each step; the short names stay.
  for (QAction* a : {undo, redo}) {
    const QString text = a->text();
    // setText emits changed again; the comparison ends that second round, which would otherwise go
    // on without end.
    connect(a, &QAction::changed, this, [a, text] {
      if (a->text() != text) a->setText(text);
    });
    bar->addAction(a);
    addAction(a);
  }
  bar->addSeparator();
  action(
      u"edSave"_s, tr("保存"), tr("フォントを保存"),
      [this] {
        if (!path_.empty()) edits_->Save(path_);
      },
      QKeySequence::Save);
  action(u"edSaveAs"_s, tr("名前を付けて保存…"), tr("名前を付けてフォントを保存"), [this] {
    if (!path_.empty()) edits_->SaveAs(path_);
  });

  // Later calls of action fill the second row.
  bar = tools;
  action(u"edClear"_s, tr("消去"), {}, change(GlyphChange::kClear, tr("消去")));
  action(u"edInvert"_s, tr("反転"), tr("白黒を反転"), change(GlyphChange::kInvert, tr("反転")));
  action(u"edShiftLeft"_s, u"←"_s, tr("1 ドット左へ"),
         change(GlyphChange::kShiftLeft, tr("1 ドット左へ")));
  action(u"edShiftRight"_s, u"→"_s, tr("1 ドット右へ"),
         change(GlyphChange::kShiftRight, tr("1 ドット右へ")));
  action(u"edShiftUp"_s, u"↑"_s, tr("1 ドット上へ"),
         change(GlyphChange::kShiftUp, tr("1 ドット上へ")));
  action(u"edShiftDown"_s, u"↓"_s, tr("1 ドット下へ"),
         change(GlyphChange::kShiftDown, tr("1 ドット下へ")));
  action(u"edFlipH"_s, tr("左右反転"), {}, change(GlyphChange::kFlipHorizontal, tr("左右反転")));
  action(u"edFlipV"_s, tr("上下反転"), {}, change(GlyphChange::kFlipVertical, tr("上下反転")));
  bar->addSeparator();
  action(
      u"edCopy"_s, tr("コピー"), tr("グリフを # と . の行としてコピー"), [this] { Copy(); },
      QKeySequence::Copy);
  action(
      u"edPaste"_s, tr("貼り付け"), tr("# と . の行をグリフとして貼り付け"), [this] { Paste(); },
      QKeySequence::Paste);
}

// Null before a font is shown and after its session was dropped, so callers test the result. It is
// looked up anew rather than stored, as a session may go at any time.
EditableFont* GlyphEditor::Font() const { return path_.empty() ? nullptr : edits_->Find(path_); }

std::vector<std::uint8_t> GlyphEditor::Bits() const {
  const EditableFont* f = Font();
  if (!f) return {};
  // A code the font lacks reads as an empty cell of the right size, so that tools and strokes can
  // start from it.
  return f->Glyph(code_).value_or(std::vector<std::uint8_t>(f->GlyphBytes(), 0));
}

// On failure the note changes but path, code and active stack stay, so the window goes on showing
// the glyph it had.
bool GlyphEditor::ShowGlyph(const std::string& path, std::uint16_t code) {
  QString why;
  EditableFont* f = edits_->Open(path, &why);
  if (!f) {
    Say(why);
    return false;
  }
  path_ = path;
  // A half-width font has single-byte codes, so the high byte is cut: 0x8740 becomes 0x40.
  code_ = f->Kanji() ? code : static_cast<std::uint16_t>(code & 0xFF);
  edits_->Group()->setActiveStack(edits_->Stack(path));
  // An empty note clears the message left by an earlier action.
  Say(f->Has(code_) ? QString() : tr("このコードはフォントにありません。描くと追加されます。"));
  Refresh();
  return true;
}

void GlyphEditor::Refresh() {
  const EditableFont* f = Font();
  if (!f) return;
  const QString kind = f->Kanji() ? tr("漢字 %1x%2 %3")
                                        .arg(f->Width())
                                        .arg(f->Height())
                                        .arg(QString::fromLatin1(CodeTableName(f->Table())))
                                  : tr("半角 %1x%2").arg(f->Width()).arg(f->Height());
  fontLabel_->setText(ShownName(GetFileName(path_)) + u"  —  "_s + kind +
                      (edits_->Unsaved(path_) ? tr("  (未保存)") : QString()));
  fontLabel_->setToolTip(ShownName(path_));
  setWindowTitle(tr("グリフの編集") + u" - "_s + ShownName(GetFileName(path_)) +
                 (edits_->Unsaved(path_) ? u" *"_s : QString()));
  // For code 0x82A0 in a Shift-JIS font the line reads 0x82A0, あ, (U+3042); a Unicode font needs
  // no second number, as its code is the character's.
  QString text = Hex(code_, f->Kanji() ? 4 : 2);
  if (const std::optional<char32_t> cp = CharacterOf(*f, code_)) {
    text += u"   "_s + QString::fromUcs4(&*cp, 1);
    if (f->Kanji() && f->Table() == CodeTable::kShiftJis)
      text += u"   (U+"_s + QString::number(*cp, 16).toUpper().rightJustified(4, u'0') + u")"_s;
  }
  if (!f->Has(code_)) text += tr("  フォントにないコード");
  caption_->setText(text);
  // During a stroke the working copy is shown, so a refresh caused by its own preview cannot show
  // anything older.
  canvas_->SetGlyph(stroking_ ? stroke_ : Bits(), f->Width(), f->Height());
}

QString GlyphEditor::Caption() const { return caption_->text(); }
QString GlyphEditor::Note() const { return note_->text(); }

void GlyphEditor::Say(const QString& note) { note_->setText(note); }

void GlyphEditor::FollowFont(const std::string& path, std::uint16_t code) {
  // The signal comes for every open font, and the others do not concern this window.
  if (path != path_) return;
  // Edits dropped: the file is read again, as it stands.
  if (!edits_->Find(path_) && !ShowGlyph(path_, code_)) return;
  // An undo or redo shows the glyph it changed.
  if (!stroking_ && code != code_ && edits_->Find(path_)->Has(code)) code_ = code;
  Refresh();
}

void GlyphEditor::Stroke(int x, int y, bool ink) {
  EditableFont* f = Font();
  if (!f) return;
  if (!stroking_) {
    // Tested before the first pixel is taken. A refused stroke leaves stroking_ false, so
    // EndStroke makes no step of it.
    if (std::optional<Error> e = f->CannotHold(code_)) {
      Say(QString::fromUtf8(e->what()));
      return;
    }
    stroke_ = Bits();
    stroking_ = true;
  }
  // A pixel that has the wanted colour already costs no preview.
  if (GlyphInk(stroke_, f->Width(), f->Height(), x, y) == ink) return;
  SetGlyphInk(stroke_, f->Width(), f->Height(), x, y, ink);
  // The views follow the stroke at once; the step is made at its end.
  edits_->Preview(path_, code_, stroke_);
}

void GlyphEditor::EndStroke() {
  if (!stroking_) return;
  // Cleared before Change, so that the refreshes it causes read the glyph from the font and not
  // from the working copy.
  stroking_ = false;
  Change(stroke_, tr("描画"));
}

void GlyphEditor::Change(const std::vector<std::uint8_t>& bits, const QString& what) {
  // Asked before the change, because afterwards the font has the code.
  const bool added = Font() && !Font()->Has(code_);
  // A value here means refusal. On success the step has already run, and FontChanged has reached
  // FollowFont, before this call returns.
  if (std::optional<QString> why = edits_->Change(path_, code_, bits, what)) {
    Say(*why);
    return;
  }
  Say(added ? tr("%1 をフォントに追加しました。").arg(Hex(code_, 4)) : QString());
  Refresh();
}

void GlyphEditor::Step(int direction) {
  const EditableFont* f = Font();
  if (!f) return;
  std::optional<std::uint16_t> next;
  // Half-width codes run from 0 to 0xFF without gaps; at either end next stays empty and nothing
  // moves.
  if (!f->Kanji()) {
    const int c = code_ + direction;
    if (c >= 0 && c <= 0xFF) next = static_cast<std::uint16_t>(c);
  } else {
    // The next code the blocks hold, either way.
    for (const FontxBlock& b : f->Font().blocks) {
      // The blocks are taken to be in ascending order. With 0x8140-0x817E and 0x8180-0x81AC,
      // forward from 0x817E skips the first block and gives 0x8180; the first match ends the
      // search.
      if (direction > 0 && b.end > code_) {
        next = std::max<std::uint16_t>(b.start, static_cast<std::uint16_t>(code_ + 1));
        break;
      }
      // Backward there is no break, so the last block starting below the code wins: from 0x8180 it
      // is min(0x817E, 0x817F) = 0x817E.
      if (direction < 0 && b.start < code_)
        next = std::min<std::uint16_t>(b.end, static_cast<std::uint16_t>(code_ - 1));
    }
  }
  if (next) ShowGlyph(path_, *next);
}

void GlyphEditor::Copy() {
  const EditableFont* f = Font();
  if (!f) return;
  const std::vector<std::uint8_t> bits = Bits();
  QApplication::clipboard()->setText(
      QString::fromLatin1(GlyphPicture(bits.data(), f->Width(), f->Height())));
  Say(tr("グリフを # と . の行としてコピーしました。"));
}

void GlyphEditor::Paste() {
  const EditableFont* f = Font();
  if (!f) return;
  // The picture is read against this font's cell size; when it is refused, the glyph stays as it
  // was.
  const PictureRead read = ReadGlyphPicture(
      QApplication::clipboard()->text().toLatin1().toStdString(), f->Width(), f->Height());
  if (!read.ok()) {
    Say(tr("貼り付けられません: %1").arg(QString::fromUtf8(read.reason)));
    return;
  }
  Change(read.bits, tr("貼り付け"));
}

// A number is a code of the font already shown; a character first picks its font and is then
// turned into that font's code. Each check comes before ShowGlyph, so a failed entry leaves the
// window on its glyph.
bool GlyphEditor::GoTo(const QString& typed) {
  const QString text = typed.trimmed();
  std::string path = path_;
  std::optional<std::uint16_t> code;
  std::optional<char32_t> character;
  // Counted in code points, so that a character made of two UTF-16 units is still one character.
  const QList<uint> points = text.toUcs4();
  bool ok = false;
  // The prefixes go first: 0x8740 is a code, U+2460 a character. A lone 5 is the character 5, not
  // code 5. Bad digits or too large a number leave both empty.
  if (text.startsWith(u"0x"_s, Qt::CaseInsensitive)) {
    const uint v = text.mid(2).toUInt(&ok, 16);
    if (ok && v <= 0xFFFF) code = static_cast<std::uint16_t>(v);
  } else if (text.startsWith(u"U+"_s, Qt::CaseInsensitive)) {
    const uint v = text.mid(2).toUInt(&ok, 16);
    if (ok && v <= 0x10FFFF) character = static_cast<char32_t>(v);
  } else if (points.size() == 1) {
    character = static_cast<char32_t>(points[0]);
  }
  if (!code && !character) {
    Say(tr("文字を 1 つ、または 0x で始まるコード (0x0000 から 0xFFFF) を入力してください。"));
    return false;
  }
  if (character) {
    std::string utf8;
    AppendUtf8(utf8, *character);
    std::size_t unmappable = 0;
    const std::string sjis = Utf8ToSjis(utf8, &unmappable);
    // One Shift-JIS byte means the half-width font. Everything else goes to the kanji font,
    // unmappable characters too, since a Unicode font may hold them.
    const bool single = unmappable == 0 && sjis.size() == 1;
    path =
        single ? (ankFont ? ankFont() : std::string()) : (kanjiFont ? kanjiFont() : std::string());
    if (path.empty()) {
      Say(single ? tr("半角フォントが選ばれていません。") : tr("漢字フォントが選ばれていません。"));
      return false;
    }
    if (single) {
      // Through unsigned char, since a signed 0xB1 would widen to 0xFFB1.
      code = static_cast<unsigned char>(sjis[0]);
    } else {
      QString why;
      const EditableFont* f = edits_->Open(path, &why);
      if (!f) {
        Say(why);
        return false;
      }
      // Lead byte high, trail byte low: 0x82 and 0xA0 give 0x82A0. Zero stands for no Shift-JIS
      // code, which rules out a Shift-JIS font but not a Unicode one.
      const std::uint16_t sjisCode =
          unmappable == 0 && sjis.size() == 2
              ? static_cast<std::uint16_t>(static_cast<unsigned char>(sjis[0]) << 8 |
                                           static_cast<unsigned char>(sjis[1]))
              : 0;
      if (f->Table() == CodeTable::kShiftJis && sjisCode == 0) {
        Say(tr("この文字には Shift-JIS のコードがありません。"));
        return false;
      }
      try {
        // The code the layout draws the character from (a Unicode font may
        // keep it under its CP932 twin), read from the font as edited.
        code = KanjiGlyphCode(FontxReader(path), f->Table(), sjisCode, *character);
      } catch (const Error& e) {
        Say(QString::fromUtf8(e.what()));
        return false;
      }
      if (!code) {
        Say(tr("この文字はこのフォントのコード表にありません。"));
        return false;
      }
    }
  }
  // Reached with a bare code while no font is shown: the kanji font is tried first, then the
  // half-width one.
  if (path.empty()) {
    path = kanjiFont && !kanjiFont().empty() ? kanjiFont() : (ankFont ? ankFont() : std::string());
    if (path.empty()) {
      Say(tr("フォントが選ばれていません。"));
      return false;
    }
  }
  QString why;
  EditableFont* f = edits_->Open(path, &why);
  if (!f) {
    Say(why);
    return false;
  }
  // The whole code is tested here, before ShowGlyph would cut it to one byte for a half-width
  // font.
  if (std::optional<Error> e = f->CannotHold(*code)) {
    Say(QString::fromUtf8(e->what()));
    return false;
  }
  const bool missing = !f->Has(*code);
  if (!ShowGlyph(path, *code)) return false;
  canvas_->setFocus();
  // A character the font lacks gets a glyph at once, as one step: the count
  // of missing characters follows.
  if (missing) Change(std::vector<std::uint8_t>(f->GlyphBytes(), 0), tr("グリフを追加"));
  return true;
}

// Asks about every font with unsaved steps, not just the one shown. A cancelled question or a
// failed save keeps the window open.
void GlyphEditor::closeEvent(QCloseEvent* event) {
  if (!edits_->SettleAll(tr("グリフの編集"))) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace dotbento
