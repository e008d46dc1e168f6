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
#include "render/LcdFrame.h"
#include "render/LcdView.h"
#include "render/TextLayout.h"

namespace dotbento {

void MainWindow::UpdateLcd() {
  // The tally follows every edit of the memo with the lines' bytes and characters.
  CoverageTally::Source lines(coverage_->Tally());
  const LayoutParams params = LayoutOf(settings_, ankFontPath, kanjiFontPath);
  Rect drawn, boxes;
  try {
    // Drawn over the picture shown: only the cells that changed are drawn again.
    DrawReport report = DrawTextReport(lines, params, lcdBitmap_, lcdMemory_);
    drawn = report.changed;
    ShowDrawFailures(report.failures);
    boxes = ShowCoverage(report.placement, params);
    lcdParams_ = params;
    lcdReport_ = std::move(report);
    ShowPanelFit();
  } catch (...) {
    lcdMemory_.Forget();  // the next render draws all of it, and it is repainted then
    throw;
  }
  const Rect changed = Union(drawn, boxes);
  if (LcdStyleChanged()) {
    lcdView_->repaint();
  } else if (!changed.Empty()) {
    const Rect r = LcdViewRect(changed);
    lcdView_->repaint(r.x, r.y, r.w, r.h);
  }
}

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

void MainWindow::ToggleGapX() { ToggleGap(settings_.gapX, btnGapX); }
void MainWindow::ToggleGapY() { ToggleGap(settings_.gapY, btnGapY); }

void MainWindow::PaintLcd(QObject* Sender, QPainter& canvas) {
  const auto* box = static_cast<const BitmapWidget*>(Sender);
  const QRect area = box->PaintRect() & box->rect();
  const double ratio = box->devicePixelRatioF();
  const int dotPixels = LcdDotPixels();
  const Rect view = DotsOf(DeviceRect({0, 0, box->width(), box->height()}, ratio), dotPixels);
  const Rect dots =
      DotsOf(DeviceRect({area.x(), area.y(), area.width(), area.height()}, ratio), dotPixels);
  const LcdViewStyle style = ViewStyle();
  const LcdViewPart part =
      PaintLcdView(lcdBitmap_, view.w, view.h, style, dotPixels, dots, lcdPicture_, lcdScaled_);
  DrawBitmapAt(canvas, *part.bitmap, part.source, DevicePixelsOf(part.dots, dotPixels), ratio);
  // All that shows: the part scrolled out of sight is painted when it comes in.
  if (area.contains(box->visibleRegion().boundingRect()))
    paintedStyle_ = style, paintedDotPixels_ = dotPixels;
  // A screen of another pixel ratio shows first here; the scroll range follows.
  if (box->minimumSize() != LcdViewSize())
    QMetaObject::invokeMethod(
        this, [this] { SizeLcdView(); }, Qt::QueuedConnection);
}

void MainWindow::PaintKanjiTable(QObject*, QPainter& canvas) {
  DrawBitmap(canvas, 0, 0, kanjiBitmap_);
}
void MainWindow::PaintAnkTable(QObject*, QPainter& canvas) { DrawBitmap(canvas, 0, 0, ankBitmap_); }

void MainWindow::SetFrameMode(std::uint8_t mode) {
  settings_.frameMode = mode;
  ShowFrameMode();
  lcdView_->repaint();
}

void MainWindow::ShowFrameMode() {
  // A mode from the settings file that no item names marks none.
  for (QAction* mode : frameModes_) mode->setChecked(mode->data().toInt() == settings_.frameMode);
}

void MainWindow::ChooseFrameColor() {
  std::uint32_t color = settings_.frameColor;
  if (!dialogs_->ChooseColor(this, color)) return;
  settings_.frameColor = color;
  UpdateLcd();
}

void MainWindow::ToggleFrameInvert() {
  settings_.frameInvert = !settings_.frameInvert;
  ShowInvert();
  UpdateLcd();
}

void MainWindow::ShowInvert() {
  pmFrameInvert->setChecked(settings_.frameInvert);
  mnFrameInvert->setChecked(settings_.frameInvert);
}

void MainWindow::MagnifyAtPress(QObject*, QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ToggleZoom();
}

void MainWindow::MagnifyAtMove(QObject* Sender, QMouseEvent* event) {
  // Read back from what the main window shows, whether the zoom is visible or not.
  magnifier_->ShowMagnified(
      GrabCapture(this, static_cast<QWidget*>(Sender), event->position().toPoint()));
}

}  // namespace dotbento
