#pragma once
// convert IN -o OUT [--kind ank|kanji] [--size PX] [--cell WxH] [--name NAME]
// [--codes sjis|unicode]: any font FreeType opens as a FONTX2 file. Returns
// the exit status; UsageError means a bad command line.
#include <string>
#include <vector>

namespace dotbento::cli {

int ConvertCommand(const std::vector<std::string>& args);

}  // namespace dotbento::cli
