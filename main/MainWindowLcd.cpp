#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <algorithm>
#include <string_view>

#include "Dialogs.h"
#include "MainWindow.h"
#include "Widgets.h"
#include "fzoom/Magnify.h"
#include "fzoom/Zoom.h"
#include "render/LcdFrame.h"
#include "render/TextLayout.h"

namespace dotbento {
namespace {

// The memo's lines in Shift-JIS, converted a batch at a time as the layout
// asks for them: a long text is converted only as far as the LCD reaches.
class TMemoLines : public LineSource {
 public:
  TMemoLines(const QTextDocument* doc, const TMemoText& codec)
      : block_(doc->begin()), codec_(codec) {}

  bool Next(std::string_view& line) override {
    if (pos_ == batch_.size() && !Refill()) return false;
    line = batch_[pos_++];
    return true;
  }

 private:
  bool Refill() {
    std::vector<std::string> utf8;
    for (; block_.isValid() && utf8.size() < kBatch; block_ = block_.next())
      utf8.push_back(block_.text().toUtf8().toStdString());
    if (utf8.empty()) return false;
    batch_ = codec_.Encode(utf8, first_);
    first_ += utf8.size();
    pos_ = 0;
    return true;
  }

  static constexpr std::size_t kBatch = 64;  // lines per converter run: the LCD shows fewer
  QTextBlock block_;
  const TMemoText& codec_;
  std::vector<std::string> batch_;
  std::size_t pos_ = 0;
  std::size_t first_ = 0;
};

}  // namespace

void TForm1::UpdateLcd() {
  TMemoLines lines(memoText->document(), memoBytes_);
  const LayoutParams params{ankFontPath, kanjiFontPath, gapX, gapY, tabCount, limitX, limitY};
  // Rendered beside the picture shown, so that only what changed is repainted.
  if (lcdNext_.Width() != bmpLcd.Width() || lcdNext_.Height() != bmpLcd.Height())
    lcdNext_.SetSize(bmpLcd.Width(), bmpLcd.Height());
  Rect ink;
  try {
    DrawReport report = DrawTextReport(lines, params, lcdNext_);
    ink = report.covered;
    ShowDrawFailures(report.failures);
  } catch (...) {
    std::swap(bmpLcd, lcdNext_);  // what was drawn stays; no repaint
    lcdInk_ = {0, 0, bmpLcd.Width(), bmpLcd.Height()};
    throw;
  }
  // Outside both renders' glyph cells both are white: nothing to compare there.
  const Rect changed = DiffBounds(bmpLcd, lcdNext_, Union(lcdInk_, ink));
  std::swap(bmpLcd, lcdNext_);
  lcdInk_ = ink;
  if (painted_ != Composition{wakuMode, wakuColor, wakuInvert})
    pbLCD->repaint();
  else if (!changed.Empty())
    pbLCD->repaint(changed.x, changed.y, changed.w, changed.h);
}

void TForm1::ShowDrawFailures(const std::vector<FontFailure>& failures) {
  // Once per new failure, in the status bar: typing on must not raise a box per key.
  std::string text;
  for (const FontFailure& f : failures) {
    std::string line = f.error.what();
    std::replace(line.begin(), line.end(), '\n', ' ');
    text += (text.empty() ? "" : " / ") + line;
  }
  if (text == shownDrawFailure_) return;
  shownDrawFailure_ = text;
  if (!text.empty()) stBar->showMessage(QString::fromStdString(text));
}

void TForm1::memoTextChange(QObject*) { UpdateLcd(); }

void TForm1::ToggleGap(std::int32_t& gap, QAction* button) {
  if (gap == 0) {
    gap = 1;
    button->setIcon(ImageList1.Icon(5));
  } else if (gap == 1) {
    gap = 0;
    button->setIcon(ImageList1.Icon(4));
  }
  UpdateLcd();
}

void TForm1::btnGapXClick(QObject*) { ToggleGap(gapX, btnGapX); }
void TForm1::btnGapYClick(QObject*) { ToggleGap(gapY, btnGapY); }

void TForm1::SetGapX(std::int32_t v) {
  gapX = v;
  btnGapX->setIcon(ImageList1.Icon(v != 0 ? 5 : 4));
}

void TForm1::SetGapY(std::int32_t v) {
  gapY = v;
  btnGapY->setIcon(ImageList1.Icon(v != 0 ? 5 : 4));
}

bool TForm1::WakuInvert() const { return wakuInvert; }

void TForm1::SetWakuInvert(bool v) {
  wakuInvert = v;
  mnWakuInvert->setChecked(v);
  mnWakuInvert1->setChecked(v);
}

void TForm1::pbLCDPaint(QObject* Sender, QPainter& canvas) {
  const auto* box = static_cast<const TPaintBox*>(Sender);
  const QRect area = box->PaintRect() & box->rect();
  ComposeLcd(bmpLcd, box->width(), box->height(), wakuMode, wakuColor, wakuInvert, lcdPicture_,
             Rect{area.x(), area.y(), area.width(), area.height()});
  DrawBitmapPart(canvas, lcdPicture_, area);
  if (area == box->rect()) painted_ = {wakuMode, wakuColor, wakuInvert};
}

void TForm1::pbKanjiPaint(QObject*, QPainter& canvas) { DrawBitmap(canvas, 0, 0, bmpKanji); }
void TForm1::pbAnkPaint(QObject*, QPainter& canvas) { DrawBitmap(canvas, 0, 0, bmpAnk); }

void TForm1::mnWakuViewClick(QObject* Sender) {
  wakuMode = static_cast<std::uint8_t>(TagOf(Sender) & 0xFF);
  pbLCD->repaint();
}

void TForm1::mnWakuColorClick(QObject*) {
  std::uint32_t color = wakuColor;
  if (!dialogs_->ChooseColor(this, color)) return;
  wakuColor = color;
  UpdateLcd();
}

void TForm1::mnWakuInvertClick(QObject*) {
  SetWakuInvert(!wakuInvert);
  UpdateLcd();
}

void TForm1::pbKanjiMouseDown(QObject*, QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) fmZoom->setVisible(!fmZoom->isVisible());
}

void TForm1::pbKanjiMouseMove(QObject* Sender, QMouseEvent* event) {
  // Read back from what the main window shows, whether the zoom is visible or not.
  fmZoom->ShowMagnified(
      GrabCapture(this, static_cast<QWidget*>(Sender), event->position().toPoint()));
}

}  // namespace dotbento
