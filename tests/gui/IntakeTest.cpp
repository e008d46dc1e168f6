// Fonts into the lists: dialog, drops, the probe, the list rules, selection,
// the attribute listing, deletion, and fonts that went away.
#include <sys/stat.h>
#include <unistd.h>

#include <QMenu>
#include <QScrollBar>
#include <filesystem>

#include "fontx/FontxReader.h"
#include "platform/IniFile.h"
#include "render/GlyphTable.h"
#include "support/FilePermissions.h"
#include "support/FormTest.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

using IntakeTest = FormTest;

// The answer for a dialog is queued before the action that opens it, because trigger() runs the
// whole intake before it returns. The batch holds one kanji font and two single-byte fonts, so
// each list has a last arrival to select.
TEST_F(IntakeTest, FontDialogAddsEachKindToItsListAndSelectsTheLastOfEach) {
  const std::string k1 = Kanji("k1.fnt"), a1 = Ank("a1.fnt"), a2 = Ank("a2.fnt");
  dialogs.openAnswers.push_back({k1, a1, a2});
  Ui(form).openFontButton_->trigger();

  // An ASSERT, not an EXPECT, because the next line indexes the first request.
  ASSERT_EQ(dialogs.openRequests.size(), 1u);
  // r refers into dialogs.openRequests, which the second dialog below adds to, so everything read
  // through it comes before that.
  const OpenRequest& r = dialogs.openRequests[0];
  EXPECT_EQ(r.title, u"フォントを開く"_s);
  EXPECT_EQ(r.filters,
            (QStringList{u"font *.fnt,*.tlf,*.bdf,*.pcf,*.otb,*.ttf,*.otf,*.ttc (*.fnt *.tlf *.bdf "
                         u"*.pcf *.pcf.gz *.otb *.ttf *.otf *.ttc)"_s,
                         u"all (*)"_s}));
  EXPECT_EQ(r.startDir, "");  // the default "font.fnt" has no folder

  EXPECT_EQ(Items(Ui(form).kanjiList_), QStringList{u"k1.fnt"_s});
  EXPECT_EQ(Items(Ui(form).ankList_), (QStringList{u"a1.fnt"_s, u"a2.fnt"_s}));
  EXPECT_EQ(SelectedText(Ui(form).kanjiList_), u"k1.fnt"_s);
  EXPECT_EQ(SelectedText(Ui(form).ankList_), u"a2.fnt"_s);
  // The single-byte list is handled last.
  EXPECT_EQ(FontShown(), Q(a2));
  // Both lists select a font here, but there is one last font file for the whole form, and the
  // list handled last sets it.
  EXPECT_EQ(FileName(form->Settings().lastFontFile).fullName, a2);
  EXPECT_EQ(form->AnkFontPath(), a2);
  EXPECT_EQ(form->KanjiFontPath(), k1);
  // Row 1 of the sorted list is a2.fnt, and the entry carries the full path although the list
  // shows only the file name.
  EXPECT_EQ(Ui(form).ankList_->FileAt(1)->fullName, a2);

  // The next dialog starts in the folder of the font last selected.
  Ui(form).openFontButton_->trigger();
  EXPECT_EQ(dialogs.openRequests.back().startDir, dir.path());
}

// No answer is queued for either dialog, which is how a test cancels one. Both dialogs must still
// have been asked for, so the count of 2 shows that the actions ran.
TEST_F(IntakeTest, CancelledDialogChangesNothing) {
  Ui(form).openFontButton_->trigger();
  Ui(form).openTextButton_->trigger();
  EXPECT_EQ(dialogs.openRequests.size(), 2u);
  EXPECT_EQ(Ui(form).ankList_->count() + Ui(form).kanjiList_->count(), 0);
  // Four lines is the text the memo starts with.
  EXPECT_EQ(Lines(Ui(form).memo_).size(), 4);
}

// The two chosen files lie in different folders, the first in "texts" and the second in its
// parent. The next start folder therefore shows which of the two was remembered as the last text.
TEST_F(IntakeTest, TextDialogOffersTextFilesFromTheLastTextFolder) {
  const std::string sub = dir / "texts";
  std::filesystem::create_directory(sub);
  const std::string t = WriteFile(sub + "/a.txt", "first");
  dialogs.openAnswers.push_back({t, WriteFile(dir / "b.txt", "second")});
  Ui(form).openTextButton_->trigger();
  EXPECT_EQ(dialogs.openRequests[0].filters, (QStringList{u"text *.txt (*.txt)"_s, u"all (*)"_s}));
  EXPECT_EQ(Lines(Ui(form).memo_), QStringList{u"first"_s});  // the first chosen file
  Ui(form).openTextButton_->trigger();
  // The folder of a.txt, the file that was opened, and not that of b.txt, which came last in the
  // answer.
  EXPECT_EQ(dialogs.openRequests[1].startDir, sub);
}

