// The glyph editor in the window: strokes the LCD and the glyph table follow
// at once, one undo step each, a missing character added, saves that keep
// the old font whole when they fail, and the question before edits are lost.
#include <sys/stat.h>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QToolBar>

#include "fontx/FontxReader.h"
#include "fontx/GlyphPicture.h"
#include "support/FilePermissions.h"
#include "support/FormTest.h"
#include "window/GlyphEditor.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The row 0x81 symbols (、 is 0x8141) and 漢 (0x8ABF); not ① (0x8740, row 13).
const Blocks kBlocks = {{0x8140, 0x817E}, {0x8A40, 0x8AFC}};

class GlyphEditorTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    ApplySetting(*form, &StoredSettings::kCodeStart, 0x8140);
    kanji_ = Kanji("k.fnt", kBlocks);
    ank_ = Ank("a.fnt");
    form->AddFontFiles({kanji_, ank_});
    Ui(form).memo_->setPlainText(u"A、①"_s);
    QApplication::processEvents();
  }
  GlyphEditor* Editor() { return form->findChild<GlyphEditor*>(); }
  QWidget* Canvas() { return Editor()->findChild<QWidget*>(u"edCanvas"_s); }
  void Act(const char* name) {
    QAction* a = Editor()->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }
  QString Missing() const {
    return Ui(form).missingReadout_->isVisible() ? Ui(form).missingReadout_->text() : QString();
  }
  // A drag over the canvas from pixel (x0, y0) to (x1, y1).
  void Drag(int x0, int y0, int x1, int y1, Qt::MouseButton button = Qt::LeftButton) {
    const int s = static_cast<GlyphCanvas*>(Canvas())->Scale();
    auto at = [s](int x, int y) { return QPoint(x * s + s / 2, y * s + s / 2); };
    QTest::mousePress(Canvas(), button, {}, at(x0, y0));
    QTest::mouseMove(Canvas(), at((x0 + x1) / 2, (y0 + y1) / 2));
    QTest::mouseMove(Canvas(), at(x1, y1));
    QTest::mouseRelease(Canvas(), button, {}, at(x1, y1));
  }
  // The glyph of code as the window's readers see it now.
  std::string Seen(const std::string& path, std::uint16_t code) {
    FontxReader r(path);
    std::vector<std::uint8_t> buf(FontxReader::kGlyphBufSize);
    r.ReadGlyph(code, buf.data());
    return GlyphPicture(buf.data(), r.Info().xsize, r.Info().ysize);
  }
  std::string kanji_, ank_;
};

TEST_F(GlyphEditorTest, StrokesShowAtOnceAndUndoOneStepEach) {
  const Bitmap lcdBefore = form->LcdBitmap(), tableBefore = form->KanjiTableBitmap();
  const std::string before = Seen(kanji_, 0x8141);
  Trigger("editGlyphItem");
  ASSERT_NE(Editor(), nullptr);
  ASSERT_TRUE(Editor()->isVisible());
  ASSERT_TRUE(Editor()->GoTo(u"、"_s));
  EXPECT_EQ(Editor()->Code(), 0x8141);
  EXPECT_TRUE(Editor()->Caption().contains(u"0x8141"_s)) << Editor()->Caption().toStdString();
  EXPECT_TRUE(Editor()->Caption().contains(u"、"_s));

  // Ink from (0, 0) to (15, 0): the LCD and the table show it before the release.
  Drag(0, 0, 15, 0);
  const std::string drawn = Seen(kanji_, 0x8141);
  EXPECT_EQ(drawn.substr(0, 17), std::string(16, '#') + "\n");
  EXPECT_NE(form->LcdBitmap() == lcdBefore, true);
  EXPECT_NE(form->KanjiTableBitmap() == tableBefore, true);
  // Right-drag clears.
  Drag(0, 0, 3, 0, Qt::RightButton);
  EXPECT_EQ(Seen(kanji_, 0x8141).substr(0, 17), "...." + std::string(12, '#') + "\n");

  Act("edUndo");
  EXPECT_EQ(Seen(kanji_, 0x8141), drawn);
  Act("edUndo");
  EXPECT_EQ(Seen(kanji_, 0x8141), before);
  EXPECT_TRUE(form->LcdBitmap() == lcdBefore);
  EXPECT_TRUE(form->KanjiTableBitmap() == tableBefore);
  Act("edRedo");
  EXPECT_EQ(Seen(kanji_, 0x8141), drawn);
  // Nothing reached the disk.
  EXPECT_EQ(ReadFile(kanji_), KanjiFontBytes(16, 16, kBlocks));

  // A whole-glyph tool is one step too, and Ctrl+Z undoes it in the editor.
  Act("edInvert");
  EXPECT_EQ(Seen(kanji_, 0x8141).substr(0, 17), std::string(16, '.') + "\n");
  // The user works in the editor: its window is the active one, and the keys
  // go where its focus is (the glyph, not the code field typed into).
  QApplication::setActiveWindow(Editor());
  ASSERT_EQ(QApplication::focusWidget(), Canvas());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Seen(kanji_, 0x8141), drawn);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Seen(kanji_, 0x8141).substr(0, 17), std::string(16, '.') + "\n");
}

