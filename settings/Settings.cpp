#include "Settings.h"

#include <algorithm>
#include <unordered_set>

#include "InstalledCopy.h"
#include "fontx/FontxReader.h"
#include "platform/Ascii.h"
#include "platform/FileIO.h"
#include "platform/FileName.h"
#include "platform/Numbers.h"
#include "render/PanelFit.h"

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

// The selected row among the entries SaveFontList keeps: -1 for one it leaves
// out; a row outside the list selects nothing either way.
std::int32_t StoredRow(const std::vector<std::string>& paths, std::int32_t row) {
  if (row < 0 || static_cast<std::size_t>(row) >= paths.size()) return row;
  if (!Storable(paths[static_cast<std::size_t>(row)])) return -1;
  return static_cast<std::int32_t>(std::count_if(paths.begin(), paths.begin() + row,
                                                 [](const std::string& p) { return Storable(p); }));
}

std::int32_t ReadClamped(const IniFile& ini, const char* key, std::int32_t def, std::int32_t lo,
                         std::int32_t hi) {
  return std::clamp(ini.ReadInteger(kProperty, key, def), lo, hi);
}

std::vector<std::string> StoredFontPaths(const IniFile& ini, const std::string& section) {
  std::vector<std::string> stored;
  const std::int32_t n = ini.ReadInteger(section, "count", 0);
  for (const std::int32_t i : ListIndices(ini, section, n))
    stored.push_back(FromIniName(ini.ReadString(section, std::to_string(i), "")));
  return stored;
}

// The stored paths that are FONTX2 fonts (kinds[i] from FontxKinds), the
// first of each name.
std::vector<std::string> KeptFontPaths(const std::vector<std::string>& stored,
                                       const std::optional<FontKind>* kinds) {
  std::vector<std::string> paths;
  std::unordered_set<std::string> names;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (!kinds[i]) continue;
    // As a FileName would split it, without the parts not needed here.
    std::string full = FromIniName(stored[i]);
    if (!names.insert(AsciiLower(GetFileName(full))).second) continue;
    paths.push_back(std::move(full));
  }
  return paths;
}

}  // namespace

std::vector<std::string> LoadFontList(const IniFile& ini, const std::string& section) {
  const std::vector<std::string> stored = StoredFontPaths(ini, section);
  // The same checks as a file dropped on the window: a FONTX2 font that exists
  // (a file that is missing, or no regular file, has no code type either).
  return KeptFontPaths(stored, FontxKinds(stored).data());
}

void SaveFontList(IniFile& ini, const std::string& section, const std::vector<std::string>& paths) {
  std::vector<std::string> kept;
  for (const std::string& p : paths)
    if (Storable(p)) kept.push_back(p);
  ini.WriteInteger(section, "count", static_cast<std::int32_t>(kept.size()));
  for (std::size_t i = 0; i < kept.size(); ++i)
    ini.WriteString(section, std::to_string(i), FileName(kept[i]).IniName);
}

StoredSettings ReadStoredSettings(const IniFile& ini, const std::string& defaultTextFile) {
  StoredSettings s;
  // Both lists checked as LoadFontList does, in one run of the checking threads.
  const std::vector<std::string> ank = StoredFontPaths(ini, "ank_list");
  std::vector<std::string> all = StoredFontPaths(ini, "kanji_list");
  all.insert(all.begin(), ank.begin(), ank.end());
  const std::vector<std::optional<FontKind>> kinds = FontxKinds(all);
  s.ankList = KeptFontPaths(ank, kinds.data());
  s.kanjiList = KeptFontPaths({all.begin() + static_cast<std::ptrdiff_t>(ank.size()), all.end()},
                              kinds.data() + ank.size());
  // A start code the table cannot have falls back alone; the rest still reads.
  const std::int32_t start = ini.ReadInteger(kProperty, "kCodeStart", s.kCodeStart);
  if (start >= 0 && start <= 0xFFFF) s.kCodeStart = start;
  s.lastFontFile = ini.ReadString(kProperty, "oLastOpenFontFile", s.lastFontFile);
  s.lastTextFile = ini.ReadString(kProperty, "oLastOpenTextFile", s.lastTextFile);
  s.selKanji = ini.ReadInteger(kProperty, "selIdx_Kanji", s.selKanji);
  s.selAnk = ini.ReadInteger(kProperty, "selIdx_Ank", s.selAnk);
  s.gapX = ReadClamped(ini, "font_gapx", s.gapX, -kLcdSide, kLcdSide);
  s.gapY = ReadClamped(ini, "font_gapy", s.gapY, -kLcdSide, kLcdSide);
  s.frameMode = static_cast<std::uint8_t>(ini.ReadInteger(kProperty, "eWakuMode", s.frameMode));
  s.frameColor = static_cast<std::uint32_t>(
      ini.ReadInteger(kProperty, "wakuColor", static_cast<std::int32_t>(s.frameColor)));
  s.limitY = ReadClamped(ini, "limit_yp", s.limitY, 0, kLcdSide);
  s.limitX = ReadClamped(ini, "limit_xp", s.limitX, 0, kLcdSide);
  s.frameInvert = ini.ReadBool(kProperty, "wakuInvert", s.frameInvert);
  s.memoHeight = ReadClamped(ini, "mmText", s.memoHeight, 0, kMaxMemoHeight);
  s.textFile = ini.ReadString(kProperty, "view_text_fname", defaultTextFile);
  s.tabCount = ReadClamped(ini, "tab_count", s.tabCount, 0, kLcdSide);
  s.outlinePixels = ini.ReadInteger(kProperty, "outline_px", s.outlinePixels);
  s.markMissing = ini.ReadBool(kProperty, "mark_missing", s.markMissing);
  s.panels = ReadPanelSettings(ini);
  return s;
}

