// The panel selector and its sizes, the fit readout in the status bar, and
// the LCD view's scale and grid.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "Dialogs.h"
#include "MainWindow.h"
#include "StatusBar.h"
#include "Widgets.h"
#include "render/LcdView.h"
#include "render/PanelFit.h"
#include "render/PanelPicture.h"

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

namespace {

bool Listed(const std::vector<PanelSize>& list, PanelSize size) {
  return std::find(list.begin(), list.end(), size) != list.end();
}

QString Shown(PanelSize size) { return QString::fromStdString(PanelName(size)); }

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

void MainWindow::BuildPanelTools() {
  auto* gap = new QWidget;
  gap->setFixedWidth(16);
  toolBar_->addWidget(gap);
  panelSelector_ = new QComboBox;
  panelSelector_->setObjectName(u"panelSelector"_s);
  panelSelector_->setToolTip(tr("パネル: その輪郭を LCD に描き、収まる文字数を状態バーに示します"));
  panelSelector_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  panelSelector_->setMaxVisibleItems(20);
  toolBar_->addWidget(panelSelector_);
  connect(panelSelector_, &QComboBox::activated, this,
          [this] { Act([&] { ChooseSelectedPanel(); }); });
  QAction* sizes =
      NewAction(u"btnPanelSizes"_s, tr("サイズ..."), miNone, [this] { ChangePanelSizes(); });
  sizes->setToolTip(tr("パネルのサイズを追加・削除"));
  toolBar_->addAction(sizes);
  auto* button = static_cast<QToolButton*>(toolBar_->widgetForAction(sizes));
  button->setObjectName(u"btnPanelSizes"_s);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);

  panelFitReadout_ = statusBar_->AddReadout(u"panelFitReadout"_s);
  panelFitReadout_->hide();
  showStored_.push_back([this] { ShowPanels(); });
}

void MainWindow::BuildViewMenu(QMenu* menu) {
  menu->addSeparator()->setObjectName(u"mnViewSep1"_s);
  QAction* in = NewAction(u"mnViewZoomIn"_s, tr("拡大(&I)"), miNone, [this] { ZoomView(1); });
  // Ctrl+= as well: on many keyboards "+" needs Shift.
  in->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  menu->addAction(in);
  QAction* out = NewAction(u"mnViewZoomOut"_s, tr("縮小(&O)"), miNone, [this] { ZoomView(-1); });
  out->setShortcut(QKeySequence::ZoomOut);
  menu->addAction(out);
  QMenu* scales = menu->addMenu(tr("表示倍率(&S)"));
  scales->setObjectName(u"mnViewScale"_s);
  scales->menuAction()->setObjectName(u"mnViewScale"_s);
  auto* group = new QActionGroup(this);
  for (int n = 1; n <= kMaxViewScale; ++n) {
    QAction* a = NewAction(u"mnViewScale%1"_s.arg(n), tr("(&%1) %1倍").arg(n), miNone,
                           [this, n] { SetViewScale(n); });
    a->setCheckable(true);
    group->addAction(a);
    scales->addAction(a);
    mnViewScale.push_back(a);
  }
  mnViewGrid = NewAction(u"mnViewGrid"_s, tr("グリッド (3倍から)(&G)"), miNone,
                         [this] { ToggleViewGrid(); });
  mnViewGrid->setCheckable(true);
  menu->addAction(mnViewGrid);
  menu->addSeparator()->setObjectName(u"mnViewSep2"_s);
  menu->addAction(NewAction(u"mnPanelSizes"_s, tr("パネルのサイズ(&P)..."), miNone,
                            [this] { ChangePanelSizes(); }));
  showStored_.push_back([this] { ShowViewScale(); });
  // The defaults, until the settings bring the stored ones.
  ShowPanels();
  ShowViewScale();
}

void MainWindow::ShowPanels() {
  PanelSettings& p = settings_.panels;
  p.userSizes = Checked(p.userSizes);
  const std::vector<PanelSize> choices = PanelChoices(p.userSizes);
  if (p.panel && !Listed(choices, *p.panel)) p.panel.reset();

  panelSelector_->clear();
  panelSelector_->addItem(tr("なし"));
  for (const PanelSize& s : choices) {
    if (&s - choices.data() == static_cast<std::ptrdiff_t>(PanelPresets().size()))
      panelSelector_->insertSeparator(panelSelector_->count());
    panelSelector_->addItem(Shown(s), Shown(s));
    if (p.panel == s) panelSelector_->setCurrentIndex(panelSelector_->count() - 1);
  }
  if (!p.panel) panelSelector_->setCurrentIndex(0);
  ShowPanel();
}

void MainWindow::ShowPanel() {
  SizeLcdView();
  // The chosen panel's edges end the lines: another panel lays the text out anew.
  const LayoutParams params = LayoutOf(settings_, ankFontPath, kanjiFontPath);
  if (params.limitX != lcdParams_.limitX || params.limitY != lcdParams_.limitY)
    UpdateLcd();
  else
    ShowPanelFit();
  if (LcdStyleChanged()) lcdView_->repaint();
}

