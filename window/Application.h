#pragma once
// The application object: whatever a handler lets escape an event is shown
// through the dialog seam, and the program carries on with the next event.
#include <QApplication>

namespace dotbento {

class Dialogs;

class Application : public QApplication {
  Q_OBJECT
 public:
  // dialogs is not owned and must outlive the application.
  Application(int& argc, char** argv, Dialogs* dialogs);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  Dialogs* dialogs_;
};

}  // namespace dotbento
