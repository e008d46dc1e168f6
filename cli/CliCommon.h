#pragma once
// What the picture subcommands share beyond CliArgs: the PNG writer (Qt Gui).
#include <string>

#include "CliArgs.h"
#include "platform/Bitmap.h"

namespace dotbento::cli {

// Writes bmp as a PNG file, with a colour table when it has at most 256
// colours, replaced whole but not flushed to disk (FileCreateError).
void WritePng(const Bitmap& bmp, const std::string& path);

}  // namespace dotbento::cli
