/*
 * Puts the window's questions to the user through modal Qt dialogs and turns the answers into
 * plain values. Each call builds its dialog, waits for it and reads the result; cancelling yields
 * an empty result, false or Cancel, and the caller's colour or pixel size is written only after
 * confirmation. File names cross between Qt strings and native bytes through QFile's encodeName
 * and decodeName. The two save dialogs share FilterSuffix to keep the default extension in line
 * with the chosen filter.
 */
#include "Dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "PanelSizesDialog.h"

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

std::vector<std::string> QtDialogs::OpenFiles(QWidget* parent, const OpenRequest& request) {
  QFileDialog dlg(parent, request.title);
  dlg.setFileMode(QFileDialog::ExistingFiles);
  dlg.setNameFilters(request.filters);
  if (!request.startDir.empty()) dlg.setDirectory(QFile::decodeName(request.startDir.c_str()));
  std::vector<std::string> paths;
  if (dlg.exec() != QDialog::Accepted) return paths;
  for (const QString& f : dlg.selectedFiles()) paths.push_back(QFile::encodeName(f).toStdString());
  return paths;
}

std::string QtDialogs::SaveFile(QWidget* parent, const SaveRequest& request) {
  QFileDialog dlg(parent, request.title);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setNameFilters(request.filters);
  if (!request.startDir.empty()) dlg.setDirectory(QFile::decodeName(request.startDir.c_str()));
  if (!request.name.isEmpty()) dlg.selectFile(request.name);
  // The dialog adds it before it asks about overwriting.
  dlg.setDefaultSuffix(FilterSuffix(request.filters.value(0)));
  // Without this the first filter's extension would stick: after a change from "PNG (*.png)" to
  // "BMP (*.bmp)", a typed "a" should become "a.bmp". The dialog is both sender and context, so
  // the captured reference cannot outlive it.
  QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg,
                   [&dlg](const QString& filter) { dlg.setDefaultSuffix(FilterSuffix(filter)); });
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return QFile::encodeName(dlg.selectedFiles().first()).toStdString();
}

// Looks at the parentheses that end the filter, or at the whole text when there are none, and only
// at the first pattern in them: "Images (*.png *.bmp)" gives "png", and "All (*)" gives an empty
// string.
QString FilterSuffix(const QString& filter) {
  static const QRegularExpression inParens(u"\\(([^)]*)\\)\\s*$"_s);
  // The extension may contain dots but no wildcards, so "*.tar.gz" gives "tar.gz" while "*.*"
  // gives nothing.
  static const QRegularExpression plain(u"^\\*\\.([^*?\\[\\]\\s]+)$"_s);
  const QRegularExpressionMatch m = inParens.match(filter);
  const QString patterns = m.hasMatch() ? m.captured(1) : filter;
  // When the parentheses are empty, value(0) returns an empty string instead of failing, and that
  // does not match.
  const QRegularExpressionMatch first =
      plain.match(patterns.split(u' ', Qt::SkipEmptyParts).value(0));
  return first.hasMatch() ? first.captured(1) : QString();
}

ExportTarget QtDialogs::SaveExport(QWidget* parent, const QString& title,
                                   const QStringList& filters, const QString& option,
                                   bool checked) {
  QFileDialog dlg(parent, title);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  // Qt's own dialog: the platform's has no room for the check box.
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setNameFilters(filters);
  // The dialog is the box's parent and deletes it, so its state has to be read before this
  // function returns.
  auto* box = new QCheckBox(option, &dlg);
  box->setChecked(checked);
  // Rows count from 0, so rowCount() is the first free row; the box goes there, below the dialog's
  // own controls and across the full width.
  if (auto* grid = qobject_cast<QGridLayout*>(dlg.layout()))
    grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
  dlg.setDefaultSuffix(FilterSuffix(filters.value(0)));
  QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg,
                   [&dlg](const QString& filter) { dlg.setDefaultSuffix(FilterSuffix(filter)); });
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  // indexOf gives -1 when the selected filter is not in the list; the first filter is then
  // reported, so the index can be used with a list that is not empty.
  const int filter = static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
  return {QFile::encodeName(dlg.selectedFiles().first()).toStdString(), filter < 0 ? 0 : filter,
          box->isChecked()};
}

