#include "Settings.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <variant>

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
    ini.WriteString(section, std::to_string(i), FileName(kept[i]).IniName);
}

namespace {

using S = StoredSettings;

// How a stored number outside its range reads: as the nearest in range, or as
// the default.
enum class Outside { kClamp, kDefault };

// The kinds of stored value, each with where it lives in the settings.
struct Number {
  std::int32_t& (*at)(S&);
  std::int32_t def, lo, hi;
  Outside outside;
};
struct Byte {  // read as a number, its low byte kept
  std::uint8_t& (*at)(S&);
  std::uint8_t def;
};
struct Colour {  // 0x00BBGGRR, stored as a signed number
  std::uint32_t& (*at)(S&);
  std::uint32_t def;
};
struct Flag {
  bool& (*at)(S&);
  bool def;
};
struct Text {  // one that cannot be stored (a line break) is written as def
  std::string& (*at)(S&);
  const char* def;
};
// A value of its own shape: lists, sizes, a placement.
struct Custom {
  void (*read)(const IniFile&, const std::string& defaultTextFile, S&);
  void (*write)(IniFile&, const S&);
};

// One stored value: where the file keeps it, and what it is.
struct Setting {
  const char* section;
  const char* key;
  std::variant<Number, Byte, Colour, Flag, Text, Custom> value;
};

constexpr std::int32_t kAnyNumber = std::numeric_limits<std::int32_t>::max();

void ReadFontLists(const IniFile& ini, const std::string&, S& s) {
  // Both lists checked as LoadFontList does, in one run of the checking threads.
  const std::vector<std::string> ank = StoredFontPaths(ini, "ank_list");
  std::vector<std::string> all = StoredFontPaths(ini, "kanji_list");
  all.insert(all.begin(), ank.begin(), ank.end());
  const std::vector<std::optional<FontKind>> kinds = FontxKinds(all);
  s.ankList = KeptFontPaths(ank, kinds.data());
  s.kanjiList = KeptFontPaths({all.begin() + static_cast<std::ptrdiff_t>(ank.size()), all.end()},
                              kinds.data() + ank.size());
}

void ReadPanelSizes(const IniFile& ini, const std::string&, S& s) {
  const std::string sizes = ini.ReadString("panels", "sizes", "");
  for (std::size_t start = 0; start <= sizes.size();) {
    const std::size_t comma = std::min(sizes.find(',', start), sizes.size());
    // Blanks, damaged entries, presets and repeats are left out.
    AddUserPanel(s.panels.userSizes, std::string_view(sizes).substr(start, comma - start));
    start = comma + 1;
  }
}

void WritePanelSizes(IniFile& ini, const S& s) {
  std::string sizes;
  for (const PanelSize& size : s.panels.userSizes)
    sizes += (sizes.empty() ? "" : ",") + PanelName(size);
  ini.WriteString("panels", "sizes", sizes);
}

constexpr const char* kNoPanel = "none";

// After the sizes: a chosen size must be among the choices they make.
void ReadPanel(const IniFile& ini, const std::string&, S& s) {
  const std::vector<PanelSize> choices = PanelChoices(s.panels.userSizes);
  const PanelSizeCheck chosen = CheckPanelSize(ini.ReadString("panels", "panel", kNoPanel));
  if (chosen.size && std::find(choices.begin(), choices.end(), *chosen.size) != choices.end())
    s.panels.panel = chosen.size;
}

void WritePanel(IniFile& ini, const S& s) {
  ini.WriteString("panels", "panel", s.panels.panel ? PanelName(*s.panels.panel) : kNoPanel);
}

// Every stored value in the file's key order, the order of writing.
const std::vector<Setting>& Settings() {
  static const std::vector<Setting> table = {
      {"ank_list", "count",
       Custom{ReadFontLists,
              [](IniFile& ini, const S& s) { SaveFontList(ini, "ank_list", s.ankList); }}},
      {"kanji_list", "count",
       Custom{nullptr,  // read with the ANK list
              [](IniFile& ini, const S& s) { SaveFontList(ini, "kanji_list", s.kanjiList); }}},
      {kProperty, "kCodeStart", Number{[](S & s) -> auto& {return s.kCodeStart;
}
, 0x8B40, 0, 0xFFFF, Outside::kDefault
}  // namespace
}  // namespace dotbento
, {kProperty, "oLastOpenFontFile", Text{[](S & s) -> auto& {return s.lastFontFile;
}
, "font.fnt"
}
}
, {kProperty, "oLastOpenTextFile", Text{[](S & s) -> auto& {return s.lastTextFile;
}
, "font.txt"
}
}
,
    {kProperty, "selIdx_Kanji",
     Custom{[](const IniFile& ini, const std::string&, S& s) {
              s.selKanji = ini.ReadInteger(kProperty, "selIdx_Kanji", s.selKanji);
            },
            [](IniFile& ini, const S& s) {
              ini.WriteInteger(kProperty, "selIdx_Kanji", StoredRow(s.kanjiList, s.selKanji));
            }}},
    {kProperty, "selIdx_Ank",
     Custom{[](const IniFile& ini, const std::string&, S& s) {
              s.selAnk = ini.ReadInteger(kProperty, "selIdx_Ank", s.selAnk);
            },
            [](IniFile& ini, const S& s) {
              ini.WriteInteger(kProperty, "selIdx_Ank", StoredRow(s.ankList, s.selAnk));
            }}},
    {kProperty, "font_gapx", Number{[](S & s) -> auto& {return s.gapX;
}
, LayoutParams().gapX, -kLcdSide, kLcdSide, Outside::kClamp
}
}
, {kProperty, "font_gapy", Number{[](S & s) -> auto& {return s.gapY;
}
, LayoutParams().gapY, -kLcdSide, kLcdSide, Outside::kClamp
}
}
, {kProperty, "eWakuMode", Byte{[](S & s) -> auto& {return s.frameMode;
}
, wk320x240
}
}
, {kProperty, "wakuColor", Colour{[](S & s) -> auto& {return s.frameColor;
}
, 0xFF0000
}
}
, {kProperty, "wakuInvert", Flag{[](S & s) -> auto& {return s.frameInvert;
}
, false
}
}
,
    // Placements are written only: LoadWindowRect reads them when a window shows.
    {"Form1", "",
     Custom{nullptr, [](IniFile& ini, const S& s) { SaveWindowRect(ini, "Form1", s.form1); }}},
    {"fmZoom", "",
     Custom{nullptr, [](IniFile& ini, const S& s) { SaveWindowRect(ini, "fmZoom", s.fmZoom); }}},
    {kProperty, "limit_yp", Number{[](S & s) -> auto& {return s.limitY;
}
, LayoutParams().limitY, 0, kLcdSide, Outside::kClamp
}
}
, {kProperty, "limit_xp", Number{[](S & s) -> auto& {return s.limitX;
}
, LayoutParams().limitX, 0, kLcdSide, Outside::kClamp
}
}
, {kProperty, "mmText", Number{[](S & s) -> auto& {return s.memoHeight;
}
, 97, 0, kMaxMemoHeight, Outside::kClamp
}
}
, {kProperty, "tab_count", Number{[](S & s) -> auto& {return s.tabCount;
}
, LayoutParams().tabCount, 0, kLcdSide, Outside::kClamp
}
}
, {kProperty, "outline_px", Number{[](S & s) -> auto& {return s.outlinePixels;
}
, 16, -kAnyNumber - 1, kAnyNumber, Outside::kClamp
}
}
, {kProperty, "mark_missing", Flag{[](S & s) -> auto& {return s.markMissing;
}
, false
}
}
, {kProperty, "text_dir", Text{[](S & s) -> auto& {return s.textDir;
}
, ""
}
}
, {kProperty, "subset_dir", Text{[](S & s) -> auto& {return s.subsetDir;
}
, ""
}
}
, {kProperty, "export_dir", Text{[](S & s) -> auto& {return s.exportDir;
}
, ""
}
}
,
    // A plain path, read with the start's default and left out when it cannot be stored.
    {kProperty, "view_text_fname",
     Custom{[](const IniFile& ini, const std::string& defaultTextFile, S& s) {
              s.textFile = ini.ReadString(kProperty, "view_text_fname", defaultTextFile);
            },
            [](IniFile& ini, const S& s) {
              if (Storable(s.textFile)) ini.WriteString(kProperty, "view_text_fname", s.textFile);
            }}},
    {"panels", "sizes", Custom{ReadPanelSizes, WritePanelSizes}},
    {"panels", "panel", Custom{ReadPanel, WritePanel}},
    {"panels", "lcd_scale", Number{[](S & s) -> auto& {return s.panels.lcdScale;
}
, PanelSettings().lcdScale, 1, kMaxViewScale, Outside::kDefault
}
}
, {"panels", "lcd_grid", Flag{[](S & s) -> auto& {return s.panels.lcdGrid;
}
, PanelSettings().lcdGrid
}
}
,
}
;
return table;
}

template <class... F>
struct Visit : F... {
  using F::operator()...;
};
template <class... F>
Visit(F...) -> Visit<F...>;

void SetDefault(const Setting& row, S& s) {
  std::visit(
      Visit{[&](const Number& v) { v.at(s) = v.def; }, [&](const Byte& v) { v.at(s) = v.def; },
            [&](const Colour& v) { v.at(s) = v.def; }, [&](const Flag& v) { v.at(s) = v.def; },
            [&](const Text& v) { v.at(s) = v.def; }, [](const Custom&) {}},
      row.value);
}

void Read(const Setting& row, const IniFile& ini, const std::string& defaultTextFile, S& s) {
  const char* sec = row.section;
  const char* key = row.key;
  std::visit(Visit{[&](const Number& v) {
                     const std::int32_t n = ini.ReadInteger(sec, key, v.def);
                     v.at(s) = v.outside == Outside::kClamp ? std::clamp(n, v.lo, v.hi)
                               : n >= v.lo && n <= v.hi     ? n
                                                            : v.def;
                   },
                   [&](const Byte& v) {
                     v.at(s) = static_cast<std::uint8_t>(ini.ReadInteger(sec, key, v.def));
                   },
                   [&](const Colour& v) {
                     v.at(s) = static_cast<std::uint32_t>(
                         ini.ReadInteger(sec, key, static_cast<std::int32_t>(v.def)));
                   },
                   [&](const Flag& v) { v.at(s) = ini.ReadBool(sec, key, v.def); },
                   [&](const Text& v) { v.at(s) = ini.ReadString(sec, key, v.def); },
                   [&](const Custom& v) {
                     if (v.read) v.read(ini, defaultTextFile, s);
                   }},
             row.value);
}

void Write(const Setting& row, IniFile& ini, const S& s) {
  S& v0 = const_cast<S&>(s);  // the accessors only read here
  const char* sec = row.section;
  const char* key = row.key;
  std::visit(Visit{[&](const Number& v) { ini.WriteInteger(sec, key, v.at(v0)); },
                   [&](const Byte& v) { ini.WriteInteger(sec, key, v.at(v0)); },
                   [&](const Colour& v) {
                     ini.WriteInteger(sec, key, static_cast<std::int32_t>(v.at(v0)));
                   },
                   [&](const Flag& v) { ini.WriteBool(sec, key, v.at(v0)); },
                   [&](const Text& v) {
                     const std::string& text = v.at(v0);
                     ini.WriteString(sec, key, Storable(text) ? text : std::string(v.def));
                   },
                   [&](const Custom& v) { v.write(ini, s); }},
             row.value);
}

}  // namespace

