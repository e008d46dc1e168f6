// The viewer's --help, --version and file arguments, and its manual page.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/CommandLine.h"
#include "settings/MemoText.h"
#include "support/ManPage.h"
#include "support/Process.h"

namespace dotbento {
namespace {

// No display at all: an answer that needed one would abort instead.
test::RunResult Viewer(const std::string& args) {
  // The arguments are pasted in unquoted, so a row can hold several words, and the shell splits
  // them. All three variables are removed because any of them could give Qt a way to open a
  // window.
  return test::RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                        std::string(DOTBENTO_BIN_DIR) + "/dotbento " + args);
}

TEST(ViewerCommandLine, AnswersHelpAndVersionWithoutADisplay) {
  const std::string version = std::string("dotbento ") + DOTBENTO_EXPECTED_VERSION + "\n";
  // The last two rows mix the option with file names and with Qt's own -platform, which takes a
  // value. The answer must come wherever the option stands.
  struct Row {
    const char* args;
    bool help;  // else the version
  } rows[] = {{"--help", true},       {"-h", true},
              {"--version", false},   {"-v", false},
              {"a.fnt --help", true}, {"-platform offscreen --version b.fnt", false}};
  for (const Row& row : rows) {
    const test::RunResult r = Viewer(row.args);
    EXPECT_EQ(r.status, 0) << row.args << "\n" << r.err;
    EXPECT_EQ(r.err, "") << row.args;
    if (row.help) {
      // rfind from position 0 matches only at the start, so the usage line has to come first.
      EXPECT_EQ(r.out.rfind("Usage: dotbento [options] [FILE...]\n", 0), 0u) << r.out;
      for (const char* text : {"-h, --help", "-v, --version", "FILE", "Exit status:"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
    } else {
      EXPECT_EQ(r.out, version) << row.args;
    }
  }
}

// In English whatever the locale: the window's language is not the command line's.
TEST(ViewerCommandLine, RefusesAnUnknownOptionBeforeAnyWindow) {
  for (const char* locale : {"", "LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 LANGUAGE=ja "}) {
    // The locale text ends in a space because it becomes a row of variable assignments in front of
    // the command. The empty row runs in whatever locale the test itself has.
    const test::RunResult r =
        test::RunShell(std::string(locale) + "QT_QPA_PLATFORM=offscreen " +
                       std::string(DOTBENTO_BIN_DIR) + "/dotbento --frobnicate a.fnt");
    // Status 2 is also one of the two the manual page lists, checked further down.
    EXPECT_EQ(r.status, 2) << locale;
    EXPECT_NE(r.err.find("dotbento: Unknown option 'frobnicate'.\n"
                         "Try 'dotbento --help' for more information.\n"),
              std::string::npos)
        << locale << r.err;
  }
}

// Feeds a made-up argv to ReadAfterStart and returns the files it found. The parameter is a copy
// because argv needs writable characters, and those strings have to live until the call is over.
std::vector<std::string> FilesOf(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  const ViewerCommandLine line = ReadAfterStart(static_cast<int>(argv.size()), argv.data());
  // In these cases -1 means that the command line asks for no early exit.
  EXPECT_EQ(line.exitStatus, -1) << line.err;
  return line.files;
}

TEST(ViewerCommandLine, FilesKeepTheirOrderAndBytes) {
  using Files = std::vector<std::string>;
  // The program's own name is not taken for a file.
  EXPECT_EQ(FilesOf({"dotbento"}), Files{});
  EXPECT_EQ(FilesOf({"dotbento", "b.fnt", "a.fnt", "memo.txt"}),
            (Files{"b.fnt", "a.fnt", "memo.txt"}));
  // A name in no encoding, and names after "--" that look like options.
  EXPECT_EQ(FilesOf({"dotbento", "\x8A\xBF\xFF.fnt", "--", "-x.fnt", "--help", "-"}),
            (Files{"\x8A\xBF\xFF.fnt", "-x.fnt", "--help", "-"}));
}

TEST(ViewerManPage, DescribesTheOptionsTheProgramHas) {
  // A section that is missing from the page leaves its list empty, and the comparison below then
  // fails.
  std::vector<std::string> options, statuses;
  for (const test::ManSection& s :
       test::ReadManPage(std::string(DOTBENTO_SOURCE_DIR) + "/data/dotbento.1")) {
    if (s.heading == "OPTIONS") options = s.items;
    if (s.heading == "EXIT STATUS") statuses = s.items;
  }
  EXPECT_EQ(options, (std::vector<std::string>{"FILE", "-h", "-v"}));
  EXPECT_EQ(statuses, (std::vector<std::string>{"0", "2"}));
  // The help names no option the page leaves out.
  const std::string help = Viewer("--help").out;
  std::set<std::string> inHelp;
  // Option lines in the help are indented by two spaces. The match starts at the newline, so at +
  // 3 skips it and both spaces and lands on the dash: "\n  -h, --help" yields "-h".
  for (std::size_t at = help.find("\n  -"); at != std::string::npos;
       at = help.find("\n  -", at + 1))
    inHelp.insert(test::FirstWord(help.substr(at + 3)));
  // Comparing whole sets works both ways: an option too many in the help fails, and so does one
  // too few.
  EXPECT_EQ(inHelp, (std::set<std::string>{"-h", "-v"}));
}

// The README's "man -l PAGE" shows a page with the program's version, not
// the source's placeholder.
TEST(ManPages, TheReadmesCommandShowsThePageWithItsVersion) {
  const std::string readme = test::ReadFile(std::string(DOTBENTO_SOURCE_DIR) + "/README.md");
  const std::string command = "man -l ";
  int pages = 0;
  for (std::size_t at = readme.find(command); at != std::string::npos;
       at = readme.find(command, at + 1)) {
    const std::size_t from = at + command.size();
    std::string page = readme.substr(from, readme.find_first_of("` \n", from) - from);
    SCOPED_TRACE(page);
    // A build tree's path, as the README's commands make it (scripts/build.sh).
    if (page.rfind("build/", 0) == 0)
      page = std::string(DOTBENTO_BIN_DIR) + "/../" + page.substr(6);
    else
      page = std::string(DOTBENTO_SOURCE_DIR) + "/" + page;
    const std::string roff = test::ReadFile(page);
    EXPECT_EQ(roff.find("@PROJECT_VERSION@"), std::string::npos);
    EXPECT_NE(roff.find(DOTBENTO_EXPECTED_VERSION), std::string::npos);
    ++pages;
  }
  EXPECT_GT(pages, 0);
}

// What the viewer's page says of text files is what the program does: a
// UTF-8 text needs no byte-order mark, and one is kept as it came.
TEST(ManPages, TheViewersPageTellsTextFilesAsTheyAreRead) {
  std::string text;
  std::istringstream roff(test::ReadFile(std::string(DOTBENTO_SOURCE_DIR) + "/data/dotbento.1"));
  for (std::string line; std::getline(roff, line);) text += test::RoffText(line) + " ";
  EXPECT_EQ(text.find("UTF-8 after a byte-order mark"), std::string::npos);
  EXPECT_NE(text.find("valid UTF-8 with a character outside ASCII"), std::string::npos);
  EXPECT_EQ(DetectTextEncoding("\xE6\xBC\xA2"), TextEncoding::kUtf8);  // 漢, no mark
  EXPECT_NE(text.find("keeping its byte-order mark or its lack"), std::string::npos);
  MemoText memo;
  memo.Load("\xE6\xBC\xA2");
  EXPECT_EQ(memo.Store({"\xE6\xBC\xA2"}).bytes, "\xE6\xBC\xA2");  // written without one
}

}  // namespace
}  // namespace dotbento
