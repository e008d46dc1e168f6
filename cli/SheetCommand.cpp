// dotbento-cli sheet: one text on a panel per candidate font, side by side.
#include "CliArgs.h"
#include "CliCommon.h"
#include "Commands.h"
#include "render/ContactSheet.h"
#include "settings/Settings.h"

namespace dotbento::cli {
namespace {

// Draws one text with several fonts and writes the pictures as one sheet. Parsing collects the ANK
// and kanji fonts in two lists; RunSheet checks that they go together, makes one tile per compared
// font from a common layout, and hands the tiles with the text to MakeContactSheet. The kanji
// fonts are compared if there are any, else the ANK fonts.
constexpr const char* kName = "sheet";

struct SheetArgs {
  TextArgs text;
  std::string out;
  std::vector<std::string> anks, kanjis;
  LayoutParams layout = LayoutOf(StoredSettings(), "", "");  // the viewer's defaults
  PanelOptions panel;
  bool invert = false;
};

const Rules<SheetArgs>& SheetRules() {
  using A = SheetArgs;
  static const Rules<A> rules = {
      kTextOption.For(&A::text).Required(),
      kEncodingOption.For(&A::text),
      {ValueOption("--ank", "FONT",
                   "the ANK font drawn with every kanji font; with no kanji font, a font to "
                   "compare (may repeat)")
           .Repeated(),
       [](A& a, const std::string& v) {
         // Checked for its kind while parsing, so a font given in the wrong place is reported
         // before any drawing starts.
         a.anks.push_back(FontOfKind("--ank", v, FontKind::kAnk));
       }},
      {Operand("KANJI_FONT...", "the double-byte (kanji) fonts to compare").Optional(),
       [](A& a, const std::string& v) {
         a.kanjis.push_back(FontOfKind("KANJI_FONT", v, FontKind::kKanji));
       }},
      kPanelOption.For(&A::panel),
      kScaleOption.For(&A::panel),
      kGridOption.For(&A::panel),
      {Flag("--invert", "white text on black"), [](A& a, const std::string&) { a.invert = true; }},
      kGapXOption.For(&A::layout),
      kGapYOption.For(&A::layout),
      kTabOption.For(&A::layout),
      kLimitXOption.For(&A::layout),
      kLimitYOption.For(&A::layout),
      {ValueOption("-o", "OUT.png", "the sheet to write").Required(),
       [](A& a, const std::string& v) { a.out = v; }},
  };
  return rules;
}

int RunSheet(const std::vector<std::string>& args) {
  NeedPictures(kName);
  const SheetArgs a = ParseArguments(kName, SheetRules(), args);
  if (a.text.path.empty()) throw UsageError("sheet: --text FILE is required");
  if (a.out.empty()) throw UsageError("sheet: -o OUT.png is required");
  if (a.kanjis.empty() && a.anks.empty())
    throw UsageError("sheet: name the kanji fonts to compare, or --ank fonts alone");
  // With kanji fonts every tile uses the same ANK font, so a second one would have no place: two
  // kanji fonts and one --ank make two tiles, and two --ank fonts are accepted only without kanji
  // fonts.
  if (!a.kanjis.empty() && a.anks.size() > 1)
    throw UsageError("sheet: one --ank font goes with kanji fonts; several only alone");
  // Every font goes in, not just the first, since OUT could be any of the files named.
  std::vector<NamedInput> inputs{{a.text.path, "text"}};
  for (const std::string& f : a.anks) inputs.push_back({f, "font"});
  for (const std::string& f : a.kanjis) inputs.push_back({f, "font"});
  RefuseOutputOverInput("sheet", a.out, inputs);

  SheetOptions options;
  // Without --panel the size that SheetOptions starts with stays. This comes before PanelLayout,
  // which needs the size finally chosen.
  if (a.panel.panel) options.panel = *a.panel.panel;
  const LayoutParams layout = PanelLayout(a.layout, options.panel, args);
  std::vector<SheetTile> tiles;
  // The list that is walked decides the number and order of the tiles.
  for (const std::string& font : a.kanjis.empty() ? a.anks : a.kanjis) {
    // Each tile has its own copy of the layout, so setting its font does not reach the other
    // tiles.
    SheetTile tile{layout, font};
    if (a.kanjis.empty()) {
      tile.layout.ankFontPath = font;
    } else {
      tile.layout.kanjiFontPath = font;
      // The first is the only one here, because several --ank fonts with kanji fonts were refused
      // above. With none, the layout's own ANK path stays.
      if (!a.anks.empty()) tile.layout.ankFontPath = a.anks[0];
    }
    tiles.push_back(std::move(tile));
  }
  // Without --scale the default of SheetOptions is kept.
  options.scale = a.panel.scale.value_or(options.scale);
  options.grid = a.panel.grid;
  options.invert = a.invert;
  const LayoutText read = ReadText(a.text);
  WritePng(MakeContactSheet(read.Lines(), tiles, options).picture, a.out);
  return 0;
}

}  // namespace

Command SheetCommand() {
  return {kName,
          "Draws a text on one captioned panel picture per kanji font, side by side, and writes "
          "the sheet as PNG; with no kanji font it compares the ANK fonts.",
          OptionsOf(SheetRules()), RunSheet};
}

}  // namespace dotbento::cli
