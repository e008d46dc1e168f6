#include "Commands.h"

#include <algorithm>

#include "CliPictures.h"
#include "version/Version.h"

namespace dotbento::cli {
namespace {

constexpr std::size_t kColumns = 80;
constexpr const char* kProgram = "dotbento-cli";

// Options that several commands take with the same meaning.
const OptionHelp kText{"--text FILE",
                       "the text: UTF-8 when it starts with a byte-order mark or is valid UTF-8 "
                       "with a non-ASCII character, else Shift-JIS"};
const OptionHelp kEncoding{"--encoding sjis|utf-8",
                           "reads the text as Shift-JIS or as UTF-8, whatever it looks like"};
const OptionHelp kGapX{"--gap-x N", "pixels added after each character (default 0)"};
const OptionHelp kGapY{"--gap-y N", "pixels added after each line (default 0)"};
const OptionHelp kTab{"--tab N", "the ANK characters a tab advances (default 4)"};
const OptionHelp kLimitX{"--limit-x N",
                         "the largest x at which a character may start (default 360; with "
                         "--panel, the panel's width)"};
const OptionHelp kLimitY{"--limit-y N",
                         "the largest y at which a line may start (default 300; with --panel, "
                         "the panel's height)"};

}  // namespace

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"info",
       "FONT...",
       "Prints the header and the code-block table of each font.",
       {{"FONT...", "FONTX2 fonts; one that is not a FONTX2 font is named on standard error"}},
       InfoCommand},
      {"glyph",
       "FONT CODE [--set PICTURE -o OUT]",
       "Prints one glyph of a font as rows of '#' (ink) and '.'; with --set, writes the font "
       "with that glyph drawn as PICTURE shows it.",
       {{"FONT", "a FONTX2 font"},
        {"CODE",
         "the character code, decimal or 0x hexadecimal (a Shift-JIS code in a kanji font, a "
         "code point in a Unicode one)"},
        {"--set PICTURE",
         "a file of rows of '#' and '.' as glyph prints them, the font's cell exactly (- reads "
         "standard input); a code outside every block of a kanji font is added to it"},
        {"-o OUT",
         "with --set: the FONTX2 font to write, which may be FONT itself (replaced whole, "
         "atomically); - writes it to standard output"}},
       GlyphCommand},
      {"render",
       "--text FILE [--encoding sjis|utf-8] [--ank FONT] [--kanji FONT] [--codes sjis|unicode] "
       "[--gap-x N] [--gap-y N] [--tab N] [--limit-x N] [--limit-y N] [--frame MODE] "
       "[--color 0xBBGGRR] [--invert] [--size WxH] "
       "[--panel WxH [--scale N] [--grid]] -o OUT.png",
       "Draws a text on the viewer's LCD under its panel outlines and writes the picture as PNG.",
       {kText,
        kEncoding,
        {"--ank FONT", "the single-byte (ANK) font"},
        {"--kanji FONT", "the double-byte (kanji) font"},
        {"--codes sjis|unicode",
         "the kanji font's code table: Shift-JIS or Unicode code points (default: as its block "
         "table shows)"},
        kGapX,
        kGapY,
        kTab,
        kLimitX,
        kLimitY,
        {"--frame MODE",
         "the panel outlines: 0 all, 1 none, 2 128x64, 3 128x128, 4 128x160, 5 160x128, "
         "6 320x240 (default), 7 128x64 and 128x128"},
        {"--color 0xBBGGRR", "the outlines' colour, blue in the high byte (default 0xFF0000)"},
        {"--invert", "inverts the whole picture"},
        {"--size WxH", "the picture's size, up to 16384x16384 (default 600x600)"},
        {"--panel WxH",
         "writes what a W x H panel shows instead (1 to 599 each): the LCD from (1,1), black on "
         "white, no outlines; prints how many characters and lines fit and the first line cut; "
         "not with --frame, --color or --size"},
        {"--scale N", "with --panel: each pixel N x N, 1 to 16 (default 1)"},
        {"--grid", "with --panel: a grey line after each scaled pixel, from --scale 3 up"},
        {"-o OUT.png", "the picture to write"}},
       RenderCommand},
      {"table",
       "FONT [--start CODE] [--codes sjis|unicode] -o OUT.png",
       "Draws a font's glyph table as the viewer shows it and writes it as PNG.",
       {{"FONT", "a FONTX2 font: 32 x 8 glyphs of an ANK font, 16 x 4 of a kanji font"},
        {"--start CODE",
         "the kanji font's first code, a Shift-JIS code, decimal or 0x hexadecimal (default "
         "0x8B40); a Unicode font's table starts at its code point"},
        {"--codes sjis|unicode", "the kanji font's code table (default: as its block table shows)"},
        {"-o OUT.png", "the picture to write"}},
       TableCommand},
      {"sheet",
       "--text FILE [--encoding sjis|utf-8] [--ank FONT]... [KANJI_FONT...] [--panel WxH] "
       "[--scale N] [--grid] [--invert] "
       "[--gap-x N] [--gap-y N] [--tab N] [--limit-x N] [--limit-y N] -o OUT.png",
       "Draws a text on one captioned panel picture per kanji font, side by side, and writes the "
       "sheet as PNG; with no kanji font it compares the ANK fonts.",
       {kText,
        kEncoding,
        {"--ank FONT",
         "the ANK font drawn with every kanji font; with no kanji font, a font to compare (may "
         "repeat)"},
        {"KANJI_FONT...", "the double-byte (kanji) fonts to compare"},
        {"--panel WxH", "the panel each picture shows, 1 to 599 each (default 320x240)"},
        {"--scale N", "each pixel N x N, 1 to 16 (default 1)"},
        {"--grid", "a grey line after each scaled pixel, from --scale 3 up"},
        {"--invert", "white text on black"},
        kGapX,
        kGapY,
        kTab,
        kLimitX,
        kLimitY,
        {"-o OUT.png", "the sheet to write"}},
       SheetCommand},
      {"check",
       "[--json] [--codes sjis|unicode] [FONT...] [--text FILE] [--encoding sjis|utf-8] "
       "[--ank FONT] [--kanji FONT] [--panel WxH] [--gap-x N] [--gap-y N] [--tab N] "
       "[--limit-x N] [--limit-y N]",
       "Checks that each font is sound and that the fonts draw every character of a text.",
       {{"--json", "prints one JSON document instead of lines"},
        {"--codes sjis|unicode",
         "the code table of the kanji fonts, checked and drawn with (default: the one each "
         "font's block table shows)"},
        {"FONT...", "FONTX2 fonts to check: header, block table, file size"},
        {"--text FILE",
         "the text whose characters the fonts must draw: UTF-8 when it starts with a "
         "byte-order mark or is valid UTF-8 with a non-ASCII character, else Shift-JIS"},
        kEncoding,
        {"--ank FONT", "the single-byte (ANK) font, checked too"},
        {"--kanji FONT", "the double-byte (kanji) font, checked too"},
        {"--panel WxH", "also reports the text the layout puts outside a WxH panel"},
        {"--gap-x N", "pixels added after each character, for --panel (default 0)"},
        {"--gap-y N", "pixels added after each line, for --panel (default 0)"},
        {"--tab N", "the ANK characters a tab advances, for --panel (default 4)"},
        kLimitX,
        kLimitY},
       CheckCommand},
      {"subset",
       "--text FILE [--encoding sjis|utf-8] FONT [--codes sjis|unicode] -o OUT",
       "Writes a kanji font reduced to the two-byte characters of a text; what the font lacks is "
       "listed.",
       {kText,
        kEncoding,
        {"FONT", "a sound double-byte (kanji) font; a Unicode font's subset keeps its table"},
        {"--codes sjis|unicode", "the font's code table (default: as its block table shows)"},
        {"-o OUT", "the FONTX2 font to write; - writes it to standard output"}},
       SubsetCommand},
      {"export",
       "--format FORMAT [--ank FONT] [--kanji FONT] [--codes sjis|unicode] "
       "[--text FILE [--encoding sjis|utf-8]] [--symbol NAME] [--progmem] -o OUT",
       "Writes sound fonts in a format that firmware draws with; drawn with the pen at the "
       "baseline, a line is the panel picture of it (gap 0).",
       {{"--format FORMAT", "fontx-c: the font file's bytes as a C array (export-c)"},
        {"--ank FONT", "the single-byte (ANK) font"},
        {"--kanji FONT", "the double-byte (kanji) font"},
        {"--codes sjis|unicode", "the kanji font's code table (default: as its block table shows)"},
        {"--text FILE",
         "only the characters of the text (the firmware's strings); those the fonts lack are "
         "listed and the status is 3"},
        kEncoding,
        {"--symbol NAME", "the array's name (default: the font's file name made a C identifier)"},
        {"--progmem", "fontx-c: places the array in program memory where PROGMEM is defined (AVR)"},
        {"-o OUT", "the file to write; - writes to standard output"}},
       ExportCommand},
      {"export-c",
       "FONT -o OUT.h [--symbol NAME] [--progmem]",
       "Writes a sound font file's bytes as a C array in a header, for firmware: export "
       "--format fontx-c.",
       {{"FONT", "a FONTX2 font; one with errors is not exported"},
        {"-o OUT.h", "the header to write; - writes to standard output"},
        {"--symbol NAME", "the array's name (default: the file name made a C identifier)"},
        {"--progmem", "places the array in program memory where PROGMEM is defined (AVR)"}},
       ExportCCommand},
      {"convert",
       "IN -o OUT [--kind ank|kanji] [--size PX] [--cell WxH] [--name NAME] "
       "[--codes sjis|unicode]",
       "Converts a font that FreeType opens (BDF, PCF, .pcf.gz, OTB, TTF, OTF, TTC) into a "
       "FONTX2 font; a summary line and any warnings go to standard error.",
       {{"IN", "the font to convert"},
        {"-o OUT", "the FONTX2 font to write; - writes to standard output"},
        {"--kind ank|kanji",
         "the kind of font to make from a Unicode font (default: kanji when it holds kana or "
         "kanji)"},
        {"--size PX",
         "the pixel size: the strike of a bitmap font with several, the size an outline font is "
         "rendered at (needed)"},
        {"--cell WxH", "the cell, up to 255x255 (default: the font's own)"},
        {"--name NAME", "the font name, up to 8 ASCII characters (default: from IN's file name)"},
        {"--codes sjis|unicode",
         "the code table: Shift-JIS (default), or Unicode code points in a kanji font"}},
       ConvertCommand},
  };
  return commands;
}

