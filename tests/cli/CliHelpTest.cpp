// The help texts, usage errors and manual page of the command-line tool, held
// to its table of commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "cli/Commands.h"
#include "support/ManPage.h"
#include "support/Process.h"

namespace dotbento::cli {
namespace {

using test::ReadManPage;

// Holds the tool's help, usage errors, manual page and README to the command table it is built
// from. Two sources are compared: the table functions linked into the test, such as Commands(),
// Synopsis() and CommandHelp(), and the output of the real program, started by Cli(). The first
// tests fix the synopsis and the argument walk by hand-written examples; the later ones loop over
// the table, so a new command or option is covered without a change here. Texts that may be
// wrapped are compared through Flat().
test::RunResult Cli(const std::string& args) {
  return test::RunShell(std::string(DOTBENTO_BIN_DIR) + "/dotbento-cli " + args);
}

// Splits at any run of white space, line ends included; a blank text gives no words.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The words of a text one space apart, so wrapping does not matter.
std::string Flat(const std::string& text) {
  // The last word gets a space too, so a flattened phrase is only found where its last word ends:
  // "FONT " does not match "FONT... ".
  std::string flat;
  for (const std::string& w : Words(text)) flat += w + " ";
  return flat;
}

std::string ManPagePath() { return std::string(DOTBENTO_SOURCE_DIR) + "/data/dotbento-cli.1"; }

// The synopsis is made from the declarations: a few written out by hand hold
// its brackets, nesting and repeats to what a reader of the help expects.
TEST(CliCommandTable, SynopsisShowsWhatIsNeededOptionalNestedAndRepeated) {
  // Between them the rows show a repeated operand, an optional option, a choice of values, options
  // that are only allowed inside another's brackets, and both a repeated option and a repeated
  // operand that may be absent.
  const std::pair<const char*, const char*> rows[] = {
      {"info", "FONT..."},
      {"table", "FONT [--start CODE] [--codes sjis|unicode] -o OUT.png"},
      {"render",
       "--text FILE [--encoding sjis|utf-8] [--ank FONT] [--kanji FONT] [--codes sjis|unicode] "
       "[--gap-x N] [--gap-y N] [--tab N] [--limit-x N] [--limit-y N] [--frame MODE] "
       "[--color 0xBBGGRR] [--invert] [--size WxH] [--panel WxH [--scale N] [--grid]] "
       "-o OUT.png"},
      {"sheet",
       "--text FILE [--encoding sjis|utf-8] [--ank FONT]... [KANJI_FONT...] [--panel WxH] "
       "[--scale N] [--grid] [--invert] [--gap-x N] [--gap-y N] [--tab N] [--limit-x N] "
       "[--limit-y N] -o OUT.png"},
  };
  for (const auto& [name, synopsis] : rows) {
    // Stops before a null pointer is dereferenced on the next line.
    ASSERT_NE(FindCommand(name), nullptr) << name;
    EXPECT_EQ(Synopsis(*FindCommand(name)), synopsis) << name;
  }
  for (const Command& c : Commands()) {
    std::set<std::string> names;
    // insert() reports false in second when the name is already there, so two options of one
    // command cannot share a name.
    for (const Option& o : c.options)
      EXPECT_TRUE(names.insert(o.name).second) << c.name << ": twice: " << o.name;
    // Compares addresses: the lookup must return the table's own entry. Two commands of the same
    // name would fail here, as one of them could not be found.
    EXPECT_TRUE(FindCommand(c.name) == &c) << c.name;
  }
  EXPECT_EQ(FindCommand("frobnicate"), nullptr);
}

// What the parser makes of arguments, for a command declaring two options
// and two operands.
TEST(CliOptionWalk, TakesOptionsAndOperandsInOrder) {
  // The callback receives a position in this list: 0 is --gap-x, 1 --grid, 2 FONT and 3 the
  // repeated CODE.
  const std::vector<Option> options = {ValueOption("--gap-x", "N", ""), Flag("--grid", ""),
                                       Operand("FONT", ""), Operand("CODE...", "")};
  struct Row {
    std::vector<std::string> args;
    std::string taken;  // index=value for each call, or the usage error
  };
  // Row 1: a fills FONT, --grid comes with an empty value, --gap-x takes -3 in spite of its dash,
  // and b and c both go to CODE. Row 2: a lone dash and an empty argument are operands. The last
  // rows show that options are neither abbreviated nor joined to a value by "=".
  const Row rows[] = {
      {{"a", "--grid", "--gap-x", "-3", "b", "c"}, "2=a 1= 0=-3 3=b 3=c "},
      {{"-", ""}, "2=- 3= "},
      {{"--gap-x"}, "--gap-x: needs a value"},
      {{"a", "--gap", "b"}, "2=a test: unknown option --gap"},
      {{"--grid=1"}, "test: unknown option --grid=1"},
  };
  for (const Row& row : rows) {
    // The error text is added behind the calls already made, so "2=a test: unknown option --gap"
    // proves that arguments before the wrong one have been delivered.
    std::string taken;
    try {
      WalkArguments("test", options, row.args, [&](std::size_t i, const std::string& v) {
        taken += std::to_string(i) + "=" + v + " ";
      });
    } catch (const UsageError& e) {
      taken += e.what();
    }
    EXPECT_EQ(taken, row.taken) << row.taken;
  }
  // Without options every argument is an operand; without operands none is.
  std::string taken;
  WalkArguments("info", {Operand("FONT...", "")}, {"--x", "-"},
                [&](std::size_t, const std::string& v) { taken += v + " "; });
  EXPECT_EQ(taken, "--x - ");
  // The command declares an option but no operand, so a plain word has no place to go.
  EXPECT_THROW(WalkArguments("render", {Flag("--grid", "")}, {"a"}, [](std::size_t, auto&) {}),
               UsageError);
}

TEST(CliManPage, HasEveryCommandWithItsOptionsAndNothingElse) {
  std::vector<std::string> manCommands;
  std::map<std::string, std::vector<std::string>> manItems;
  std::vector<std::string> statuses, globalOptions;
  for (const test::ManSection& s : ReadManPage(ManPagePath())) {
    // A command's section is headed by this prefix and the name; rfind with position 0 only tests
    // the start, and 9 is the length of the prefix.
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
    for (const Option& o : c.options) want.push_back(test::FirstWord(o.name));
    // Vectors are compared, so the order must match too. A command without a section gets an empty
    // list from operator[] and shows up as a difference.
    EXPECT_EQ(manItems[c.name], want) << "the manual page's items of " << c.name;
  }
  // Catches what the loop cannot: a section for a command that the table does not have, or
  // sections in another order.
  EXPECT_EQ(manCommands, names) << ManPagePath();
  std::vector<std::string> codes;
  for (const ExitStatus& s : ExitStatuses()) codes.push_back(std::to_string(s.code));
  EXPECT_EQ(statuses, codes);
  EXPECT_EQ(globalOptions, (std::vector<std::string>{"-h", "--version"}));
}

TEST(CliReadme, ShowsEveryCommand) {
  const std::string readme = test::ReadFile(std::string(DOTBENTO_SOURCE_DIR) + "/README.md");
  // One clear failure instead of one for each command.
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
    // The process must print exactly the text the linked function gives; the searches below then
    // hold that text to the table.
    EXPECT_EQ(r.out, ProgramHelp());
    for (const Command& c : Commands()) {
      // A long synopsis may be wrapped in the help, so both sides are flattened.
      EXPECT_NE(Flat(r.out).find(Flat(std::string(c.name) + " " + Synopsis(c))), std::string::npos)
          << c.name;
    }
    for (const ExitStatus& s : ExitStatuses())
      EXPECT_NE(r.out.find(std::to_string(s.code) + "  " + s.meaning), std::string::npos);
  }
}

TEST(CliHelp, OfOneCommandWhereverAsked) {
  for (const Command& c : Commands()) {
    // The first form lacks the operands a command may need and the second names a file that is not
    // created here. Status 0 for both means that help is answered before arguments are checked or
    // files opened.
    for (const std::string& args :
         {std::string(c.name) + " --help", std::string(c.name) + " some.fnt -h"}) {
      const test::RunResult r = Cli(args);
      EXPECT_EQ(r.status, 0) << args;
      EXPECT_EQ(r.out, CommandHelp(c)) << args;
      for (const Option& o : c.options)
        EXPECT_NE(Flat(r.out).find(Flat(o.meaning)), std::string::npos) << args << ": " << o.name;
    }
  }
}

TEST(CliHelp, TheHelpCommandAnswersAsTheOptionDoes) {
  test::RunResult r = Cli("help");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, ProgramHelp());
  EXPECT_NE(r.out.find("dotbento-cli help [COMMAND]"), std::string::npos);
  for (const Command& c : Commands()) {
    r = Cli(std::string("help ") + c.name);
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.out, CommandHelp(c)) << c.name;
  }
  // An unknown name is a usage error. Only the start of the message is compared; what follows it
  // is left open.
  r = Cli("help frobnicate");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("dotbento-cli: help: unknown command: frobnicate\n", 0), 0u) << r.err;
  // Options whose use depends on the source say which sources.
  r = Cli("help convert");
  EXPECT_NE(Flat(r.out).find("for outline fonts (TTF, OTF, TTC)"), std::string::npos) << r.out;
  EXPECT_NE(Flat(r.out).find("from a Unicode source (TTF, OTF, TTC, OTB, or a BDF or PCF font of "
                             "ISO 10646)"),
            std::string::npos)
      << r.out;
}

