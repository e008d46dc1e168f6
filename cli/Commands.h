#pragma once
// The subcommands of dotbento-cli, each described once in Commands.cpp: the
// help texts and the usage errors come from that table, and a test holds the
// manual page to it. A command returns its exit status; it throws UsageError
// for bad arguments (status 2) and dotbento::Error for files (status 1).
#include <string>
#include <string_view>
#include <vector>

namespace dotbento::cli {

struct OptionHelp {
  const char* name;     // the option or argument as the synopsis writes it: "--gap-x N"
  const char* meaning;  // one line
};

struct Command {
  const char* name;
  const char* synopsis;  // the arguments after the name
  const char* summary;   // one sentence
  std::vector<OptionHelp> options;
  int (*run)(const std::vector<std::string>& args);
};

struct ExitStatus {
  int code;
  const char* meaning;
};

// In the order the help lists them.
const std::vector<Command>& Commands();
const std::vector<ExitStatus>& ExitStatuses();
const Command* FindCommand(std::string_view name);

// The whole program's help (--help) and one command's (COMMAND --help).
std::string ProgramHelp();
std::string CommandHelp(const Command& command);
// "usage: dotbento-cli NAME SYNOPSIS", wrapped to the terminal's 80 columns.
std::string UsageLine(const Command& command);
// "dotbento-cli VERSION".
std::string VersionLine();

int InfoCommand(const std::vector<std::string>& args);
int GlyphCommand(const std::vector<std::string>& args);
int ConvertCommand(const std::vector<std::string>& args);
int CheckCommand(const std::vector<std::string>& args);
int SubsetCommand(const std::vector<std::string>& args);
int ExportCommand(const std::vector<std::string>& args);
int ExportCCommand(const std::vector<std::string>& args);

}  // namespace dotbento::cli
