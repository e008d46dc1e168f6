#include "Application.h"

#include <QWidget>
#include <csignal>
#include <exception>
#include <stdexcept>

#include "Dialogs.h"

namespace dotbento {

Application::Application(int& argc, char** argv, Dialogs* dialogs)
    : QApplication(argc, argv), dialogs_(dialogs) {
  setApplicationName(QStringLiteral("Dotbento"));
  // A write past the file-size limit then fails with EFBIG and is reported,
  // instead of the signal ending the program with its temporary files.
  std::signal(SIGXFSZ, SIG_IGN);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    if (dialogs_) ShowException(*dialogs_, activeWindow(), e);
  } catch (...) {
    if (dialogs_)
      ShowException(*dialogs_, activeWindow(),
                    std::runtime_error(tr("原因不明のエラーが起きました").toStdString()));
  }
  return false;
}

}  // namespace dotbento
