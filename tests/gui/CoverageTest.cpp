// What the text needs of the fonts, in the window: the count of missing
// characters beside the status bar's messages, hollow boxes at their cells,
// and the kanji font saved as the text's subset or as a C array.
#include <QLabel>
#include <QTextCursor>
#include <algorithm>
#include <filesystem>

#include "export/ExportFormat.h"
#include "fontx/FontxValidate.h"
#include "fontx/FontxWriter.h"
#include "platform/SjisCodec.h"
#include "render/LcdFrame.h"
#include "render/TextCoverage.h"
#include "support/FormTest.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// In the kanji font: 漢 (0x8ABF) and the symbols of row 0x81; not: 字 (0x8E9A), 熙 (0xEAA4).
const Blocks kBlocks = {{0x8140, 0x817E}, {0x8A40, 0x8AFC}};

std::vector<std::string> Leftovers(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().rfind(".dotbento-", 0) == 0)
      names.push_back(e.path().filename().string());
  return names;
}

class CoverageTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    kanji_ = Kanji("k.fnt", kBlocks);
    form->AddFontFiles({kanji_, Ank("a.fnt")});
  }
  void SetText(const QString& text) { Ui(form).memo_->setPlainText(text); }
  QString Count() const {
    return Ui(form).missingReadout_->isVisible() ? Ui(form).missingReadout_->text() : QString();
  }
  std::vector<std::string> MemoLines() const {
    const std::string bytes = form->MemoTextBytes();
    std::vector<std::string> lines;
    for (std::string_view l : SplitLines(bytes)) lines.emplace_back(l);
    return lines;
  }
  LayoutParams Params() const {
    return LayoutOf(form->Settings(), form->AnkFontPath(), form->KanjiFontPath());
  }
  // The cells of the characters the fonts lack, by the rule of these fonts
  // alone: lines 16 dots high from (1,1), ASCII in 8-dot ANK cells, every other
  // character in a 16-dot kanji cell, missing when the kanji font (Shift-JIS
  // codes, or code points for the Unicode one) has no block holding it.
  std::vector<Rect> MissingBoxes() const {
    std::vector<FontxBlock> blocks;
    if (!form->KanjiFontPath().empty()) blocks = LoadFontx(form->KanjiFontPath()).blocks;
    const bool unicode = form->KanjiFontPath() != kanji_;
    const auto held = [&](std::uint32_t code) {
      for (const FontxBlock& b : blocks)
        if (b.start <= code && code <= b.end) return true;
      return false;
    };
    std::vector<Rect> cells;
    int y = 1;
    for (QTextBlock b = Ui(form).memo_->document()->begin(); b.isValid(); b = b.next(), y += 16) {
      int x = 1;
      for (char32_t c : b.text().toUcs4()) {
        if (c < 0x80) {
          x += 8;
          continue;
        }
        const std::uint32_t code = unicode ? c : Cp932Code(c);
        if (!held(code)) cells.push_back({x, y, 16, 16});
        x += 16;
      }
    }
    return cells;
  }
  // What the LCD view should show: the composition, with the boxes when asked.
  Bitmap Expected(bool boxes) const {
    const StoredSettings s = form->Settings();
    Bitmap pic;
    ComposeLcd(form->LcdBitmap(), Ui(form).lcdView_->width(), Ui(form).lcdView_->height(),
               s.frameMode, s.frameColor, s.frameInvert, pic);
    if (boxes)
      OutlineCells(pic, MissingBoxes(), s.frameColor, s.frameInvert,
                   {0, 0, pic.Width(), pic.Height()});
    return pic;
  }
  std::string kanji_;
};

