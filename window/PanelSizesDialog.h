#pragma once
// The dialog that adds and removes the user's own panel sizes. It edits its
// own copy of the list; the caller takes Sizes() when it is accepted. A size
// the core refuses stays in the field with the core's message beside it.
#include <QDialog>
#include <vector>

#include "render/Panels.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace dotbento {

class PanelSizesDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PanelSizesDialog(std::vector<PanelSize> sizes, QWidget* parent = nullptr);
  const std::vector<PanelSize>& Sizes() const { return sizes_; }

  // What the buttons do, for the window's tests too.
  void AddSize();
  void RemoveSize();

 private:
  void ShowProblem(const QString& text);
  std::vector<PanelSize> sizes_;
  QListWidget* sizesList_ = nullptr;
  QLineEdit* sizeEdit_ = nullptr;
  QLabel* problemLabel_ = nullptr;
  QPushButton* removeButton_ = nullptr;
};

}  // namespace dotbento
