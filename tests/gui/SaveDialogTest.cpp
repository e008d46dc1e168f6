// The save dialogs: each proposes a name (the kanji font's with "_subset.fnt"
// or ".h", the last text's) in the folder last used for that kind of file,
// which the settings file keeps; the dialog itself adds the chosen filter's
// extension to a name typed without one.
#include <QComboBox>
#include <QFileDialog>
#include <QTimer>
#include <filesystem>

#include "support/FormTest.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

class SaveDialogTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    for (const char* d : {"fonts", "subsets", "headers", "texts"})
      std::filesystem::create_directory(dir / d);
    kanji_ = WriteFile(dir / "fonts/shnmk16.fnt", KanjiFontBytes(16, 16, {{0x8140, 0x817E}}));
    form->AddFontFiles({kanji_});
    Ui(form).memo_->setPlainText(u"、。"_s);
  }
  // What the next save was asked with, answered with answer.
  SaveRequest Asked(const char* action, const std::string& answer) {
    dialogs.saveAnswers = {answer};
    const std::size_t before = dialogs.saves.size();
    Trigger(action);
    if (dialogs.saves.size() != before + 1) {
      ADD_FAILURE() << action << " asked nothing";
      return {};
    }
    return dialogs.saves.back();
  }
  std::string kanji_;
};

TEST_F(SaveDialogTest, EachProposesANameInTheFolderLastUsedForItsKind) {
  const struct {
    const char* action;
    QString name;
    std::string firstDir, answer;
  } kinds[] = {
      {"saveSubsetItem", u"shnmk16_subset.fnt"_s, dir / "fonts", dir / "subsets/a.fnt"},
      {"exportCItem", u"shnmk16.h"_s, dir / "fonts", dir / "headers/a.h"},
      // No text opened yet: the name of the texts' default, where the dialog chooses.
      {"saveTextItem", u"font.txt"_s, {}, dir / "texts/a.txt"},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.action);
    const SaveRequest first = Asked(k.action, k.answer);
    EXPECT_EQ(first.name, k.name);
    EXPECT_EQ(first.startDir, k.firstDir);
    EXPECT_TRUE(std::filesystem::exists(k.answer));
    // Again: where the last one of its kind went, whatever the others did.
    EXPECT_EQ(Asked(k.action, {}).startDir, GetFilePath(k.answer));
  }
  ASSERT_TRUE(Close());
  const std::string ini = ReadFile(Ini());
  for (const std::string& key : {"text_dir=" + dir / "texts", "subset_dir=" + dir / "subsets",
                                 "export_dir=" + dir / "headers"})
    EXPECT_NE(ini.find("\r\n" + key + "\r\n"), std::string::npos) << key;

  Start();
  form->AddFontFiles({kanji_});
  EXPECT_EQ(Asked("saveSubsetItem", {}).startDir, dir / "subsets");
  EXPECT_EQ(Asked("exportCItem", {}).startDir, dir / "headers");
  EXPECT_EQ(Asked("saveTextItem", {}).startDir, dir / "texts");
}

TEST(FilterSuffix, TheFirstPatternsExtensionOrNone) {
  const struct {
    QString filter, suffix;
  } rows[] = {
      {u"font *.fnt (*.fnt)"_s, u"fnt"_s},
      {u"C header *.h (*.h)"_s, u"h"_s},
      {u"*.txt"_s, u"txt"_s},
      {u"Fonts (*.fnt *.bdf)"_s, u"fnt"_s},
      {u"u8g2 (*.c)"_s, u"c"_s},
      {u"all (*)"_s, QString()},
      {u"odd (*.f?t)"_s, QString()},
      {QString(), QString()},
  };
  for (const auto& r : rows) EXPECT_EQ(FilterSuffix(r.filter), r.suffix) << r.filter.toStdString();
}

// The real dialog, driven as a user would: it opens in the folder with the
// name proposed, and a name typed without an extension gets the filter's.
TEST(QtSaveDialog, OpensInTheFolderWithTheNameAndAddsTheFiltersExtension) {
  TempDir dir;
  const struct {
    const char* what;
    int filter;  // the one chosen
    QString typed;
    std::string saved;
  } rows[] = {
      {"typed bare", 0, u"typed"_s, dir / "typed.fnt"},
      {"typed with its own", 0, u"own.bin"_s, dir / "own.bin"},
      {"all files chosen", 1, u"bare"_s, dir / "bare"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    QString shownDir, shownName;
    QTimer::singleShot(0, [&] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dlg) return;
      shownDir = dlg->directory().absolutePath();
      shownName = QFileInfo(dlg->selectedFiles().value(0)).fileName();
      if (r.filter != 0) {
        auto* types = dlg->findChild<QComboBox*>(u"fileTypeCombo"_s);
        if (types) {
          types->setCurrentIndex(r.filter);
          emit types->activated(r.filter);  // as a choice by the user
          emit types->textActivated(types->itemText(r.filter));
        }
      }
      dlg->selectFile(r.typed);
      QMetaObject::invokeMethod(dlg, "accept");
    });
    QtDialogs dialogs;
    const std::string saved = dialogs.SaveFile(nullptr, {u"テキストのサブセットを保存"_s,
                                                         {u"font *.fnt (*.fnt)"_s, u"all (*)"_s},
                                                         dir.path(),
                                                         u"shnmk16_subset.fnt"_s});
    EXPECT_EQ(shownDir, Q(dir.path()));
    EXPECT_EQ(shownName, u"shnmk16_subset.fnt"_s);
    EXPECT_EQ(saved, r.saved);
  }
}

}  // namespace
}  // namespace dotbento::test
