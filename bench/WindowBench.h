#pragma once
// What the window benchmarks share: their main (the program's application
// object on the offscreen platform unless another one is asked for), the
// fixture fonts of a full LCD, a text for them, and garbage.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileIO.h"
#include "window/Application.h"
#include "window/Dialogs.h"

namespace dotbento::bench {

const std::string kFonts = DOTBENTO_FIXTURE_DIR;

// The dialogs of a benchmark that opens none: a message stops it.
class NoDialogs : public Dialogs {
 public:
  std::vector<std::string> OpenFiles(QWidget*, const OpenRequest&) override { return {}; }
  using Dialogs::SaveFile;
  std::string SaveFile(QWidget*, const SaveRequest&) override { return {}; }
  bool ChooseColor(QWidget*, std::uint32_t&) override { return false; }
  void Message(QWidget*, const QString&, const QString& text, MessageKind) override {
    qFatal("unexpected message: %s", qPrintable(text));
  }
  bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
  bool EditPanelSizes(QWidget*, std::vector<PanelSize>&) override { return false; }
  UnsavedChoice AskUnsaved(QWidget*, const QString&, const QString&) override {
    return UnsavedChoice::Cancel;
  }
  bool AskPixelSize(QWidget*, const QString&, const std::vector<int>&, int&) override {
    return false;
  }
};

inline bool HaveFonts() {
  return IsRegularFile(kFonts + "/ILGH16XB.FNT") && IsRegularFile(kFonts + "/ILGZ16XB.FNT");
}

// Lines of ASCII and kanji past both limits: 20 lines of 16 dots reach below
// limit_yp 300, and each line of 448 dots runs past limit_xp 360 (while it
// still fits the memo's width, so a keystroke repaints one memo line).
inline QString MixedText(int lines) {
  QString text;
  for (int i = 0; i < lines; ++i) {
    if (i) text += u'\n';
    for (int k = 0; k < 4; ++k) text += QStringLiteral(u"温度23.8℃漢字");
  }
  return text;
}

// Bytes of binary garbage from a fixed generator, in lines of 61 bytes.
inline std::string GarbageBytes(std::size_t size) {
  std::string bytes;
  std::uint32_t x = 6;
  for (std::size_t i = 0; bytes.size() < size; ++i) {
    const char c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
    bytes += c == '\r' || c == '\n' ? '\0' : c;
    if (i % 61 == 60) bytes += "\r\n";
  }
  return bytes;
}

// reporter: null for the console's own.
inline int RunWindowBenchmarks(int argc, char** argv, Dialogs* dialogs,
                               benchmark::BenchmarkReporter* reporter = nullptr) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv, dialogs);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks(reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace dotbento::bench
