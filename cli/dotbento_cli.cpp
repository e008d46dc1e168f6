// dotbento-cli: the font core on the command line.
#include <algorithm>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "CliArgs.h"
#include "CliReport.h"
#include "Commands.h"
#include "platform/Errors.h"
#include "version/Version.h"

namespace dotbento::cli {
namespace {

// With a command, its own usage line is shown; a null command gives the program's general usage.
// The exit code is returned so that callers can report and leave in one statement.
int UsageFailure(const std::string& message, const Command* command) {
  std::cerr << "dotbento-cli: " << message << "\n";
  if (command)
    std::cerr << UsageLine(*command) << "\nTry 'dotbento-cli " << command->name
              << " --help' for more information.\n";
  else
    std::cerr << "usage: dotbento-cli COMMAND [ARGUMENTS]\n"
              << "Try 'dotbento-cli --help' for more information.\n";
  return kExitUsage;
}

bool AsksForHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// Returns the exit code of the process. Only a UsageError is turned into a message here, because
// the command it belongs to is known; other exceptions pass on to main.
int Run(int argc, char** argv) {
  if (argc < 2) return UsageFailure("no command", nullptr);
  const std::string first = argv[1];
  if (AsksForHelp(first)) {
    std::cout << ProgramHelp();
    return 0;
  }
  if (first == "help") {
    // A bare "help" prints the same text as --help.
    if (argc < 3) {
      std::cout << ProgramHelp();
      return 0;
    }
    const Command* asked = FindCommand(argv[2]);
    // The name is looked up before the arguments are counted, so "help nosuch extra" complains
    // about the name.
    if (!asked) return UsageFailure(std::string("help: unknown command: ") + argv[2], nullptr);
    if (argc > 3) return UsageFailure("help: one command at a time", nullptr);
    std::cout << CommandHelp(*asked);
    return 0;
  }
  if (first == "--version") {
    std::cout << VersionLine() << "\n";
    return 0;
  }
  const Command* command = FindCommand(first);
  if (!command) return UsageFailure("unknown command: " + first, nullptr);
  // At least two arguments exist by now, so the range is valid; it is empty when the command
  // stands alone.
  const std::vector<std::string> args(argv + 2, argv + argc);
  // A help flag wins wherever it stands, even in the place of an option's value: "subset -o -h"
  // prints the help and runs nothing.
  if (std::any_of(args.begin(), args.end(), AsksForHelp)) {
    std::cout << CommandHelp(*command);
    return 0;
  }
  try {
    return command->run(args);
  } catch (const UsageError& e) {
    return UsageFailure(e.what(), command);
  }
}

}  // namespace
}  // namespace dotbento::cli

int main(int argc, char** argv) {
  // A write past the file-size limit then fails with EFBIG and is reported.
  std::signal(SIGXFSZ, SIG_IGN);
  // Any result but 0 becomes the exit status, and no command is run.
  if (const int rc = dotbento::GetVersionInfoOrReport(std::cerr)) return rc;
  try {
    return dotbento::cli::Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "dotbento-cli: " << dotbento::cli::ErrorText(e) << "\n";
    return 1;
  }
}
