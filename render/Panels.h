#pragma once
// LCD panel sizes: the presets offered beside the user's own sizes, and the
// "WxH" text they are typed and stored as. A panel shows the LCD's pixels
// from (1,1), where the text layout starts, width x height of them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dotbento {

struct PanelSize {
  int width = 0, height = 0;
  bool operator==(const PanelSize& o) const { return width == o.width && height == o.height; }
  bool operator!=(const PanelSize& o) const { return !(*this == o); }
};

// A panel and its outline ring must fit the 600x600 LCD from (0,0).
constexpr int kPanelMinSide = 1;
constexpr int kPanelMaxSide = 599;

// In the order the selector lists them.
const std::vector<PanelSize>& PanelPresets();
bool IsPanelPreset(PanelSize size);

// "296x128".
std::string PanelName(PanelSize size);

enum class PanelSizeProblem {
  kNone,
  kNotWxH,       // not two decimal numbers around an "x"
  kWidthRange,   // width outside 1..599
  kHeightRange,  // height outside 1..599
  kListed,       // a preset or a user size already
  kTooMany,      // the list holds kMaxUserPanels already
};

struct PanelSizeCheck {
  std::optional<PanelSize> size;  // set when problem is kNone
  PanelSizeProblem problem = PanelSizeProblem::kNone;
  std::string message;  // for the user, naming the text and the reason; empty when fine
};

// Decimal width, "x" (either case), decimal height; blanks around the whole
// and around the "x" are allowed, nothing else.
PanelSizeCheck CheckPanelSize(std::string_view text);

// Few enough that the settings file's 2047-character value holds them all.
constexpr std::size_t kMaxUserPanels = 200;

// Checks text and appends its size to userSizes unless it is listed already
// or the list is full; the result says what was added or why nothing was.
PanelSizeCheck AddUserPanel(std::vector<PanelSize>& userSizes, std::string_view text);

// The presets, then each user size that is neither a preset nor listed
// before it, in the user's order.
std::vector<PanelSize> PanelChoices(const std::vector<PanelSize>& userSizes);

}  // namespace dotbento
