#pragma once
// The LCD view: what it shows (the frames, the chosen panel's outline, the
// missing characters' marks, the scale and the grid) and the last render of
// the text, painted at the view's scale. While the style and the device pixels
// per LCD pixel stay as last painted, a render repaints only the pixels it
// changed. The window makes the menus and readouts, calls the commands and
// shows what the signals say changed.
#include <QObject>
#include <QPointF>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "render/LcdView.h"
#include "render/Panels.h"
#include "render/TextLayout.h"
#include "settings/Settings.h"

class QPainter;
class QScrollArea;

namespace dotbento {

class BitmapWidget;
class Coverage;

class LcdViewController : public QObject {
  Q_OBJECT
 public:
  // view is scroll's widget; neither is owned. layout: the text's layout by
  // the window's settings and fonts, without a panel (the view ends the
  // lines at its panel's edges). The LCD starts 600 pixels square.
  LcdViewController(BitmapWidget* view, QScrollArea* scroll, std::function<LayoutParams()> layout,
                    QObject* parent);

  // The tally whose lines are drawn and whose missing characters are counted
  // and marked; made after the view, so set once it exists.
  void SetCoverage(Coverage* coverage) { coverage_ = coverage; }

  // The stored values that are the view's own: the frames, the marks and the
  // panels. Take shows those of s as loading the settings does; Store puts
  // them into s.
  void Take(const StoredSettings& s);
  void Store(StoredSettings& s) const;
  // The panels and the scale as they are, in the selector, menus and view.
  void Show();

  std::uint8_t FrameMode() const { return stored_.frameMode; }
  std::uint32_t FrameColor() const { return stored_.frameColor; }
  bool FrameInvert() const { return stored_.frameInvert; }
  bool MarkMissing() const { return stored_.markMissing; }
  // The user's sizes (checked, in the presets' order) and the chosen panel.
  const PanelSettings& Panels() const { return stored_.panels; }
  LcdViewStyle Style() const;

  void SetFrameMode(std::uint8_t mode);  // repaints
  // These render again.
  void SetFrameColor(std::uint32_t color);
  void ToggleFrameInvert();
  void ToggleMarkMissing();

  void ToggleGrid();
  // The LCD point at anchor, in the scroll area's viewport, stays there; by
  // default the text's top-left corner, so that the text stays in sight.
  void SetScale(int scale, std::optional<QPointF> anchor = std::nullopt);
  void Zoom(int step, std::optional<QPointF> anchor = std::nullopt);  // +1 in, -1 out
  void ChoosePanel(std::optional<PanelSize> panel);
  // The user's sizes as the dialog left them; the one added last is chosen.
  void SetUserSizes(const std::vector<PanelSize>& sizes);

  // Draws the text over the last render and repaints what changed. Throws
  // what drawing throws; the next render then draws all of it.
  void Render();
  // The part of the view being painted.
  void Paint(QPainter& canvas);

  Bitmap Lcd() const { return lcd_.ToBitmap(); }
  void FreeLcd() { lcd_ = InkBitmap(); }
  // The last render's layout, the chosen panel's edges in it.
  const LayoutParams& RenderedLayout() const { return params_; }
  // What fits into the chosen panel by the last render; empty without one.
  std::string FitReadout() const;
  // The whole LCD and the panel's ring at the scale, in the view's pixels.
  QSize ViewSize() const;

 signals:
  void PanelsChanged();  // the user's sizes or the choice among them
  void FitChanged();     // the chosen panel, or what fits into it
  void FramesChanged();  // the mode or the inversion
  void ScaleChanged();   // the scale or the grid
  void MarkingChanged();
  // Each render's failing fonts; none when all drew.
  void DrawFailed(const std::vector<FontFailure>& failures);
  void MissingCounted(std::size_t missing);
  // A whole step of Ctrl+wheel over the view, at the viewport's point anchor.
  void WheelZoom(int step, QPointF anchor);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPanels();  // the user's sizes checked, the choice kept to them, then ShowPanel
  void ShowPanel();   // the chosen panel's outline, readout and view size
  void ShowScale();
  void SizeView();
  LayoutParams Layout() const;
  int DotPixels() const;  // device pixels per LCD pixel now
  // The LCD pixels dots in the view's own (logical) pixels, outward.
  Rect ViewRect(const Rect& dots) const;
  bool StyleChanged() const;

  BitmapWidget* view_;
  QScrollArea* scroll_;
  std::function<LayoutParams()> layout_;
  Coverage* coverage_ = nullptr;
  // Of these settings only the view's own values are kept (see Take).
  StoredSettings stored_;
  int wheelSteps_ = 0;  // Ctrl+wheel turns short of a step

  InkBitmap lcd_;
  RenderMemory memory_;  // what lcd_ shows, for drawing only what changes
  LayoutParams params_;  // of the last render, and what it did
  DrawReport report_;
  LcdMarks composed_;        // the last paint, reused
  std::vector<Pixel> band_;  // rows of it at the view's scale, as they are painted
  // The style and device pixels per LCD pixel of the last whole paint: while
  // they stay, a render repaints only the pixels it changed.
  std::optional<LcdViewStyle> paintedStyle_;
  int paintedDotPixels_ = 0;
};

}  // namespace dotbento
