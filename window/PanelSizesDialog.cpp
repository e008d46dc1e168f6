/*
 * Lays out the dialog and carries out its edits on two lists that must stay in step: row i of
 * sizesList_ shows sizes_[i]. AddSize passes the cleaned text to AddUserPanel together with
 * sizes_, then shows either the message or a new row, while RemoveSize erases the same index from
 * both lists. A successful edit also clears the problem text.
 */
#include "PanelSizesDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

namespace {

QString Shown(PanelSize size) { return QString::fromStdString(PanelName(size)); }

}  // namespace

PanelSizesDialog::PanelSizesDialog(std::vector<PanelSize> sizes, QWidget* parent)
    : QDialog(parent), sizes_(std::move(sizes)) {
  setObjectName(u"panelSizesDialog"_s);
  setWindowTitle(tr("パネルのサイズ"));
  sizesList_ = new QListWidget;
  sizesList_->setObjectName(u"sizesList"_s);
  for (const PanelSize& s : sizes_) sizesList_->addItem(Shown(s));
  removeButton_ = new QPushButton(tr("削除(&D)"));
  removeButton_->setObjectName(u"removeSizeButton"_s);
  // A push button in a QDialog is auto-default: once focused, it would take Enter over from the
  // add button.
  removeButton_->setAutoDefault(false);
  sizeEdit_ = new QLineEdit;
  sizeEdit_->setObjectName(u"edSize"_s);
  sizeEdit_->setPlaceholderText(u"296x128"_s);
  auto* add = new QPushButton(tr("追加(&A)"));
  add->setObjectName(u"addSizeButton"_s);
  // Enter in the field adds the size rather than closing the dialog.
  add->setDefault(true);
  problemLabel_ = new QLabel;
  problemLabel_->setObjectName(u"sizeProblemLabel"_s);
  problemLabel_->setWordWrap(true);
  QPalette red = problemLabel_->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  problemLabel_->setPalette(red);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  for (QAbstractButton* b : buttons->buttons())
    if (auto* p = qobject_cast<QPushButton*>(b)) p->setAutoDefault(false);

  auto* field = new QLabel(tr("幅x高さ(&W):"));
  field->setBuddy(sizeEdit_);
  // The layout makes the dialog the parent of its widgets, which is why they are created without
  // one.
  auto* grid = new QGridLayout(this);
  grid->addWidget(sizesList_, 0, 0, 1, 2);
  grid->addWidget(removeButton_, 0, 2, Qt::AlignTop);
  grid->addWidget(field, 1, 0);
  grid->addWidget(sizeEdit_, 1, 1);
  grid->addWidget(add, 1, 2);
  grid->addWidget(problemLabel_, 2, 0, 1, 3);
  grid->addWidget(buttons, 3, 0, 1, 3);

  connect(add, &QPushButton::clicked, this, &PanelSizesDialog::AddSize);
  connect(removeButton_, &QPushButton::clicked, this, &PanelSizesDialog::RemoveSize);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // Cancel only closes the dialog: sizes_ keeps its edits, so Sizes() does not return to the old
  // list.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(sizesList_, &QListWidget::currentRowChanged, this,
          [this](int row) { removeButton_->setEnabled(row >= 0); });
  removeButton_->setEnabled(false);
  sizeEdit_->setFocus();
}

void PanelSizesDialog::AddSize() {
  const QString typed = sizeEdit_->text();
  // Full-width digits and a times sign, as a Japanese input method types them, read as ASCII.
  const QString ascii = typed.normalized(QString::NormalizationForm_KC).replace(u'\u00D7', u'x');
  // A typed ２９６×１２８ arrives here as 296x128. The new size must end up last in sizes_, since its
  // row is appended and RemoveSize goes by index.
  const PanelSizeCheck check = AddUserPanel(sizes_, ascii.toStdString());
  if (!check.size) {
    ShowProblem(QString::fromStdString(check.message));
    sizeEdit_->selectAll();
    sizeEdit_->setFocus();
    return;
  }
  ShowProblem({});
  sizesList_->addItem(Shown(*check.size));
  sizesList_->setCurrentRow(sizesList_->count() - 1);
  sizeEdit_->clear();
  sizeEdit_->setFocus();
}

void PanelSizesDialog::RemoveSize() {
  const int row = sizesList_->currentRow();
  // With no current row this is -1; the method is public, so it cannot rely on the button being
  // disabled.
  if (row < 0 || row >= static_cast<int>(sizes_.size())) return;
  sizes_.erase(sizes_.begin() + row);
  delete sizesList_->takeItem(row);
  ShowProblem({});
}

void PanelSizesDialog::ShowProblem(const QString& text) { problemLabel_->setText(text); }

}  // namespace dotbento