// One set of dropped files and the state expected after it. The same case runs against three drop
// targets, so the expectations must not depend on where the files land.
struct DropCase {
  const char* what;
  std::vector<const char*> files;  // made in the folder; *.txt hold their own name
  QStringList kanji, ank;
  QString memoFirstLine;  // empty: the memo keeps its text
};

// GoogleTest finds this overload through the parameter's namespace and prints the case's name in a
// failure. Without it the struct would be shown as raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.what; }

// FormTest already is a test fixture, so the parameter comes in through WithParamInterface and not
// through TestWithParam, which would bring a second test base class.
class DropTest : public FormTest, public ::testing::WithParamInterface<DropCase> {
 protected:
  // The name decides what is written: "kanji" gives a double-byte font, "ank" a single-byte one,
  // and any other name a file whose text is that name. The search minds case, so the two marks
  // must stay in lower case in a case's file names, as in "kanji.FNT". Paths come back in the
  // order of c.files, which the cases with two texts rely on.
  std::vector<std::string> Make(const DropCase& c) {
    std::vector<std::string> paths;
    for (const char* f : c.files) {
      const std::string name = f;
      if (name.find("kanji") != std::string::npos)
        paths.push_back(Kanji(name));
      else if (name.find("ank") != std::string::npos)
        paths.push_back(Ank(name));
      else
        paths.push_back(WriteFile(dir / name, name));
    }
    return paths;
  }
  // Compares the sorted lists and the first memo line. An empty memoFirstLine stands for the
  // memo's starting text, so a case without a text file also proves that the drop left the memo
  // alone.
  void ExpectTaken(const DropCase& c) {
    EXPECT_EQ(Items(Ui(form).kanjiList_), c.kanji);
    EXPECT_EQ(Items(Ui(form).ankList_), c.ank);
    const QString first = c.memoFirstLine.isEmpty() ? u"漢字フォント表示"_s : c.memoFirstLine;
    EXPECT_EQ(Lines(Ui(form).memo_).first(), first);
  }
};

// Qt delivers drag and drop events of a scroll area to its viewport, so the drop is aimed there
// and not at the memo itself.
TEST_P(DropTest, OnTheMemo) {
  ASSERT_TRUE(DropOn(Ui(form).memo_->viewport(), Make(GetParam())));
  ExpectTaken(GetParam());
  // Each text file made here is a single line, so a memo that took one has 1 line and an untouched
  // memo has its 4.
  EXPECT_EQ(Lines(Ui(form).memo_).size(), GetParam().memoFirstLine.isEmpty() ? 4 : 1);
}

// The drop goes to the single-byte list in every case, also when the case holds kanji fonts. Those
// must still end up in the kanji list: the font's kind picks the list, not the target.
TEST_P(DropTest, OnAFontList) {
  ASSERT_TRUE(DropOn(Ui(form).ankList_->viewport(), Make(GetParam())));
  ExpectTaken(GetParam());
}

// The LCD view gets the drop directly, since the event goes to the widget and not to a viewport.
TEST_P(DropTest, OnTheLcdView) {
  ASSERT_TRUE(DropOn(Ui(form).lcdView_, Make(GetParam())));
  ExpectTaken(GetParam());
}

// Eight cases run against three targets, which makes 24 tests. In "other_extensions" the files
// x.TXT2 and noext hold plain text but leave the memo as it was, while ONE.Txt is taken as text.
// The last argument turns "what" into part of the test name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest,
    ::testing::Values(
        DropCase{"one_text_file", {"one.txt"}, {}, {}, u"one.txt"_s},
        // Files are taken by their content: the first text file is the text, beside
        // fonts too; a FONTX2 font by its signature, whatever its name.
        DropCase{"two_text_files", {"one.txt", "two.txt"}, {}, {}, u"one.txt"_s},
        DropCase{"text_and_font", {"one.txt", "ank.fnt"}, {}, {u"ank.fnt"_s}, u"one.txt"_s},
        DropCase{"tlf_by_its_content", {"ank.tlf"}, {}, {u"ank.tlf"_s}, {}},
        DropCase{
            "other_extensions", {"ank.fnt.bak", "x.TXT2", "noext"}, {}, {u"ank.fnt.bak"_s}, {}},
        DropCase{
            "capital_extensions", {"kanji.FNT", "ank.Fnt"}, {u"kanji.FNT"_s}, {u"ank.Fnt"_s}, {}},
        DropCase{"capital_text", {"ONE.Txt"}, {}, {}, u"ONE.Txt"_s},
        DropCase{"both_kinds_in_any_order",
                 {"ank2.fnt", "kanji2.fnt", "ank1.fnt", "kanji1.fnt"},
                 {u"kanji1.fnt"_s, u"kanji2.fnt"_s},
                 {u"ank1.fnt"_s, u"ank2.fnt"_s},
                 {}}),
    [](const auto& info) { return std::string(info.param.what); });

