/*
 * Tells an installed copy by its folder first and, failing that, by a file found relative to it.
 */
#include "InstalledCopy.h"

#include "platform/FileIO.h"
#include "platform/FileName.h"

#ifndef DOTBENTO_INSTALL_BINDIR
#error "DOTBENTO_INSTALL_BINDIR and DOTBENTO_ENTRY_FROM_BINDIR come from the build"
#endif

namespace dotbento {

bool IsInstalledCopy(const std::string& exePath, const std::string& installBinDir,
                     const std::string& entryFromBinDir) {
  std::string dir = GetFilePath(exePath);
  // A bare file name has no folder part; left empty, the lookup below would start at the root "/".
  if (dir.empty()) dir = ".";
  if (!installBinDir.empty() && IsSamePlace(dir, installBinDir)) return true;
  return !entryFromBinDir.empty() && IsRegularFile(dir + "/" + entryFromBinDir);
}

bool IsInstalledCopy(const std::string& exePath) {
  return IsInstalledCopy(exePath, DOTBENTO_INSTALL_BINDIR, DOTBENTO_ENTRY_FROM_BINDIR);
}

}  // namespace dotbento
