#pragma once
// File-name record and path splitting. Paths are byte strings; the rules say
// which bytes delimit, so the Windows rules can be used on any platform.
// Nothing here touches the file system except FileName::Exists; no function throws
// beyond std::bad_alloc.
#include <string>
#include <string_view>

namespace dotbento {

struct PathRules {
  std::string_view separators;  // directory separators; must outlive the rules
  bool driveMark;               // ':' ends a drive name
  bool sjisTwoByte;             // the byte after a Shift-JIS lead byte is never a delimiter
};
inline constexpr PathRules kPosixRules{"/", false, false};
inline constexpr PathRules kWindowsRules{"\\", true, true};

// kPosixRules on Linux and macOS, kWindowsRules on Windows.
const PathRules& NativeRules();

// s with every occurrence of sub removed, left to right, case significant.
std::string RemoveAll(std::string_view s, std::string_view sub);

// The parts of a path, '#' untouched: name with extension; directory without
// its trailing separator except at a root ("/", "D:\", "D:"); extension with
// its dot, empty when the name has none.
std::string GetFileName(std::string_view path, const PathRules& r = NativeRules());
std::string GetFilePath(std::string_view path, const PathRules& r = NativeRules());
std::string GetFileExt(std::string_view path, const PathRules& r = NativeRules());

// A path as the settings file gives it back: its stored form is the path after
// one '#', which alone is removed; every other '#' belongs to the path.
std::string FromIniName(std::string_view stored);

// A path split into the parts the program works with, all refilled together
// by SetName from FromIniName(path).
class FileName {
 public:
  explicit FileName(std::string_view path = {}, const PathRules& r = NativeRules());
  void SetName(std::string_view text);
  // fullName with its extension replaced by '.' + ext, or '.' + ext appended.
  std::string ChangeExt(std::string_view extWithoutDot) const;
  // True for a regular file at path exactly as given, '#' included.
  static bool Exists(const std::string& path);

  std::string name;      // file name with extension
  std::string fullName;  // the path without its leading '#'
  std::string path;      // directory of fullName
  std::string ext;       // extension with its dot, or empty
  std::string baseName;  // name without its extension
  std::string iniName;   // '#' + fullName, the settings-file form

 private:
  PathRules rules_;
};

}  // namespace dotbento