const std::vector<ExitStatus>& ExitStatuses() {
  static const std::vector<ExitStatus> statuses = {
      {0, "done"},
      {1, "a file could not be read, converted or written"},
      {2, "a usage or option error"},
      {3, "check, subset, export or export-c found a fault in a font or a text"},
  };
  return statuses;
}

const Command* FindCommand(std::string_view name) {
  const auto& all = Commands();
  const auto it =
      std::find_if(all.begin(), all.end(), [&](const Command& c) { return c.name == name; });
  return it == all.end() ? nullptr : &*it;
}

namespace {

// Words of a text, split at spaces.
std::vector<std::string> PlainWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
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
  for (char c : std::string(synopsis) + ' ') {
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if (c != ' ' || depth > 0) {
      word += c;
      continue;
    }
    if (word.empty()) continue;
    const bool isValue = word[0] != '-' && word[0] != '[';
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
  bool lineHasWords = false;
  for (const std::string& w : words) {
    if (lineHasWords && line.size() + 1 + w.size() > kColumns) {
      out += line + "\n";
      line = indent;
    } else if (lineHasWords) {
      line += ' ';
    }
    line += w;
    lineHasWords = true;
  }
  return out + line;
}

// Continuation lines of a synopsis start under its first word.
std::string WrapSynopsis(const std::string& lead, std::string_view synopsis) {
  return Wrap(lead + " ", SynopsisWords(synopsis), std::string(lead.size() + 1, ' '));
}

// "  NAME   meaning", the meanings in one column, long ones wrapped beneath it.
std::string Table(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::size_t width = 0;
  for (const auto& [name, meaning] : rows) width = std::max(width, name.size());
  std::string out;
  for (const auto& [name, meaning] : rows) {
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

std::string UsageLine(const Command& command) {
  return WrapSynopsis(std::string("usage: ") + kProgram + " " + command.name, command.synopsis);
}

std::string ProgramHelp() {
  std::string out =
      std::string("usage: ") + kProgram + " COMMAND [ARGUMENTS]\n" + "       " + kProgram +
      " COMMAND --help\n" + "       " + kProgram + " --help | --version\n\n" +
      "Works on FONTX2 bitmap fonts with the core of the Dotbento viewer.\n\n" + "Commands:\n";
  for (const Command& c : Commands())
    out += WrapSynopsis(std::string("  ") + c.name, c.synopsis) + "\n" +
           Wrap("      ", PlainWords(c.summary), "      ") + "\n";
  out += "\nOptions:\n" + Table({{"-h, --help", "prints this help and exits"},
                                 {"--version", "prints the program's name and version and exits"}});
  out += "\n" + ExitStatusTable();
  return out;
}

std::string CommandHelp(const Command& command) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const OptionHelp& o : command.options) rows.emplace_back(o.name, o.meaning);
  return UsageLine(command) + "\n\n" + Wrap("", PlainWords(command.summary), "") +
         "\n\nArguments and options:\n" + Table(rows) + "\n" + ExitStatusTable();
}

std::string VersionLine() { return std::string(kProgram) + " " + AppVersion.VerStr; }

}  // namespace dotbento::cli
