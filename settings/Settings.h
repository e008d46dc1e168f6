#pragma once
// The one settings model: every value the settings file stores, each default
// written once, read and written in the program's key order. The main window
// holds it as its state and derives what the core needs from it. Reading never
// fails; a "kCodeStart" outside 0..65535 is kept as read and refused when
// applied. Writing throws what IniFile and PendingFile throw.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "render/LcdFrame.h"
#include "render/TextLayout.h"
#include "settings/PanelSettings.h"
#include "utils_win/FormPos.h"

namespace dotbento {

struct TStoredSettings {
  std::vector<std::string> ankList, kanjiList;  // full paths, in list order
  std::int32_t kCodeStart = 0x8B40;             // first code of the kanji glyph table
  std::string lastFontFile = "font.fnt";        // as stored: an IniName, '#' and the path
  std::string lastTextFile = "font.txt";
  std::int32_t selKanji = -1, selAnk = -1;  // selected rows; -1 none
  // The layout's own defaults.
  std::int32_t gapX = LayoutParams().gapX, gapY = LayoutParams().gapY;
  std::uint8_t wakuMode = wk320x240;
  std::uint32_t wakuColor = 0xFF0000;  // 0x00BBGGRR: pure blue
  bool wakuInvert = false;
  std::int32_t limitX = LayoutParams().limitX, limitY = LayoutParams().limitY;
  std::int32_t memoHeight = 97;  // pixels
  std::string textFile;          // "view_text_fname", a plain path
  std::int32_t tabCount = LayoutParams().tabCount;
  FormRect form1{}, fmZoom{};  // written only; read by LoadFormPos when shown
  TPanelSettings panels;
};

// The paths of a list section that name existing FONTX2 files, each file name
// once (ignoring letter case), in the section's order.
std::vector<std::string> LoadFontList(const IniFile& ini, const std::string& section);
// "count" and the numbered IniNames. A path the file format cannot hold (a
// line break in it) is left out rather than breaking the file.
void SaveFontList(IniFile& ini, const std::string& section, const std::vector<std::string>& paths);

// Every key the program reads at start, with its default; defaultTextFile is
// FirstTextPath of the folder of the text files.
TStoredSettings ReadStoredSettings(const IniFile& ini, const std::string& defaultTextFile);
// Every key in the order of saving, "view_text_fname" last. Paths that hold a
// line break cannot be stored: lists leave them out, single paths their default.
void WriteStoredSettings(IniFile& ini, const TStoredSettings& s);

// What the text layout needs of the settings, with the two fonts in use.
LayoutParams LayoutOf(const TStoredSettings& s, std::string ankFontPath, std::string kanjiFontPath);

// The memo's text files in the folder of the text files: the one every close
// writes, and the one a first start reads.
std::string StoredTextPath(const std::string& dataDir);
std::string FirstTextPath(const std::string& dataDir);

// The save at close: the settings, and the memo's text into textPath, except
// while unloadedText names a stored text that the start could not bring in and
// the memo is unedited: that file then stays as it is, and stays named. Both
// files are written in full before either replaces its old one, so a failure
// leaves both as they were. memoBytes runs only when the text is written.
struct TCloseSave {
  TStoredSettings settings;  // its textFile is what the save decides
  std::string textPath;
  std::string unloadedText;
  bool memoEdited = false;
};
void SaveAtClose(const std::string& iniPath, const TCloseSave& save,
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
