#include "Settings.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "InstalledCopy.h"
#include "fontx/FontxReader.h"
#include "platform/Ascii.h"
#include "platform/FileIO.h"
#include "platform/FileName.h"
#include "platform/Numbers.h"
#include "render/PanelFit.h"
#include "render/PanelPicture.h"

namespace dotbento {
namespace {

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
  // Keys of a longer list written before would stay past the new count.
  ini.ClearSection(section);
  ini.WriteInteger(section, "count", static_cast<std::int32_t>(kept.size()));
  for (std::size_t i = 0; i < kept.size(); ++i)
    ini.WriteString(section, std::to_string(i), FileName(kept[i]).iniName);
}

namespace {

// How a stored number outside its range reads: as the nearest in range, or as
// the default.
enum class Outside { kClamp, kDefault };

// The kinds of stored value a row of the table names, each read and written
// below by an overload for it.
struct Number {  // std::int32_t
  Number(std::int32_t lo, std::int32_t hi, Outside outside) : lo(lo), hi(hi), outside(outside) {}
  std::int32_t lo, hi;
  Outside outside;
};
struct Byte {};    // std::uint8_t, read as a number, its low byte kept
struct Colour {};  // std::uint32_t 0x00BBGGRR, stored as a signed number
struct Flag {};
struct Text {};       // one that cannot be stored (a line break) is written as the default
struct StartText {};  // read with the start's default; left out when it cannot be stored
struct FontList {};   // a list section: LoadFontList, SaveFontList
struct SelectedRow {  // a row of that list, stored as a row of what SaveFontList keeps
  explicit SelectedRow(std::vector<std::string> StoredSettings::*list) : list(list) {}
  std::vector<std::string> StoredSettings::*list;
};
struct Placement {};    // a window's, written only: LoadWindowRect reads it when it shows
struct PanelSizes {};   // the user's panel sizes, comma-separated
struct PanelChoice {};  // after the sizes: a chosen size must be among the choices they make

// Where a row's value is kept in the file.
struct Place {
  const char* section;
  const char* key;
};

const StoredSettings& Defaults() {
  static const StoredSettings defaults;
  return defaults;
}

// Calls row(place, kind, value, default) for every row of the table in the
// file's key order; value is const where s is.
template <class Settings, class Row>
void ForEachSetting(Settings& s, Row&& row) {
  const StoredSettings& d = Defaults();
#define DOTBENTO_SETTING(type, member, def, section, key, kind) \
  row(Place{section, key}, kind, s.member, d.member);
#define DOTBENTO_PANEL_SETTING(type, member, def, section, key, kind) \
  row(Place{section, key}, kind, s.panels.member, d.panels.member);
#include "SettingsTable.def"
#undef DOTBENTO_SETTING
#undef DOTBENTO_PANEL_SETTING
}

// The rows of one section alone.
template <class Row>
auto InSection(std::string_view section, Row& row) {
  return [section, &row](const Place& at, auto&&... value) {
    if (at.section == section) row(at, value...);
  };
}

constexpr const char* kNoPanel = "none";

class Reading {
 public:
  Reading(const IniFile& ini, const std::string& defaultTextFile, StoredSettings& s)
      : ini_(ini), defaultTextFile_(defaultTextFile), s_(s) {}

