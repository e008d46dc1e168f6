#pragma once
// The window's own controls: a paint box that hands its paint and mouse
// events to the window, the font list box that shows a FontList, and
// the pane splitter whose handles each have their own thickness and colour.
#include <QColor>
#include <QListWidget>
#include <QRect>
#include <QSplitter>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "fontx/FontKind.h"
#include "platform/Bitmap.h"
#include "platform/FileName.h"

class QMouseEvent;
class QPainter;
class QPlainTextEdit;

namespace dotbento {

class FontList;

class BitmapWidget : public QWidget {
  Q_OBJECT
 public:
  explicit BitmapWidget(QWidget* parent = nullptr);
  std::function<void(BitmapWidget*, QPainter&)> onPaint;
  std::function<void(BitmapWidget*, QMouseEvent*)> onMouseDown;
  std::function<void(BitmapWidget*, QMouseEvent*)> onMouseMove;
  // The part being painted, during onPaint: the box repaints only what changed.
  const QRect& PaintRect() const { return paintRect_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  QRect paintRect_;
};

// Draws bitmap with its top-left at (x, y), one to one.
void DrawBitmap(QPainter& painter, int x, int y, const Bitmap& bitmap);
// w x h pixels, rows contiguous, one to each device pixel, their top-left at device pixel (x, y).
void DrawPixelsAt(QPainter& painter, const Pixel* pixels, int w, int h, int x, int y,
                  double devicePixelRatio);

// Tab stops of memo every n average characters of its font. Throws
// OverflowError when the count of dialog units leaves 32 bits.
void SetMemoTabs(QPlainTextEdit* memo, std::int32_t n);

// A native file name or path as the window shows it: UTF-8 where it is valid,
// each other byte as the lone surrogate U+DC00 + byte, so that two names apart
// only in such bytes never show, or list, as one.
QString ShownName(std::string_view native);

// Shows a FontList: each entry's whole name, its full path as a tool tip, in
// the list's order as it changes. Selecting from the program runs no handler.
// Empty, it shows a hint.
class FontListBox : public QListWidget {
  Q_OBJECT
 public:
  FontListBox(FontKind kind, QWidget* parent = nullptr);
  FontKind Kind() const { return kind_; }

  // The entries shown from now on; the box holds no files of its own.
  void Show(const FontList* list);
  const FileName* FileAt(int row) const;
  // The selected entry's record, or null.
  const FileName* Selected() const;
  int SelectedRow() const;
  void SelectRow(int row);
  // True while the program, not the user, changes the selection.
  bool ChangedByProgram() const { return programChange_; }
  // Width in pixels of the widest entry's text.
  int WidestName() const;
  // What the list says while it has no entries.
  void SetHint(const QString& hint);
  const QString& Hint() const { return hint_; }

  // Run by the window for the user's selections, and by the intake for its own.
  std::function<void(FontListBox*)> onClick;
  // Any mouse button pressed on the list.
  std::function<void(FontListBox*, QMouseEvent*)> onMouseDown;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void InsertAt(int row);
  void RemoveRow(int row);
  void RemoveAll();
  FontKind kind_;
  const FontList* list_ = nullptr;
  QString hint_;
  mutable int widest_ = -1;  // WidestName(); -1: to be measured
  bool programChange_ = false;
};

// A splitter whose handle i resizes the widget on one side of it while the
// one widget that takes the rest gives or takes the difference.
class PaneSplitter : public QSplitter {
  Q_OBJECT
 public:
  PaneSplitter(Qt::Orientation o, QWidget* parent = nullptr);
  // The widget that takes what the others leave; the others keep their size.
  void SetRestWidget(int index);
  // Handle before widget index: its name, thickness in pixels and colour
  // (invalid: the window's colour); resizesBefore: it resizes the widget
  // before it, else the one after it.
  void SetHandle(int index, const QString& name, int thickness, const QColor& color,
                 bool resizesBefore);
  // Sizes of the widgets other than the rest one; the rest one gets what is left.
  void SetFixedSizes(const QList<int>& sizes);
  int RestIndex() const { return rest_; }

 protected:
  QSplitterHandle* createHandle() override;

 private:
  friend class PaneHandle;
  void DragHandle(int index, int delta, bool resizesBefore);
  int rest_ = 0;
};

}  // namespace dotbento
