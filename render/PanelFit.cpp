/*
 * Works out how many glyphs and lines a panel holds, finds where a laid-out text stops being
 * wholly visible, and words both for the user. The counting comes down to CountWithin, used for
 * columns in PerLine and for rows in FitPanel. PanelReadout joins the two halves: header cell
 * sizes go through FitPanel, the report's existing placement goes through FirstPanelCut, and
 * FitText makes one string of the results.
 */
#include "PanelFit.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <vector>

#include "fontx/GlyphCache.h"
#include "platform/Messages.h"

namespace dotbento {
namespace {

// Integer division truncates towards zero, so a remainder with operands of opposite signs needs
// one less: -7 / 2 gives -3, corrected to -4. b must not be 0.
long long FloorDiv(long long a, long long b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
long long CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

// How many k >= 0 put start + k * step within [lo, hi].
int CountWithin(long long start, long long step, long long lo, long long hi) {
  if (lo > hi) return 0;
  // Every k gives the same position, so all fit or none; returning here also keeps a zero divisor
  // out of the divisions below.
  if (step == 0) return start >= lo && start <= hi ? kFitUnlimited : 0;
  long long first, last;
  // With a negative step, hi bounds the first k and lo the last; negating the step keeps the
  // divisor positive.
  if (step > 0)
    first = CeilDiv(lo - start, step), last = FloorDiv(hi - start, step);
  else
    first = CeilDiv(start - hi, -step), last = FloorDiv(start - lo, -step);
  first = std::max(first, 0LL);
  if (last < first) return 0;
  return static_cast<int>(std::min<long long>(last - first + 1, kFitUnlimited));
}

// Glyphs of one font on a line: columns 1..panel width.
int PerLine(CellSize cell, PanelSize panel, const LayoutParams& p) {
  // An 8 wide cell without a gap on a 296 wide panel may start at 1 to 289 if limitX allows: the
  // last k is 288 / 8 = 36, so 37 fit.
  const long long step = static_cast<long long>(cell.width) + p.gapX;
  return CountWithin(1, step, 1, std::min<long long>(panel.width - cell.width + 1LL, p.limitX));
}

// The lock is held until the size is copied out. Exceptions pass to the caller: DrawnCell turns
// them into no cell, FitPanel with params alone does not.
std::optional<CellSize> HeaderCell(const std::string& path) {
  if (path.empty()) return std::nullopt;
  // Most often the fonts a render has just read: one stat each, no open.
  const std::lock_guard<std::mutex> lock(GlyphCache::SharedLock());
  GlyphCache::Font font = GlyphCache::Shared().Find(path);
  if (!font.Exists()) return std::nullopt;
  font.Open();
  return CellSize{font.Info().xsize, font.Info().ysize};
}

// The cell of a font that drew, or none.
std::optional<CellSize> DrawnCell(const std::string& path, FontSlot slot,
                                  const std::vector<FontFailure>& failures) {
  for (const FontFailure& f : failures)
    if (f.font == slot) return std::nullopt;
  try {
    return HeaderCell(path);
  } catch (const std::exception&) {
    return std::nullopt;  // changed on disk since the render
  }
}

std::string Count(int n) { return n == kFitUnlimited ? Say({"all", "無制限"}) : std::to_string(n); }

}  // namespace

LayoutParams WithPanelLimits(LayoutParams params, std::optional<PanelSize> panel) {
  if (panel) {
    params.limitX = panel->width;
    params.limitY = panel->height;
  }
  return params;
}

PanelFit FitPanel(PanelSize panel, std::optional<CellSize> ank, std::optional<CellSize> kanji,
                  const LayoutParams& params) {
  PanelFit fit{panel, std::nullopt, std::nullopt, 0};
  if (ank) fit.ankPerLine = PerLine(*ank, panel, params);
  if (kanji) fit.kanjiPerLine = PerLine(*kanji, panel, params);
  if (!ank && !kanji) return fit;
  // With H 16, no gap and a 128 high panel, tops may lie at 1 to 113, which gives 8 lines.
  const long long h = std::max(ank ? ank->height : 0, kanji ? kanji->height : 0);
  // Rows 1..panel height; a line of cells shorter than H still takes H.
  fit.lines = CountWithin(1LL + params.gapY, params.gapY + h, 1,
                          std::min<long long>(panel.height - h + 1, params.limitY));
  return fit;
}

PanelFit FitPanel(PanelSize panel, const LayoutParams& params) {
  return FitPanel(panel, HeaderCell(params.ankFontPath), HeaderCell(params.kanjiFontPath), params);
}

std::optional<std::uint32_t> PanelCutColumn(const TextPlacement& placement, const PlacedLine& line,
                                            PanelSize panel) {
  std::optional<std::uint32_t> column;
  if (line.cut != LineCut::kNone) column = line.cutColumn;  // 0 for a line below limitY
  // The layout's limits bound where a glyph starts, so a cell it kept can still run over the edge.
  // The earlier of that cell and the layout's own cut wins.
  for (std::uint32_t k = line.firstCell; k < line.firstCell + line.cellCount; ++k) {
    const PlacedCell& c = placement.cells[k];
    const bool whole = c.x >= 1 && c.y >= 1 &&
                       static_cast<long long>(c.x) + c.width - 1 <= panel.width &&
                       static_cast<long long>(c.y) + c.height - 1 <= panel.height;
    if (!whole) return std::min(column.value_or(c.column), c.column);  // cells in column order
  }
  return column;
}

std::optional<PanelCut> FirstPanelCut(const TextPlacement& placement, PanelSize panel) {
  // Column 0 is a cut as well, so the test is whether a value is present, not whether it is
  // non-zero.
  for (std::uint32_t i = 0; i < placement.lines.size(); ++i)
    if (const auto column = PanelCutColumn(placement, placement.lines[i], panel))
      return PanelCut{i, *column};
  return std::nullopt;
}

std::string FitText(const PanelFit& fit, const std::optional<PanelCut>& cut) {
  std::string s = PanelName(fit.panel) + ":";
  if (fit.ankPerLine) s += Say({" %1 ANK", " 半角 %1"}, {Count(*fit.ankPerLine)});
  if (fit.kanjiPerLine)
    s += std::string(fit.ankPerLine ? " /" : "") +
         Say({" %1 kanji", " 漢字 %1"}, {Count(*fit.kanjiPerLine)});
  if (!fit.ankPerLine && !fit.kanjiPerLine) return s + Say({" no font", " フォントなし"});
  s += Say(fit.lines == 1 ? Wording{" x %1 line", " x %1 行"} : Wording{" x %1 lines", " x %1 行"},
           {Count(fit.lines)});
  if (cut) {
    // Widened before adding, so the largest 32-bit index cannot wrap to 0.
    const std::string line = std::to_string(cut->line + 1ULL);
    if (cut->column == 0)
      s += Say({"; line %1 is cut", "; %1 行目が切れます"}, {line});
    else
      s += Say(
          cut->column == 1
              ? Wording{"; line %1 is cut after %2 character", "; %1 行目は %2 文字で切れます"}
              : Wording{"; line %1 is cut after %2 characters", "; %1 行目は %2 文字で切れます"},
          {line, std::to_string(cut->column)});
  }
  return s;
}

std::string PanelReadout(PanelSize panel, const LayoutParams& params, const DrawReport& report) {
  const PanelFit fit =
      FitPanel(panel, DrawnCell(params.ankFontPath, FontSlot::kAnk, report.failures),
               DrawnCell(params.kanjiFontPath, FontSlot::kKanji, report.failures), params);
  return FitText(fit, FirstPanelCut(report.placement, panel));
}

}  // namespace dotbento