// A FONTX2 font named .bin or with no extension, as the desktop hands it
// over by its signature, and a text beside it: all taken, the text said.
TEST_F(IntakeTest, FilesAreTakenByTheirContentAndATextBesideFontsIsSaid) {
  const std::string bin = WriteFile(dir / "font.bin", AnkFontBytes(8, 16));
  const std::string bare = Kanji("KANJIFONT");
  const std::string text = WriteFile(dir / "menu.txt", "menu");
  // Both fonts and the text go in through one call, with the text between the fonts, so a text in
  // the middle must not end the intake of what follows it.
  form->AddFiles({bin, text, bare});
  EXPECT_EQ(Items(Ui(form).ankList_), QStringList{u"font.bin"_s});
  EXPECT_EQ(Items(Ui(form).kanjiList_), QStringList{u"KANJIFONT"_s});
  EXPECT_EQ(Lines(Ui(form).memo_).first(), u"menu"_s);
  EXPECT_TRUE(Status().contains(Q(text) + u" をテキストとして開きました"_s))
      << Status().toStdString();
  // A batch that is taken in whole is reported in the status bar only and opens no message box.
  EXPECT_TRUE(dialogs.messages.empty());
  // Something that is neither is named, not dropped in silence.
  form->AddFiles({WriteFile(dir / "notes.md", "# notes")});
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.contains(Q(dir / "notes.md")));
}

TEST_F(IntakeTest, OtherDropsStillReachTheMemo) {
  QMimeData mime;
  mime.setText(u"dragged text"_s);
  // The drag carries text and no file URLs, so the form has nothing to take from it. Qt creates
  // drag events in the ignored state, so an accepted one means that a receiver said yes.
  QDragEnterEvent enter({5, 5}, Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(Ui(form).memo_->viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());  // by the memo itself
}

TEST_F(IntakeTest, FileNamesThatAreNotUtf8SurviveTheDrop) {
  // The byte 0x8A cannot start a UTF-8 sequence, so a path that went through a plain UTF-8
  // conversion on its way would lose these bytes and no longer find the file.
  const std::string path = dir / "\x8a\xbf\x8e\x9a.fnt";  // 漢字 in Shift-JIS bytes
  WriteFile(path, AnkFontBytes(8, 16));
  ASSERT_TRUE(DropOn(Ui(form).kanjiList_->viewport(), {path}));
  // Dropped on the kanji list, but the font is a single-byte one, so its entry appears in the
  // other list. The ASSERT guards FileAt(0) below.
  ASSERT_EQ(Ui(form).ankList_->count(), 1);
  EXPECT_EQ(Ui(form).ankList_->FileAt(0)->fullName, path);
  EXPECT_EQ(form->AnkFontPath(), path);
}

// The batch mixes two good fonts with three kinds of failure: a signature cut short, a code type
// that is neither 0 nor 1, and a path where no file exists. A failure must stop neither the files
// after it nor the collecting of reasons into one message.
TEST_F(IntakeTest, ABatchWithBadFilesTakesTheOthersAndNamesEachBadOneOnce) {
  // An entry from an earlier batch. It sorts after a.fnt, which lets the checks below tell the
  // last font of the batch from the last row of the list.
  dialogs.openAnswers.push_back({Ank("keep.fnt")});
  Ui(form).openFontButton_->trigger();
  const std::string bad = WriteFile(dir / "bad.fnt", "FONTX"),
                    type2 = WriteFile(dir / "type2.fnt", Header("X", 8, 8, 2)),
                    gone = dir / "gone.fnt";
  const std::vector<std::string> batch = {Ank("a.fnt"), bad, Kanji("k.fnt"), type2, gone};
  dialogs.openAnswers.push_back(batch);
  Ui(form).openFontButton_->trigger();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, u"Error"_s);
  const QStringList lines = dialogs.messages[0].text.split(u'\n');
  // Guards the indexing of lines[0] to lines[3]: one heading and one line for each of the three
  // bad files.
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0], u"次のファイルは取り込めませんでした:"_s);
  // In the batch's order, each with its reason.
  EXPECT_EQ(lines[1], Q(bad) + u": Unknown Codetype or not Fontx2 file"_s);
  EXPECT_EQ(lines[2], Q(type2) + u": Unknown Codetype or not Fontx2 file"_s);
  EXPECT_EQ(lines[3], u"ファイル "_s + Q(gone) + u" を開けません"_s);
  // The reason for a file that cannot be opened already contains its path, so the path must not be
  // put in front of it a second time.
  EXPECT_EQ(dialogs.messages[0].text.count(Q(gone)), 1);
  // The good ones are in, the last of each kind selected.
  EXPECT_EQ(Items(Ui(form).ankList_), (QStringList{u"a.fnt"_s, u"keep.fnt"_s}));
  EXPECT_EQ(Items(Ui(form).kanjiList_), QStringList{u"k.fnt"_s});
  // a.fnt is the batch's only single-byte font, so it becomes current although keep.fnt is the
  // last row.
  EXPECT_EQ(form->AnkFontPath(), dir / "a.fnt");
  EXPECT_EQ(form->KanjiFontPath(), dir / "k.fnt");

  // A drop of bad files only changes nothing and says so once, too.
  const QString status = Status();
  ASSERT_TRUE(DropOn(form.get(), {bad, type2}));
  ASSERT_EQ(dialogs.messages.size(), 2u);
  // Two line breaks are the heading and two bad files, so each is listed once.
  EXPECT_EQ(dialogs.messages[1].text.count(u'\n'), 2);
  EXPECT_EQ(Ui(form).ankList_->count(), 2);
  // The status text was taken before the drop, and a drop that adds nothing must leave it as it
  // was.
  EXPECT_EQ(Status(), status);
}

