// render: a text on the viewer's LCD, or on a panel, as PNG.
#include <algorithm>
#include <iostream>

#include "CliArgs.h"
#include "CliCommon.h"
#include "CliReport.h"
#include "Commands.h"
#include "fontx/FontxValidate.h"
#include "platform/Errors.h"
#include "render/LcdFrame.h"
#include "render/PanelFit.h"
#include "render/PanelPicture.h"
#include "render/TextLayout.h"
#include "settings/Settings.h"

namespace dotbento::cli {
namespace {

constexpr const char* kName = "render";

struct RenderArgs {
  TextArgs text;
  std::string out;
  // What the viewer shows before anything is set.
  LayoutParams layout = LayoutOf(StoredSettings(), "", "");
  PanelOptions panel;
  long long frame = StoredSettings().frameMode, color = StoredSettings().frameColor;
  bool invert = false, viewOption = false;
  Size size{600, 600};
};

const Rules<RenderArgs>& RenderRules() {
  using A = RenderArgs;
  static const Rules<A> rules = {
      kTextOption.For(&A::text).Required(),
      kEncodingOption.For(&A::text),
      kAnkFontOption<LayoutParams>.For(&A::layout),
      kKanjiFontOption<LayoutParams>.For(&A::layout),
      kKanjiCodesOption<LayoutParams>.For(&A::layout).Meaning(
          "the kanji font's code table: Shift-JIS or Unicode code points (default: as its block "
          "table shows)"),
      kGapXOption.For(&A::layout),
      kGapYOption.For(&A::layout),
      kTabOption.For(&A::layout),
      kLimitXOption.For(&A::layout),
      kLimitYOption.For(&A::layout),
      {ValueOption("--frame", "MODE",
                   "the panel outlines: 0 all, 1 none, 2 128x64, 3 128x128, 4 128x160, 5 160x128, "
                   "6 320x240 (default), 7 128x64 and 128x128"),
       [](A& a, const std::string& v) {
         a.frame = OptionNumber("--frame", v, 0, 255), a.viewOption = true;
       }},
      {ValueOption("--color", "0xBBGGRR",
                   "the outlines' colour, blue in the high byte (default 0xFF0000)"),
       [](A& a, const std::string& v) {
         a.color = OptionNumber("--color", v, 0, 0xFFFFFF), a.viewOption = true;
       }},
      {Flag("--invert", "inverts the whole picture"),
       [](A& a, const std::string&) { a.invert = true; }},
      {ValueOption("--size", "WxH", "the picture's size, up to 16384x16384 (default 600x600)"),
       [](A& a, const std::string& v) { a.size = OptionSize("--size", v), a.viewOption = true; }},
      kPanelOption.For(&A::panel).Meaning(
          "writes what a W x H panel shows instead (1 to 599 each): the LCD from (1,1), black on "
          "white, no outlines; prints how many characters and lines fit and the first line cut; "
          "not with --frame, --color or --size"),
      kScaleOption.For(&A::panel).Inside("--panel").Meaning(
          "with --panel: each pixel N x N, 1 to 16 (default 1)"),
      kGridOption.For(&A::panel).Inside("--panel").Meaning(
          "with --panel: a grey line after each scaled pixel, from --scale 3 up"),
      {ValueOption("-o", "OUT.png", "the picture to write").Required(),
       [](A& a, const std::string& v) { a.out = v; }},
  };
  return rules;
}

// A font that could not be used at all fails the render (status 1). One read
// only in part (cut short by the file's end, or failing under the render)
// drew the rest blank: each is named on standard error, and the picture is
// still written, with status 3.
int ReportUnreadGlyphs(const DrawReport& report, const LayoutParams& p) {
  DrawReport unusable;
  int status = kExitOk;
  for (const FontFailure& f : report.failures) {
    if (!f.partly) {
      unusable.failures.push_back(f);
      continue;
    }
    std::cerr << "dotbento-cli: " << ErrorText(f.error) << ": glyphs it could not read are blank\n";
    status = kExitProblem;
  }
  ThrowFontFailure(unusable);
  for (const auto& [path, slot] :
       {std::pair{p.ankFontPath, FontSlot::kAnk}, std::pair{p.kanjiFontPath, FontSlot::kKanji}}) {
    // A copy: clang takes no structured binding into a lambda before C++20.
    const FontSlot font = slot;
    if (path.empty() || std::any_of(report.failures.begin(), report.failures.end(),
                                    [&](const FontFailure& f) { return f.font == font; }))
      continue;
    FontxReport check;
    try {
      // Only the cut glyphs are reported: no glyph needs reading.
      check = ValidateFontx(path, slot == FontSlot::kKanji ? p.kanjiCodes : std::nullopt,
                            InkCount::kSkipped);
    } catch (const Error&) {
      continue;  // drawn as it was when read: nothing more to say of it now
    }
    for (const FontxFinding& f : check.findings) {
      if (f.problem != FontxProblem::kGlyphsCut) continue;
      std::cerr << "dotbento-cli: " << path << ": " << DescribeFinding(check, f)
                << ": drawn blank\n";
      status = kExitProblem;
    }
  }
  return status;
}

int RunRender(const std::vector<std::string>& args) {
  NeedPictures(kName);
  const RenderArgs a = ParseArguments(kName, RenderRules(), args);
  if (a.text.path.empty()) throw UsageError("render: --text FILE is required");
  if (a.out.empty()) throw UsageError("render: -o OUT.png is required");
  if (a.panel.panel && a.viewOption)
    throw UsageError(
        "render: a panel's picture has no frames: --frame, --color and --size do not go with "
        "--panel");
  if (!a.panel.panel && (a.panel.scale || a.panel.grid))
    throw UsageError("render: --scale and --grid need --panel WxH");
  RefuseOutputOverInput(
      "render", a.out,
      {{a.text.path, "text"}, {a.layout.ankFontPath, "font"}, {a.layout.kanjiFontPath, "font"}});

  const LayoutParams layout = PanelLayout(a.layout, a.panel.panel, args);
  const LayoutText read = ReadText(a.text);
  const std::vector<TextLine> lines = read.Lines();
  Bitmap lcd(600, 600);
  const DrawReport report = DrawTextReport(lines, layout, lcd);
  const int status = ReportUnreadGlyphs(report, layout);
  if (a.panel.panel) {
    WritePng(PanelPicture(lcd, *a.panel.panel, a.invert, a.panel.scale.value_or(1), a.panel.grid),
             a.out);
    // What fits, as the viewer's status bar says it; beside a picture on standard output.
    (a.out == "-" ? std::cerr : std::cout) << PanelReadout(*a.panel.panel, layout, report) << "\n";
    return status;
  }
  // The picture takes the text bitmap's place: no second picture to fill.
  ComposeLcd(lcd, a.size.width, a.size.height, static_cast<std::uint8_t>(a.frame),
             static_cast<std::uint32_t>(a.color), a.invert, lcd);
  WritePng(lcd, a.out);
  return status;
}

}  // namespace

Command RenderCommand() {
  return {kName,
          "Draws a text on the viewer's LCD under its panel outlines and writes the picture as "
          "PNG.",
          OptionsOf(RenderRules()), RunRender};
}

}  // namespace dotbento::cli