TEST_F(CoverageTest, TheStatusBarCountsTheTextsCharactersTheFontsLackBesideItsMessages) {
  SetText(u"漢字字\nA漢"_s);
  EXPECT_EQ(Count(), u"1 文字がフォントにありません"_s);
  EXPECT_EQ(FontShown(), Q(form->AnkFontPath()));  // the readouts keep their place
  Type(Ui(form).memo_, u"熙"_s);
  EXPECT_EQ(Count(), u"2 文字がフォントにありません"_s);
  Ui(form).memo_->selectAll();
  Type(Ui(form).memo_, u"漢"_s);
  EXPECT_EQ(Count(), QString());
  EXPECT_TRUE(Ui(form).missingReadout_->text().isEmpty());

  // No kanji font: each kanji of the text is missing.
  SetText(u"漢字A"_s);
  Ui(form).kanjiList_->setFocus();
  ClickRow(Ui(form).kanjiList_, 0);
  Trigger("removeFontItem");
  EXPECT_EQ(Count(), u"2 文字がフォントにありません"_s);
}

TEST_F(CoverageTest, EveryKindOfEditLeavesTheCountOfTheWholeText) {
  SetText(u"漢\n字A\nB熙\n"_s);
  QPlainTextEdit* memo = Ui(form).memo_;
  const auto cursorAt = [&](int pos, int anchorShift = 0) {
    QTextCursor c(memo->document());
    c.setPosition(pos);
    if (anchorShift) c.setPosition(pos + anchorShift, QTextCursor::KeepAnchor);
    memo->setTextCursor(c);
    return c;
  };
  struct Step {
    const char* what;
    std::function<void()> edit;
  };
  const std::vector<Step> steps = {
      {"lines pasted in the middle of a line", [&] { cursorAt(3).insertText(u"x\n字\ny"_s); }},
      {"a selection across lines removed", [&] { cursorAt(1, 6).removeSelectedText(); }},
      {"a backspace at a line's start joins two lines",
       [&] {
         cursorAt(memo->document()->findBlockByNumber(1).position());
         QTest::keyClick(memo, Qt::Key_Backspace);
       }},
      {"undone", [&] { memo->undo(); }},
      {"undone again", [&] { memo->undo(); }},
      {"redone", [&] { memo->redo(); }},
      {"typed at the end after a line end",
       [&] {
         memo->moveCursor(QTextCursor::End);
         Type(memo, u"\r熙"_s);
       }},
      {"a whole new text", [&] { SetText(u"熙熙\n\n漢"_s); }},
      {"the text loaded from a file",
       [&] { form->OpenText(WriteFile(dir / "t.txt", Sjis("字\r\n\r\n漢\r\nC"))); }},
      {"everything removed", [&] { memo->clear(); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.edit();
    std::vector<std::string> blocks;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
      blocks.push_back(Utf8ToSjis(b.text().toStdString()));
    ASSERT_EQ(Ui(form).tally.Lines(), blocks);
    std::vector<std::string> chars;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
      chars.push_back(b.text().toStdString());
    ASSERT_EQ(Ui(form).tally.Chars(), chars);
    const std::vector<std::string> lines = MemoLines();
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    const std::size_t missing = CheckCoverage(views, Params()).missing.size();
    EXPECT_EQ(Count(), missing ? u"%1 文字がフォントにありません"_s.arg(missing) : QString());
  }
}

TEST_F(CoverageTest, MarkingDrawsAHollowBoxAtEachMissingCellInTheFrameColour) {
  SetText(u"A字漢\n熙"_s);
  const Bitmap text = form->LcdBitmap();
  EXPECT_FALSE(Ui(form).markMissingItem_->isChecked());  // the panel's own picture first
  EXPECT_TRUE(ShowsOnScreen(Ui(form).lcdView_, Expected(false)));

  Trigger("markMissingItem");
  EXPECT_TRUE(Ui(form).markMissingItem_->isChecked());
  EXPECT_TRUE(form->Settings().markMissing);
  const Bitmap marked =
      OnScreen(Ui(form).lcdView_, Ui(form).lcdView_->visibleRegion().boundingRect());
  EXPECT_TRUE(ShowsOnScreen(Ui(form).lcdView_, Expected(true)));
  EXPECT_FALSE(ShowsOnScreen(Ui(form).lcdView_, Expected(false)));
  // The box of 字 (the second cell, after the 8-dot 'A'), in the frame colour.
  EXPECT_EQ(marked.At(9, 1), ColorToPixel(form->Settings().frameColor));
  EXPECT_EQ(marked.At(24, 16), ColorToPixel(form->Settings().frameColor));
  EXPECT_EQ(marked.At(16, 8), kWhite);                // hollow
  EXPECT_TRUE(SamePicture(form->LcdBitmap(), text));  // drawn over the picture, not into the text

  // A missing character typed where it changes no pixel of the text still shows its box.
  Ui(form).memo_->moveCursor(QTextCursor::End);
  Type(Ui(form).memo_, u"字"_s);
  EXPECT_TRUE(SamePicture(form->LcdBitmap(), text));
  EXPECT_TRUE(ShowsOnScreen(Ui(form).lcdView_, Expected(true)));

  Trigger("frameInvertItem");  // inverted with the frames
  EXPECT_TRUE(ShowsOnScreen(Ui(form).lcdView_, Expected(true)));
  Trigger("frameInvertItem");

  // Remembered as a setting, and off again.
  StoredSettings s = form->Settings();
  s.markMissing = false;
  form->ApplySettings(s);
  EXPECT_FALSE(Ui(form).markMissingItem_->isChecked());
  Trigger("markMissingItem");
  Trigger("markMissingItem");
  EXPECT_TRUE(ShowsOnScreen(Ui(form).lcdView_, Expected(false)));
}

TEST_F(CoverageTest, TheSubsetAndTheCArrayAreSavedThroughTheSaveDialog) {
  SetText(u"漢字漢\n、"_s);  // 、 is 0x8141
  // Names that look like the messages' own placeholders stay as they are.
  const std::string subset = dir / "sub%2.fnt", array = dir / "font%3.h";
  dialogs.saveAnswers = {subset, array};
  Trigger("saveSubsetItem");
  ASSERT_EQ(dialogs.saveRequests.size(), 1u);
  EXPECT_EQ(dialogs.saveRequests[0].first, u"テキストのサブセットを保存"_s);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(ValidateFontx(subset).Sound());
  const FontxFont sub = LoadFontx(subset);
  ASSERT_EQ(sub.blocks.size(), 2u);
  EXPECT_EQ(sub.blocks[0].start, 0x8141);
  EXPECT_EQ(sub.blocks[1].start, 0x8ABF);
  EXPECT_EQ(sub.blocks[1].end, 0x8ABF);
  EXPECT_TRUE(Status().startsWith(Q(subset) + u": 2 文字、2 ブロックを保存しました"_s))
      << Status().toStdString();

  Trigger("exportCItem");
  EXPECT_EQ(dialogs.saveRequests[1].first, u"C 配列で書き出し"_s);
  const std::string header = ReadFile(array);
  const std::string bytes = std::to_string(std::filesystem::file_size(kanji_));
  EXPECT_NE(header.find("const unsigned char k_fnt["), std::string::npos);
  EXPECT_NE(header.find(bytes), std::string::npos);
  EXPECT_EQ(Status(), Q(array) + u": "_s + Q(bytes) + u" バイトを k_fnt として書き出しました"_s);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CoverageTest, AFailedSaveNamesTheFileAndLeavesNothing) {
  const std::string font = ReadFile(kanji_);
  std::filesystem::create_directory(dir / "taken");  // a folder where the file would go
  struct Case {
    const char* what;
    const char* action;
    std::string target;
  };
  const std::vector<Case> cases = {
      {"subset into no folder", "saveSubsetItem", dir / "none/sub.fnt"},
      {"subset onto a folder", "saveSubsetItem", dir / "taken"},
      {"subset onto the font itself", "saveSubsetItem", kanji_},
      {"C array into no folder", "exportCItem", dir / "none/font.h"},
      {"C array onto a folder", "exportCItem", dir / "taken"},
      {"C array onto the font itself", "exportCItem", kanji_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    dialogs.saveAnswers = {c.target};
    Trigger(c.action);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(dialogs.messages[0].text.contains(Q(c.target)))
        << dialogs.messages[0].text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "taken"));
    EXPECT_TRUE(Leftovers(dir.path()).empty());
    EXPECT_EQ(ReadFile(kanji_), font);
  }

  // A text with no kanji of the font: nothing to save.
  SetText(u"字A"_s);
  dialogs.messages.clear();
  dialogs.saveAnswers = {dir / "sub.fnt"};
  Trigger("saveSubsetItem");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.contains(u"k.fnt"_s));
  EXPECT_FALSE(std::filesystem::exists(dir / "sub.fnt"));

  // No kanji font: said, and no dialog.
  ClickRow(Ui(form).kanjiList_, 0);
  Trigger("removeFontItem");
  const std::size_t asked = dialogs.saveRequests.size();
  for (const char* action : {"saveSubsetItem", "exportCItem"}) {
    dialogs.messages.clear();
    Trigger(action);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, u"漢字フォントが選ばれていません"_s);
  }
  EXPECT_EQ(dialogs.saveRequests.size(), asked);
}

