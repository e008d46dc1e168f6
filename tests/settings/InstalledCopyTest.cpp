// Where an installed copy and a copy in its build folder keep their settings.
#include "settings/InstalledCopy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/Settings.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEntry = "../share/applications/x.desktop";

// prefix/bin/dotbento, and with entry the desktop entry an install lays out.
std::string Tree(const test::TempDir& dir, const std::string& prefix, bool entry) {
  fs::create_directories(dir / (prefix + "/bin"));
  if (entry) {
    fs::create_directories(dir / (prefix + "/share/applications"));
    test::WriteFile(dir / (prefix + "/share/applications/x.desktop"), "[Desktop Entry]\n");
  }
  return test::WriteFile(dir / (prefix + "/bin/dotbento"), "");
}

TEST(InstalledCopy, KnownByItsFolderOrByTheTreeAroundIt) {
  test::TempDir dir;
  const std::string build = Tree(dir, "build", false);
  const std::string staged = Tree(dir, "stage/usr", true);
  const std::string prefix = Tree(dir, "opt", false);
  fs::create_directory_symlink(dir / "opt/bin", dir / "bin-link");
  struct Row {
    std::string exe, installBinDir, entry;
    bool installed;
  } rows[] = {
      {build, dir / "opt/bin", kEntry, false},
      {staged, dir / "opt/bin", kEntry, true},
      {staged, dir / "opt/bin", "", false},
      {prefix, dir / "opt/bin", kEntry, true},
      {dir / "bin-link/dotbento", dir / "opt/bin", kEntry, true},
      {prefix, dir / "bin-link", "", true},
      {prefix, "", "", false},
      {dir / "no/such/folder/dotbento", dir / "opt/bin", kEntry, false},
      {"dotbento", "", kEntry, false},  // the working folder holds no tree
  };
  for (const Row& row : rows)
    EXPECT_EQ(IsInstalledCopy(row.exe, row.installBinDir, row.entry), row.installed)
        << row.exe << " in " << row.installBinDir << " by " << row.entry;
}

TEST(InstalledCopy, KeepsItsSettingsInTheUsersFolderThoughItsOwnIsWritable) {
  test::TempDir dir;
  fs::create_directories(dir / "usr/bin");
  // This build's own layout: the entry where the install puts it, relative to bin.
  const fs::path entry =
      (fs::path(dir / "usr/bin") / DOTBENTO_ENTRY_FROM_BINDIR).lexically_normal();
  fs::create_directories(entry.parent_path());
  test::WriteFile(entry.string(), "[Desktop Entry]\n");
  const std::string exe = test::WriteFile(dir / "usr/bin/dotbento", "");
  ASSERT_TRUE(IsInstalledCopy(exe));
  const SettingsPlace installed = ResolveSettingsPlace(exe, dir / "config/Dotbento");
  EXPECT_EQ(installed.iniPath, dir / "config/Dotbento/dotbento.ini");
  EXPECT_EQ(installed.dataDir, dir / "config/Dotbento");

  // The same program in a bare, writable folder (a build tree) keeps them beside it.
  fs::create_directories(dir / "build/bin");
  const std::string built = test::WriteFile(dir / "build/bin/dotbento", "");
  ASSERT_FALSE(IsInstalledCopy(built));
  const SettingsPlace beside = ResolveSettingsPlace(built, dir / "config/Dotbento");
  EXPECT_EQ(beside.iniPath, dir / "build/bin/dotbento.ini");
  EXPECT_EQ(beside.dataDir, dir / "build/bin");
}

}  // namespace
}  // namespace dotbento
