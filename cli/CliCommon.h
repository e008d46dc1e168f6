#pragma once
// What the picture subcommands share beyond CliArgs: the PNG writer (Qt Gui).
// A build without Qt has none: NeedPictures then fails the command.
#include <string>

#include "CliArgs.h"
#include "platform/Bitmap.h"

namespace dotbento::cli {

// Writes bmp as a PNG file ("-": standard output), with a colour table when it
// has at most 256 colours, replaced whole but not flushed to disk
// (FileCreateError).
void WritePng(const Bitmap& bmp, const std::string& path);

// Throws "COMMAND: this build writes no pictures" where there is no PNG writer.
void NeedPictures(const char* command);

}  // namespace dotbento::cli
