/*
 * Turns argv into a ViewerCommandLine, with a fresh Parser for each of the two passes. Both passes
 * share Answer, which handles help and version; the second also reports parse errors and gathers
 * paths from the raw arguments. An exitStatus still at -1 means the program should go on starting.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QStringList>

#include "version/Version.h"

namespace dotbento {
namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int kUsageStatus = 2;

struct Parser {
  QCommandLineParser parser;
  QCommandLineOption help{{u"h"_s, u"help"_s}, u"Prints this help and exits."_s};
  QCommandLineOption version{{u"v"_s, u"version"_s},
                             u"Prints the program's name and version and exits."_s};

  Parser() {
    parser.addOption(help);
    parser.addOption(version);
    parser.setApplicationDescription(
        u"Views FONTX2 bitmap fonts and sets Japanese text with them on a simulated LCD."_s);
    parser.addPositionalArgument(
        u"FILE"_s,
        u"fonts, known by their content (FONTX2 by its signature; BDF, PCF, OTB, TTF, OTF and "
        u"TTC are converted), for the font lists, and one text file (.txt) for the text"_s,
        u"[FILE...]"_s);
  }
  // Keeps argv[0], because parse() skips the first entry. Unlike process(), parse() returns false
  // on an error instead of ending the program.
  bool Parse(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return parser.parse(args);
  }
};

// Help wins when both options are given; with neither, exitStatus stays -1.
ViewerCommandLine Answer(Parser& p) {
  ViewerCommandLine line;
  if (p.parser.isSet(p.help)) {
    // Before the application object exists helpText() has no program name.
    line.out = (p.parser.helpText().replace(u"<executable_name>"_s, u"dotbento"_s) +
                u"\nQt's own options, such as -platform NAME and -style STYLE, work too.\n\n"
                u"Exit status:\n  0  done\n  2  a usage error\n"_s)
                   .toStdString();
    line.exitStatus = 0;
  } else if (p.parser.isSet(p.version)) {
    line.out = "dotbento " + AppVersion.text + "\n";
    line.exitStatus = 0;
  }
  return line;
}

}  // namespace

ViewerCommandLine AnswerBeforeStart(int argc, char** argv) {
  Parser p;
  p.Parse(argc, argv);  // Qt's options are unknown here; they are checked later
  return Answer(p);
}

ViewerCommandLine ReadAfterStart(int argc, char** argv) {
  Parser p;
  // Errors are checked before Answer, so in this pass an unknown option beats --help.
  if (!p.Parse(argc, argv)) {
    ViewerCommandLine line;
    line.err = "dotbento: " + p.parser.errorText().toStdString() +
               "\nTry 'dotbento --help' for more information.\n";
    line.exitStatus = kUsageStatus;
    return line;
  }
  ViewerCommandLine line = Answer(p);
  if (line.exitStatus >= 0) return line;
  // The options are known and take no value, so every other argument is a path;
  // taken from argv so that names in no encoding keep their bytes.
  bool onlyFiles = false;
  // For "a.fnt -- -b.fnt --" the files are "a.fnt", "-b.fnt" and "--": only the first "--" is
  // dropped as a separator. A lone "-" and an empty argument count as paths too.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!onlyFiles && arg == "--")
      onlyFiles = true;
    else if (onlyFiles || arg == "-" || arg.empty() || arg[0] != '-')
      line.files.push_back(arg);
  }
  return line;
}

}  // namespace dotbento