TEST_F(IntakeTest, AFontWhoseHeaderOrBlockTableIsCutIsRefusedWithItsNameAndReason) {
  // Header() gives 17 bytes: 6 of signature, 8 of name, then width, height and code type. Code
  // type 1 needs a block count next. The added 0x05 announces 5 blocks, of which none follows, so
  // this file ends inside the table, while the other one ends before the count.
  const std::string cutTable = WriteFile(dir / "cut-table.fnt", Header("T", 16, 16, 1) + '\x05');
  const std::string cutHeader = WriteFile(dir / "cut-header.fnt", Header("T", 16, 16, 1));
  const struct {
    std::string path;
    QString reason;
  } rows[] = {{cutTable, u"のコードブロック表が途中で切れています (5 ブロック)"_s},
              {cutHeader, u"のヘッダーが途中で切れています (17 バイト)"_s}};
  for (const auto& row : rows) {
    // Both rows share one form, so the messages of the first must go before the second is counted.
    // The list also keeps a.fnt from the first row, and the second row takes it in again without
    // adding an entry.
    dialogs.messages.clear();
    dialogs.openAnswers.push_back({Ank("a.fnt"), row.path});
    Ui(form).openFontButton_->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The whole text is compared, so the reason follows the path directly and nothing comes after
    // it.
    EXPECT_EQ(dialogs.messages[0].text, u"次のファイルは取り込めませんでした:\nファイル "_s +
                                            Q(row.path) + u" "_s + row.reason);
    EXPECT_EQ(Ui(form).kanjiList_->count(), 0);
    EXPECT_EQ(Items(Ui(form).ankList_), QStringList{u"a.fnt"_s});  // the batch's good font
  }
}

TEST_F(IntakeTest, ListsSortIgnoringCaseAndKeepOneEntryPerName) {
  std::filesystem::create_directory(dir / "other");
  // Kept in a variable because the same path is dropped a second time below and is later named as
  // the one replaced.
  const std::string first = Ank("b.fnt");
  DropOn(form.get(), {Ank("c.FNT"), first, Ank("A.fnt"), Ank("a2.fnt")});
  EXPECT_EQ(Items(Ui(form).ankList_),
            (QStringList{u"A.fnt"_s, u"a2.fnt"_s, u"b.fnt"_s, u"c.FNT"_s}));
  // The same file again selects its entry.
  DropOn(form.get(), {first});
  EXPECT_EQ(Ui(form).ankList_->count(), 4);
  EXPECT_EQ(SelectedText(Ui(form).ankList_), u"b.fnt"_s);
  EXPECT_EQ(FontShown(), Q(first));
  // B.FNT from another folder takes the entry of b.fnt, and the status bar
  // names the path it replaced.
  const std::string again = WriteFile(dir / "other/B.FNT", AnkFontBytes(8, 8));
  DropOn(form.get(), {again});
  // This is the order that shows case being ignored: by plain character codes B.FNT would stand
  // before a2.fnt, in the second row.
  EXPECT_EQ(Items(Ui(form).ankList_),
            (QStringList{u"A.fnt"_s, u"a2.fnt"_s, u"B.FNT"_s, u"c.FNT"_s}));
  EXPECT_EQ(SelectedText(Ui(form).ankList_), u"B.FNT"_s);
  EXPECT_EQ(Ui(form).ankList_->Selected()->fullName, again);
  EXPECT_EQ(form->AnkFontPath(), again);
  EXPECT_EQ(Status(), Q(first) + u" を "_s + Q(again) + u" に置き換えました"_s);
  // Closing and starting again shows that the replacement was stored too, and not only shown: row
  // 2 has the new path after the restart.
  ASSERT_TRUE(Close());
  Start();
  EXPECT_EQ(Ui(form).ankList_->FileAt(2)->fullName, again);
}

