/*
 * Turns the "panels" section into a PanelSettings and back, the user's sizes travelling as one
 * comma-separated string. Reading starts from the defaults and replaces a value only when the
 * stored one passes its check.
 */
#include "PanelSettings.h"

#include <algorithm>

#include "render/PanelPicture.h"

namespace dotbento {
namespace {

constexpr const char* kSection = "panels";
constexpr const char* kNoPanel = "none";

}  // namespace

PanelSettings ReadPanelSettings(const IniFile& ini) {
  PanelSettings s;
  const std::string sizes = ini.ReadString(kSection, "sizes", "");
  // An entry without a comma after it ends at the text's end, and start then passes size() and
  // stops the loop: "a,b" gives 0..1, then 2..3, then start 4.
  for (std::size_t start = 0; start <= sizes.size();) {
    const std::size_t comma = std::min(sizes.find(',', start), sizes.size());
    // Blanks, damaged entries, presets and repeats are left out.
    AddUserPanel(s.userSizes, std::string_view(sizes).substr(start, comma - start));
    start = comma + 1;
  }
  // Needs the sizes read above, since a chosen user size counts only while it is among them.
  const std::vector<PanelSize> choices = PanelChoices(s.userSizes);
  const PanelSizeCheck chosen = CheckPanelSize(ini.ReadString(kSection, "panel", kNoPanel));
  if (chosen.size && std::find(choices.begin(), choices.end(), *chosen.size) != choices.end())
    s.panel = chosen.size;
  const std::int32_t scale = ini.ReadInteger(kSection, "lcd_scale", s.lcdScale);
  // A scale out of range leaves the default and is not clamped.
  if (scale >= 1 && scale <= kMaxViewScale) s.lcdScale = scale;
  s.lcdGrid = ini.ReadBool(kSection, "lcd_grid", s.lcdGrid);
  return s;
}

void WritePanelSettings(IniFile& ini, const PanelSettings& s) {
  std::string sizes;
  for (const PanelSize& size : s.userSizes) sizes += (sizes.empty() ? "" : ",") + PanelName(size);
  ini.WriteString(kSection, "sizes", sizes);
  ini.WriteString(kSection, "panel", s.panel ? PanelName(*s.panel) : kNoPanel);
  ini.WriteInteger(kSection, "lcd_scale", s.lcdScale);
  ini.WriteBool(kSection, "lcd_grid", s.lcdGrid);
}

}  // namespace dotbento
