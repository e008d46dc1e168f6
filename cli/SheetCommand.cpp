// dotbento-cli sheet: one text on a panel per candidate font, side by side.
#include "CliArgs.h"
#include "CliCommon.h"
#include "CliPictures.h"
#include "render/ContactSheet.h"
#include "settings/Settings.h"

namespace dotbento::cli {

int SheetCommand(const std::vector<std::string>& args) {
  TextArgs text;
  std::string out;
  std::vector<std::string> anks, kanjis;
  LayoutParams layout = LayoutOf(StoredSettings(), "", "");  // the viewer's defaults
  PanelOptions panel;
  bool invert = false;
  for (Options o(args); o.Next();) {
    const std::string name = o.Name();
    if (LayoutOption(o, layout) || PanelOption(o, panel) || TextOption(o, text)) continue;
    if (name == "--ank")
      anks.push_back(FontOfKind(name, o.Value(), 0));
    else if (name == "--invert")
      invert = true;
    else if (name == "-o")
      out = o.Value();
    else if (!name.empty() && name[0] == '-')
      throw UsageError("sheet: unknown option " + name);
    else
      kanjis.push_back(FontOfKind("KANJI_FONT", name, 1));
  }
  if (text.path.empty()) throw UsageError("sheet: --text FILE is required");
  if (out.empty()) throw UsageError("sheet: -o OUT.png is required");
  if (kanjis.empty() && anks.empty())
    throw UsageError("sheet: name the kanji fonts to compare, or --ank fonts alone");
  if (!kanjis.empty() && anks.size() > 1)
    throw UsageError("sheet: one --ank font goes with kanji fonts; several only alone");

  SheetOptions options;
  if (panel.panel) options.panel = *panel.panel;
  layout = PanelLayout(layout, options.panel, args);
  std::vector<SheetTile> tiles;
  for (const std::string& font : kanjis.empty() ? anks : kanjis) {
    SheetTile tile{layout, font};
    if (kanjis.empty()) {
      tile.layout.ankFontPath = font;
    } else {
      tile.layout.kanjiFontPath = font;
      if (!anks.empty()) tile.layout.ankFontPath = anks[0];
    }
    tiles.push_back(std::move(tile));
  }
  options.scale = panel.scale.value_or(options.scale);
  options.grid = panel.grid;
  options.invert = invert;
  const LayoutText read = ReadText(text);
  WritePng(MakeContactSheet(read.Lines(), tiles, options).picture, out);
  return 0;
}

}  // namespace dotbento::cli
