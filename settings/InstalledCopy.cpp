#include "InstalledCopy.h"

#include <filesystem>
#include <system_error>

#ifndef DOTBENTO_INSTALL_BINDIR
#error "DOTBENTO_INSTALL_BINDIR and DOTBENTO_ENTRY_FROM_BINDIR come from the build"
#endif

namespace dotbento {

bool IsInstalledCopy(const std::string& exePath, const std::string& installBinDir,
                     const std::string& entryFromBinDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path dir = fs::path(exePath).parent_path();
  if (dir.empty()) dir = ".";
  // equivalent() sees through /bin -> /usr/bin and other links.
  if (!installBinDir.empty() && fs::equivalent(dir, installBinDir, ec)) return true;
  return !entryFromBinDir.empty() && fs::is_regular_file(dir / entryFromBinDir, ec);
}

bool IsInstalledCopy(const std::string& exePath) {
  return IsInstalledCopy(exePath, DOTBENTO_INSTALL_BINDIR, DOTBENTO_ENTRY_FROM_BINDIR);
}

}  // namespace dotbento
