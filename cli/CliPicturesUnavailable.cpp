// Without Qt there is no PNG writer: the picture commands say so.
#include "CliCommon.h"
#include "platform/Errors.h"

namespace dotbento::cli {

void NeedPictures(const char* command) {
  throw Error(std::string(command) + ": this build writes no pictures (built without Qt)");
}

void WritePng(const Bitmap&, const std::string&) { NeedPictures("dotbento-cli"); }

}  // namespace dotbento::cli
