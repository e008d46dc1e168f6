// The panel selector and its sizes, the fit readout in the status bar, and
// the LCD view's scale and grid.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointF>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "Dialogs.h"
#include "MainWindow.h"
#include "StatusBar.h"
#include "Widgets.h"
#include "render/PanelPicture.h"

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

namespace {

// The selector also stores this text as an item's data, and ChooseSelectedPanel turns it back into
// a size, so CheckPanelSize must be able to read what PanelName writes.
QString Shown(PanelSize size) { return QString::fromStdString(PanelName(size)); }

}  // namespace

// Needs toolBar_, statusBar_ and lcd_ to exist already. It connects the panel signals before
// BuildViewMenu calls lcd_->Show(), provided the tool bar is built before the menus.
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
  // activated comes only from a choice by the user, not from clear() or setCurrentIndex(), so
  // ShowPanels can refill the selector without choosing a panel.
  connect(panelSelector_, &QComboBox::activated, this,
          [this] { Act([&] { ChooseSelectedPanel(); }); });
  QAction* sizes =
      NewAction(u"panelSizesButton"_s, tr("サイズ..."), miNone, [this] { ChangePanelSizes(); });
  sizes->setToolTip(tr("パネルのサイズを追加・削除"));
  toolBar_->addAction(sizes);
  // The cast holds because a tool bar makes a QToolButton for a plain action.
  auto* button = static_cast<QToolButton*>(toolBar_->widgetForAction(sizes));
  button->setObjectName(u"panelSizesButton"_s);
  // Overrides the bar's icon-only style, as this action has no icon.
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);

  panelFitReadout_ = statusBar_->AddReadout(u"panelFitReadout"_s);
  panelFitReadout_->hide();
  connect(lcd_, &LcdViewController::PanelsChanged, this, [this] { ShowPanels(); });
  connect(lcd_, &LcdViewController::FitChanged, this, [this] { ShowPanelFit(); });
}

void MainWindow::BuildViewMenu(QMenu* menu) {
  menu->addSeparator()->setObjectName(u"viewSeparator1"_s);
  QAction* in = NewAction(u"zoomInItem"_s, tr("拡大(&I)"), miNone, [this] { ZoomView(1); });
  // Ctrl+= as well: on many keyboards "+" needs Shift.
  in->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  menu->addAction(in);
  QAction* out = NewAction(u"zoomOutItem"_s, tr("縮小(&O)"), miNone, [this] { ZoomView(-1); });
  out->setShortcut(QKeySequence::ZoomOut);
  menu->addAction(out);
  QMenu* scales = menu->addMenu(tr("表示倍率(&S)"));
  scales->setObjectName(u"viewScaleItem"_s);
  scales->menuAction()->setObjectName(u"viewScaleItem"_s);
  // The group is exclusive, so marking one scale in ShowViewScale clears the mark on the previous
  // one.
  auto* group = new QActionGroup(this);
  for (int n = 1; n <= kMaxViewScale; ++n) {
    // arg() replaces both places marked %1, so n = 2 gives "(&2) 2倍".
    QAction* a = NewAction(u"viewScaleItem%1"_s.arg(n), tr("(&%1) %1倍").arg(n), miNone,
                           [this, n] { lcd_->SetScale(n); });
    a->setCheckable(true);
    group->addAction(a);
    scales->addAction(a);
    // Scale n ends up at index n - 1, which is where ShowViewScale looks for it.
    viewScaleItems_.push_back(a);
  }
  viewGridItem_ = NewAction(u"viewGridItem"_s, tr("グリッド (3倍から)(&G)"), miNone,
                            [this] { ToggleViewGrid(); });
  viewGridItem_->setCheckable(true);
  menu->addAction(viewGridItem_);
  menu->addSeparator()->setObjectName(u"viewSeparator2"_s);
  menu->addAction(NewAction(u"panelSizesItem"_s, tr("パネルのサイズ(&P)..."), miNone,
                            [this] { ChangePanelSizes(); }));
  connect(lcd_, &LcdViewController::ScaleChanged, this, [this] { ShowViewScale(); });
  // The wheel passes a position along with the step; the menu's ZoomView passes the step alone.
  connect(lcd_, &LcdViewController::WheelZoom, this,
          [this](int step, QPointF at) { Act([&] { lcd_->Zoom(step, at); }); });
  // The defaults, until the settings bring the stored ones.
  lcd_->Show();
}

void MainWindow::ShowPanels() {
  const PanelSettings& p = lcd_->Panels();
  const std::vector<PanelSize> choices = PanelChoices(p.userSizes);
  // Rebuilt from nothing each time, with the entry for no panel at index 0.
  panelSelector_->clear();
  panelSelector_->addItem(tr("なし"));
  for (const PanelSize& s : choices) {
    // s must stay a reference into choices, because its address gives the index. With 5 presets
    // the separator goes before index 5; if the list ends with the presets, none is added.
    if (&s - choices.data() == static_cast<std::ptrdiff_t>(PanelPresets().size()))
      panelSelector_->insertSeparator(panelSelector_->count());
    panelSelector_->addItem(Shown(s), Shown(s));
    // The separator takes up an index too, so the position comes from count(). With 5 presets,
    // choices index 5 is selector index 7.
    if (p.panel == s) panelSelector_->setCurrentIndex(panelSelector_->count() - 1);
  }
  if (!p.panel) panelSelector_->setCurrentIndex(0);
}

void MainWindow::ChooseSelectedPanel() {
  lcd_->ChoosePanel(CheckPanelSize(panelSelector_->currentData().toString().toStdString()).size);
}

void MainWindow::ChangePanelSizes() {
  // A copy for the dialog to edit; the controller gets it only if the dialog is accepted.
  std::vector<PanelSize> sizes = lcd_->Panels().userSizes;
  if (dialogs_->EditPanelSizes(this, sizes)) lcd_->SetUserSizes(sizes);
}

void MainWindow::ShowPanelFit() {
  panelFitReadout_->setVisible(lcd_->Panels().panel.has_value());
  panelFitReadout_->setText(QString::fromStdString(lcd_->FitReadout()));
}

void MainWindow::ShowViewScale() {
  const int scale = lcd_->Style().scale;
  // Valid only for scales from 1 to kMaxViewScale, the range for which BuildViewMenu made items.
  viewScaleItems_[static_cast<std::size_t>(scale - 1)]->setChecked(true);
  viewGridItem_->setChecked(lcd_->Panels().lcdGrid);
  // Asks whether a grid would show at this scale if it were on, so the item can be disabled and
  // still keep its check mark.
  viewGridItem_->setEnabled(GridShows(true, scale));
}

void MainWindow::ZoomView(int step) { lcd_->Zoom(step); }

void MainWindow::ToggleViewGrid() { lcd_->ToggleGrid(); }

}  // namespace dotbento
