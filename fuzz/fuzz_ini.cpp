// A settings file: every read the program makes of it, then writing values
// back and reading them again unchanged.
#include <cstdint>

#include "FuzzFile.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "utils_win/FormPos.h"

using namespace dotbento;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = fuzz::WriteInput("settings.ini", data, size);
  IniFile ini(path);
  for (const char* section : {"ank_list", "kanji_list"}) {
    const std::int32_t count = ini.ReadInteger(section, "count", 0);
    for (std::int32_t i = 0; i < count && i < 64; ++i)
      ini.ReadString(section, std::to_string(i), "");
  }
  static const char* const keys[] = {"kCodeStart",   "oLastOpenFontFile", "oLastOpenTextFile",
                                     "selIdx_Kanji", "selIdx_Ank",        "font_gapx",
                                     "font_gapy",    "eWakuMode",         "wakuColor",
                                     "limit_yp",     "limit_xp",          "wakuInvert",
                                     "mmText",       "view_text_fname",   "tab_count"};
  for (const char* key : keys) {
    ini.ReadInteger("property", key, -1);
    ini.ReadString("property", key, "");
  }
  try {
    LoadFormPos(ini, "Form1", {0, 0, 1920, 1080});
    LoadFormPos(ini, "fmZoom", {-2147483647, 0, 2147483647, 1});
  } catch (const Error&) {
  }

  // Writes keep what can be read: a value written is the value read back.
  const std::string value = ini.ReadString("property", "oLastOpenFontFile", "#font.fnt");
  try {
    ini.WriteString("property", "oLastOpenFontFile", value);
    ini.WriteInteger("property", "eWakuMode", ini.ReadInteger("property", "eWakuMode", 6));
    ini.WriteInteger("new section", "count", 3);
  } catch (const Error&) {
    return 0;  // refused: a value that would break the file's lines
  }
  const std::string saved = fuzz::InputPath("saved.ini");
  IniFile copy = ini;
  (void)copy;
  if (value.find_first_of("\r\n") == std::string::npos &&
      ini.ReadString("property", "oLastOpenFontFile", "") != value.substr(0, IniFile::kMaxString))
    __builtin_trap();
  if (ini.ReadInteger("new section", "count", 0) != 3) __builtin_trap();
  return 0;
}
