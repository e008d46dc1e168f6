// The Debian package CPack makes of this build: its name and fields, its doc
// files, lintian's verdict, and the programs as unpacked from it.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/FontBuilder.h"
#include "support/Process.h"

namespace dotbento {
namespace {

namespace fs = std::filesystem;
using test::RunShell;
using test::ShellQuote;

// One CPack run serves all the tests here: the suite setup fills the static dir_ and deb_, and the
// tests only read the package, so they can run in any order or alone.
class Package : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    // CPack looks for its configuration in the working folder, hence the cd, and && turns a failed
    // cd into a failed status. With -B the package lands in the temporary folder, so a .deb left
    // in the build tree by an earlier run cannot be picked up.
    const test::RunResult r =
        RunShell("cd " + ShellQuote(DOTBENTO_BUILD_DIR) + " && " + ShellQuote(DOTBENTO_CPACK) +
                 " -G DEB -B " + ShellQuote(dir_->path()));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The iterator does not descend, so only a .deb at the top of the folder counts.
    for (const auto& e : fs::directory_iterator(dir_->path()))
      if (e.path().extension() == ".deb") deb_ = e.path().string();
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // A fatal failure in SetUp skips the test body, so no body hands dpkg-deb an empty path.
  void SetUp() override { ASSERT_FALSE(deb_.empty()) << "cpack made no .deb"; }
  // The value comes back with dpkg-deb's closing newline, which exact comparisons must include.
  // The name goes to the shell unquoted, so it must be a plain word.
  static std::string Field(const std::string& name) {
    const test::RunResult r = RunShell("dpkg-deb -f " + ShellQuote(deb_) + " " + name);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
  static test::TempDir* dir_;
  static std::string deb_;
};
test::TempDir* Package::dir_ = nullptr;
std::string Package::deb_;

TEST_F(Package, IsNamedAndDescribedAsDebianExpects) {
  const std::string arch = RunShell("dpkg --print-architecture").out;
  // The output ends in a newline that substr drops below, "amd64\n" giving "amd64"; with empty
  // output size() - 1 would wrap around.
  ASSERT_FALSE(arch.empty());
  EXPECT_EQ(fs::path(deb_).filename().string(), std::string("dotbento_") +
                                                    DOTBENTO_EXPECTED_VERSION + "_" +
                                                    arch.substr(0, arch.size() - 1) + ".deb");
  EXPECT_EQ(Field("Package"), "dotbento\n");
  EXPECT_EQ(Field("Version"), std::string(DOTBENTO_EXPECTED_VERSION) + "\n");
  EXPECT_NE(Field("Maintainer").find('@'), std::string::npos);
  // A synopsis line, then a long description.
  const std::string description = Field("Description");
  const std::size_t synopsis = description.find('\n');
  EXPECT_GT(synopsis, 10u);
  EXPECT_GT(description.size(), synopsis + 100) << description;
  // A one-line description still has its closing newline, so synopsis is found, but nothing
  // follows it and this check and the one before both fail. Continuation lines of a control field
  // begin with a space.
  EXPECT_EQ(description.compare(synopsis, 2, "\n "), 0) << description;
  // As the programs link them, so dpkg-shlibdeps found them.
  const std::string depends = Field("Depends");
  // The " (>=" demands a minimum version, not just the library's name.
  for (const char* lib : {"libqt6widgets6 (>=", "libqt6gui6 (>=", "libstdc++6 (>=", "libc6 (>="})
    EXPECT_NE(depends.find(lib), std::string::npos) << lib << " in " << depends;
  // Qt loads the platform plugins at run time: no library names them.
  EXPECT_NE(depends.find("qt6-qpa-plugins"), std::string::npos) << depends;
  // The fonts a first run lists.
  EXPECT_NE(Field("Recommends").find("xfonts-shinonome"), std::string::npos);
  for (const char* word : {"converts", "checks", "subset", "exports", "convert", "check"})
    EXPECT_NE(description.find(word), std::string::npos) << word << " in " << description;
}

TEST_F(Package, LintianFindsNoErrors) {
  const test::RunResult r = RunShell("lintian --fail-on error " + ShellQuote(deb_));
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("E: "), std::string::npos) << r.out;
}

TEST_F(Package, UnpackedProgramsAnswerAndDocsAreInPlace) {
  // dpkg-deb -x only extracts files: nothing is installed and no maintainer script runs.
  test::TempDir tree;
  const test::RunResult x =
      RunShell("dpkg-deb -x " + ShellQuote(deb_) + " " + ShellQuote(tree.path()));
  ASSERT_EQ(x.status, 0) << x.err;
  for (const char* program : {"dotbento", "dotbento-cli"}) {
    const test::RunResult r = RunShell(
        "env -u DISPLAY " + ShellQuote(tree / ("usr/bin/" + std::string(program))) + " --version");
    EXPECT_EQ(r.status, 0) << program << r.err;
    EXPECT_EQ(r.out, std::string(program) + " " + DOTBENTO_EXPECTED_VERSION + "\n");
  }
  // The leading newline makes the match a field at the start of a line, not a mention in the text.
  EXPECT_NE(test::ReadFile(tree / "usr/share/doc/dotbento/copyright").find("\nLicense: "),
            std::string::npos);
  const test::RunResult changelog =
      RunShell("zcat " + ShellQuote(tree / "usr/share/doc/dotbento/changelog.gz"));
  // rfind from position 0 can match only there, which makes it a prefix test.
  EXPECT_EQ(changelog.out.rfind(std::string("dotbento (") + DOTBENTO_EXPECTED_VERSION + ") ", 0),
            0u)
      << changelog.out;
}

}  // namespace
}  // namespace dotbento
