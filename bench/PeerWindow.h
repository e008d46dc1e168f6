#pragma once
// The plainest Qt main window showing two font lists: what the start-up and
// memory figures of the viewer are compared with. The caller owns the window.
#include <QFont>
#include <QListWidget>
#include <QMainWindow>
#include <QSize>
#include <QStringList>
#include <QVBoxLayout>
#include <memory>

namespace dotbento::bench {

// Both lists filled in one call each from names in memory, the first of each
// selected; shown at size in font.
inline std::unique_ptr<QMainWindow> ShowPeerWindow(const QStringList& ank, const QStringList& kanji,
                                                   const QFont& font, QSize size) {
  auto w = std::make_unique<QMainWindow>();
  w->setFont(font);
  auto* central = new QWidget;
  auto* box = new QVBoxLayout(central);
  for (const QStringList* names : {&ank, &kanji}) {
    auto* list = new QListWidget;
    list->addItems(*names);
    list->setCurrentRow(0);
    box->addWidget(list);
  }
  w->setCentralWidget(central);
  w->resize(size);
  w->show();
  return w;
}

}  // namespace dotbento::bench