TEST_F(GlyphEditorTest, AddsAMissingCharacterSavesItAndFindsItAfterARestart) {
  EXPECT_FALSE(Missing().isEmpty());
  Trigger("editGlyphItem");
  ASSERT_TRUE(Editor()->GoTo(u"①"_s));
  EXPECT_EQ(Editor()->Code(), 0x8740);
  // Added at once, in a block of its own; blank, it is still missing.
  EXPECT_EQ(FontxReader(kanji_).TableCount(), 3u);
  EXPECT_FALSE(Missing().isEmpty());
  Drag(2, 2, 2, 13);
  EXPECT_TRUE(Missing().isEmpty()) << Missing().toStdString();
  Act("edUndo");
  Act("edUndo");
  // The addition undone gives the blocks back as they were.
  EXPECT_FALSE(Missing().isEmpty());
  EXPECT_EQ(FontxReader(kanji_).TableCount(), 2u);
  Act("edRedo");
  Act("edRedo");
  EXPECT_TRUE(Missing().isEmpty());
  const std::string drawn = Seen(kanji_, 0x8740);
  Act("edSave");
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(Editor()->windowTitle().endsWith(u"*"_s));
  ASSERT_TRUE(Close());
  Start();
  EXPECT_EQ(form->KanjiFontPath(), kanji_);
  EXPECT_TRUE(Missing().isEmpty());
  EXPECT_EQ(Seen(kanji_, 0x8740), drawn);
  EXPECT_EQ(drawn.substr(17 * 2, 17), "..#.............\n");
}

TEST_F(GlyphEditorTest, DoubleClickOnTheTableOpensThatGlyph) {
  // The third glyph of the second row of the 16 x 4 table from 0x8140.
  QTest::mouseDClick(Ui(form).kanjiTable_, Qt::LeftButton, {}, QPoint(2 * 16 + 3, 16 + 3));
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(Editor()->isVisible());
  EXPECT_EQ(Editor()->Path(), kanji_);
  EXPECT_EQ(Editor()->Code(), 0x8152);
  // The ANK table: 'A' is 0x41, row 2 column 1 of 32 x 8 cells of 8 x 16.
  QTest::mouseDClick(Ui(form).ankTable_, Qt::LeftButton, {}, QPoint(1 * 8 + 2, 2 * 16 + 2));
  EXPECT_EQ(Editor()->Path(), ank_);
  EXPECT_EQ(Editor()->Code(), 0x41);
}

TEST_F(GlyphEditorTest, AnkGlyphThroughTheClipboard) {
  Trigger("editGlyphItem");
  ASSERT_TRUE(Editor()->GoTo(u"A"_s));
  EXPECT_EQ(Editor()->Path(), ank_);
  std::string rows;
  for (int y = 0; y < 16; ++y) rows += y == 0 || y == 15 ? "########\n" : "#......#\n";
  QApplication::clipboard()->setText(QString::fromLatin1(rows));
  Act("edPaste");
  EXPECT_EQ(Seen(ank_, 0x41), rows);
  Act("edNext");
  EXPECT_EQ(Editor()->Code(), 0x42);
  Act("edCopy");
  const std::string b = Seen(ank_, 0x42);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), b);
  // A picture of another size is refused, and says the size wanted.
  QApplication::clipboard()->setText(u"##\n##\n"_s);
  Act("edPaste");
  EXPECT_TRUE(Editor()->Note().contains(u"8x16"_s)) << Editor()->Note().toStdString();
  EXPECT_EQ(Seen(ank_, 0x42), b);
}

