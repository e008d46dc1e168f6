#pragma once
// The window's only way to ask the user something: file, colour and message
// dialogs behind an interface, so that tests answer them without a modal loop.
// Paths are native byte strings; colours are 0x00BBGGRR. Nothing here throws.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "render/Panels.h"

class QWidget;

namespace dotbento {

struct OpenRequest {
  QString title;
  QStringList filters;   // Qt name filters, the first one selected
  std::string startDir;  // empty: the dialog chooses
};

struct SaveRequest {
  QString title;
  QStringList filters;   // Qt name filters, the first one selected
  std::string startDir;  // empty: the dialog chooses
  QString name;          // the file name proposed; empty: none
};

enum class MessageKind { Info, Error };

// Where to export to: the path chosen (empty: cancelled), the index of the
// name filter it was chosen under, and the state of the dialog's check box.
struct ExportTarget {
  std::string path;
  int filter = 0;
  bool checked = false;
};

// What to do with changes that would be lost.
enum class UnsavedChoice { Save, Discard, Cancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The chosen existing files in the dialog's order; empty when cancelled.
  virtual std::vector<std::string> OpenFiles(QWidget* parent, const OpenRequest& request) = 0;
  // The chosen path (asked before an existing file is overwritten); a name
  // typed without an extension gets the chosen filter's; empty when cancelled.
  virtual std::string SaveFile(QWidget* parent, const SaveRequest& request) = 0;
  // The same with no folder and no name proposed.
  std::string SaveFile(QWidget* parent, const QString& title, const QStringList& filters) {
    return SaveFile(parent, SaveRequest{title, filters, {}, {}});
  }
  // The path, the filter and a check box labelled option (starting as checked)
  // of a save dialog; by default SaveFile's path under the first filter.
  virtual ExportTarget SaveExport(QWidget* parent, const QString& title, const QStringList& filters,
                                  const QString& option, bool checked) {
    (void)option;
    return {SaveFile(parent, title, filters), 0, checked};
  }
  // True, with color set to the choice, when confirmed; color starts as the preset.
  virtual bool ChooseColor(QWidget* parent, std::uint32_t& color) = 0;
  virtual void Message(QWidget* parent, const QString& title, const QString& text,
                       MessageKind kind) = 0;
  // True for Yes.
  virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
  // True, with sizes set to the edited list, when confirmed; sizes start as the user's.
  virtual bool EditPanelSizes(QWidget* parent, std::vector<PanelSize>& sizes) = 0;
  // Save, discard or cancel; closing the question cancels.
  virtual UnsavedChoice AskUnsaved(QWidget* parent, const QString& title, const QString& text) = 0;
  // The pixel size to convert the font named fontName at: one of choices (a
  // bitmap font's strikes), or any of 1..255 when there are none; size starts
  // as the preset. True, with size set, when confirmed.
  virtual bool AskPixelSize(QWidget* parent, const QString& fontName,
                            const std::vector<int>& choices, int& size) = 0;
};

// QFileDialog, QColorDialog, QMessageBox and PanelSizesDialog.
class QtDialogs : public Dialogs {
 public:
  std::vector<std::string> OpenFiles(QWidget* parent, const OpenRequest& request) override;
  using Dialogs::SaveFile;
  std::string SaveFile(QWidget* parent, const SaveRequest& request) override;
  ExportTarget SaveExport(QWidget* parent, const QString& title, const QStringList& filters,
                          const QString& option, bool checked) override;
  bool ChooseColor(QWidget* parent, std::uint32_t& color) override;
  void Message(QWidget* parent, const QString& title, const QString& text,
               MessageKind kind) override;
  bool AskYesNo(QWidget* parent, const QString& title, const QString& text) override;
  bool EditPanelSizes(QWidget* parent, std::vector<PanelSize>& sizes) override;
  UnsavedChoice AskUnsaved(QWidget* parent, const QString& title, const QString& text) override;
  bool AskPixelSize(QWidget* parent, const QString& fontName, const std::vector<int>& choices,
                    int& size) override;
};

// The extension a name typed into a save dialog gets under filter: its first
// pattern's, when that is "*.EXT"; else none ("all (*)").
QString FilterSuffix(const QString& filter);

// Shows a failure that reached a handler's edge: its what() under the program's title.
void ShowException(Dialogs& dialogs, QWidget* parent, const std::exception& e);

}  // namespace dotbento