TEST(CliHelp, LinesFitEightyColumns) {
  std::vector<std::string> texts = {ProgramHelp()};
  for (const Command& c : Commands()) texts.push_back(CommandHelp(c));
  for (const std::string& text : texts) {
    std::istringstream in(text);
    // Counts bytes without the newline, so exactly 80 passes. A character of several bytes counts
    // more than once, which can only make the test stricter.
    for (std::string line; std::getline(in, line);) EXPECT_LE(line.size(), 80u) << line;
  }
}

TEST(CliVersion, NamesProgramAndBuildVersion) {
  const test::RunResult r = Cli("--version");
  EXPECT_EQ(r.status, 0);
  // The version is a string literal defined by the build and is joined at run time to the
  // program's name.
  EXPECT_EQ(r.out, std::string("dotbento-cli ") + DOTBENTO_EXPECTED_VERSION + "\n");
}

// The message is complete with its newline, since the test compares all of standard error and not
// a part of it.
struct UsageRow {
  const char* args;
  const char* command;  // whose usage line the error shows; nullptr: the program's
  const char* message;
};

TEST(CliUsageErrors, SayWhatIsWrongAndShowTheUsage) {
  // The first word is taken as the command, so --frobnicate is an unknown command and not an
  // unknown option. A missing option value is reported without the command's name, though its
  // usage line is still that of render.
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
    // Nothing may reach standard output, where a script would take it for a result.
    EXPECT_EQ(r.out, "") << row.args;
    // Once the command is known, its own usage line and help are named; before that, those of the
    // program.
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
