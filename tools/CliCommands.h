#pragma once
// The subcommands that work on fonts and texts as files, one file each.
// Each returns the exit status; UsageError means a bad command line.
#include <string>
#include <vector>

namespace dotbento::cli {

// check FONT... | check --text FILE [--ank FONT] [--kanji FONT] [--panel WxH]
int CheckCommand(const std::vector<std::string>& args);
// subset --text FILE FONT -o OUT
int SubsetCommand(const std::vector<std::string>& args);
// export-c FONT -o OUT.h [--symbol NAME] [--progmem]
int ExportCCommand(const std::vector<std::string>& args);

}  // namespace dotbento::cli