  void operator()(const Place& at, const Number& n, std::int32_t& v, std::int32_t def) {
    const std::int32_t read = ini_.ReadInteger(at.section, at.key, def);
    v = n.outside == Outside::kClamp   ? std::clamp(read, n.lo, n.hi)
        : read >= n.lo && read <= n.hi ? read
                                       : def;
  }
  void operator()(const Place& at, Byte, std::uint8_t& v, std::uint8_t def) {
    v = static_cast<std::uint8_t>(ini_.ReadInteger(at.section, at.key, def));
  }
  void operator()(const Place& at, Colour, std::uint32_t& v, std::uint32_t def) {
    v = static_cast<std::uint32_t>(
        ini_.ReadInteger(at.section, at.key, static_cast<std::int32_t>(def)));
  }
  void operator()(const Place& at, Flag, bool& v, bool def) {
    v = ini_.ReadBool(at.section, at.key, def);
  }
  void operator()(const Place& at, Text, std::string& v, const std::string& def) {
    v = ini_.ReadString(at.section, at.key, def);
  }
  void operator()(const Place& at, StartText, std::string& v, const std::string&) {
    v = ini_.ReadString(at.section, at.key, defaultTextFile_);
  }
  void operator()(const Place& at, FontList, std::vector<std::string>& v,
                  const std::vector<std::string>&) {
    lists_.push_back({at.section, &v});
  }
  void operator()(const Place& at, const SelectedRow&, std::int32_t& v, std::int32_t def) {
    v = ini_.ReadInteger(at.section, at.key, def);
  }
  void operator()(const Place&, Placement, WindowRect&, const WindowRect&) {}
  void operator()(const Place& at, PanelSizes, std::vector<PanelSize>& v,
                  const std::vector<PanelSize>&) {
    const std::string sizes = ini_.ReadString(at.section, at.key, "");
    for (std::size_t start = 0; start <= sizes.size();) {
      const std::size_t comma = std::min(sizes.find(',', start), sizes.size());
      // Blanks, damaged entries, presets and repeats are left out.
      AddUserPanel(v, std::string_view(sizes).substr(start, comma - start));
      start = comma + 1;
    }
  }
  void operator()(const Place& at, PanelChoice, std::optional<PanelSize>& v,
                  const std::optional<PanelSize>&) {
    const std::vector<PanelSize> choices = PanelChoices(s_.panels.userSizes);
    const PanelSizeCheck chosen = CheckPanelSize(ini_.ReadString(at.section, at.key, kNoPanel));
    if (chosen.size && std::find(choices.begin(), choices.end(), *chosen.size) != choices.end())
      v = chosen.size;
  }

  // The lists met, checked as LoadFontList does, all in one run of the
  // checking threads.
  void ReadFontLists() {
    std::vector<std::vector<std::string>> stored;
    std::vector<std::string> all;
    for (const auto& [section, list] : lists_) {
      stored.push_back(StoredFontPaths(ini_, section));
      all.insert(all.end(), stored.back().begin(), stored.back().end());
    }
    const std::vector<std::optional<FontKind>> kinds = FontxKinds(all);
    for (std::size_t i = 0, first = 0; i < lists_.size(); first += stored[i++].size())
      *lists_[i].second = KeptFontPaths(stored[i], kinds.data() + first);
  }

 private:
  const IniFile& ini_;
  const std::string& defaultTextFile_;
  const StoredSettings& s_;
  std::vector<std::pair<const char*, std::vector<std::string>*>> lists_;
};

class Writing {
 public:
  Writing(IniFile& ini, const StoredSettings& s) : ini_(ini), s_(s) {}

  void operator()(const Place& at, const Number&, std::int32_t v, std::int32_t) {
    ini_.WriteInteger(at.section, at.key, v);
  }
  void operator()(const Place& at, Byte, std::uint8_t v, std::uint8_t) {
    ini_.WriteInteger(at.section, at.key, v);
  }
  void operator()(const Place& at, Colour, std::uint32_t v, std::uint32_t) {
    ini_.WriteInteger(at.section, at.key, static_cast<std::int32_t>(v));
  }
  void operator()(const Place& at, Flag, bool v, bool) { ini_.WriteBool(at.section, at.key, v); }
  void operator()(const Place& at, Text, const std::string& v, const std::string& def) {
    ini_.WriteString(at.section, at.key, Storable(v) ? v : def);
  }
  void operator()(const Place& at, StartText, const std::string& v, const std::string&) {
    if (Storable(v)) ini_.WriteString(at.section, at.key, v);
  }
  void operator()(const Place& at, FontList, const std::vector<std::string>& v,
                  const std::vector<std::string>&) {
    SaveFontList(ini_, at.section, v);
  }
  void operator()(const Place& at, const SelectedRow& r, std::int32_t v, std::int32_t) {
    ini_.WriteInteger(at.section, at.key, StoredRow(s_.*r.list, v));
  }
  void operator()(const Place& at, Placement, const WindowRect& v, const WindowRect&) {
    SaveWindowRect(ini_, at.section, v);
  }
  void operator()(const Place& at, PanelSizes, const std::vector<PanelSize>& v,
                  const std::vector<PanelSize>&) {
    std::string sizes;
    for (const PanelSize& size : v) sizes += (sizes.empty() ? "" : ",") + PanelName(size);
    ini_.WriteString(at.section, at.key, sizes);
  }
  void operator()(const Place& at, PanelChoice, const std::optional<PanelSize>& v,
                  const std::optional<PanelSize>&) {
    ini_.WriteString(at.section, at.key, v ? PanelName(*v) : kNoPanel);
  }

