#pragma once
// The viewer's command line, dotbento [--help] [--version] [FILE...], read
// twice: before the application object exists only to answer --help and
// --version, so they need no display; after Qt has taken its own options out
// of argv, to refuse unknown options and collect the files.
#include <string>
#include <vector>

namespace dotbento {

struct ViewerCommandLine {
  int exitStatus = -1;             // 0 or more: print out and err, then exit with it
  std::string out, err;            // UTF-8, for standard output and standard error
  std::vector<std::string> files;  // the path arguments, bytes as given
};

// argv as main received it: answers --help and --version, nothing else.
ViewerCommandLine AnswerBeforeStart(int argc, char** argv);
// argv once QApplication has taken its options: an unknown option is exit status 2.
ViewerCommandLine ReadAfterStart(int argc, char** argv);

}  // namespace dotbento
