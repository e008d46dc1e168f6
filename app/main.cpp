// dotbento [FILE...]: the viewer; the files are taken in as a drop once the
// window is shown.
#include <QGuiApplication>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "version/Version.h"
#include "window/Application.h"
#include "window/Dialogs.h"
#include "window/Language.h"
#include "window/MainWindow.h"

namespace {

int Finish(const dotbento::ViewerCommandLine& line) {
  std::cout << line.out;
  std::cerr << line.err;
  return line.exitStatus;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int rc = dotbento::GetVersionInfoOrReport(std::cerr)) return rc;
  if (const auto early = dotbento::AnswerBeforeStart(argc, argv); early.exitStatus >= 0)
    return Finish(early);
  dotbento::QtDialogs dialogs;
  dotbento::Application app(argc, argv, &dialogs);
  // The desktop entry's name, so a desktop finds the entry and icon of this window.
  QGuiApplication::setDesktopFileName(QStringLiteral(DOTBENTO_APP_ID));
  // Before the window's language: the command line speaks English, Qt's parser too.
  dotbento::ViewerCommandLine line = dotbento::ReadAfterStart(argc, argv);
  if (line.exitStatus >= 0) return Finish(line);
  dotbento::UseLanguage(dotbento::SystemLanguage());
  dotbento::MainWindowConfig config;
  config.dialogs = &dialogs;
  config.openOnShow = std::move(line.files);
  dotbento::MainWindow form(std::move(config));
  form.show();
  return app.exec();
}
