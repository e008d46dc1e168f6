// A settings file: every read the program makes of it at start, without a
// window, then the program's own save of what it read, which must read back
// the same.
#include <cstdint>

#include "FuzzFile.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "settings/Settings.h"
#include "settings/WindowGeometry.h"

using namespace dotbento;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool Storable(const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = fuzz::WriteInput("settings.ini", data, size);
  const IniFile ini(path);
  // The listed fonts are tested for existence and probed, never trusted.
  StoredSettings s = ReadStoredSettings(ini, "/nonexistent/font_text_org.txt");
  for (const auto* list : {&s.ankList, &s.kanjiList})
    for (const std::string& p : *list) Check(p.find('#') == std::string::npos);
  try {
    s.form1 = LoadWindowRect(ini, "Form1", {0, 0, 1920, 1080});
    s.fmZoom = LoadWindowRect(ini, "fmZoom", {-2147483647, 0, 2147483647, 1});
  } catch (const Error&) {
    // The centring overflowed 32 bits: a failure the window reports.
  }

  IniFile saved(fuzz::InputPath("never-written.ini"));
  WriteStoredSettings(saved, s);
  const StoredSettings back = ReadStoredSettings(saved, "");
  Check(back.kCodeStart == s.kCodeStart && back.selKanji == s.selKanji && back.selAnk == s.selAnk &&
        back.gapX == s.gapX && back.gapY == s.gapY && back.frameMode == s.frameMode &&
        back.frameColor == s.frameColor && back.frameInvert == s.frameInvert &&
        back.limitX == s.limitX && back.limitY == s.limitY && back.memoHeight == s.memoHeight &&
        back.tabCount == s.tabCount);
  if (Storable(s.lastFontFile)) Check(back.lastFontFile == s.lastFontFile);
  if (Storable(s.textFile)) Check(back.textFile == s.textFile);
  Check(LoadWindowRect(saved, "Form1", {0, 0, 100, 100}).left == s.form1.left);
  return 0;
}