// Two kinds of selection are told apart here. A drop selects its last font and makes it current,
// while SelectRow only moves the highlight. After the first drop b.fnt is current, and
// SelectRow(0) then highlights a.fnt without making it current.
TEST_F(IntakeTest, AListThatGetsNothingFromABatchKeepsItsSelectionAndDoesNotRun) {
  const std::string ank = Ank("a.fnt"), k1 = Kanji("k1.fnt");
  DropOn(form.get(), {ank, Ank("b.fnt")});
  Ui(form).ankList_->SelectRow(0);
  // This batch has a kanji font only. If the single-byte list were handled as well, its
  // highlighted a.fnt would become current and replace b.fnt in the last check.
  DropOn(form.get(), {k1});
  EXPECT_EQ(SelectedText(Ui(form).ankList_), u"a.fnt"_s);
  EXPECT_EQ(FontShown(), Q(k1));
  EXPECT_EQ(form->AnkFontPath(), dir / "b.fnt");  // the program's selection ran nothing
}

TEST_F(IntakeTest, AttributeListingOfBothKindsInTheExactFormats) {
  // Four bytes in Shift-JIS, two for each character. The name field has 8 bytes, so the listing
  // below shows the two characters followed by 4 spaces.
  const std::string name = std::string("\x8a\xbf\x8e\x9a", 4);  // 漢字
  // A glyph of 16 by 16 dots takes 32 bytes, and a block's offset is the one before it plus its
  // glyphs. The first block has 0x7E - 0x40 + 1 = 63 codes, so the second starts at 30 + 63 * 32 =
  // 2046, or 0x7FE. That one has 125 codes, so the third starts at 2046 + 4000 = 6046, or 0x179E.
  // Offsets are listed in hexadecimal and glyph counts in decimal.
  const std::string k = Kanji("k.fnt", {{0x8140, 0x817E}, {0x8180, 0x81FC}, {0x889F, 0x88A0}}, 16,
                              PatternGlyph, name);
  DropOn(form.get(), {k, Ank("a.fnt", 8, 16, PatternGlyph, "ANK")});
  EXPECT_EQ(Lines(Ui(form).ankAttrs_),
            (QStringList{u"id      :[FONTX2]"_s, u"name    :[ANK     ]"_s, u"xsize   :[8]"_s,
                         u"ysize   :[16]"_s, u"codetype:[0]"_s, u"fontbytes:[16]"_s}));
  // 18 header bytes and 3 blocks of 4: the glyphs start at 0x1E.
  EXPECT_EQ(Lines(Ui(form).kanjiAttrs_),
            (QStringList{u"id      :[FONTX2]"_s, u"name    :[漢字    ]"_s, u"xsize   :[16]"_s,
                         u"ysize   :[16]"_s, u"codetype:[1]"_s, u"fontbytes:[32]"_s,
                         u"tnum     :[3]"_s, u"  0:8140/817E[  1E/ 63]"_s,
                         u"  1:8180/81FC[ 7FE/125]"_s, u"  2:889F/88A0[179E/  2]"_s}));
  // Filling the box must not leave it scrolled to the end of the listing.
  EXPECT_EQ(Ui(form).kanjiAttrs_->verticalScrollBar()->value(), 0);
}

TEST_F(IntakeTest, AFullKanjiFontListsAllItsBlocksScrolledToTheTop) {
  const std::string font = Kanji("full.fnt", FullKanjiBlocks());
  DropOn(form.get(), {font});
  const QStringList lines = Lines(Ui(form).kanjiAttrs_);
  // Six attribute lines, the line with the number of blocks, and one line for each of the 94
  // blocks.
  ASSERT_EQ(lines.size(), 7 + 94);
  EXPECT_EQ(lines[6], u"tnum     :[94]"_s);
  // The glyphs start after 18 header bytes and 94 blocks of 4 bytes: 18 + 376 = 394, or 0x18A.
  EXPECT_EQ(lines[7], u"  0:8140/817E[ 18A/ 63]"_s);
  // The blocks come in 47 pairs of 63 and 125 codes, 8836 in all. Before the last block lie 8836 -
  // 125 = 8711 glyphs of 32 bytes, and 394 + 8711 * 32 = 279146, or 0x4426A.
  EXPECT_EQ(lines.last(), u" 93:EF80/EFFC[4426A/125]"_s);
  EXPECT_EQ(Ui(form).kanjiAttrs_->verticalScrollBar()->value(), 0);
}