TEST_F(CoverageTest, ExportForFirmwareWritesTheFormatOfTheChosenFilter) {
  SetText(u"漢字漢\n、"_s);  // 字 is not in the kanji font
  // One filter for each format, as the registry lists them.
  QStringList filters;
  for (const ExportFormat* f : ExportFormats())
    filters << QString::fromUtf8(f->Title().data(), static_cast<qsizetype>(f->Title().size()));
  const auto at = [](const char* name) {
    const auto& all = ExportFormats();
    return static_cast<int>(std::find(all.begin(), all.end(), FindExportFormat(name)) -
                            all.begin());
  };
  const std::string lvgl = dir / "menu.c", raw = dir / "menu.h";
  dialogs.exportAnswers = {{lvgl, at("lvgl"), true}, {raw, at("raw"), false}};
  Trigger("exportFirmwareItem");
  ASSERT_EQ(dialogs.exportQuestions.size(), 1u);
  const auto& asked = dialogs.exportQuestions[0];
  EXPECT_EQ(asked.title, u"ファームウェア用に書き出し"_s);
  EXPECT_EQ(asked.option, u"テキストの文字だけ"_s);
  EXPECT_FALSE(asked.checked);
  ASSERT_EQ(asked.filters.size(), filters.size());
  for (qsizetype i = 0; i < filters.size(); ++i)
    EXPECT_TRUE(asked.filters[i].startsWith(filters[i] + u" (*."_s))
        << asked.filters[i].toStdString();
  EXPECT_TRUE(dialogs.messages.empty());
  // The text's characters the fonts have: 漢 and 、, and 字 a blank kanji cell.
  const std::string c = ReadFile(lvgl);
  EXPECT_NE(c.find("const lv_font_t k_fnt = {"), std::string::npos);
  EXPECT_NE(c.find("3 glyphs, line height 16"), std::string::npos) << c.substr(0, 200);
  EXPECT_TRUE(
      Status().startsWith(Q(lvgl) + u": 3 字を書き出しました（1 文字はフォントにありません）"_s))
      << Status().toStdString();

  // The whole fonts, the option remembered as it was left.
  Trigger("exportFirmwareItem");
  EXPECT_TRUE(dialogs.exportQuestions[1].checked);
  const std::string h = ReadFile(raw);
  EXPECT_NE(h.find("glyph bitmaps for drawing code of your own"), std::string::npos);
  EXPECT_EQ(h.find("the characters of a text only"), std::string::npos);

  // Into no folder: said with the file's name, nothing left behind; cancelled: nothing.
  dialogs.exportAnswers = {{dir / "none/menu.c", at("gfx"), false}};
  Trigger("exportFirmwareItem");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Error);
  EXPECT_TRUE(dialogs.messages[0].text.contains(Q(dir / "none/menu.c")))
      << dialogs.messages[0].text.toStdString();
  EXPECT_FALSE(std::filesystem::exists(dir / "none"));
  EXPECT_TRUE(Leftovers(dir.path()).empty());
  Trigger("exportFirmwareItem");
  EXPECT_EQ(dialogs.exportQuestions.size(), 4u);
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(CoverageTest, AFontWithErrorsIsNotExportedAndTheMessageSaysWhyInJapanese) {
  EXPECT_EQ(ExportOfACutFont(kBlocks),
            Q(dir / "cut.fnt") + u": フォントに誤りがあるため書き出しませんでした\n"_s +
                u"グリフ 1 個がファイルの終わりで切れています (コード 0x8AFC から)"_s);
}

