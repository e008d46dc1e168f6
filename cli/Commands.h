#pragma once
// The subcommands of dotbento-cli, each made in its own file from the
// declarations of its options (CliOptions.h) and listed in Commands.def: the
// help texts, the synopses and the usage errors come from them, and a test
// holds the manual page to them. A command returns its exit status; it throws
// UsageError for bad arguments (status 2) and dotbento::Error for files (1).
#include <string>
#include <string_view>
#include <vector>

#include "CliOptions.h"

namespace dotbento::cli {

struct Command {
  const char* name;
  const char* summary;          // one sentence
  std::vector<Option> options;  // and operands, in the synopsis's order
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
// The arguments after the command's name, as its options declare them.
std::string Synopsis(const Command& command);
// "usage: dotbento-cli NAME SYNOPSIS", wrapped to the terminal's 80 columns.
std::string UsageLine(const Command& command);
// "dotbento-cli VERSION".
std::string VersionLine();

}  // namespace dotbento::cli
