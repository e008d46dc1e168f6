#pragma once
// The "panels" section of the settings file: the user's own panel sizes, the
// chosen panel and the LCD view's scale and grid. Reading never fails (what
// is damaged reads as its default or is left out); writing throws what
// IniFile::WriteString throws.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/IniFile.h"
#include "render/Panels.h"

namespace dotbento {

struct PanelSettings {
  // Valid sizes, none a preset, each once, at most kMaxUserPanels, in the user's order.
  std::vector<PanelSize> userSizes;
  std::optional<PanelSize> panel;  // one of PanelChoices(userSizes); none draws no outline
  std::int32_t lcdScale = 1;       // 1..kMaxViewScale
  bool lcdGrid = false;
};

// The rows of the "panels" section in the settings table (Settings.cpp).
PanelSettings ReadPanelSettings(const IniFile& ini);
void WritePanelSettings(IniFile& ini, const PanelSettings& s);

}  // namespace dotbento