void WriteStoredSettings(IniFile& ini, const StoredSettings& s) {
  const StoredSettings defaults;
  SaveFontList(ini, "ank_list", s.ankList);
  SaveFontList(ini, "kanji_list", s.kanjiList);
  ini.WriteInteger(kProperty, "kCodeStart", s.kCodeStart);
  ini.WriteString(kProperty, "oLastOpenFontFile",
                  Storable(s.lastFontFile) ? s.lastFontFile : defaults.lastFontFile);
  ini.WriteString(kProperty, "oLastOpenTextFile",
                  Storable(s.lastTextFile) ? s.lastTextFile : defaults.lastTextFile);
  ini.WriteInteger(kProperty, "selIdx_Kanji", StoredRow(s.kanjiList, s.selKanji));
  ini.WriteInteger(kProperty, "selIdx_Ank", StoredRow(s.ankList, s.selAnk));
  ini.WriteInteger(kProperty, "font_gapx", s.gapX);
  ini.WriteInteger(kProperty, "font_gapy", s.gapY);
  ini.WriteInteger(kProperty, "eWakuMode", s.frameMode);
  ini.WriteInteger(kProperty, "wakuColor", static_cast<std::int32_t>(s.frameColor));
  ini.WriteBool(kProperty, "wakuInvert", s.frameInvert);
  SaveFormPos(ini, "Form1", s.form1);
  SaveFormPos(ini, "fmZoom", s.fmZoom);
  ini.WriteInteger(kProperty, "limit_yp", s.limitY);
  ini.WriteInteger(kProperty, "limit_xp", s.limitX);
  ini.WriteInteger(kProperty, "mmText", s.memoHeight);
  ini.WriteInteger(kProperty, "tab_count", s.tabCount);
  ini.WriteInteger(kProperty, "outline_px", s.outlinePixels);
  ini.WriteBool(kProperty, "mark_missing", s.markMissing);
  if (Storable(s.textFile)) ini.WriteString(kProperty, "view_text_fname", s.textFile);
  WritePanelSettings(ini, s.panels);
}

LayoutParams LayoutOf(const StoredSettings& s, std::string ankFontPath, std::string kanjiFontPath) {
  // A chosen panel's edges end the lines; limit_xp and limit_yp apply without one.
  return WithPanelLimits({std::move(ankFontPath), std::move(kanjiFontPath), s.gapX, s.gapY,
                          s.tabCount, s.limitX, s.limitY, std::nullopt},
                         s.panels.panel);
}

std::string StoredTextPath(const std::string& dataDir) { return InDir(dataDir, "font_text.txt"); }
std::string FirstTextPath(const std::string& dataDir) {
  return InDir(dataDir, "font_text_org.txt");
}

std::string TextToLoad(const std::string& namedTextFile, const std::string& dataDir) {
  for (const std::string& path : {StoredTextPath(dataDir), namedTextFile, FirstTextPath(dataDir)})
    if (FileName::Exists(path)) return path;
  return {};
}

std::optional<IniFile> OpenSettingsFile(const std::string& path,
                                        std::optional<SetAside>& setAside) {
  IniFile ini(path);
  setAside.reset();
  if (!ini.Problem()) return ini;
  setAside = SetAside{*ini.Problem(), {}, {}};
  try {
    setAside->to = RenameAside(path);
  } catch (const Error& e) {
    setAside->notMoved = e;
    return std::nullopt;
  }
  return IniFile(path);  // now missing: a fresh document
}

SettingsStart StartSettings(const std::string& iniPath, const std::string& dataDir) {
  // What a killed run left in the folders this program writes.
  const std::string iniDir = FileName(iniPath).Path;
  RemoveStaleTemporaryFiles(iniDir);
  if (dataDir != iniDir) RemoveStaleTemporaryFiles(dataDir);
  SettingsStart start;
  const std::optional<IniFile> ini = OpenSettingsFile(iniPath, start.setAside);
  // A file that could be neither taken nor moved counts as missing.
  start.settings = ReadStoredSettings(ini ? *ini : IniFile(std::string()), FirstTextPath(dataDir));
  start.text = TextToLoad(start.settings.textFile, dataDir);
  return start;
}

std::optional<SetAside> SaveAtClose(const std::string& iniPath, const CloseSave& save,
                                    const std::function<std::string()>& memoBytes) {
  StoredSettings s = save.settings;
  std::optional<SetAside> setAside;
  // A file that went bad during the run is kept as well; one that cannot be
  // moved fails the save rather than be replaced.
  std::optional<IniFile> opened = OpenSettingsFile(iniPath, setAside);
  if (!opened) throw *setAside->notMoved;
  IniFile& ini = *opened;
  if (!save.unloadedText.empty() && !save.memoEdited) {
    s.textFile = save.unloadedText;
    WriteStoredSettings(ini, s);
    ini.Save();
    return setAside;
  }
  // The text first: a text that cannot be written leaves the settings unsaved.
  PendingFile text(save.textPath, memoBytes());
  s.textFile = save.textPath;
  WriteStoredSettings(ini, s);
  IniFile::PendingSave settings = ini.Prepare();
  text.Commit();
  settings.Commit();
  return setAside;
}

SettingsPlace ResolveSettingsPlace(const std::string& exePath, const std::string& userConfigDir) {
  const FileName exe(exePath);
  const std::string dir = exe.Path.empty() ? "." : exe.Path;
  // With this process's own rights, as the save will have them.
  if (!IsInstalledCopy(exePath) && IsWritableFolder(dir)) return {exe.ChangeExt("ini"), exe.Path};
  const std::string base = exe.BaseName.empty() ? "dotbento" : exe.BaseName;
  return {userConfigDir + "/" + base + ".ini", userConfigDir};
}

}  // namespace dotbento
