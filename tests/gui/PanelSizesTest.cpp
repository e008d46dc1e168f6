// The dialog of the user's panel sizes: what it adds, what it refuses and why.
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "support/WindowTest.h"
#include "window/PanelSizesDialog.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

struct Dialog {
  explicit Dialog(std::vector<PanelSize> sizes) : dlg(std::move(sizes)) {
    dlg.show();
    edit = dlg.findChild<QLineEdit*>(u"edSize"_s);
    list = dlg.findChild<QListWidget*>(u"sizesList"_s);
    problem = dlg.findChild<QLabel*>(u"sizeProblemLabel"_s);
    remove = dlg.findChild<QPushButton*>(u"removeSizeButton"_s);
  }
  // Typed and entered with the Enter key, as a user adds a size.
  void Enter(const QString& text) {
    edit->setFocus();
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  QStringList Listed() const { return Items(list); }

  PanelSizesDialog dlg;
  QLineEdit* edit = nullptr;
  QListWidget* list = nullptr;
  QLabel* problem = nullptr;
  QPushButton* remove = nullptr;
};

TEST(PanelSizesDialog, AddsGoodSizesAndRefusesOthersNamingTheTextAndTheReason) {
  Dialog d({{200, 100}});
  ASSERT_TRUE(d.edit && d.list && d.problem && d.remove);
  EXPECT_EQ(d.dlg.windowTitle(), u"パネルのサイズ"_s);
  EXPECT_EQ(d.Listed(), QStringList{u"200x100"_s});

  struct Case {
    QString typed;
    QString added;    // empty: refused
    QString message;  // for a refusal
  };
  const Case cases[] = {
      {u" 64 X 48 "_s, u"64x48"_s, {}},
      {u"２５６ｘ１０"_s, u"256x10"_s, {}},  // as a Japanese input method types it
      {u"100×50"_s, u"100x50"_s, {}},
      {u"1x599"_s, u"1x599"_s, {}},
      {u"abc"_s,
       {},
       u"「abc」はパネルのサイズではありません: 幅x高さ (例 296x128) で入力してください"_s},
      {{}, {}, u"「」はパネルのサイズではありません: 幅x高さ (例 296x128) で入力してください"_s},
      {u"12x34x5"_s,
       {},
       u"「12x34x5」はパネルのサイズではありません: 幅x高さ (例 296x128) で入力してください"_s},
      {u"0x10"_s, {}, u"「0x10」: 幅は 1 から 599 ピクセルまでです"_s},
      {u"600x10"_s, {}, u"「600x10」: 幅は 1 から 599 ピクセルまでです"_s},
      {u"10x600"_s, {}, u"「10x600」: 高さは 1 から 599 ピクセルまでです"_s},
      {u"-5x10"_s,
       {},
       u"「-5x10」はパネルのサイズではありません: 幅x高さ (例 296x128) で入力してください"_s},
      {u"296x128"_s, {}, u"296x128 はすでに一覧にあります"_s},  // a preset
      {u"200X100"_s, {}, u"200x100 はすでに一覧にあります"_s},
  };
  QStringList listed = d.Listed();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    d.Enter(c.typed);
    EXPECT_TRUE(d.dlg.isVisible());  // Enter adds; it does not close the dialog
    if (!c.added.isEmpty()) listed << c.added;
    EXPECT_EQ(d.Listed(), listed);
    EXPECT_EQ(d.problem->text(), c.message);
    // A refused text stays to be mended; an added one is cleared.
    EXPECT_EQ(d.edit->text(), c.added.isEmpty() ? c.typed : QString());
  }
  ASSERT_EQ(d.dlg.Sizes().size(), 5u);
  EXPECT_EQ(d.dlg.Sizes()[2], (PanelSize{256, 10}));
  // The next good size clears the message.
  d.Enter(u"7x7"_s);
  EXPECT_TRUE(d.problem->text().isEmpty());
}

TEST(PanelSizesDialog, RemovesTheSelectedSizeAndRefusesMoreThanTheMost) {
  std::vector<PanelSize> many;
  for (int i = 1; many.size() < kMaxUserPanels; ++i) many.push_back({i, 1});
  Dialog d(many);
  EXPECT_FALSE(d.remove->isEnabled());  // nothing selected
  d.Enter(u"5x5"_s);
  EXPECT_EQ(d.problem->text(), u"自分のサイズは 200 個までです: 先にどれかを削除してください"_s);
  EXPECT_EQ(d.dlg.Sizes().size(), kMaxUserPanels);

  d.list->setCurrentRow(1);
  ASSERT_TRUE(d.remove->isEnabled());
  QTest::mouseClick(d.remove, Qt::LeftButton);
  EXPECT_EQ(d.dlg.Sizes().size(), kMaxUserPanels - 1);
  EXPECT_EQ(d.dlg.Sizes()[1], (PanelSize{3, 1}));
  EXPECT_EQ(d.list->count(), static_cast<int>(kMaxUserPanels) - 1);
  EXPECT_EQ(d.list->item(1)->text(), u"3x1"_s);
  d.Enter(u"5x5"_s);
  EXPECT_EQ(d.dlg.Sizes().back(), (PanelSize{5, 5}));
  EXPECT_TRUE(d.problem->text().isEmpty());

  // OK accepts the list, Cancel rejects it.
  auto* box = d.dlg.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(d.dlg.result(), QDialog::Accepted);
  Dialog other({});
  QTest::mouseClick(other.dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                    Qt::LeftButton);
  EXPECT_EQ(other.dlg.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace dotbento::test