StoredSettings::StoredSettings() {
  for (const Setting& row : Settings()) SetDefault(row, *this);
}

StoredSettings ReadStoredSettings(const IniFile& ini, const std::string& defaultTextFile) {
  StoredSettings s;
  for (const Setting& row : Settings()) Read(row, ini, defaultTextFile, s);
  return s;
}

void WriteStoredSettings(IniFile& ini, const StoredSettings& s) {
  for (const Setting& row : Settings()) Write(row, ini, s);
}

PanelSettings ReadPanelSettings(const IniFile& ini) {
  StoredSettings s;
  for (const Setting& row : Settings())
    if (std::string_view(row.section) == "panels") Read(row, ini, "", s);
  return s.panels;
}

void WritePanelSettings(IniFile& ini, const PanelSettings& panels) {
  StoredSettings s;
  s.panels = panels;
  for (const Setting& row : Settings())
    if (std::string_view(row.section) == "panels") Write(row, ini, s);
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
  const std::string iniDir = FileName(iniPath).Path;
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
  const std::string dir = exe.Path.empty() ? "." : exe.Path;
  // With this process's own rights, as the save will have them.
  if (!IsInstalledCopy(exePath) && IsWritableFolder(dir)) return {exe.ChangeExt("ini"), exe.Path};
  const std::string base = exe.BaseName.empty() ? "dotbento" : exe.BaseName;
  return {userConfigDir + "/" + base + ".ini", userConfigDir};
}

}  // namespace dotbento
