#pragma once
// Whether closing main ends the event loop although another window is open.
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

namespace dotbento::test {

inline bool LoopEndsWhenMainCloses(QWidget& main) {
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
  guard.start(10000);
  QTimer::singleShot(0, &main, [&main] { main.close(); });
  qApp->exec();
  return guard.isActive();
}

}  // namespace dotbento::test
