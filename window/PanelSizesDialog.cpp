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
  setObjectName(u"dlgPanelSizes"_s);
  setWindowTitle(tr("パネルのサイズ"));
  lbSizes_ = new QListWidget;
  lbSizes_->setObjectName(u"lbSizes"_s);
  for (const PanelSize& s : sizes_) lbSizes_->addItem(Shown(s));
  btnRemove_ = new QPushButton(tr("削除(&D)"));
  btnRemove_->setObjectName(u"btnRemoveSize"_s);
  btnRemove_->setAutoDefault(false);
  edSize_ = new QLineEdit;
  edSize_->setObjectName(u"edSize"_s);
  edSize_->setPlaceholderText(u"296x128"_s);
  auto* add = new QPushButton(tr("追加(&A)"));
  add->setObjectName(u"btnAddSize"_s);
  // Enter in the field adds the size rather than closing the dialog.
  add->setDefault(true);
  lbProblem_ = new QLabel;
  lbProblem_->setObjectName(u"lbSizeProblem"_s);
  lbProblem_->setWordWrap(true);
  QPalette red = lbProblem_->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lbProblem_->setPalette(red);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  for (QAbstractButton* b : buttons->buttons())
    if (auto* p = qobject_cast<QPushButton*>(b)) p->setAutoDefault(false);

  auto* field = new QLabel(tr("幅x高さ(&W):"));
  field->setBuddy(edSize_);
  auto* grid = new QGridLayout(this);
  grid->addWidget(lbSizes_, 0, 0, 1, 2);
  grid->addWidget(btnRemove_, 0, 2, Qt::AlignTop);
  grid->addWidget(field, 1, 0);
  grid->addWidget(edSize_, 1, 1);
  grid->addWidget(add, 1, 2);
  grid->addWidget(lbProblem_, 2, 0, 1, 3);
  grid->addWidget(buttons, 3, 0, 1, 3);

  connect(add, &QPushButton::clicked, this, &PanelSizesDialog::AddClick);
  connect(btnRemove_, &QPushButton::clicked, this, &PanelSizesDialog::RemoveClick);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(lbSizes_, &QListWidget::currentRowChanged, this,
          [this](int row) { btnRemove_->setEnabled(row >= 0); });
  btnRemove_->setEnabled(false);
  edSize_->setFocus();
}

void PanelSizesDialog::AddClick() {
  const QString typed = edSize_->text();
  // Full-width digits and a times sign, as a Japanese input method types them, read as ASCII.
  const QString ascii = typed.normalized(QString::NormalizationForm_KC).replace(u'\u00D7', u'x');
  const PanelSizeCheck check = AddUserPanel(sizes_, ascii.toStdString());
  if (!check.size) {
    ShowProblem(QString::fromStdString(check.message));
    edSize_->selectAll();
    edSize_->setFocus();
    return;
  }
  ShowProblem({});
  lbSizes_->addItem(Shown(*check.size));
  lbSizes_->setCurrentRow(lbSizes_->count() - 1);
  edSize_->clear();
  edSize_->setFocus();
}

void PanelSizesDialog::RemoveClick() {
  const int row = lbSizes_->currentRow();
  if (row < 0 || row >= static_cast<int>(sizes_.size())) return;
  sizes_.erase(sizes_.begin() + row);
  delete lbSizes_->takeItem(row);
  ShowProblem({});
}

void PanelSizesDialog::ShowProblem(const QString& text) { lbProblem_->setText(text); }

}  // namespace dotbento
