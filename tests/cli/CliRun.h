#pragma once
// Test support: the command-line tool run as a process, the way a user runs it.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/FontBuilder.h"

namespace dotbento::test {

struct CliResult {
  int status;
  std::string out, err;
};

// Runs "dotbento-cli ARGS" through the shell, its output caught in dir.
inline CliResult RunCli(const TempDir& dir, const std::string& args) {
  const std::string cmd = std::string(DOTBENTO_BIN_DIR) + "/dotbento-cli " + args + " >" +
                          (dir / "out.txt") + " 2>" + (dir / "err.txt");
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "out.txt"),
          ReadFile(dir / "err.txt")};
}

// A shell command's exit status, its output caught in dir (run.txt).
inline int RunShell(const TempDir& dir, const std::string& cmd, std::string* output = nullptr) {
  const int raw = std::system((cmd + " >" + (dir / "run.txt") + " 2>&1").c_str());
  if (output) *output = ReadFile(dir / "run.txt");
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace dotbento::test
