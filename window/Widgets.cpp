/*
 * Implements controls that turn Qt's events into callbacks, selections or pane sizes, and the
 * helpers that draw pixels and show names. FontListBox follows the signals of a FontList row by
 * row, so its row numbers are also indexes into that list, and programChange_ marks the changes
 * made by code. PaneHandle measures a drag and passes each step to PaneSplitter, which moves
 * pixels between one widget and the rest widget. A splitter needs its widgets added first, then
 * SetRestWidget, before SetFixedSizes can share out the space.
 */
#include "Widgets.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <algorithm>

#include "FontList.h"
#include "guishared/BitmapImage.h"
#include "platform/Utf8.h"
#include "settings/WindowGeometry.h"

namespace dotbento {

BitmapWidget::BitmapWidget(QWidget* parent) : QWidget(parent) {
  // Moves are reported with no button held too, so onMouseMove has to check the buttons itself.
  setMouseTracking(true);
  // Opaque, so that what is drawn from a bitmap (whose top byte is 0, not an
  // alpha) is never read back as transparent.
  setAutoFillBackground(true);
}

void BitmapWidget::paintEvent(QPaintEvent* e) {
  QPainter painter(this);
  paintRect_ = e->rect();
  if (onPaint) onPaint(this, painter);
}

void BitmapWidget::mousePressEvent(QMouseEvent* e) {
  // The callback runs first; QWidget's handler then ignores the event, so it goes on to the parent
  // even if the callback accepted it.
  if (onMouseDown) onMouseDown(this, e);
  QWidget::mousePressEvent(e);
}

void BitmapWidget::mouseMoveEvent(QMouseEvent* e) {
  if (onMouseMove) onMouseMove(this, e);
  QWidget::mouseMoveEvent(e);
}

void DrawBitmap(QPainter& painter, int x, int y, const Bitmap& bitmap) {
  if (bitmap.Empty()) return;
  painter.drawImage(x, y, BitmapImage(bitmap));
}

void DrawPixelsAt(QPainter& painter, const Pixel* pixels, int w, int h, int x, int y,
                  double devicePixelRatio) {
  // The image below wraps the caller's pixels without copying them, so they must stay valid during
  // the call.
  if (w <= 0 || h <= 0) return;
  // 0x00RRGGBB read as RGB32; its top byte is never read as alpha.
  QImage image(reinterpret_cast<const uchar*>(pixels), w, h, w * static_cast<int>(sizeof(Pixel)),
               QImage::Format_RGB32);
  // Drawn at the image's own ratio: whole device pixels, no smoothing.
  image.setDevicePixelRatio(devicePixelRatio);
  // The painter works in logical units: at a ratio of 2, x = 31 becomes 15.5, which lands on
  // device pixel 31 again. Whole numbers would lose the half.
  painter.drawImage(QPointF(x / devicePixelRatio, y / devicePixelRatio), image);
}

void SetMemoTabs(QPlainTextEdit* memo, std::int32_t n) {
  // Counted in dialog units as the settings mean it, four to an average
  // character of a base unit of 8, then measured in the memo's own font.
  constexpr std::uint16_t kBaseUnit = 8;
  const std::int32_t units = TabStopUnits(n, kBaseUnit);
  const qreal perUnit = QFontMetricsF(memo->font()).averageCharWidth() / 4;
  // With an average width of 8 pixels, perUnit is 2 and 32 units give 64 pixels. A negative count
  // becomes 0. The font is measured now, so a change of font needs another call.
  memo->setTabStopDistance(std::max<std::int32_t>(units, 0) * perUnit);
  memo->viewport()->update();
}

QString ShownName(std::string_view native) {
  QString out;
  std::size_t run = 0;  // start of the valid bytes not yet taken
  for (std::size_t i = 0; i < native.size();) {
    const std::size_t len = Utf8Length(native, i);
    if (len > 0) {
      i += len;
      continue;
    }
    // Flushes the valid run before the bad byte. For the bytes 61 83 62 this adds "a", the next
    // line adds U+DC83, and the "b" is added after the loop.
    out += QString::fromUtf8(native.data() + run, static_cast<qsizetype>(i - run));
    out += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(native[i])));
    run = ++i;
  }
  out += QString::fromUtf8(native.data() + run, static_cast<qsizetype>(native.size() - run));
  return out;
}