TEST_F(IntakeTest, ClickingAnEntryMakesItCurrentAndDrawsItsPreview) {
  const std::string a = Ank("a.fnt"), b = Ank("b.fnt", 8, 8);
  const std::string k1 = Kanji("k1.fnt", {{0x8B40, 0x8B7E}, {0x8B80, 0x8BFC}}),
                    k2 = Kanji("k2.fnt", {{0x8B40, 0x8B7E}}, 12);
  // The drop leaves b.fnt and k2.fnt selected, so the clicks on row 0 below are real changes in
  // both lists.
  DropOn(form.get(), {a, b, k1, k2});
  ClickRow(Ui(form).ankList_, 0);
  EXPECT_EQ(FontShown(), Q(a));
  EXPECT_EQ(form->AnkFontPath(), a);
  Bitmap expected;
  // The expected picture comes from the same drawing function the form's table is compared with:
  // 32 columns by 8 rows from code 0 cover the 256 single-byte codes. With glyphs of 8 by 16 dots
  // that is 256 by 128 dots.
  GlyphTableStyle ank{a, &expected, 32, 8, 0};
  DrawGlyphTable(ank);
  EXPECT_TRUE(SamePicture(form->AnkTableBitmap(), expected));
  // The picture is 128 dots high, but only its top 94 rows are compared with what the widget
  // shows.
  EXPECT_TRUE(SamePicture(Crop(Grab(Ui(form).ankTable_), 256, 94), Crop(expected, 256, 94)));

  ClickRow(Ui(form).kanjiList_, 0);
  EXPECT_EQ(form->KanjiFontPath(), k1);
  // 16 columns by 4 rows from 0x8B40 make 256 by 64 dots with this font, so the crop of the widget
  // below is compared with the whole picture.
  GlyphTableStyle kanji{k1, &expected, 16, 4, 0x8B40};
  DrawGlyphTable(kanji);
  EXPECT_TRUE(SamePicture(form->KanjiTableBitmap(), expected));
  EXPECT_TRUE(SamePicture(Crop(Grab(Ui(form).kanjiTable_), 256, 64), expected));
  EXPECT_EQ(FileName(form->Settings().lastFontFile).fullName, k1);

  // The keyboard selects too.
  QTest::keyClick(Ui(form).kanjiList_, Qt::Key_Down);
  EXPECT_EQ(form->KanjiFontPath(), k2);
  // k2.fnt has glyphs 12 dots wide, so the width of 16 columns shows that its table was really
  // drawn.
  EXPECT_EQ(form->KanjiTableBitmap().Width(), 16 * 12);
}

TEST_F(IntakeTest, AFontGoneAfterItsAdditionIsReadAsEmptyAndNamedInAMessage) {
  const std::string k = Kanji("k.fnt"), a = Ank("a.fnt"), k2 = Kanji("k2.fnt");
  DropOn(form.get(), {a, k, k2});
  // A copy made before the font goes away, to compare with the table at the end.
  const Bitmap ankPreview = form->AnkTableBitmap();
  ClickRow(Ui(form).kanjiList_, 0);
  ASSERT_EQ(form->KanjiFontPath(), k);
  std::filesystem::remove(k);
  // Moving to k2.fnt and back makes the form select k.fnt anew, now that its file is gone.
  ClickRow(Ui(form).kanjiList_, 1);
  ClickRow(Ui(form).kanjiList_, 0);

  // Its header reads as zeros: the single-byte path, whatever its list.
  EXPECT_EQ(form->AnkFontPath(), k);
  // The kanji side stays on k2.fnt, because a header of zeros has code type 0 and takes the
  // single-byte path.
  EXPECT_EQ(form->KanjiFontPath(), k2);
  EXPECT_TRUE(SamePicture(form->AnkTableBitmap(), ankPreview));
  EXPECT_EQ(Lines(Ui(form).ankAttrs_),
            (QStringList{u"id      :[]"_s, u"name    :[]"_s, u"xsize   :[0]"_s, u"ysize   :[0]"_s,
                         u"codetype:[0]"_s, u"fontbytes:[0]"_s}));
  // The LCD, drawn without it, says once that it is gone.
  EXPECT_TRUE(Status().contains(Q(k))) << Status().toStdString();
  // Several parts of the form need the font after the click, but the user gets one message only.
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.contains(Q(k))) << dialogs.messages[0].text.toStdString();
  EXPECT_EQ(Ui(form).kanjiList_->count(), 2);
  EXPECT_EQ(Lines(Ui(form).memo_).size(), 4);
}

TEST_F(IntakeTest, AFontThatCannotBeOpenedIsNamedAndTheListsStay) {
  const std::string a = Ank("a.fnt"), b = Ank("b.fnt");
  DropOn(form.get(), {a, b});
  ::chmod(a.c_str(), 0);
  {
    // File modes do not keep a process that runs as root from opening a file, so chmod alone would
    // not be enough. The click has to happen while this object lives, and the test stops if it did
    // not take effect.
    const FilePermissionsBind asAUser;
    ASSERT_TRUE(asAUser.ok());
    ClickRow(Ui(form).ankList_, 0);
  }
  ::chmod(a.c_str(), 0644);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.contains(Q(a)));
  // A failed opening is no reason to drop the entry: both fonts are still listed.
  EXPECT_EQ(Items(Ui(form).ankList_), (QStringList{u"a.fnt"_s, u"b.fnt"_s}));
}

class DeleteTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    DropOn(form.get(), {Ank("a.fnt"), Ank("b.fnt"), Ank("c.fnt"), Kanji("k.fnt")});
  }
  // The right button on the selected entry, which it leaves selected.
  void Press(FontListBox* box) { ClickRow(box, std::max(box->SelectedRow(), 0), Qt::RightButton); }
};

TEST_F(DeleteTest, TheRightButtonSelectsTheEntryItPointsAtAndDeletingSelectsTheLastOne) {
  ClickRow(Ui(form).ankList_, 1);
  // The right button goes to another row than the selected one, so the test can tell the entry
  // pointed at from the entry selected before.
  ClickRow(Ui(form).ankList_, 0, Qt::RightButton);
  // Selected as a click selects, so the pop-up acts on what it points at.
  EXPECT_EQ(SelectedText(Ui(form).ankList_), u"a.fnt"_s);
  EXPECT_EQ(form->AnkFontPath(), dir / "a.fnt");
  EXPECT_EQ(FontShown(), Q(dir / "a.fnt"));
  Trigger("removeFontItem");
  EXPECT_EQ(Items(Ui(form).ankList_), (QStringList{u"b.fnt"_s, u"c.fnt"_s}));
  // c.fnt is the last row. The row that moved up into the place of a.fnt is b.fnt, and it is not
  // selected.
  EXPECT_EQ(SelectedText(Ui(form).ankList_), u"c.fnt"_s);
  EXPECT_EQ(FontShown(), Q(dir / "c.fnt"));
  EXPECT_EQ(form->AnkFontPath(), dir / "c.fnt");
  // The right button below the entries selects nothing else.
  QTest::mouseClick(Ui(form).ankList_->viewport(), Qt::RightButton, {},
                    {5, Ui(form).ankList_->viewport()->height() - 2});
  // The click was 2 dots above the lower edge of the viewport, below the two rows left.
  EXPECT_EQ(SelectedText(Ui(form).ankList_), u"c.fnt"_s);
}

TEST_F(DeleteTest, APopUpOpenedFromTheKeyboardActsOnTheListWithTheFocus) {
  Press(Ui(form).ankList_);  // the mouse was last on the ANK list
  FontListBox* kanji = Ui(form).kanjiList_;
  kanji->setFocus();
  const QPoint at = kanji->viewport()->rect().center();
  // The event is made by hand with the keyboard as its reason, so no mouse press on the kanji list
  // comes before it. Only the focus can lead the command to that list.
  QContextMenuEvent key(QContextMenuEvent::Keyboard, at, kanji->viewport()->mapToGlobal(at));
  QApplication::sendEvent(kanji->viewport(), &key);
  // The menu does not have to be visible when sendEvent returns, so the test waits for it.
  ASSERT_TRUE(WaitUntil([&] { return Ui(form).fontListMenu_->isVisible(); }));
  // The command runs after the menu is closed, so the list it acts on has to be remembered beyond
  // that.
  Ui(form).fontListMenu_->close();
  Trigger("removeFontItem");
  EXPECT_EQ(kanji->count(), 0);
  EXPECT_EQ(Ui(form).ankList_->count(), 3);
}

// Deleting the only entry and deleting all must end in the same empty state. The test sets no
// answer for the question that delete-all asks, so it relies on the test dialogs answering yes by
// default.
TEST_F(DeleteTest, EmptyingAListClearsItsPathListingAndTable) {
  const std::pair<const char*, const char*> ways[] = {{"the only entry", "removeFontItem"},
                                                      {"all", "removeAllFontsItem"}};
  for (const auto& [what, command] : ways) {
    SCOPED_TRACE(what);
    // The first round finds k.fnt in the list already and keeps its one entry. The second round
    // needs the drop, since the first has emptied the list.
    DropOn(form.get(), {Kanji("k.fnt")});
    // Listing and table must have content first, or the checks for emptiness below would prove
    // nothing.
    ASSERT_FALSE(Lines(Ui(form).kanjiAttrs_).join(u""_s).isEmpty());
    ASSERT_FALSE(form->KanjiTableBitmap().Empty());
    Press(Ui(form).kanjiList_);
    Trigger(command);
    EXPECT_EQ(Ui(form).kanjiList_->count(), 0);
    EXPECT_EQ(form->KanjiFontPath(), "");
    EXPECT_EQ(Ui(form).kanjiAttrs_->toPlainText(), u""_s);
    EXPECT_TRUE(form->KanjiTableBitmap().Empty());
    // The widget itself is checked as well as the bitmap behind it, since an old picture could
    // stay on the screen after the bitmap is emptied.
    const Bitmap shown = Grab(Ui(form).kanjiTable_);
    Bitmap blank(shown.Width(), shown.Height());
    blank.Fill(kWhite);
    EXPECT_TRUE(SamePicture(shown, blank));
    // The other list shows its font as before.
    EXPECT_EQ(form->AnkFontPath(), dir / "c.fnt");
    EXPECT_FALSE(Lines(Ui(form).ankAttrs_).join(u""_s).isEmpty());
    EXPECT_FALSE(form->AnkTableBitmap().Empty());
  }
}

