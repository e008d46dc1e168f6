/*
 * Restores a window's placement from one section of an ini document and stores it there under the
 * same four keys.
 */
#include "FormPos.h"

#include "platform/IniFile.h"

namespace dotbento {

FormRect LoadFormPos(const IniFile& ini, std::string_view section, const DesktopRect& desktop) {
  FormRect r{};
  // The size is read first because the centred defaults need it: on a desktop 1920 wide starting
  // at 0, width 544 gives left 960 - 272 = 688.
  r.width = ini.ReadInteger(section, "width", kDefaultFormWidth);
  r.height = ini.ReadInteger(section, "height", kDefaultFormHeight);
  r.left = ini.ReadInteger(section, "left", CentredOrigin(desktop.left, desktop.width, r.width));
  r.top = ini.ReadInteger(section, "top", CentredOrigin(desktop.top, desktop.height, r.height));
  return r;
}

void SaveFormPos(IniFile& ini, std::string_view section, const FormRect& r) {
  ini.WriteInteger(section, "left", r.left);
  ini.WriteInteger(section, "top", r.top);
  ini.WriteInteger(section, "width", r.width);
  ini.WriteInteger(section, "height", r.height);
}

}  // namespace dotbento
