#pragma once
// What the settings file holds, read and written in the program's key order
// without any window: the main window applies it (and the fuzzer reads it).
// Reading never fails; a "kCodeStart" outside 0..65535 is kept as read and
// refused when applied. Writing throws what IniFile::WriteString throws.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "utils_win/FormPos.h"

namespace dotbento {

struct TStoredSettings {
  std::vector<std::string> ankList, kanjiList;  // full paths, in list order
  std::int32_t kCodeStart = 35648;
  std::string lastFontFile = "font.fnt";  // as stored: an IniName, '#' and the path
  std::string lastTextFile = "font.txt";
  std::int32_t selKanji = -1, selAnk = -1;
  std::int32_t gapX = 0, gapY = 0;
  std::uint8_t wakuMode = 6;
  std::uint32_t wakuColor = 0xFF0000;
  bool wakuInvert = false;
  std::int32_t limitX = 360, limitY = 300;
  std::int32_t memoHeight = 97;
  std::string textFile;  // "view_text_fname", a plain path
  std::int32_t tabCount = 4;
  FormRect form1{}, fmZoom{};  // written only; read by LoadFormPos when shown
};

// The paths of a list section that name existing FONTX2 files, each file name
// once (ignoring letter case), in the section's order.
std::vector<std::string> LoadFontList(const IniFile& ini, const std::string& section);
// "count" and the numbered IniNames. A path the file format cannot hold (a
// line break in it) is left out rather than breaking the file.
void SaveFontList(IniFile& ini, const std::string& section, const std::vector<std::string>& paths);

// Every key the program reads at start, with its default; defaultTextFile is
// "font_text_org.txt" in the folder of the text files.
TStoredSettings ReadStoredSettings(const IniFile& ini, const std::string& defaultTextFile);
// Every key in the order of saving, "view_text_fname" last, which the caller
// writes only once the text file itself is saved.
// Paths that hold a line break cannot be stored and are left out.
void WriteStoredSettings(IniFile& ini, const TStoredSettings& s);
void WriteStoredTextFile(IniFile& ini, const std::string& path);

// Where the settings file and the text files live: beside the program when
// its folder is writable, else in the user's configuration folder.
struct SettingsPlace {
  std::string iniPath;
  std::string dataDir;  // the folder of "font_text.txt" and "font_text_org.txt"
};
SettingsPlace ResolveSettingsPlace(const std::string& exePath, const std::string& userConfigDir);

}  // namespace dotbento