void MainWindow::ChooseSelectedPanel() {
  const PanelSizeCheck chosen =
      CheckPanelSize(panelSelector_->currentData().toString().toStdString());
  settings_.panels.panel = chosen.size;
  ShowPanel();
}

void MainWindow::ChangePanelSizes() {
  std::vector<PanelSize> sizes = settings_.panels.userSizes;
  if (!dialogs_->EditPanelSizes(this, sizes)) return;
  const std::vector<PanelSize> given = Valid(sizes);
  sizes = Checked(sizes);
  // The size added last is the one the user wants to see.
  for (auto it = given.rbegin(); it != given.rend(); ++it) {
    if (!Listed(settings_.panels.userSizes, *it)) {
      settings_.panels.panel = *it;
      break;
    }
  }
  settings_.panels.userSizes = sizes;
  ShowPanels();
}

void MainWindow::ShowPanelFit() {
  const std::optional<PanelSize>& panel = settings_.panels.panel;
  panelFitReadout_->setVisible(panel.has_value());
  panelFitReadout_->setText(
      panel ? QString::fromStdString(PanelReadout(*panel, lcdParams_, lcdReport_)) : QString());
}

void MainWindow::ShowViewScale() {
  const LcdViewStyle style = ViewStyle();
  mnViewScale[static_cast<std::size_t>(style.scale - 1)]->setChecked(true);
  mnViewGrid->setChecked(style.grid);
  mnViewGrid->setEnabled(GridShows(true, style.scale));
  SizeLcdView();
  if (LcdStyleChanged()) lcdView_->repaint();
}

void MainWindow::SetViewScale(int scale, std::optional<QPointF> anchor) {
  // The LCD point at anchor, a point of the view's viewport, stays there; by
  // default the text's top-left corner, so that the text stays in sight.
  QScrollBar* h = lcdScroll->horizontalScrollBar();
  QScrollBar* v = lcdScroll->verticalScrollBar();
  const double ratio = lcdView_->devicePixelRatioF();
  const double before = LcdDotPixels() / ratio;  // view pixels per LCD pixel
  const QPointF scrolled(h->value(), v->value());
  QPointF dot;
  if (anchor) {
    dot = (scrolled + *anchor) / before;
  } else {
    const std::vector<PlacedCell>& cells = lcdReport_.placement.cells;
    if (!cells.empty()) dot = QPointF(cells.front().x, cells.front().y);
    anchor = dot * before - scrolled;
  }
  settings_.panels.lcdScale = scale;
  ShowViewScale();
  const QPointF at = dot * (LcdDotPixels() / ratio) - *anchor;
  h->setValue(static_cast<int>(std::lround(at.x())));
  v->setValue(static_cast<int>(std::lround(at.y())));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Ctrl+wheel over the LCD scales it about the point under the pointer.
  QWidget* viewport = lcdScroll->viewport();
  if ((watched == lcdView_ || watched == viewport) && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      wheelSteps_ += wheel->angleDelta().y();
      const int steps = wheelSteps_ / QWheelEvent::DefaultDeltasPerStep;
      wheelSteps_ -= steps * QWheelEvent::DefaultDeltasPerStep;
      if (steps != 0) {
        const QPointF at = static_cast<QWidget*>(watched)->mapTo(viewport, wheel->position());
        Act([&] {
          SetViewScale(StepViewScale(settings_.panels.lcdScale, steps > 0 ? 1 : -1), at);
        });
      }
      return true;  // not a scroll as well
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ZoomView(int step) { SetViewScale(StepViewScale(ViewStyle().scale, step)); }

void MainWindow::ToggleViewGrid() {
  settings_.panels.lcdGrid = !settings_.panels.lcdGrid;
  ShowViewScale();
}

int MainWindow::LcdDotPixels() const {
  return DotPixels(ViewStyle().scale, lcdView_->devicePixelRatioF());
}

Rect MainWindow::LcdViewRect(const Rect& dots) const {
  return LogicalRect(DevicePixelsOf(dots, LcdDotPixels()), lcdView_->devicePixelRatioF());
}

QSize MainWindow::LcdViewSize() const {
  const int side = ViewDots(settings_.panels.panel);
  const Rect view = LcdViewRect({0, 0, side, side});
  return {view.w, view.h};
}

void MainWindow::SizeLcdView() {
  const QSize size = LcdViewSize();
  if (lcdView_->minimumSize() == size) return;
  lcdView_->setMinimumSize(size);
  // The scroll bars follow at once, not at the next layout pass, so that the
  // view's place can be set right after.
  lcdScroll->setWidgetResizable(true);
}

LcdViewStyle MainWindow::ViewStyle() const {
  // The style is asked for while the window is built, before the tally exists.
  return ViewStyleOf(settings_, coverage_ ? &coverage_->MissingCells() : nullptr);
}

bool MainWindow::LcdStyleChanged() const {
  return paintedStyle_ != ViewStyle() || paintedDotPixels_ != LcdDotPixels();
}

}  // namespace dotbento