namespace {

// Every entry's size as the sampled one's, but as wide as the widest name
// and tall enough for descenders that reach below the font's line: the next
// entry's highlight would cut them.
class WidestNameDelegate : public QStyledItemDelegate {
 public:
  explicit WidestNameDelegate(FontListBox* box) : QStyledItemDelegate(box), box_(box) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics& fm = option.fontMetrics;
    // What the style adds around the text. A 40 pixel name with a 46 pixel hint gives 6, so a
    // widest name of 120 makes every entry 126 wide.
    const int padding = s.width() - fm.horizontalAdvance(index.data().toString());
    s.setWidth(std::max(s.width(), box_->WidestName() + padding));
    const int ink = fm.ascent() + fm.tightBoundingRect(QStringLiteral("gjpqy_")).bottom() + 1;
    s.setHeight(s.height() + 2 * std::max(0, ink - fm.height()));  // the text is centred
    return s;
  }

 private:
  FontListBox* box_;
};

class FontListEntry : public QListWidgetItem {
 public:
  FontListEntry(const QString& text, std::string path)
      : QListWidgetItem(text), path_(std::move(path)) {}
  QVariant data(int role) const override {
    if (role == Qt::ToolTipRole) return ShownName(path_);
    return QListWidgetItem::data(role);
  }

 private:
  std::string path_;
};

}  // namespace

FontListBox::FontListBox(FontKind kind, QWidget* parent) : QListWidget(parent), kind_(kind) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFrameShape(QFrame::NoFrame);
  // Uniform sizes measure one entry for all: as wide as the widest name.
  setUniformItemSizes(true);
  setItemDelegate(new WidestNameDelegate(this));
}

int FontListBox::WidestName() const {
  if (widest_ < 0) {
    const QFontMetrics fm(font());
    // An empty list thus caches 0, which counts as measured, unlike -1.
    widest_ = 0;
    for (int i = 0; i < count(); ++i)
      widest_ = std::max(widest_, fm.horizontalAdvance(item(i)->text()));
  }
  return widest_;
}

void FontListBox::SetHint(const QString& hint) {
  hint_ = hint;
  viewport()->update();
}

void FontListBox::paintEvent(QPaintEvent* e) {
  QListWidget::paintEvent(e);
  if (count() > 0 || hint_.isEmpty()) return;
  QPainter p(viewport());
  p.setPen(palette().color(QPalette::PlaceholderText));
  p.drawText(viewport()->rect().adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, hint_);
}

void FontListBox::Show(const FontList* list) {
  // Drops the old connections first, so that showing the same list again does not insert each row
  // twice.
  if (list_) disconnect(list_, nullptr, this, nullptr);
  RemoveAll();
  // Has to be set before the loop, because InsertAt reads the row from list_.
  list_ = list;
  if (!list_) return;
  for (int row = 0; row < list_->Count(); ++row) InsertAt(row);
  connect(list_, &FontList::Inserted, this, &FontListBox::InsertAt);
  connect(list_, &FontList::Removed, this, &FontListBox::RemoveRow);
  connect(list_, &FontList::Cleared, this, &FontListBox::RemoveAll);
  // The rows stay when the list is destroyed, but FileAt and Selected then return null instead of
  // reading a dead list.
  connect(list_, &QObject::destroyed, this, [this] { list_ = nullptr; });
}

void FontListBox::InsertAt(int row) {
  const QString& display = list_->Shown(row);
  // A known width can only grow here; an unknown one stays -1 and is measured when next asked for.
  if (widest_ >= 0) widest_ = std::max(widest_, QFontMetrics(font()).horizontalAdvance(display));
  // Handlers run by the insertion can tell from this flag that the user did not act. It is a plain
  // bool, not a count, so such brackets must not nest.
  programChange_ = true;
  insertItem(row, new FontListEntry(display, list_->File(row).fullName));
  programChange_ = false;
}

const FileName* FontListBox::FileAt(int row) const {
  // Points to the list's own record, not to a copy, so do not keep it while the list changes.
  return list_ && row >= 0 && row < list_->Count() ? &list_->File(row) : nullptr;
}

const FileName* FontListBox::Selected() const { return FileAt(SelectedRow()); }

int FontListBox::SelectedRow() const {
  // Asks for the selection rather than the current row, since an entry can be current without
  // being selected.
  const QList<QListWidgetItem*> sel = selectedItems();
  return sel.isEmpty() ? -1 : row(sel.first());
}

void FontListBox::SelectRow(int row) {
  programChange_ = true;
  setCurrentRow(row);
  programChange_ = false;
}

void FontListBox::RemoveRow(int row) {
  programChange_ = true;
  delete takeItem(row);
  programChange_ = false;
  // The removed entry may have been the widest, so all have to be measured again.
  widest_ = -1;
}

void FontListBox::RemoveAll() {
  programChange_ = true;
  clear();
  programChange_ = false;
  widest_ = -1;
}

