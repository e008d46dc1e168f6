#pragma once
// The one settings model: every value the settings file stores, each default
// written once, read and written in the program's key order. The main window
// holds it as its state and derives what the core needs from it. Reading never
// fails; a "kCodeStart" outside 0..65535 is kept as read and refused when
// applied. Writing throws what IniFile and PendingFile throw.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "render/LcdFrame.h"
#include "render/LcdView.h"
#include "render/TextLayout.h"
#include "settings/PanelSettings.h"
#include "settings/WindowGeometry.h"

namespace dotbento {

// A gap, limit or TAB width beyond the LCD's side (kLcdSide) changes no
// pixel of it, so values read are taken into that range.
// The memo cannot be taller than the tallest screen (8K upright).
inline constexpr std::int32_t kMaxMemoHeight = 7680;

// Each value's key, default and range are its row in the settings table
// (SettingsTable.def), which declares it here.
struct StoredSettings {
#define DOTBENTO_SETTING(type, member, def, section, key, kind) type member = def;
#define DOTBENTO_PANEL_SETTING(type, member, def, section, key, kind)
#include "settings/SettingsTable.def"
#undef DOTBENTO_SETTING
#undef DOTBENTO_PANEL_SETTING
  PanelSettings panels;  // the rows of the "panels" section
};

// The paths of a list section that name existing FONTX2 files, each file name
// once (ignoring letter case), in the section's order.
std::vector<std::string> LoadFontList(const IniFile& ini, const std::string& section);
// "count" and the numbered IniNames. A path the file format cannot hold (a
// line break in it) is left out rather than breaking the file.
void SaveFontList(IniFile& ini, const std::string& section, const std::vector<std::string>& paths);

// Every key the program reads at start, with its default; defaultTextFile is
// FirstTextPath of the folder of the text files. Gaps read into -kLcdSide ..
// kLcdSide, limits and tab_count into 0..kLcdSide, mmText into
// 0..kMaxMemoHeight; a kCodeStart outside 0..65535 reads as its default.
StoredSettings ReadStoredSettings(const IniFile& ini, const std::string& defaultTextFile);
// Every key in the order of saving, "view_text_fname" last. Paths that hold a
// line break cannot be stored: lists leave them out (a selection counts among
// the entries kept, and is none when it is one left out), single paths their
// default.
void WriteStoredSettings(IniFile& ini, const StoredSettings& s);

// How the LCD view shows the LCD under these settings; missingCells are
// outlined while mark_missing is on.
LcdViewStyle ViewStyleOf(const StoredSettings& s, const std::vector<Rect>* missingCells);

// What the text layout needs of the settings, with the two fonts in use.
LayoutParams LayoutOf(const StoredSettings& s, std::string ankFontPath, std::string kanjiFontPath);

// The memo's text files in the folder of the text files: the one every close
// writes, and the one a first start reads.
std::string StoredTextPath(const std::string& dataDir);
std::string FirstTextPath(const std::string& dataDir);

// The text a start brings into the memo: the file every close writes when it
// is there, whatever the settings name; else the one they name; else the first
// start's. Empty when none exists: the built-in text then. A folder or FIFO
// counts as there, so that its load fails and names it.
std::string TextToLoad(const std::string& namedTextFile, const std::string& dataDir);

// A settings file that could not be taken, moved aside so that no save
// replaces it.
struct SetAside {
  Error reason;                   // IniFile::Problem
  std::string to;                 // its new name (RenameAside); empty when not moved
  std::optional<Error> notMoved;  // why it could not be moved
};
// The settings file at path; one that cannot be taken is moved aside and
// reads as missing. Nothing when it could be neither taken nor moved.
std::optional<IniFile> OpenSettingsFile(const std::string& path, std::optional<SetAside>& setAside);

// What a start reads: stale temporaries of a killed run removed from the
// folders of iniPath, dataDir and fontsDir, the settings (the defaults for a file that
// could not be taken, see setAside), and the text to load.
struct SettingsStart {
  StoredSettings settings;
  std::string text;  // TextToLoad
  std::optional<SetAside> setAside;
};
SettingsStart StartSettings(const std::string& iniPath, const std::string& dataDir,
                            const std::string& fontsDir = {});

// The save at close: the settings, and the memo's text into textPath, except
// while unloadedText names a stored text that the start could not bring in and
// the memo is unedited: that file then stays as it is, and stays named. A file
// that could not be read is never written: an edited memo whose textPath is
// that text goes to a free name beside it (textAside), which the settings name.
// Both files are written in full before either replaces its old one, and each
// is saved whatever becomes of the other: a failure leaves that file as it was
// and is returned. memoBytes runs only when the text is written. A settings
// file that can no longer be taken is moved aside first (setAside); one that
// can be neither taken nor moved stays, the settings going beside it
// (settingsAside).
struct CloseSave {
  StoredSettings settings;  // its textFile is what the save decides
  std::string textPath;
  std::string unloadedText;
  bool memoEdited = false;
};
struct CloseSaved {
  std::optional<SetAside> setAside;
  std::string textAside, settingsAside;  // empty: the file went where it belongs
  std::vector<Error> failures;           // each file that could not be written
};
CloseSaved SaveAtClose(const std::string& iniPath, const CloseSave& save,
                       const std::function<std::string()>& memoBytes);

// Where the settings file and the text files live: beside the program when
// its folder is writable and it is no installed copy (IsInstalledCopy), else
// in the user's configuration folder.
struct SettingsPlace {
  std::string iniPath;
  std::string dataDir;  // the folder of the memo's text files
};
SettingsPlace ResolveSettingsPlace(const std::string& exePath, const std::string& userConfigDir);

}  // namespace dotbento
