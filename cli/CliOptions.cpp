/*
 * Holds the option machinery that subcommands share: the spelling of options for a synopsis, the
 * walk that matches arguments to an option table, and ready-made options with the setters that
 * store their values. WalkArguments knows nothing of what an option means; it hands the caller an
 * index into the table and the raw value. The setters then parse and range-check that value and
 * throw UsageError when it is wrong.
 */
#include "CliOptions.h"

#include "render/PanelPicture.h"

namespace dotbento::cli {
namespace {

// Exactly the range of std::int32_t, so the cast in Int32 never changes a value OptionNumber let
// through.
constexpr long long kInt32Min = -2147483647LL - 1, kInt32Max = 2147483647LL;

std::int32_t Int32(const char* name, const std::string& value) {
  return static_cast<std::int32_t>(OptionNumber(name, value, kInt32Min, kInt32Max));
}

const char* const kTextMeaning =
    "the text: UTF-8 when it starts with a byte-order mark or is valid UTF-8 with a non-ASCII "
    "character, else Shift-JIS";

}  // namespace

std::string Spelled(const Option& o) {
  return o.value ? std::string(o.name) + " " + o.value : std::string(o.name);
}

// An option that names another as its inside is printed within that one's brackets: --grid inside
// an optional --panel WxH gives "[--panel WxH [--grid]]". Nesting goes one level deep, as inner
// options are only spelled, not expanded.
std::string Synopsis(const std::vector<Option>& options) {
  const auto shown = [&](const Option& o) {
    std::string text = Spelled(o);
    for (const Option& in : options)
      if (in.inside && std::string(in.inside) == o.name)
        text += in.shown == Shown::kRequired ? " " + Spelled(in) : " [" + Spelled(in) + "]";
    if (o.shown == Shown::kRequired) return text;
    return "[" + text + (o.shown == Shown::kRepeated ? "]..." : "]");
  };
  std::string synopsis;
  for (const Option& o : options)
    if (!o.inside) synopsis += (synopsis.empty() ? "" : " ") + shown(o);
  return synopsis;
}

// Calls take in argument order, so with setters that overwrite, the last of a repeated option
// wins. A UsageError stops the walk midway, after take has already run for the earlier arguments.
void WalkArguments(const char* command, const std::vector<Option>& options,
                   const std::vector<std::string>& args,
                   const std::function<void(std::size_t, const std::string&)>& take) {
  std::vector<std::size_t> operands;
  // Without a single option in the table, words that start with a dash are taken as operands.
  bool anyOption = false;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i].IsOperand())
      operands.push_back(i);
    else
      anyOption = true;
  }
  std::size_t operandsSeen = 0;
  for (std::size_t a = 0; a < args.size(); ++a) {
    const std::string& arg = args[a];
    std::size_t i = 0;
    while (i < options.size() && (options[i].IsOperand() || arg != options[i].name)) ++i;
    // Names must match whole: "--tab=4" is not split and ends as an unknown option.
    if (i < options.size()) {
      if (!options[i].value) {
        take(i, "");
      } else {
        if (a + 1 >= args.size()) throw UsageError(arg + ": needs a value");
        // The next word is the value whatever it looks like, which lets "--gap-x -2" through; the
        // increment keeps it from being walked again.
        take(i, args[++a]);
      }
      continue;
    }
    // A lone "-" is no option, so it can stand as an operand; "--" has no special meaning and is
    // refused.
    const bool looksLikeOption = anyOption && arg.size() > 1 && arg[0] == '-';
    if (looksLikeOption || operands.empty())
      throw UsageError(std::string(command) + ": unknown option " + arg);
    // The last operand takes all further words: with two operands, three words go to the first,
    // the second and the second again. The test above ensures operands is not empty, so size() - 1
    // cannot wrap.
    take(operands[std::min(operandsSeen++, operands.size() - 1)], arg);
  }
}

// Checks the file while parsing, so a missing text is a usage error; kTextReadOption stores the
// path untested and leaves the failure to the reading.
const SharedOption<TextArgs> kTextOption{
    ValueOption("--text", "FILE", kTextMeaning),
    [](TextArgs& t, const std::string& v) { t.path = ExistingFile("--text", v); }};
const SharedOption<TextArgs> kTextReadOption{ValueOption("--text", "FILE", kTextMeaning),
                                             [](TextArgs& t, const std::string& v) { t.path = v; }};
const SharedOption<TextArgs> kEncodingOption{
    ValueOption("--encoding", "sjis|utf-8",
                "reads the text as Shift-JIS or as UTF-8, whatever it looks like"),
    [](TextArgs& t, const std::string& v) {
      if (v != "sjis" && v != "utf-8") throw UsageError("--encoding: sjis or utf-8, not " + v);
      t.encoding = v == "sjis" ? TextEncoding::kShiftJis : TextEncoding::kUtf8;
    }};

// Negative gaps are accepted, as the whole 32-bit range is.
const SharedOption<LayoutParams> kGapXOption{
    ValueOption("--gap-x", "N", "pixels added after each character (default 0)"),
    [](LayoutParams& p, const std::string& v) { p.gapX = Int32("--gap-x", v); }};
const SharedOption<LayoutParams> kGapYOption{
    ValueOption("--gap-y", "N", "pixels added after each line (default 0)"),
    [](LayoutParams& p, const std::string& v) { p.gapY = Int32("--gap-y", v); }};
const SharedOption<LayoutParams> kTabOption{
    ValueOption("--tab", "N", "the ANK characters a tab advances (default 4)"),
    [](LayoutParams& p, const std::string& v) { p.tabCount = Int32("--tab", v); }};
const SharedOption<LayoutParams> kLimitXOption{
    ValueOption(
        "--limit-x", "N",
        "the largest x at which a character may start (default 360; with --panel, the panel's "
        "width)"),
    [](LayoutParams& p, const std::string& v) { p.limitX = Int32("--limit-x", v); }};
const SharedOption<LayoutParams> kLimitYOption{
    ValueOption("--limit-y", "N",
                "the largest y at which a line may start (default 300; with --panel, the panel's "
                "height)"),
    [](LayoutParams& p, const std::string& v) { p.limitY = Int32("--limit-y", v); }};

const SharedOption<PanelOptions> kPanelOption{
    ValueOption("--panel", "WxH", "the panel each picture shows, 1 to 599 each (default 320x240)"),
    [](PanelOptions& p, const std::string& v) {
      // CheckPanelSize explains a refusal itself; only the option's name is put before its
      // message.
      const PanelSizeCheck c = CheckPanelSize(v);
      if (!c.size) throw UsageError("--panel: " + c.message);
      p.panel = c.size;
    }};
const SharedOption<PanelOptions> kScaleOption{
    ValueOption("--scale", "N", "each pixel N x N, 1 to 16 (default 1)"),
    [](PanelOptions& p, const std::string& v) {
      // The upper bound is the constant of the panel picture, while the help text above spells it
      // out as 16; change both together.
      p.scale = static_cast<int>(OptionNumber("--scale", v, 1, kMaxPanelScale));
    }};
const SharedOption<PanelOptions> kGridOption{
    Flag("--grid", "a grey line after each scaled pixel, from --scale 3 up"),
    [](PanelOptions& p, const std::string&) { p.grid = true; }};

}  // namespace dotbento::cli
