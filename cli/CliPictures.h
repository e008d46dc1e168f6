#pragma once
// The subcommands that write pictures (PNG). Return the exit status; throw
// UsageError for bad options and dotbento::Error for files that fail.
#include <string>
#include <vector>

namespace dotbento::cli {

int RenderCommand(const std::vector<std::string>& args);
int TableCommand(const std::vector<std::string>& args);
int SheetCommand(const std::vector<std::string>& args);

}  // namespace dotbento::cli