 private:
  IniFile& ini_;
  const StoredSettings& s_;
};

}  // namespace

StoredSettings ReadStoredSettings(const IniFile& ini, const std::string& defaultTextFile) {
  StoredSettings s;
  Reading reading(ini, defaultTextFile, s);
  ForEachSetting(s, reading);
  reading.ReadFontLists();
  return s;
}

void WriteStoredSettings(IniFile& ini, const StoredSettings& s) {
  ForEachSetting(s, Writing(ini, s));
}

PanelSettings ReadPanelSettings(const IniFile& ini) {
  StoredSettings s;
  Reading reading(ini, "", s);
  ForEachSetting(s, InSection("panels", reading));
  return s.panels;
}

void WritePanelSettings(IniFile& ini, const PanelSettings& panels) {
  StoredSettings s;
  s.panels = panels;
  Writing writing(ini, s);
  ForEachSetting(s, InSection("panels", writing));
}

LcdViewStyle ViewStyleOf(const StoredSettings& s, const std::vector<Rect>* missingCells) {
  return {s.frameMode,
          s.frameColor,
          s.frameInvert,
          s.panels.panel,
          ClampViewScale(s.panels.lcdScale),
          s.panels.lcdGrid,
          s.markMissing ? missingCells : nullptr};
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
    // What is no regular file is taken too: its load fails and names it, and
    // the close then writes nothing over it.
    if (FileName::Exists(path) || IsNotRegularFile(path)) return path;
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

SettingsStart StartSettings(const std::string& iniPath, const std::string& dataDir,
                            const std::string& fontsDir) {
  // What a killed run left in the folders this program writes.
  const std::string iniDir = FileName(iniPath).path;
  RemoveStaleTemporaryFiles(iniDir);
  if (dataDir != iniDir) RemoveStaleTemporaryFiles(dataDir);
  // A conversion killed half-way leaves its font there.
  if (!fontsDir.empty() && fontsDir != iniDir && fontsDir != dataDir)
    RemoveStaleTemporaryFiles(fontsDir);
  SettingsStart start;
  const std::optional<IniFile> ini = OpenSettingsFile(iniPath, start.setAside);
  // A file that could be neither taken nor moved counts as missing.
  start.settings = ReadStoredSettings(ini ? *ini : IniFile(std::string()), FirstTextPath(dataDir));
  start.text = TextToLoad(start.settings.textFile, dataDir);
  return start;
}

CloseSaved SaveAtClose(const std::string& iniPath, const CloseSave& save,
                       const std::function<std::string()>& memoBytes) {
  StoredSettings s = save.settings;
  CloseSaved saved;
  // A file that went bad during the run is kept as well; one that can be
  // neither taken nor moved is never written over.
  std::optional<IniFile> opened = OpenSettingsFile(iniPath, saved.setAside);
  if (!opened) {
    try {
      saved.settingsAside = FreeNameBeside(iniPath);
      opened.emplace(saved.settingsAside);
    } catch (const Error& e) {
      saved.failures.push_back(e);
    }
  }
  std::optional<PendingFile> text;
  if (!save.unloadedText.empty() && !save.memoEdited) {
    s.textFile = save.unloadedText;
  } else {
    std::string to = save.textPath;
    const bool unread =
        !save.unloadedText.empty() && (save.unloadedText == to || InputAt(to, {save.unloadedText}));
    try {
      if (unread) to = FreeNameBeside(to);
      text.emplace(to, memoBytes());
      if (unread) saved.textAside = to;
      s.textFile = to;
    } catch (const Error& e) {
      saved.failures.push_back(e);
      s.textFile = save.unloadedText.empty() ? save.textPath : save.unloadedText;
    }
  }
  std::optional<IniFile::PendingSave> settings;
  if (opened) {
    try {
      WriteStoredSettings(*opened, s);
      settings.emplace(opened->Prepare());
    } catch (const Error& e) {
      saved.failures.push_back(e);
      saved.settingsAside.clear();
    }
  }
  try {
    if (text) text->Commit();
  } catch (const Error& e) {
    saved.failures.push_back(e);
  }
  try {
    if (settings) settings->Commit();
  } catch (const Error& e) {
    saved.failures.push_back(e);
  }
  return saved;
}

SettingsPlace ResolveSettingsPlace(const std::string& exePath, const std::string& userConfigDir) {
  const FileName exe(exePath);
  const std::string dir = exe.path.empty() ? "." : exe.path;
  // With this process's own rights, as the save will have them.
  if (!IsInstalledCopy(exePath) && IsWritableFolder(dir)) return {exe.ChangeExt("ini"), exe.path};
  const std::string base = exe.baseName.empty() ? "dotbento" : exe.baseName;
  return {userConfigDir + "/" + base + ".ini", userConfigDir};
}

}  // namespace dotbento
