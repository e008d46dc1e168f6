#pragma once
// The application object: whatever a handler lets escape an event is shown
// through the dialog seam, and the program carries on with the next event.
#include <QApplication>

namespace dotbento {

class TDialogs;

class TApplication : public QApplication {
  Q_OBJECT
 public:
  // dialogs is not owned and must outlive the application.
  TApplication(int& argc, char** argv, TDialogs* dialogs);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  TDialogs* dialogs_;
};

}  // namespace dotbento
