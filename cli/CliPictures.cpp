/*
 * Draws a text, or the glyph table of one font, into a bitmap and writes it as a PNG. Both
 * commands first walk their arguments into local variables, then refuse missing or conflicting
 * options, and after that draw. A text is drawn onto a 600 by 600 bitmap, which becomes either a
 * panel's picture or the framed view. Failures leave as exceptions, so the status 0 is returned
 * once the PNG has been written.
 */
#include "CliPictures.h"

#include <iostream>

#include "CliArgs.h"
#include "CliCommon.h"
#include "fontx/CodeLookup.h"
#include "fontx/FontxReader.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "render/GlyphTable.h"
#include "render/LcdFrame.h"
#include "render/PanelFit.h"
#include "render/PanelPicture.h"
#include "render/TextLayout.h"
#include "settings/Settings.h"

namespace dotbento::cli {

int RenderCommand(const std::vector<std::string>& args) {
  TextArgs text;
  std::string out;
  // What the viewer shows before anything is set.
  const StoredSettings defaults;
  LayoutParams p = LayoutOf(defaults, "", "");
  PanelOptions panel;
  long long frame = defaults.frameMode, color = defaults.frameColor;
  // viewOption remembers that --frame, --color or --size was given, even with its default value,
  // since these conflict with --panel. --invert does not set it: both kinds of picture take it.
  bool invert = false, viewOption = false;
  Size size{600, 600};
  for (Options o(args); o.Next();) {
    const std::string name = o.Name();
    if (LayoutOption(o, p) || PanelOption(o, panel) || TextOption(o, text)) continue;
    if (name == "--ank")
      p.ankFontPath = FontOfKind(name, o.Value(), 0);
    else if (name == "--kanji")
      p.kanjiFontPath = FontOfKind(name, o.Value(), 1);
    else if (name == "--codes")
      p.kanjiCodes = OptionCodes(name, o.Value());
    else if (name == "--frame")
      frame = OptionNumber(name, o.Value(), 0, 255), viewOption = true;
    else if (name == "--color")
      color = OptionNumber(name, o.Value(), 0, 0xFFFFFF), viewOption = true;
    else if (name == "--invert")
      invert = true;
    else if (name == "--size")
      size = OptionSize(name, o.Value()), viewOption = true;
    else if (name == "-o")
      out = o.Value();
    else
      throw UsageError("render: unknown option " + name);
  }
  if (text.path.empty()) throw UsageError("render: --text FILE is required");
  if (out.empty()) throw UsageError("render: -o OUT.png is required");
  if (panel.panel && viewOption)
    throw UsageError(
        "render: a panel's picture has no frames: --frame, --color and --size do not go with "
        "--panel");
  if (!panel.panel && (panel.scale || panel.grid))
    throw UsageError("render: --scale and --grid need --panel WxH");

  // This has to wait for the end of the loop: --panel may stand before or after the layout
  // options.
  p = PanelLayout(p, panel.panel, args);
  const LayoutText read = ReadText(text);
  const std::vector<TextLine> lines = read.Lines();
  Bitmap lcd(600, 600);
  const DrawReport report = DrawTextReport(lines, p, lcd);
  // Comes before both branches, so a font failure throws before a PNG is written.
  ThrowFontFailure(report);
  if (panel.panel) {
    WritePng(PanelPicture(lcd, *panel.panel, invert, panel.scale.value_or(1), panel.grid), out);
    // What fits, as the viewer's status bar says it.
    std::cout << PanelReadout(*panel.panel, p, report) << "\n";
    return 0;
  }
  // The picture takes the text bitmap's place: no second picture to fill.
  ComposeLcd(lcd, size.width, size.height, static_cast<std::uint8_t>(frame),
             static_cast<std::uint32_t>(color), invert, lcd);
  WritePng(lcd, out);
  return 0;
}

int TableCommand(const std::vector<std::string>& args) {
  std::string font, out;
  long long start = StoredSettings().kCodeStart;
  std::optional<CodeTable> codes;
  for (Options o(args); o.Next();) {
    const std::string name = o.Name();
    if (name == "--start")
      start = OptionNumber(name, o.Value(), 0, 0xFFFF);
    else if (name == "--codes")
      codes = OptionCodes(name, o.Value());
    else if (name == "-o")
      out = o.Value();
    else if (!name.empty() && name[0] == '-')
      throw UsageError("table: unknown option " + name);
    else if (font.empty())
      font = ExistingFile("FONT", name);
    else
      throw UsageError("table: one font only");
  }
  if (font.empty()) throw UsageError("table: FONT is required");
  if (out.empty()) throw UsageError("table: -o OUT.png is required");

  const int codetype = CheckFontxFile(font);
  if (codetype != 0 && codetype != 1) throw Error(font + ": Unknown Codetype or not Fontx2 file");
  Bitmap table;
  // --start is bounded by 0xFFFF, so the cast loses nothing.
  const auto first = static_cast<std::uint16_t>(start);
  // Code type 0 gets 32 by 8, room for all 256 single-byte codes from 0 on, so --start and --codes
  // do not change its table. Code type 1 gets 16 by 4, 64 places, from the code KanjiTableStart
  // makes of --start and --codes.
  GlyphTableStyle info{font, &table, codetype == 0 ? 32 : 16, codetype == 0 ? 8 : 4,
                       codetype == 0 ? std::uint16_t{0} : KanjiTableStart(font, first, codes)};
  DrawGlyphTable(info);
  // A glyph size of 0 shows up as an empty bitmap after drawing, so the test stands between the
  // drawing and the writing.
  if (table.Empty()) throw Error(font + ": the table has no pixels (a glyph size is 0)");
  WritePng(table, out);
  return 0;
}

}  // namespace dotbento::cli