TEST_F(GlyphEditorTest, UnsavedEditsAskBeforeAnotherFontOrClosing) {
  const std::string other = Kanji("other.fnt", {{0x8140, 0x817E}});
  form->AddFontFiles({other});
  Ui(form).kanjiList_->SelectRow(0);  // k.fnt, sorted first
  Ui(form).kanjiList_->onClick(Ui(form).kanjiList_);
  ASSERT_EQ(form->KanjiFontPath(), kanji_);
  Trigger("editGlyphItem");
  ASSERT_TRUE(Editor()->GoTo(u"0x8141"_s));
  Drag(0, 0, 5, 5);
  const std::string edited = Seen(kanji_, 0x8141);
  auto selectOther = [&] {
    Ui(form).kanjiList_->setCurrentRow(1);  // the user's click
    QApplication::processEvents();
  };

  dialogs.unsavedChoice = UnsavedChoice::Cancel;
  selectOther();
  ASSERT_EQ(dialogs.unsavedQuestions.size(), 1u);
  EXPECT_TRUE(dialogs.unsavedQuestions[0].second.contains(u"k.fnt"_s));
  EXPECT_EQ(form->KanjiFontPath(), kanji_);
  EXPECT_EQ(Ui(form).kanjiList_->SelectedRow(), 0);
  EXPECT_EQ(Seen(kanji_, 0x8141), edited);

  // Closing asks too; cancelled, the window stays.
  EXPECT_FALSE(Close());
  EXPECT_EQ(dialogs.unsavedQuestions.size(), 2u);

  dialogs.unsavedChoice = UnsavedChoice::Discard;
  selectOther();
  EXPECT_EQ(form->KanjiFontPath(), other);
  EXPECT_EQ(ReadFile(kanji_), KanjiFontBytes(16, 16, kBlocks));
  EXPECT_NE(Seen(kanji_, 0x8141), edited);
  // The editor goes on with the font selected now, at the same code.
  EXPECT_EQ(Editor()->Path(), other);
  EXPECT_EQ(Editor()->Code(), 0x8141);

  // Removing an edited font from its list asks too; cancelled, it stays listed.
  Drag(0, 0, 5, 0);
  dialogs.unsavedChoice = UnsavedChoice::Cancel;
  const std::size_t asked = dialogs.unsavedQuestions.size();
  Ui(form).kanjiList_->setFocus();
  ClickRow(Ui(form).kanjiList_, 1);
  Trigger("removeFontItem");
  EXPECT_EQ(dialogs.unsavedQuestions.size(), asked + 1);
  EXPECT_EQ(Ui(form).kanjiList_->count(), 2);
  dialogs.unsavedChoice = UnsavedChoice::Discard;
  Trigger("removeFontItem");
  EXPECT_EQ(Ui(form).kanjiList_->count(), 1);
  EXPECT_EQ(ReadFile(other), KanjiFontBytes(16, 16, {{0x8140, 0x817E}}));
  EXPECT_TRUE(Close());
}

// A font that cannot be written over (read-only): the window names the file
// and why, offers Save as, and the new file is listed and selected.
TEST_F(GlyphEditorTest, ReadOnlyFontIsSavedUnderANewNameAndListedSo) {
  ::chmod(kanji_.c_str(), 0444);
  const FilePermissionsBind asAUser;
  ASSERT_TRUE(asAUser.ok());
  Trigger("editGlyphItem");
  ASSERT_TRUE(Editor()->GoTo(u"漢"_s));
  EXPECT_EQ(Editor()->Code(), 0x8ABF);
  Drag(1, 1, 1, 14);
  const std::string drawn = Seen(kanji_, 0x8ABF);
  dialogs.yes = true;
  const std::string renamed = dir / "k2.fnt";
  dialogs.saveAnswers = {renamed};
  Act("edSave");
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_TRUE(dialogs.questions[0].second.contains(QString::fromStdString(kanji_)));
  EXPECT_TRUE(dialogs.questions[0].second.contains(u"read-only"_s) ||
              dialogs.questions[0].second.contains(u"読み取り専用"_s))
      << dialogs.questions[0].second.toStdString();
  EXPECT_EQ(ReadFile(kanji_), KanjiFontBytes(16, 16, kBlocks));
  EXPECT_EQ(Seen(renamed, 0x8ABF), drawn);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(form->KanjiFontPath(), renamed);
  EXPECT_EQ(Ui(form).kanjiList_->Selected()->fullName, renamed);
  EXPECT_EQ(Editor()->Path(), renamed);
  // Saved: nothing is asked at close.
  EXPECT_TRUE(Close());
  EXPECT_TRUE(dialogs.unsavedQuestions.empty());
}

}  // namespace
}  // namespace dotbento::test
