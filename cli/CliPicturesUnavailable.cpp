// Without Qt there is no PNG writer: the picture commands say so.
#include "CliArgs.h"
#include "CliPictures.h"
#include "platform/Errors.h"

namespace dotbento::cli {

int RenderCommand(const std::vector<std::string>&) {
  throw Error("render: this build writes no pictures (built without Qt)");
}
int TableCommand(const std::vector<std::string>&) {
  throw Error("table: this build writes no pictures (built without Qt)");
}
int SheetCommand(const std::vector<std::string>&) {
  throw Error("sheet: this build writes no pictures (built without Qt)");
}

}  // namespace dotbento::cli
