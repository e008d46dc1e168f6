#pragma once
// What the picture subcommands share: option walking, the checks of named
// files and fonts, the layout and panel options, and the PNG writer (Qt Gui).
// Throw UsageError for bad options and dotbento::Error for files that fail.
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "render/Panels.h"
#include "render/TextLayout.h"

namespace dotbento::cli {

// Walks "--name value" pairs; flags take no value.
class Options {
 public:
  explicit Options(const std::vector<std::string>& args) : args_(args) {}
  bool Next() { return ++i_ < args_.size(); }
  const std::string& Name() const { return args_[i_]; }
  const std::string& Value();

 private:
  const std::vector<std::string>& args_;
  std::size_t i_ = static_cast<std::size_t>(-1);
};

std::string ExistingFile(const std::string& option, const std::string& path);
// codetype 0: a single-byte font, 1: a double-byte one.
std::string FontOfKind(const std::string& option, const std::string& path, int codetype);

// Takes --gap-x, --gap-y, --tab, --limit-x and --limit-y into p; false for any other option.
bool LayoutOption(Options& o, LayoutParams& p);

// The panel picture's options, once --panel named a size.
struct PanelOptions {
  std::optional<PanelSize> panel;
  std::optional<int> scale;  // --scale N, 1..16
  bool grid = false;
};
// Takes --panel, --scale and --grid into p; false for any other option.
bool PanelOption(Options& o, PanelOptions& p);

// The text file's lines as the layout takes them, the bytes kept alive in storage.
std::vector<std::string_view> ReadTextLines(const std::string& path, std::string& storage);

void WritePng(const Bitmap& bmp, const std::string& path);

}  // namespace dotbento::cli
