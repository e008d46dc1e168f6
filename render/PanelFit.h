#pragma once
// How much text a panel holds with the chosen fonts and gaps, worked out from
// the layout's rules: lines start at x = 1, each glyph advances xsize + gapX,
// the first line's top is 1 + gapY and each next one gapY + H lower, H being
// the taller font's ysize. A cell fits when it lies wholly on the panel and
// the layout's limits let it be drawn.
#include <climits>
#include <cstdint>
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

// The layout for a chosen panel: its right and bottom edges are where glyphs
// and lines may last start, in place of params' limits (kept with none).
LayoutParams WithPanelLimits(LayoutParams params, std::optional<PanelSize> panel);

// Reads only params' gaps and limits.
PanelFit FitPanel(PanelSize panel, std::optional<CellSize> ank, std::optional<CellSize> kanji,
                  const LayoutParams& params);
// The same with the cell sizes from the headers of params' fonts; a font that
// does not exist takes no room in the layout, and none here.
PanelFit FitPanel(PanelSize panel, const LayoutParams& params);

// The first line of a laid-out text that the panel does not show whole: a
// character of it lies partly or wholly off the panel's pixels (from (1,1)),
// or the layout's limits dropped it. column counts the characters of that
// line before the first such one.
struct PanelCut {
  std::uint32_t line = 0;  // index among the lines laid out
  std::uint32_t column = 0;
};
std::optional<PanelCut> FirstPanelCut(const TextPlacement& placement, PanelSize panel);
// The column of one line of placement where the panel stops showing it whole
// (0: none of it shows), or none when all of it shows.
std::optional<std::uint32_t> PanelCutColumn(const TextPlacement& placement, const PlacedLine& line,
                                            PanelSize panel);

// "296x128: 37 ANK / 18 kanji x 8 lines"; a missing font's part is left out.
// With a cut: "...; line 3 is cut after 37 characters" (line counted from 1),
// or "...; line 9 is cut" when no character of it comes before the cut.
std::string FitText(const PanelFit& fit, const std::optional<PanelCut>& cut = std::nullopt);

// FitText for a render of params: with the cells of the fonts it drew with
// (one in report.failures, or one whose header cannot be read now, takes no
// room, as in the render) and its first cut line. Throws nothing for a font.
std::string PanelReadout(PanelSize panel, const LayoutParams& params, const DrawReport& report);

}  // namespace dotbento
