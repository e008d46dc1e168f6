#include "Settings.h"

#include <unistd.h>

#include <algorithm>
#include <unordered_set>

#include "InstalledCopy.h"
#include "fontx/fontx.h"
#include "platform/Ascii.h"
#include "platform/FileIO.h"
#include "platform/Numbers.h"
#include "utils_win/FName.h"

namespace dotbento {
namespace {

constexpr const char* kProperty = "property";

bool Storable(const std::string& value) { return value.find_first_of("\r\n") == std::string::npos; }

std::string InDir(const std::string& dir, const char* name) {
  return dir.empty() ? std::string(name) : dir + "/" + name;
}

// The numbered keys a list section has, below count, in ascending order: the
// same keys a walk from 0 to count - 1 would find, without walking a count of
// two billion.
std::vector<std::int32_t> ListIndices(const IniFile& ini, const std::string& section,
                                      std::int32_t count) {
  std::vector<std::int32_t> indices;
  for (const std::string& name : ini.KeyNames(section)) {
    if (name.empty() || name.size() > 10 || (name[0] == '0' && name.size() > 1)) continue;
    const auto i = ParseDigits(name, 10, 9999999999u);
    if (i && *i < static_cast<std::uint64_t>(std::max(count, 0)))
      indices.push_back(static_cast<std::int32_t>(*i));
  }
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  return indices;
}

}  // namespace

std::vector<std::string> LoadFontList(const IniFile& ini, const std::string& section) {
  std::vector<std::string> paths;
  std::unordered_set<std::string> names;
  const std::int32_t n = ini.ReadInteger(section, "count", 0);
  for (const std::int32_t i : ListIndices(ini, section, n)) {
    const std::string s = RemoveStr(ini.ReadString(section, std::to_string(i), ""), "#");
    // The same checks as a file dropped on the window: a FONTX2 font that exists.
    if (!TFName::Exists(s)) continue;
    const int codetype = CheckFontxFile(s);
    if (codetype != 0 && codetype != 1) continue;
    const TFName rec(s);
    if (!names.insert(AsciiLower(rec.Name)).second) continue;
    paths.push_back(rec.FullName);
  }
  return paths;
}

void SaveFontList(IniFile& ini, const std::string& section, const std::vector<std::string>& paths) {
  std::vector<std::string> kept;
  for (const std::string& p : paths)
    if (Storable(p)) kept.push_back(p);
  ini.WriteInteger(section, "count", static_cast<std::int32_t>(kept.size()));
  for (std::size_t i = 0; i < kept.size(); ++i)
    ini.WriteString(section, std::to_string(i), TFName(kept[i]).IniName);
}

TStoredSettings ReadStoredSettings(const IniFile& ini, const std::string& defaultTextFile) {
  TStoredSettings s;
  s.ankList = LoadFontList(ini, "ank_list");
  s.kanjiList = LoadFontList(ini, "kanji_list");
  s.kCodeStart = ini.ReadInteger(kProperty, "kCodeStart", s.kCodeStart);
  s.lastFontFile = ini.ReadString(kProperty, "oLastOpenFontFile", s.lastFontFile);
  s.lastTextFile = ini.ReadString(kProperty, "oLastOpenTextFile", s.lastTextFile);
  s.selKanji = ini.ReadInteger(kProperty, "selIdx_Kanji", s.selKanji);
  s.selAnk = ini.ReadInteger(kProperty, "selIdx_Ank", s.selAnk);
  s.gapX = ini.ReadInteger(kProperty, "font_gapx", s.gapX);
  s.gapY = ini.ReadInteger(kProperty, "font_gapy", s.gapY);
  s.wakuMode = static_cast<std::uint8_t>(ini.ReadInteger(kProperty, "eWakuMode", s.wakuMode));
  s.wakuColor = static_cast<std::uint32_t>(
      ini.ReadInteger(kProperty, "wakuColor", static_cast<std::int32_t>(s.wakuColor)));
  s.limitY = ini.ReadInteger(kProperty, "limit_yp", s.limitY);
  s.limitX = ini.ReadInteger(kProperty, "limit_xp", s.limitX);
  s.wakuInvert = ini.ReadBool(kProperty, "wakuInvert", s.wakuInvert);
  s.memoHeight = ini.ReadInteger(kProperty, "mmText", s.memoHeight);
  s.textFile = ini.ReadString(kProperty, "view_text_fname", defaultTextFile);
  s.tabCount = ini.ReadInteger(kProperty, "tab_count", s.tabCount);
  s.panels = ReadPanelSettings(ini);
  return s;
}

void WriteStoredSettings(IniFile& ini, const TStoredSettings& s) {
  const TStoredSettings defaults;
  SaveFontList(ini, "ank_list", s.ankList);
  SaveFontList(ini, "kanji_list", s.kanjiList);
  ini.WriteInteger(kProperty, "kCodeStart", s.kCodeStart);
  ini.WriteString(kProperty, "oLastOpenFontFile",
                  Storable(s.lastFontFile) ? s.lastFontFile : defaults.lastFontFile);
  ini.WriteString(kProperty, "oLastOpenTextFile",
                  Storable(s.lastTextFile) ? s.lastTextFile : defaults.lastTextFile);
  ini.WriteInteger(kProperty, "selIdx_Kanji", s.selKanji);
  ini.WriteInteger(kProperty, "selIdx_Ank", s.selAnk);
  ini.WriteInteger(kProperty, "font_gapx", s.gapX);
  ini.WriteInteger(kProperty, "font_gapy", s.gapY);
  ini.WriteInteger(kProperty, "eWakuMode", s.wakuMode);
  ini.WriteInteger(kProperty, "wakuColor", static_cast<std::int32_t>(s.wakuColor));
  ini.WriteBool(kProperty, "wakuInvert", s.wakuInvert);
  SaveFormPos(ini, "Form1", s.form1);
  SaveFormPos(ini, "fmZoom", s.fmZoom);
  ini.WriteInteger(kProperty, "limit_yp", s.limitY);
  ini.WriteInteger(kProperty, "limit_xp", s.limitX);
  ini.WriteInteger(kProperty, "mmText", s.memoHeight);
  ini.WriteInteger(kProperty, "tab_count", s.tabCount);
  if (Storable(s.textFile)) ini.WriteString(kProperty, "view_text_fname", s.textFile);
  WritePanelSettings(ini, s.panels);
}

LayoutParams LayoutOf(const TStoredSettings& s, std::string ankFontPath,
                      std::string kanjiFontPath) {
  return {std::move(ankFontPath),
          std::move(kanjiFontPath),
          s.gapX,
          s.gapY,
          s.tabCount,
          s.limitX,
          s.limitY};
}

std::string StoredTextPath(const std::string& dataDir) { return InDir(dataDir, "font_text.txt"); }
std::string FirstTextPath(const std::string& dataDir) {
  return InDir(dataDir, "font_text_org.txt");
}

void SaveAtClose(const std::string& iniPath, const TCloseSave& save,
                 const std::function<std::string()>& memoBytes) {
  TStoredSettings s = save.settings;
  IniFile ini(iniPath);
  if (!save.unloadedText.empty() && !save.memoEdited) {
    s.textFile = save.unloadedText;
    WriteStoredSettings(ini, s);
    ini.Save();
    return;
  }
  // The text first: a text that cannot be written leaves the settings unsaved.
  PendingFile text(save.textPath, memoBytes());
  s.textFile = save.textPath;
  WriteStoredSettings(ini, s);
  IniFile::PendingSave settings = ini.Prepare();
  text.Commit();
  settings.Commit();
}

SettingsPlace ResolveSettingsPlace(const std::string& exePath, const std::string& userConfigDir) {
  const TFName exe(exePath);
  const std::string dir = exe.Path.empty() ? "." : exe.Path;
  if (!IsInstalledCopy(exePath) && ::access(dir.c_str(), W_OK) == 0)
    return {exe.ChangeExt("ini"), exe.Path};
  const std::string base = exe.BaseName.empty() ? "dotbento" : exe.BaseName;
  return {userConfigDir + "/" + base + ".ini", userConfigDir};
}

}  // namespace dotbento
