#pragma once
// Whether the running program is an installed copy, which keeps its settings
// in the user's folder and never writes beside its executable. Paths are the
// file system's bytes; nothing here throws.
#include <string>

namespace dotbento {

// Installed: the executable's folder is installBinDir, or the desktop entry
// lies at entryFromBinDir relative to that folder (as the install lays it
// out, wherever the tree was put).
bool IsInstalledCopy(const std::string& exePath, const std::string& installBinDir,
                     const std::string& entryFromBinDir);

// The same with this build's install folders.
bool IsInstalledCopy(const std::string& exePath);

}  // namespace dotbento
