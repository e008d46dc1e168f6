#pragma once
// How much text a panel holds with the chosen fonts and gaps, worked out from
// the layout's rules: lines start at x = 1, each glyph advances xsize + gapX,
// the first line's top is 1 + gapY and each next one gapY + H lower, H being
// the taller font's ysize. A cell fits when it lies wholly on the panel and
// the layout's limits let it be drawn.
#include <climits>
#include <optional>
#include <string>

#include "render/Panels.h"
#include "render/TextLayout.h"

namespace dotbento {

struct CellSize {
  int width = 0, height = 0;
};

// Cells that all start at one place (a step of 0) fit without end.
constexpr int kFitUnlimited = INT_MAX;

struct PanelFit {
  PanelSize panel;
  std::optional<int> ankPerLine;    // none without an ANK font
  std::optional<int> kanjiPerLine;  // none without a kanji font
  int lines = 0;                    // 0 without any font
};

// Reads only params' gaps and limits.
PanelFit FitPanel(PanelSize panel, std::optional<CellSize> ank, std::optional<CellSize> kanji,
                  const LayoutParams& params);
// The same with the cell sizes from the headers of params' fonts; a font that
// does not exist takes no room in the layout, and none here.
PanelFit FitPanel(PanelSize panel, const LayoutParams& params);

// "296x128: 37 ANK / 18 kanji x 8 lines"; a missing font's part is left out.
std::string FitText(const PanelFit& fit);

}  // namespace dotbento