// With a Unicode kanji font the LCD draws characters Shift-JIS lacks: é is in
// the font, 가 is not, and 🍣 has no code a font can index. For a Shift-JIS
// font all three have no code: missing, each a blank kanji cell, boxed.
TEST_F(CoverageTest, AUnicodeKanjiFontIsJudgedByTheCharactersTheLcdDraws) {
  const std::string unicode = WriteFile(
      dir / "u.fnt",
      KanjiFontBytes(16, 16, {{0x00E9, 0x00E9}, {0x6F22, 0x6F22}}, PatternGlyph, "UNICODE"));
  form->AddFontFiles({unicode});
  ASSERT_EQ(form->KanjiFontPath(), unicode);
  SetText(u"é漢가🍣A"_s);
  EXPECT_EQ(Count(), u"2 文字がフォントにありません"_s);
  Ui(form).memo_->moveCursor(QTextCursor::End);
  Type(Ui(form).memo_, u"\r가é字"_s);  // 字 is not in the font either
  EXPECT_EQ(Count(), u"3 文字がフォントにありません"_s);

  Trigger("markMissingItem");
  EXPECT_TRUE(ShowsOnScreen(Ui(form).lcdView_, Expected(true)));
  const Bitmap marked =
      OnScreen(Ui(form).lcdView_, Ui(form).lcdView_->visibleRegion().boundingRect());
  const Pixel frame = ColorToPixel(form->Settings().frameColor);
  EXPECT_EQ(marked.At(33, 1), frame);  // 가, after é and 漢
  EXPECT_EQ(marked.At(49, 1), frame);  // 🍣
  EXPECT_NE(marked.At(1, 1), frame);   // é is drawn

  dialogs.saveAnswers = {dir / "sub.fnt"};
  Trigger("saveSubsetItem");
  EXPECT_TRUE(dialogs.messages.empty());
  const FontxFont sub = LoadFontx(dir / "sub.fnt");
  ASSERT_EQ(sub.blocks.size(), 2u);
  EXPECT_EQ(sub.blocks[0].start, 0x00E9);
  EXPECT_EQ(sub.blocks[1].start, 0x6F22);
  EXPECT_TRUE(
      Status().startsWith(Q(dir / "sub.fnt") + u": 2 文字、2 ブロックを保存しました（3 文字"_s))
      << Status().toStdString();

  // The Shift-JIS font of the same window, and back again.
  ClickRow(Ui(form).kanjiList_, 0);
  ASSERT_EQ(form->KanjiFontPath(), kanji_);
  EXPECT_EQ(Count(), u"4 文字がフォントにありません"_s);  // é, 가, 🍣 and 字
  EXPECT_TRUE(ShowsOnScreen(Ui(form).lcdView_, Expected(true)));
  const Bitmap sjis =
      OnScreen(Ui(form).lcdView_, Ui(form).lcdView_->visibleRegion().boundingRect());
  EXPECT_EQ(sjis.At(1, 1), frame);   // é: a kanji cell, boxed
  EXPECT_EQ(sjis.At(33, 1), frame);  // 가 after 漢
  EXPECT_EQ(sjis.At(49, 1), frame);  // 🍣
  ClickRow(Ui(form).kanjiList_, 1);
  EXPECT_EQ(Count(), u"3 文字がフォントにありません"_s);
}

}  // namespace
}  // namespace dotbento::test
