// The help texts, usage errors and manual page of the command-line tool, held
// to its table of commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "cli/Commands.h"
#include "support/ManPage.h"
#include "support/Process.h"

namespace dotbento::cli {
namespace {

using test::FirstWord;
using test::ReadManPage;

test::RunResult Cli(const std::string& args) {
  return test::RunShell(std::string(DOTBENTO_BIN_DIR) + "/dotbento-cli " + args);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The words of a text one space apart, so wrapping does not matter.
std::string Flat(const std::string& text) {
  std::string flat;
  for (const std::string& w : Words(text)) flat += w + " ";
  return flat;
}

// "--gap-x" of "[--gap-x N]", nothing of "N]".
std::set<std::string> OptionsOf(const std::string& synopsis) {
  std::set<std::string> options;
  for (std::string w : Words(synopsis)) {
    w.erase(std::remove_if(w.begin(), w.end(), [](char c) { return c == '[' || c == ']'; }),
            w.end());
    if (w.size() > 1 && w[0] == '-') options.insert(w);
  }
  return options;
}

std::string ManPagePath() { return std::string(DOTBENTO_SOURCE_DIR) + "/data/dotbento-cli.1"; }

TEST(CliCommandTable, SynopsisAndOptionListAgree) {
  for (const Command& c : Commands()) {
    std::set<std::string> listed, listedOptions;
    for (const OptionHelp& o : c.options) {
      EXPECT_TRUE(listed.insert(FirstWord(o.name)).second) << c.name << ": twice: " << o.name;
      if (o.name[0] == '-') listedOptions.insert(FirstWord(o.name));
      // Every argument named is in the synopsis as written there.
      EXPECT_NE(std::string(c.synopsis).find(o.name), std::string::npos)
          << c.name << ": " << o.name;
    }
    EXPECT_EQ(OptionsOf(c.synopsis), listedOptions) << c.name;
    EXPECT_TRUE(FindCommand(c.name) == &c) << c.name;
  }
  EXPECT_EQ(FindCommand("frobnicate"), nullptr);
}

TEST(CliManPage, HasEveryCommandWithItsOptionsAndNothingElse) {
  std::vector<std::string> manCommands;
  std::map<std::string, std::vector<std::string>> manItems;
  std::vector<std::string> statuses, globalOptions;
  for (const test::ManSection& s : ReadManPage(ManPagePath())) {
    if (s.heading.rfind("COMMANDS/", 0) == 0) {
      const std::string name = s.heading.substr(9);
      manCommands.push_back(name);
      manItems[name] = s.items;
    }
    if (s.heading == "EXIT STATUS") statuses = s.items;
    if (s.heading == "OPTIONS") globalOptions = s.items;
  }
  std::vector<std::string> names;
  for (const Command& c : Commands()) {
    names.push_back(c.name);
    std::vector<std::string> want;
    for (const OptionHelp& o : c.options) want.push_back(FirstWord(o.name));
    EXPECT_EQ(manItems[c.name], want) << "the manual page's items of " << c.name;
  }
  EXPECT_EQ(manCommands, names) << ManPagePath();
  std::vector<std::string> codes;
  for (const ExitStatus& s : ExitStatuses()) codes.push_back(std::to_string(s.code));
  EXPECT_EQ(statuses, codes);
  EXPECT_EQ(globalOptions, (std::vector<std::string>{"-h", "--version"}));
}

TEST(CliReadme, ShowsEveryCommand) {
  const std::string readme = test::ReadFile(std::string(DOTBENTO_SOURCE_DIR) + "/README.md");
  ASSERT_FALSE(readme.empty());
  for (const Command& c : Commands())
    EXPECT_NE(readme.find(std::string("dotbento-cli ") + c.name + " "), std::string::npos)
        << c.name;
}

TEST(CliHelp, ListsEveryCommandOnStandardOutput) {
  for (const char* asked : {"--help", "-h"}) {
    const test::RunResult r = Cli(asked);
    EXPECT_EQ(r.status, 0) << asked;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, ProgramHelp());
    for (const Command& c : Commands()) {
      EXPECT_NE(Flat(r.out).find(Flat(std::string(c.name) + " " + c.synopsis)), std::string::npos)
          << c.name;
    }
    for (const ExitStatus& s : ExitStatuses())
      EXPECT_NE(r.out.find(std::to_string(s.code) + "  " + s.meaning), std::string::npos);
  }
}

TEST(CliHelp, OfOneCommandWhereverAsked) {
  for (const Command& c : Commands()) {
    for (const std::string& args :
         {std::string(c.name) + " --help", std::string(c.name) + " some.fnt -h"}) {
      const test::RunResult r = Cli(args);
      EXPECT_EQ(r.status, 0) << args;
      EXPECT_EQ(r.out, CommandHelp(c)) << args;
      for (const OptionHelp& o : c.options)
        EXPECT_NE(Flat(r.out).find(Flat(o.meaning)), std::string::npos) << args << ": " << o.name;
    }
  }
}

TEST(CliHelp, LinesFitEightyColumns) {
  std::vector<std::string> texts = {ProgramHelp()};
  for (const Command& c : Commands()) texts.push_back(CommandHelp(c));
  for (const std::string& text : texts) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) EXPECT_LE(line.size(), 80u) << line;
  }
}

TEST(CliVersion, NamesProgramAndBuildVersion) {
  const test::RunResult r = Cli("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("dotbento-cli ") + DOTBENTO_EXPECTED_VERSION + "\n");
}

struct UsageRow {
  const char* args;
  const char* command;  // whose usage line the error shows; nullptr: the program's
  const char* message;
};

TEST(CliUsageErrors, SayWhatIsWrongAndShowTheUsage) {
  const UsageRow rows[] = {
      {"", nullptr, "dotbento-cli: no command\n"},
      {"frobnicate", nullptr, "dotbento-cli: unknown command: frobnicate\n"},
      {"--frobnicate", nullptr, "dotbento-cli: unknown command: --frobnicate\n"},
      {"info", "info", "dotbento-cli: info: no font named\n"},
      {"glyph a.fnt", "glyph", "dotbento-cli: glyph: expected FONT CODE\n"},
      {"render --text", "render", "dotbento-cli: --text: needs a value\n"},
      {"table", "table", "dotbento-cli: table: FONT is required\n"},
  };
  for (const UsageRow& row : rows) {
    const test::RunResult r = Cli(row.args);
    EXPECT_EQ(r.status, 2) << row.args;
    EXPECT_EQ(r.out, "") << row.args;
    const std::string usage =
        row.command ? UsageLine(*FindCommand(row.command)) + "\nTry 'dotbento-cli " + row.command +
                          " --help' for more information.\n"
                    : "usage: dotbento-cli COMMAND [ARGUMENTS]\nTry 'dotbento-cli --help' for "
                      "more information.\n";
    EXPECT_EQ(r.err, row.message + usage) << row.args;
  }
}

}  // namespace
}  // namespace dotbento::cli