TEST_F(DeleteTest, DeleteAllAsksAndOnlyYesDeletes) {
  Press(Ui(form).ankList_);
  dialogs.yes = false;
  Trigger("removeAllFontsItem");
  // Guards questions[0] and shows that one command asks one question.
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0],
            std::make_pair(u"警告!"_s, u"フォントリストから全て削除しますか？"_s));
  EXPECT_EQ(Ui(form).ankList_->count(), 3);
  EXPECT_EQ(form->AnkFontPath(), dir / "c.fnt");

  dialogs.yes = true;
  // No second Press: a refused question leaves the command pointed at the same list.
  Trigger("removeAllFontsItem");
  EXPECT_EQ(Ui(form).ankList_->count(), 0);
  EXPECT_EQ(form->AnkFontPath(), "");
  EXPECT_EQ(Ui(form).kanjiList_->count(), 1);
  EXPECT_EQ(form->KanjiFontPath(), dir / "k.fnt");
}

// SetUp has filled both lists and selected entries by a drop, but that does not choose a list to
// delete from. Delete-all must not even ask its question then.
TEST_F(DeleteTest, BeforeAnyPressOnAListDeletingDoesNothing) {
  Trigger("removeFontItem");
  Trigger("removeAllFontsItem");
  EXPECT_TRUE(dialogs.questions.empty());
  EXPECT_EQ(Ui(form).ankList_->count(), 3);
  EXPECT_EQ(Ui(form).kanjiList_->count(), 1);
}

TEST_F(IntakeTest, FilesOnTheCommandLineAreTakenInOnceTheWindowIsShown) {
  const std::string a = Ank("a.fnt"), k = Kanji("k.fnt");
  const std::string t = WriteFile(dir / "t.txt", "cmd");
  // The kanji font comes first on the command line, yet each font lands in the list of its kind.
  Start({k, a});
  EXPECT_EQ(Items(Ui(form).ankList_), QStringList{u"a.fnt"_s});
  EXPECT_EQ(Items(Ui(form).kanjiList_), QStringList{u"k.fnt"_s});
  Start({t});
  EXPECT_EQ(Lines(Ui(form).memo_), QStringList{u"cmd"_s});

  // Relative to the folder the program starts in, and stored absolute, so a
  // start from elsewhere still finds them.
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::create_directory(dir / "sub");
  std::filesystem::current_path(dir / "sub");
  // The two paths are relative in different ways, and both lead out of "sub" to the fonts in its
  // parent folder.
  Start({"../a.fnt", "./../k.fnt"});
  // The current folder belongs to the whole process, so it is put back before the checks, where a
  // failed ASSERT would leave the test and take the changed folder into the next ones.
  std::filesystem::current_path(was);
  // The path is made absolute by putting the start folder in front. The ".." stays in it, while
  // the leading "./" of the other path is gone.
  EXPECT_EQ(form->AnkFontPath(), dir / "sub/../a.fnt");
  EXPECT_EQ(form->KanjiFontPath(), dir / "sub/../k.fnt");
  ASSERT_TRUE(Close());
  const IniFile ini(Ini());
  // Paths are stored with a "#" in front, so the raw value in the file differs from the path the
  // form gives back.
  EXPECT_EQ(ini.ReadString("ank_list", "0", ""), "#" + dir / "sub/../a.fnt");
  EXPECT_EQ(ini.ReadString("kanji_list", "0", ""), "#" + dir / "sub/../k.fnt");
  // The single-byte font is the last one opened although the kanji font was named after it,
  // because the single-byte list is handled last.
  EXPECT_EQ(ini.ReadString("property", "oLastOpenFontFile", ""), "#" + dir / "sub/../a.fnt");
  // This start happens in the original folder, not in "sub", so the lists can only be filled from
  // the stored absolute paths.
  Start();
  EXPECT_EQ(Items(Ui(form).ankList_), QStringList{u"a.fnt"_s});
  EXPECT_EQ(Items(Ui(form).kanjiList_), QStringList{u"k.fnt"_s});
}

}  // namespace
}  // namespace dotbento::test
