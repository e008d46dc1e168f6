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

// The rows of the "panels" section in the settings table (SettingsTable.def).
struct PanelSettings {
#define DOTBENTO_SETTING(type, member, def, section, key, kind)
#define DOTBENTO_PANEL_SETTING(type, member, def, section, key, kind) type member = def;
#include "settings/SettingsTable.def"
#undef DOTBENTO_SETTING
#undef DOTBENTO_PANEL_SETTING
};

// Those rows alone, as ReadStoredSettings and WriteStoredSettings take them.
PanelSettings ReadPanelSettings(const IniFile& ini);
void WritePanelSettings(IniFile& ini, const PanelSettings& s);

}  // namespace dotbento
