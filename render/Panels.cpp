/*
 * Holds the built-in panel sizes and turns typed text into a size or a message saying what is
 * wrong with it. CheckPanelSize splits the text at the x and has Side read each half, then tests
 * form, width and height in that order, so one problem is reported at a time. AddUserPanel runs
 * that check before its own tests on the caller's list. PanelChoices joins the presets and that
 * list for display.
 */
#include "Panels.h"

#include <algorithm>

#include "platform/Messages.h"
#include "platform/Numbers.h"

namespace dotbento {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the same characters, so the text must outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Digits only, -1 for no number at all; any number past the largest side is
// one past it.
int Side(std::string_view s) {
  // Signs, inner blanks and empty text are refused here, so "-5" is reported as not a size and not
  // as out of range.
  if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return -1;
  const std::optional<std::uint64_t> v = ParseDigits(s, 10, kPanelMaxSide);
  // A number too large to parse becomes kPanelMaxSide + 1, which the range tests then refuse like
  // any other large side.
  return v ? static_cast<int>(*v) : kPanelMaxSide + 1;
}

}  // namespace

const std::vector<PanelSize>& PanelPresets() {
  static const std::vector<PanelSize> presets = {
      {128, 32},  {128, 64}, {128, 128}, {128, 160}, {160, 128}, {240, 240},
      {250, 122}, {256, 64}, {296, 128}, {320, 240}, {400, 240}, {480, 320},
  };
  return presets;
}

bool IsPanelPreset(PanelSize size) {
  const auto& p = PanelPresets();
  return std::find(p.begin(), p.end(), size) != p.end();
}

std::string PanelName(PanelSize size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

PanelSizeCheck CheckPanelSize(std::string_view text) {
  const std::string_view t = Trim(text);
  const std::size_t x = t.find_first_of("xX");
  // " 296 X 128 " gives 296 and 128, as each half is trimmed. Only the first x splits, so
  // "128x64x2" leaves "64x2" for the height, which is not a number.
  const int w = x == std::string_view::npos ? -1 : Side(Trim(t.substr(0, x)));
  const int h = x == std::string_view::npos ? -1 : Side(Trim(t.substr(x + 1)));
  const std::string least = std::to_string(kPanelMinSide), most = std::to_string(kPanelMaxSide);
  // Must come before the range tests: -1 is also below the smallest side and would be reported as
  // a wrong width.
  if (w < 0 || h < 0)
    return {std::nullopt, PanelSizeProblem::kNotWxH,
            Say({"\"%1\" is not a panel size: write width x height, such as 296x128",
                 "「%1」はパネルのサイズではありません: 幅x高さ (例 296x128) で入力してください"},
                {text})};
  if (w < kPanelMinSide || w > kPanelMaxSide)
    return {std::nullopt, PanelSizeProblem::kWidthRange,
            Say({"\"%1\": the width must be from %2 to %3 pixels",
                 "「%1」: 幅は %2 から %3 ピクセルまでです"},
                {text, least, most})};
  if (h < kPanelMinSide || h > kPanelMaxSide)
    return {std::nullopt, PanelSizeProblem::kHeightRange,
            Say({"\"%1\": the height must be from %2 to %3 pixels",
                 "「%1」: 高さは %2 から %3 ピクセルまでです"},
                {text, least, most})};
  return {PanelSize{w, h}, PanelSizeProblem::kNone, {}};
}

PanelSizeCheck AddUserPanel(std::vector<PanelSize>& userSizes, std::string_view text) {
  PanelSizeCheck c = CheckPanelSize(text);
  if (!c.size) return c;
  const PanelSize size = *c.size;
  // Tested before the limit, so a size already listed is named as such even when the list is full.
  if (IsPanelPreset(size) || std::find(userSizes.begin(), userSizes.end(), size) != userSizes.end())
    return {std::nullopt, PanelSizeProblem::kListed,
            Say({"%1 is listed already", "%1 はすでに一覧にあります"}, {PanelName(size)})};
  if (userSizes.size() >= kMaxUserPanels)
    return {std::nullopt, PanelSizeProblem::kTooMany,
            Say({"no more than %1 sizes of your own: remove one first",
                 "自分のサイズは %1 個までです: 先にどれかを削除してください"},
                {std::to_string(kMaxUserPanels)})};
  // The only change to the list: on every refusal above it stays as it was.
  userSizes.push_back(size);
  return c;
}

std::vector<PanelSize> PanelChoices(const std::vector<PanelSize>& userSizes) {
  std::vector<PanelSize> all = PanelPresets();
  // Compares with everything gathered so far, so a user size that equals a preset or an earlier
  // user size appears once. The presets come first and the user's order is kept.
  for (const PanelSize& s : userSizes)
    if (std::find(all.begin(), all.end(), s) == all.end()) all.push_back(s);
  return all;
}

}  // namespace dotbento