void FontListBox::mousePressEvent(QMouseEvent* e) {
  if (onMouseDown) onMouseDown(this, e);
  // Only a press on an entry selects: the space below the entries clears nothing.
  const QModelIndex at = indexAt(e->position().toPoint());
  if (!at.isValid()) return;
  if (e->button() == Qt::LeftButton)
    QListWidget::mousePressEvent(e);
  else if (e->button() == Qt::RightButton)
    setCurrentRow(at.row());  // as a user's choice, so the pop-up acts on it
}

// Replaces QSplitterHandle's own dragging: the mouse handlers do not call the base class, and the
// release is left empty for the same reason. The sizes change only through
// PaneSplitter::DragHandle.
class PaneHandle : public QSplitterHandle {
 public:
  PaneHandle(Qt::Orientation o, PaneSplitter* parent) : QSplitterHandle(o, parent) {}

  void Configure(int thickness, const QColor& color, bool resizesBefore) {
    thickness_ = thickness;
    color_ = color;
    resizesBefore_ = resizesBefore;
    updateGeometry();
  }
  QSize sizeHint() const override {
    const QSize s = QSplitterHandle::sizeHint();
    return orientation() == Qt::Vertical ? QSize(s.width(), thickness_)
                                         : QSize(thickness_, s.height());
  }
  int Thickness() const { return thickness_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), color_.isValid() ? color_ : palette().color(QPalette::Window));
  }
  void mousePressEvent(QMouseEvent* e) override {
    // Kept in global coordinates, because the handle moves under the mouse during a drag and local
    // ones would shift with it.
    if (e->button() == Qt::LeftButton) last_ = Pick(e->globalPosition().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!(e->buttons() & Qt::LeftButton)) return;
    const int now = Pick(e->globalPosition().toPoint());
    auto* s = static_cast<PaneSplitter*>(splitter());
    s->DragHandle(s->indexOf(this), now - last_, resizesBefore_);
    // Follows the mouse even where DragHandle limits the step, so turning back moves the handle at
    // once.
    last_ = now;
  }
  void mouseReleaseEvent(QMouseEvent*) override {}

 private:
  int Pick(const QPoint& p) const { return orientation() == Qt::Vertical ? p.y() : p.x(); }
  int thickness_ = 2;
  QColor color_;
  bool resizesBefore_ = true;
  int last_ = 0;
};

PaneSplitter::PaneSplitter(Qt::Orientation o, QWidget* parent) : QSplitter(o, parent) {
  setChildrenCollapsible(false);
  setOpaqueResize(true);
}

// QSplitter asks for its handles here, which is what makes the casts to PaneHandle in this class
// valid.
QSplitterHandle* PaneSplitter::createHandle() { return new PaneHandle(orientation(), this); }

void PaneSplitter::SetRestWidget(int index) {
  rest_ = index;
  // Only the rest widget stretches when the splitter is resized. Widgets added later are not
  // covered by this loop.
  for (int i = 0; i < count(); ++i) setStretchFactor(i, i == index ? 1 : 0);
}

void PaneSplitter::SetHandle(int index, const QString& name, int thickness, const QColor& color,
                             bool resizesBefore) {
  // The index must be that of a widget already in the splitter, as the handle is used without a
  // null check.
  auto* h = static_cast<PaneHandle*>(handle(index));
  h->setObjectName(name);
  h->Configure(thickness, color, resizesBefore);
}

void PaneSplitter::SetFixedSizes(const QList<int>& sizes) {
  QList<int> all;
  int used = 0;
  // Starts at 1 because the handle before the first widget is never shown.
  for (int i = 1; i < count(); ++i) used += static_cast<PaneHandle*>(handle(i))->Thickness();
  for (int s : sizes) used += s;
  const int extent = orientation() == Qt::Vertical ? height() : width();
  // k skips the rest widget, so sizes lists the others in order. With height 600, two handles of
  // 2, sizes {100, 50} and rest_ 1, the result is {100, 446, 50}.
  for (int i = 0, k = 0; i < count(); ++i)
    all.push_back(i == rest_ ? std::max(1, extent - used) : sizes.value(k++));
  setSizes(all);
}

void PaneSplitter::DragHandle(int index, int delta, bool resizesBefore) {
  QList<int> s = sizes();
  const int target = resizesBefore ? index - 1 : index;
  if (target < 0 || target >= s.size() || target == rest_) return;
  // Moving the handle forward grows the widget before it but shrinks the one after it.
  int change = resizesBefore ? delta : -delta;
  // Neither side may go below 0: with a target of 100 and a rest of 40, a step of 60 is cut to 40.
  // The sum stays the same, and setSizes then applies the minimum sizes.
  change = std::clamp(change, -s[target], s[rest_]);
  s[target] += change;
  s[rest_] -= change;
  setSizes(s);
}

}  // namespace dotbento