// Red sits in the lowest byte: 0x00FF8000 is red 0, green 0x80, blue 0xFF. The top byte is ignored
// on the way in and zero on the way out.
bool QtDialogs::ChooseColor(QWidget* parent, std::uint32_t& color) {
  const QColor preset(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                      static_cast<int>((color >> 16) & 0xFF));
  const QColor chosen = QColorDialog::getColor(preset, parent);
  // Qt reports a cancelled colour dialog as an invalid colour.
  if (!chosen.isValid()) return false;
  color = static_cast<std::uint32_t>(chosen.red()) |
          static_cast<std::uint32_t>(chosen.green()) << 8 |
          static_cast<std::uint32_t>(chosen.blue()) << 16;
  return true;
}

void QtDialogs::Message(QWidget* parent, const QString& title, const QString& text,
                        MessageKind kind) {
  if (kind == MessageKind::Error)
    QMessageBox::critical(parent, title, text);
  else
    QMessageBox::information(parent, title, text);
}

// No is the default button, so pressing Enter without reading does not agree to anything.
bool QtDialogs::AskYesNo(QWidget* parent, const QString& title, const QString& text) {
  return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

bool QtDialogs::EditPanelSizes(QWidget* parent, std::vector<PanelSize>& sizes) {
  PanelSizesDialog dlg(sizes, parent);
  if (dlg.exec() != QDialog::Accepted) return false;
  sizes = dlg.Sizes();
  return true;
}

// The buttons are custom ones, so the answer is found by comparing clickedButton() with them, not
// from the value of exec(). Whatever is neither save nor discard counts as Cancel, the answer that
// loses no changes.
UnsavedChoice QtDialogs::AskUnsaved(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
  // The class has no Q_OBJECT and so no tr() of its own; the translation context is spelled out
  // and must stay the same as in the translation files.
  QPushButton* save = box.addButton(QCoreApplication::translate("dotbento::Dialogs", "保存"),
                                    QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(
      QCoreApplication::translate("dotbento::Dialogs", "保存しない"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(
      QCoreApplication::translate("dotbento::Dialogs", "キャンセル"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  // Esc and the window's close button then act as the cancel button.
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return UnsavedChoice::Save;
  if (box.clickedButton() == discard) return UnsavedChoice::Discard;
  return UnsavedChoice::Cancel;
}

// Without choices the user types a number; with them the user picks from a list of exactly those
// sizes.
bool QtDialogs::AskPixelSize(QWidget* parent, const QString& fontName,
                             const std::vector<int>& choices, int& size) {
  const QString title = QCoreApplication::translate("dotbento::Dialogs", "ピクセルサイズ");
  bool ok = false;
  if (choices.empty()) {
    const int chosen = QInputDialog::getInt(
        parent, title,
        QCoreApplication::translate("dotbento::Dialogs", "%1 を何ピクセルで変換しますか")
            .arg(fontName),
        size, 1, 255, 1, &ok);
    if (ok) size = chosen;
    return ok;
  }
  QStringList items;
  // A preset that is not among the choices leaves the first one selected: with 12, 16 and 24, size
  // 16 selects index 1 and size 20 index 0.
  int current = 0;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    items << QString::number(choices[i]);
    if (choices[i] == size) current = static_cast<int>(i);
  }
  // The false makes the list read-only, so the text returned is one of the numbers put in above
  // and toInt can read it back.
  const QString chosen = QInputDialog::getItem(
      parent, title,
      QCoreApplication::translate("dotbento::Dialogs", "%1 のどの大きさを変換しますか")
          .arg(fontName),
      items, current, false, &ok);
  if (ok) size = chosen.toInt();
  return ok;
}

// The message is decoded as UTF-8, so exceptions that get here should carry their text in that
// encoding.
void ShowException(Dialogs& dialogs, QWidget* parent, const std::exception& e) {
  dialogs.Message(parent, u"Dotbento"_s, QString::fromUtf8(e.what()), MessageKind::Error);
}

}  // namespace dotbento
