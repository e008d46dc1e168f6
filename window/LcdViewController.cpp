#include "LcdViewController.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "Coverage.h"
#include "Widgets.h"
#include "render/PanelFit.h"
#include "render/PanelPicture.h"

namespace dotbento {

namespace {

// The stored values that are the view's own: its rows of the settings table.
void CopyViewValues(const StoredSettings& from, StoredSettings& to) {
#define DOTBENTO_SETTING(type, member, def, section, key, kind)
#define DOTBENTO_PANEL_SETTING(type, member, def, section, key, kind)
#define DOTBENTO_VIEW_SETTING(type, member, def, section, key, kind) to.member = from.member;
#include "settings/SettingsTable.def"
#undef DOTBENTO_SETTING
#undef DOTBENTO_PANEL_SETTING
#undef DOTBENTO_VIEW_SETTING
  to.panels = from.panels;
}

bool Listed(const std::vector<PanelSize>& list, PanelSize size) {
  return std::find(list.begin(), list.end(), size) != list.end();
}

// What the file reader ensures, for a list from elsewhere too: valid sizes,
// no preset, each once, no more than the most; in the order given.
std::vector<PanelSize> Valid(const std::vector<PanelSize>& sizes) {
  std::vector<PanelSize> out;
  for (const PanelSize& s : sizes) AddUserPanel(out, PanelName(s));
  return out;
}

// The same in the presets' order, by width and height, so that a size is
// found where it would be among them.
std::vector<PanelSize> Checked(const std::vector<PanelSize>& sizes) {
  std::vector<PanelSize> out = Valid(sizes);
  std::sort(out.begin(), out.end(), [](const PanelSize& a, const PanelSize& b) {
    return std::pair(a.width, a.height) < std::pair(b.width, b.height);
  });
  return out;
}

}  // namespace

LcdViewController::LcdViewController(BitmapWidget* view, QScrollArea* scroll,
                                     std::function<LayoutParams()> layout, QObject* parent)
    : QObject(parent), view_(view), scroll_(scroll), layout_(std::move(layout)) {
  lcd_.SetSize(600, 600);
  // Ctrl+wheel, over the LCD and beside it.
  view_->installEventFilter(this);
  scroll_->viewport()->installEventFilter(this);
}

void LcdViewController::Take(const StoredSettings& s) {
  CopyViewValues(s, stored_);
  ShowPanels();
  emit FramesChanged();
  ShowScale();
  emit MarkingChanged();
}

void LcdViewController::Store(StoredSettings& s) const { CopyViewValues(stored_, s); }

void LcdViewController::Show() {
  ShowPanels();
  ShowScale();
}

LcdViewStyle LcdViewController::Style() const {
  // The style is asked for while the window is built, before the tally exists.
  return ViewStyleOf(stored_, coverage_ ? &coverage_->MissingCells() : nullptr);
}

void LcdViewController::SetFrameMode(std::uint8_t mode) {
  stored_.frameMode = mode;
  emit FramesChanged();
  view_->repaint();
}

void LcdViewController::SetFrameColor(std::uint32_t color) {
  stored_.frameColor = color;
  Render();
}

void LcdViewController::ToggleFrameInvert() {
  stored_.frameInvert = !stored_.frameInvert;
  emit FramesChanged();
  Render();
}

void LcdViewController::ToggleMarkMissing() {
  stored_.markMissing = !stored_.markMissing;
  emit MarkingChanged();
  Render();
}

void LcdViewController::ToggleGrid() {
  stored_.panels.lcdGrid = !stored_.panels.lcdGrid;
  ShowScale();
}

void LcdViewController::SetScale(int scale, std::optional<QPointF> anchor) {
  QScrollBar* h = scroll_->horizontalScrollBar();
  QScrollBar* v = scroll_->verticalScrollBar();
  const double ratio = view_->devicePixelRatioF();
  const double before = DotPixels() / ratio;  // view pixels per LCD pixel
  const QPointF scrolled(h->value(), v->value());
  QPointF dot;
  if (anchor) {
    dot = (scrolled + *anchor) / before;
  } else {
    const std::vector<PlacedCell>& cells = report_.placement.cells;
    if (!cells.empty()) dot = QPointF(cells.front().x, cells.front().y);
    anchor = dot * before - scrolled;
  }
  stored_.panels.lcdScale = scale;
  ShowScale();
  const QPointF at = dot * (DotPixels() / ratio) - *anchor;
  h->setValue(static_cast<int>(std::lround(at.x())));
  v->setValue(static_cast<int>(std::lround(at.y())));
}

void LcdViewController::Zoom(int step, std::optional<QPointF> anchor) {
  SetScale(StepViewScale(Style().scale, step), anchor);
}

void LcdViewController::ChoosePanel(std::optional<PanelSize> panel) {
  stored_.panels.panel = panel;
  ShowPanel();
}

void LcdViewController::SetUserSizes(const std::vector<PanelSize>& sizes) {
  PanelSettings& p = stored_.panels;
  // The size added last is the one the user wants to see.
  const std::vector<PanelSize> given = Valid(sizes);
  for (auto it = given.rbegin(); it != given.rend(); ++it) {
    if (!Listed(p.userSizes, *it)) {
      p.panel = *it;
      break;
    }
  }
  p.userSizes = Checked(sizes);
  ShowPanels();
}

void LcdViewController::ShowPanels() {
  PanelSettings& p = stored_.panels;
  p.userSizes = Checked(p.userSizes);
  if (p.panel && !Listed(PanelChoices(p.userSizes), *p.panel)) p.panel.reset();
  emit PanelsChanged();
  ShowPanel();
}

void LcdViewController::ShowPanel() {
  SizeView();
  // The chosen panel's edges end the lines: another panel lays the text out anew.
  const LayoutParams params = Layout();
  if (params.limitX != params_.limitX || params.limitY != params_.limitY)
    Render();
  else
    emit FitChanged();
  if (StyleChanged()) view_->repaint();
}

void LcdViewController::ShowScale() {
  emit ScaleChanged();
  SizeView();
  if (StyleChanged()) view_->repaint();
}

void LcdViewController::Render() {
  // The tally follows every edit of the memo with the lines' bytes and characters.
  CoverageTally::Source lines(coverage_->Tally());
  const LayoutParams params = Layout();
  Rect drawn, boxes;
  try {
    // Drawn over the picture shown: only the cells that changed are drawn again.
    DrawReport report = DrawTextReport(lines, params, lcd_, memory_);
    drawn = report.changed;
    emit DrawFailed(report.failures);
    const Coverage::Shown shown = coverage_->Show(report.placement, params, stored_.markMissing);
    emit MissingCounted(shown.missing);
    boxes = shown.changed;
    params_ = params;
    report_ = std::move(report);
    emit FitChanged();
  } catch (...) {
    memory_.Forget();  // the next render draws all of it, and it is repainted then
    throw;
  }
  const Rect changed = Union(drawn, boxes);
  if (StyleChanged()) {
    view_->repaint();
  } else if (!changed.Empty()) {
    const Rect r = ViewRect(changed);
    view_->repaint(r.x, r.y, r.w, r.h);
  }
}

void LcdViewController::Paint(QPainter& canvas) {
  const QRect area = view_->PaintRect() & view_->rect();
  const double ratio = view_->devicePixelRatioF();
  const int dotPixels = DotPixels();
  const Rect view = DotsOf(DeviceRect({0, 0, view_->width(), view_->height()}, ratio), dotPixels);
  const Rect dots =
      DotsOf(DeviceRect({area.x(), area.y(), area.width(), area.height()}, ratio), dotPixels);
  const LcdViewStyle style = Style();
  PaintLcdView(lcd_, view.w, view.h, style, dotPixels, dots, composed_, band_,
               [&](const LcdBand& band) {
                 DrawPixelsAt(canvas, band.pixels, band.width, band.height, band.x, band.y, ratio);
               });
  // All that shows: the part scrolled out of sight is painted when it comes in.
  if (area.contains(view_->visibleRegion().boundingRect()))
    paintedStyle_ = style, paintedDotPixels_ = dotPixels;
  // A screen of another pixel ratio shows first here; the scroll range follows.
  if (view_->minimumSize() != ViewSize())
    QMetaObject::invokeMethod(
        this, [this] { SizeView(); }, Qt::QueuedConnection);
}

std::string LcdViewController::FitReadout() const {
  const std::optional<PanelSize>& panel = stored_.panels.panel;
  return panel ? PanelReadout(*panel, params_, report_) : std::string();
}

QSize LcdViewController::ViewSize() const {
  const int side = ViewDots(stored_.panels.panel);
  const Rect view = ViewRect({0, 0, side, side});
  return {view.w, view.h};
}

bool LcdViewController::eventFilter(QObject* watched, QEvent* event) {
  // Ctrl+wheel over the LCD scales it about the point under the pointer.
  // The type first: events also come while the scroll area is being destroyed.
  if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
  QWidget* viewport = scroll_->viewport();
  if (watched == view_ || watched == viewport) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      wheelSteps_ += wheel->angleDelta().y();
      const int steps = wheelSteps_ / QWheelEvent::DefaultDeltasPerStep;
      wheelSteps_ -= steps * QWheelEvent::DefaultDeltasPerStep;
      if (steps != 0)
        emit WheelZoom(steps > 0 ? 1 : -1,
                       static_cast<QWidget*>(watched)->mapTo(viewport, wheel->position()));
      return true;  // not a scroll as well
    }
  }
  return QObject::eventFilter(watched, event);
}

void LcdViewController::SizeView() {
  const QSize size = ViewSize();
  if (view_->minimumSize() == size) return;
  view_->setMinimumSize(size);
  // The scroll bars follow at once, not at the next layout pass, so that the
  // view's place can be set right after.
  scroll_->setWidgetResizable(true);
}

LayoutParams LcdViewController::Layout() const {
  return WithPanelLimits(layout_(), stored_.panels.panel);
}

int LcdViewController::DotPixels() const {
  return dotbento::DotPixels(Style().scale, view_->devicePixelRatioF());
}

Rect LcdViewController::ViewRect(const Rect& dots) const {
  return LogicalRect(DevicePixelsOf(dots, DotPixels()), view_->devicePixelRatioF());
}

bool LcdViewController::StyleChanged() const {
  return paintedStyle_ != Style() || paintedDotPixels_ != DotPixels();
}

}  // namespace dotbento
