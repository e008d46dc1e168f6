#pragma once
// Test support: run a shell command line the way a user types it, with its
// standard output and standard error captured.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/FontBuilder.h"

namespace dotbento::test {

struct RunResult {
  int status;  // the exit status; -1 when a signal ended the command
  std::string out, err;
};

// An argument for sh, whatever it holds.
inline std::string ShellQuote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline RunResult RunShell(const std::string& command) {
  TempDir dir;
  const std::string line = "{ " + command + " ; } >" + ShellQuote(dir / "out") + " 2>" +
                           ShellQuote(dir / "err") + " </dev/null";
  const int raw = std::system(line.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "out"), ReadFile(dir / "err")};
}

// dotbento-cli of this build with args, as RunShell runs it.
inline RunResult RunCli(const std::string& args) {
  return RunShell(std::string(DOTBENTO_BIN_DIR) + "/dotbento-cli " + args);
}

}  // namespace dotbento::test
