/*
 * Holds the list of subcommands and makes the help, usage and version texts from it. Commands.def
 * is expanded twice, first to declare the functions that make the commands, then to call them. For
 * the texts, a synopsis or a meaning is split into words, Wrap fills lines with them, and Table
 * sets names and meanings in two columns. Help and parser share each command's options, so a new
 * option shows up in the help without a change here.
 */
#include "Commands.h"

#include <algorithm>

#include "version/Version.h"

namespace dotbento::cli {
namespace {

constexpr std::size_t kColumns = 80;
constexpr const char* kProgram = "dotbento-cli";

}  // namespace

// Each made in the subcommand's own file.
#define DOTBENTO_COMMAND(function, file) Command function();
#include "Commands.def"
#undef DOTBENTO_COMMAND

const std::vector<Command>& Commands() {
  // Built on the first call and kept until the program ends. The order in Commands.def is the
  // order in the help.
  static const std::vector<Command> commands = {
#define DOTBENTO_COMMAND(function, file) function(),
#include "Commands.def"
#undef DOTBENTO_COMMAND
  };
  return commands;
}

const std::vector<ExitStatus>& ExitStatuses() {
  static const std::vector<ExitStatus> statuses = {
      {0, "done"},
      {1, "a file could not be read, converted or written"},
      {2, "a usage or option error"},
      {3, "check, subset, export, export-c or render found a fault in a font or a text"},
  };
  return statuses;
}

const Command* FindCommand(std::string_view name) {
  const auto& all = Commands();
  const auto it =
      std::find_if(all.begin(), all.end(), [&](const Command& c) { return c.name == name; });
  // The pointer leads into the static list, so it stays valid and the caller must not delete it.
  // An unknown name gives nullptr.
  return it == all.end() ? nullptr : &*it;
}

namespace {

// Words of a text, split at spaces.
std::vector<std::string> PlainWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    // Several spaces in a row make no empty words, because a word is stored only once it has a
    // character.
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Words of a synopsis, kept whole where a line break would mislead: a bracketed
// group, and an option with its value ("-o OUT.png").
std::vector<std::string> SynopsisWords(std::string_view synopsis) {
  std::vector<std::string> words;
  std::string word;
  int depth = 0;
  // The added space ends the last word inside the loop. "FONT [--start CODE] -o OUT.png" becomes
  // "FONT", "[--start CODE]" and "-o OUT.png"; dots right after a bracket stay with it.
  for (char c : std::string(synopsis) + ' ') {
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if (c != ' ' || depth > 0) {
      word += c;
      continue;
    }
    if (word.empty()) continue;
    const bool isValue = word[0] != '-' && word[0] != '[';
    // An option takes one value at most: once its word holds a space, the next word stands alone.
    if (isValue && !words.empty() && words.back()[0] == '-' &&
        words.back().find(' ') == std::string::npos)
      words.back() += ' ' + word;
    else
      words.push_back(word);
    word.clear();
  }
  return words;
}

// The words after lead, as many to a line as fit; further lines start with indent.
std::string Wrap(const std::string& lead, const std::vector<std::string>& words,
                 const std::string& indent) {
  std::string out, line = lead;
  // The first word follows lead directly, since lead brings its own spacing, and it stays on that
  // line even when it is too long.
  bool lineHasWords = false;
  for (const std::string& w : words) {
    // The 1 is the space before the word: 70 columns and a word of 9 make exactly 80 and fit, a
    // word of 10 starts a new line.
    if (lineHasWords && line.size() + 1 + w.size() > kColumns) {
      out += line + "\n";
      line = indent;
    } else if (lineHasWords) {
      line += ' ';
    }
    line += w;
    lineHasWords = true;
  }
  // The last line has no newline; callers add it.
  return out + line;
}

// Continuation lines of a synopsis start under its first word.
std::string WrapSynopsis(const std::string& lead, std::string_view synopsis) {
  // After "usage: dotbento-cli table", 25 characters long, further lines are indented by 26.
  return Wrap(lead + " ", SynopsisWords(synopsis), std::string(lead.size() + 1, ' '));
}

// "  NAME   meaning", the meanings in one column, long ones wrapped beneath it.
std::string Table(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::size_t width = 0;
  for (const auto& [name, meaning] : rows) width = std::max(width, name.size());
  std::string out;
  for (const auto& [name, meaning] : rows) {
    // Each lead is as long as the longest name plus 4. Beside "-h, --help" (10), "--version" (9)
    // gets 3 spaces, and both meanings start after 14 characters.
    const std::string lead = "  " + name + std::string(width - name.size() + 2, ' ');
    out += Wrap(lead, PlainWords(meaning), std::string(lead.size(), ' ')) + "\n";
  }
  return out;
}

std::string ExitStatusTable() {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const ExitStatus& s : ExitStatuses()) rows.emplace_back(std::to_string(s.code), s.meaning);
  return "Exit status:\n" + Table(rows);
}

}  // namespace

std::string Synopsis(const Command& command) { return Synopsis(command.options); }

std::string UsageLine(const Command& command) {
  return WrapSynopsis(std::string("usage: ") + kProgram + " " + command.name, Synopsis(command));
}

std::string ProgramHelp() {
  std::string out = std::string("usage: ") + kProgram + " COMMAND [ARGUMENTS]\n" + "       " +
                    kProgram + " COMMAND --help\n" + "       " + kProgram + " help [COMMAND]\n" +
                    "       " + kProgram + " --help | --version\n\n" +
                    "Works on FONTX2 bitmap fonts with the core of the Dotbento viewer.\n\n" +
                    "Commands:\n";
  // The synopsis is indented by two spaces and the summary by six, so the command names stand out.
  for (const Command& c : Commands())
    out += WrapSynopsis(std::string("  ") + c.name, Synopsis(c)) + "\n" +
           Wrap("      ", PlainWords(c.summary), "      ") + "\n";
  out += "\nOptions:\n" + Table({{"-h, --help", "prints this help and exits"},
                                 {"--version", "prints the program's name and version and exits"}});
  out += "\n" + ExitStatusTable();
  return out;
}

std::string CommandHelp(const Command& command) {
  std::vector<std::pair<std::string, std::string>> rows;
  // The rows come from the same options as the usage line above them, in the same order.
  for (const Option& o : command.options) rows.emplace_back(Spelled(o), o.meaning);
  return UsageLine(command) + "\n\n" + Wrap("", PlainWords(command.summary), "") +
         "\n\nArguments and options:\n" + Table(rows) + "\n" + ExitStatusTable();
}

std::string VersionLine() { return std::string(kProgram) + " " + AppVersion.text; }

}  // namespace dotbento::cli
