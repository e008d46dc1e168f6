// dotbento [FILE...]: the viewer; the files are taken in as a drop once the
// window is shown.
#include <iostream>
#include <string>
#include <vector>

#include "main/Application.h"
#include "main/Dialogs.h"
#include "main/MainWindow.h"
#include "version/Version.h"

int main(int argc, char** argv) {
  if (const int rc = dotbento::GetVersionInfoOrReport(std::cerr)) return rc;
  dotbento::TQtDialogs dialogs;
  dotbento::TApplication app(argc, argv, &dialogs);
  dotbento::TForm1Config config;
  config.dialogs = &dialogs;
  // QApplication has taken its own options out of argv; the rest are raw path bytes.
  for (int i = 1; i < argc; ++i) config.openOnShow.emplace_back(argv[i]);
  dotbento::TForm1 form(std::move(config));
  form.show();
  return app.exec();
}
