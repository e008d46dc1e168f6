#pragma once
// The options and operands of the subcommands, each declared once beside what
// it does with its value: the parser, its usage errors, the help and the
// synopsis are all made from these declarations.
#include <functional>
#include <string>
#include <vector>

#include "CliArgs.h"

namespace dotbento::cli {

// How the synopsis shows an option: "X", "[X]" or "[X]...".
enum class Shown { kRequired, kOptional, kRepeated };

// An option ("--gap-x" taking "N", or a flag taking nothing) or an operand (a
// name in capitals, "FONT..." for several).
struct Option {
  const char* name;
  const char* value;  // nullptr: a flag, or an operand
  const char* meaning;
  Shown shown;
  // The option in whose brackets the synopsis shows it (bracketed itself
  // unless required with it), or nullptr.
  const char* inside;

  bool IsOperand() const { return name[0] != '-'; }
  Option Required() const { return With(&Option::shown, Shown::kRequired); }
  Option Optional() const { return With(&Option::shown, Shown::kOptional); }
  Option Repeated() const { return With(&Option::shown, Shown::kRepeated); }
  Option Inside(const char* option) const { return With(&Option::inside, option); }
  Option Meaning(const char* text) const { return With(&Option::meaning, text); }

 private:
  template <class T>
  Option With(T Option::*field, T v) const {
    Option o = *this;
    o.*field = v;
    return o;
  }
};

// "--gap-x N": the option as the synopsis and the help write it.
std::string Spelled(const Option& o);
// The arguments after the command's name: "FONT [--start CODE] -o OUT.png".
std::string Synopsis(const std::vector<Option>& options);

// An option and what it does to the command's arguments A. An operand's value
// is the argument itself, a flag's is empty.
template <class A>
struct Rule {
  Option option;
  std::function<void(A&, const std::string& value)> take;

  Rule Required() const { return {option.Required(), take}; }
  Rule Optional() const { return {option.Optional(), take}; }
  Rule Repeated() const { return {option.Repeated(), take}; }
  Rule Inside(const char* other) const { return {option.Inside(other), take}; }
  Rule Meaning(const char* text) const { return {option.Meaning(text), take}; }
};
template <class A>
using Rules = std::vector<Rule<A>>;

inline Option ValueOption(const char* name, const char* value, const char* meaning) {
  return {name, value, meaning, Shown::kOptional, nullptr};
}
inline Option Flag(const char* name, const char* meaning) {
  return {name, nullptr, meaning, Shown::kOptional, nullptr};
}
inline Option Operand(const char* name, const char* meaning) {
  return {name, nullptr, meaning, Shown::kRequired, nullptr};
}

// Walks args as options says, calling take(index of the option, value) in
// their order. An argument that names no option is an operand ("-" is one
// too), given to the next operand declared, to the last one once they run
// out; a command without options takes every argument as an operand. Throws
// UsageError "--x: needs a value" and "COMMAND: unknown option --x".
void WalkArguments(const char* command, const std::vector<Option>& options,
                   const std::vector<std::string>& args,
                   const std::function<void(std::size_t, const std::string&)>& take);

template <class A>
std::vector<Option> OptionsOf(const Rules<A>& rules) {
  std::vector<Option> options;
  for (const Rule<A>& r : rules) options.push_back(r.option);
  return options;
}

template <class A>
A ParseArguments(const char* command, const Rules<A>& rules, const std::vector<std::string>& args,
                 A a = A()) {
  WalkArguments(command, OptionsOf(rules), args,
                [&](std::size_t i, const std::string& value) { rules[i].take(a, value); });
  return a;
}

// An option several commands take, declared once for a part P of their arguments.
template <class P>
struct SharedOption {
  Option option;
  void (*take)(P&, const std::string& value);

  // The rule of a command whose arguments A hold the part at member.
  template <class A>
  Rule<A> For(P A::*member) const {
    const auto how = take;
    return {option, [how, member](A& a, const std::string& v) { how(a.*member, v); }};
  }
};

// --text FILE and --encoding sjis|utf-8: render, sheet, check, subset. The
// text of --text must be there; that of --text-read is found missing only
// when it is read (a failure, status 1): check, subset.
extern const SharedOption<TextArgs> kTextOption, kTextReadOption, kEncodingOption;
// --gap-x, --gap-y, --tab, --limit-x, --limit-y: render, sheet, check.
extern const SharedOption<LayoutParams> kGapXOption, kGapYOption, kTabOption, kLimitXOption,
    kLimitYOption;
// --panel WxH, --scale N and --grid: render, sheet; --panel alone: check.
extern const SharedOption<PanelOptions> kPanelOption, kScaleOption, kGridOption;

// --ank FONT, --kanji FONT and --codes sjis|unicode into the fonts P names
// (its ankFontPath, kanjiFontPath, kanjiCodes): render, export.
template <class P>
const SharedOption<P> kAnkFontOption{
    ValueOption("--ank", "FONT", "the single-byte (ANK) font"),
    [](P& p, const std::string& v) { p.ankFontPath = FontOfKind("--ank", v, FontKind::kAnk); }};
template <class P>
const SharedOption<P> kKanjiFontOption{
    ValueOption("--kanji", "FONT", "the double-byte (kanji) font"), [](P& p, const std::string& v) {
      p.kanjiFontPath = FontOfKind("--kanji", v, FontKind::kKanji);
    }};
template <class P>
const SharedOption<P> kKanjiCodesOption{
    ValueOption("--codes", "sjis|unicode",
                "the kanji font's code table (default: as its block table shows)"),
    [](P& p, const std::string& v) { p.kanjiCodes = OptionCodes("--codes", v); }};

}  // namespace dotbento::cli
