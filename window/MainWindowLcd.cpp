#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <algorithm>

#include "Dialogs.h"
#include "MainWindow.h"
#include "StatusBar.h"
#include "Widgets.h"
#include "magnifier/Magnifier.h"
#include "magnifier/Magnify.h"
#include "render/TextLayout.h"

namespace dotbento {

void MainWindow::UpdateLcd() { lcd_->Render(); }

void MainWindow::ShowDrawFailures(const std::vector<FontFailure>& failures) {
  // Once per new failure, in the status bar: typing on must not raise a box per key.
  std::string text;
  for (const FontFailure& f : failures) {
    std::string line = f.error.what();
    std::replace(line.begin(), line.end(), '\n', ' ');
    text += (text.empty() ? "" : " / ") + line;
  }
  if (text == shownDrawFailure_) return;
  shownDrawFailure_ = text;
  if (!text.empty()) statusBar_->showMessage(QString::fromStdString(text));
}

void MainWindow::FollowMemo(QObject*) { UpdateLcd(); }

void MainWindow::ToggleGap(std::int32_t& gap, QAction* button) {
  // A gap from the settings file other than 0 or 1 stays as it is.
  if (gap == 0 || gap == 1) gap = 1 - gap;
  ShowGap(button, gap);
  UpdateLcd();
}

void MainWindow::ShowGap(QAction* button, std::int32_t gap) {
  button->setIcon(toolIcons_.Icon(gap != 0 ? tiButton1 : tiButton0));
}

void MainWindow::ToggleGapX() { ToggleGap(settings_.gapX, gapXButton_); }
void MainWindow::ToggleGapY() { ToggleGap(settings_.gapY, gapYButton_); }

void MainWindow::PaintLcd(QObject*, QPainter& canvas) { lcd_->Paint(canvas); }

void MainWindow::PaintKanjiTable(QObject*, QPainter& canvas) {
  DrawBitmap(canvas, 0, 0, kanjiBitmap_);
}
void MainWindow::PaintAnkTable(QObject*, QPainter& canvas) { DrawBitmap(canvas, 0, 0, ankBitmap_); }

void MainWindow::SetFrameMode(std::uint8_t mode) { lcd_->SetFrameMode(mode); }

void MainWindow::ShowFrameMode() {
  // A mode from the settings file that no item names marks none.
  for (QAction* mode : frameModes_) mode->setChecked(mode->data().toInt() == lcd_->FrameMode());
}

void MainWindow::ChooseFrameColor() {
  std::uint32_t color = lcd_->FrameColor();
  if (dialogs_->ChooseColor(this, color)) lcd_->SetFrameColor(color);
}

void MainWindow::ToggleFrameInvert() { lcd_->ToggleFrameInvert(); }

void MainWindow::ShowInvert() {
  lcdFrameInvertItem_->setChecked(lcd_->FrameInvert());
  frameInvertItem_->setChecked(lcd_->FrameInvert());
}

void MainWindow::MagnifyAtPress(QObject*, QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ToggleMagnifier();
}

void MainWindow::MagnifyAtMove(QObject* source, QMouseEvent* event) {
  // Read back from what the main window shows, whether the zoom is visible or not.
  magnifier_->ShowMagnified(
      GrabCapture(this, static_cast<QWidget*>(source), event->position().toPoint()));
}

}  // namespace dotbento
