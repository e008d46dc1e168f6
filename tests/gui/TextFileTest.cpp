// Text files into the memo and out again, byte for byte.
#include <filesystem>

#include "fontx/FontxReader.h"
#include "platform/Lines.h"
#include "platform/SjisCodec.h"
#include "support/FormTest.h"
#include "support/UnicodeFont.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

using TextFileTest = FormTest;

// ASCII, kanji, half-width katakana, a TAB, the NEC-row 0x8790 (≒, whose
// Unicode form encodes to 0x81E0), undecodable bytes and a final line end.
const std::string kAwkward =
    "ab\tc\r\n\x8a\xbf\x8e\x9a\xb1\r\n\x87\x90 \x81\xE0\r\n"
    "x\x80y\xFD\r\n\r\n";

TEST_F(TextFileTest, OpenedAndSavedUnchangedIsTheSameBytes) {
  const std::string in = WriteFile(dir / "in.txt", kAwkward), out = dir / "out.txt";
  form->OpenText(in);
  EXPECT_EQ(Lines(Ui(form).memo_), (QStringList{u"ab\tc"_s, u"漢字ｱ"_s, u"≒ ≒"_s,
                                                u"x\uF780y\uF7FD"_s, QString(), QString()}));
  dialogs.saveAnswers.push_back(out);
  Ui(form).saveTextButton_->trigger();
  ASSERT_EQ(dialogs.saveRequests.size(), 1u);
  EXPECT_EQ(dialogs.saveRequests[0], std::make_pair(u"テキスト保存"_s, QStringList{u"*.txt"_s}));
  EXPECT_EQ(ReadFile(out), kAwkward);
  EXPECT_EQ(FileName(form->Settings().lastTextFile).fullName, in);  // saving names no new text file

  form->OpenText(out);
  EXPECT_EQ(form->MemoTextBytes(), kAwkward);
}

// Decoded in parts side by side, the memo filled in parts, the tally given
// the lines as read: the same memo, tally and saved bytes as a short file's.
TEST_F(TextFileTest, AFileOfManyMegabytesOpensAndSavesAsAShortOne) {
  const std::string unit = kAwkward + std::string(4000, 'z') + "\r\n";
  std::string bytes;
  while (bytes.size() < (std::size_t{5} << 20)) bytes += unit;
  const std::string in = WriteFile(dir / "in.txt", bytes), out = dir / "out.txt";
  form->OpenText(in);
  const QStringList lines = Lines(Ui(form).memo_);
  const qsizetype repeats = static_cast<qsizetype>(bytes.size() / unit.size());
  ASSERT_EQ(lines.size(), 6 * repeats + 1);
  const QStringList one = {u"ab\tc"_s,          u"漢字ｱ"_s, u"≒ ≒"_s,
                           u"x\uF780y\uF7FD"_s, QString(),  QString(4000, u'z')};
  for (qsizetype at : {qsizetype{0}, 6 * (repeats / 2), 6 * (repeats - 1)})
    EXPECT_EQ(lines.mid(at, 6), one) << at;
  std::vector<std::string> read;
  for (std::string_view line : SplitLines(bytes)) read.emplace_back(line);
  read.emplace_back();
  EXPECT_TRUE(Ui(form).tally.Lines() == read);
  std::vector<std::string> chars;
  for (const QString& line : lines) chars.push_back(line.toStdString());
  EXPECT_TRUE(Ui(form).tally.Chars() == chars);
  dialogs.saveAnswers.push_back(out);
  Ui(form).saveTextButton_->trigger();
  EXPECT_TRUE(ReadFile(out) == bytes);
}

TEST_F(TextFileTest, UndecodableBytesAreReportedWithTheirOffsets) {
  const std::string in = WriteFile(dir / "bad.txt", kAwkward);
  form->OpenText(in);
  EXPECT_EQ(Status(), Q(in) + u": 2 バイトを Shift-JIS として読めません (位置 21, 23)"_s);
  const std::string many = WriteFile(dir / "many.txt", std::string(7, '\x80'));
  form->OpenText(many);
  EXPECT_EQ(Status(),
            Q(many) + u": 7 バイトを Shift-JIS として読めません (位置 0, 1, 2, 3, 4, ...)"_s);
  // A name that looks like the message's own placeholders stays as it is.
  const std::string marked = WriteFile(dir / "%1%2.txt", "\x80");
  form->OpenText(marked);
  EXPECT_EQ(Status(), Q(marked) + u": 1 バイトを Shift-JIS として読めません (位置 0)"_s);
}

TEST_F(TextFileTest, AnEditedLineIsEncodedAfreshAndTheOthersKeepTheirBytes) {
  form->OpenText(WriteFile(dir / "in.txt", "\x87\x90\r\nab"));
  QTextCursor c(Ui(form).memo_->document()->lastBlock());
  c.movePosition(QTextCursor::EndOfBlock);
  Ui(form).memo_->setTextCursor(c);
  Type(Ui(form).memo_, u"〜"_s);
  EXPECT_EQ(form->MemoTextBytes(), "\x87\x90\r\nab\x81\x60");
}

TEST_F(TextFileTest, CharactersWithoutAShiftJisCodeAreSavedAsUtf8AndNamed) {
  Ui(form).memo_->setPlainText(u"漢字 é\n🍣"_s);
  const std::string out = dir / "out.txt";
  dialogs.saveAnswers.push_back(out);
  Ui(form).saveTextButton_->trigger();
  EXPECT_EQ(ReadFile(out), "\xEF\xBB\xBF漢字 é\r\n🍣");
  EXPECT_TRUE(Status().contains(u"é🍣"_s)) << Status().toStdString();
  EXPECT_TRUE(Status().startsWith(Q(out))) << Status().toStdString();
  Ui(form).memo_->setPlainText(u"x"_s);
  form->OpenText(out);
  EXPECT_EQ(Lines(Ui(form).memo_), (QStringList{u"漢字 é"_s, u"🍣"_s}));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TextFileTest, LineEndsOfAnyKindSaveAsCrLfWithNoneAfterTheLast) {
  form->OpenText(WriteFile(dir / "in.txt", "a\nb\rc"));
  EXPECT_EQ(form->MemoTextBytes(), "a\r\nb\r\nc");
  Ui(form).memo_->setPlainText(u"x\n"_s);
  EXPECT_EQ(form->MemoTextBytes(), "x\r\n");
}

TEST_F(TextFileTest, AFileThatCannotBeReadIsNamedAndTheMemoStays) {
  const std::string before = form->MemoTextBytes();
  // Missing; failing with an I/O error at its first byte (the process's own
  // memory at address 0); and over the 16 MB cap.
  const std::string big = WriteFile(dir / "big.txt", "");
  std::filesystem::resize_file(big, (16u << 20) + 1);
  const struct {
    std::string path;
    QString says;
  } rows[] = {{dir / "gone.txt", u"No such file"_s},
              {"/proc/self/mem", u"を読み込めません"_s},
              {big, u"は大きすぎます (16.1 MB、上限 16 MB)"_s}};
  for (const auto& row : rows) {
    dialogs.messages.clear();
    dialogs.openAnswers.push_back({row.path});
    Ui(form).openTextButton_->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u) << row.path;
    EXPECT_TRUE(dialogs.messages[0].text.contains(Q(row.path)));
    EXPECT_TRUE(dialogs.messages[0].text.contains(row.says))
        << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(form->MemoTextBytes(), before);
    EXPECT_EQ(FileName(form->Settings().lastTextFile).fullName, "font.txt");
  }
}

TEST_F(TextFileTest, ASaveThatCannotBeWrittenIsNamed) {
  std::filesystem::create_directory(dir / "folder.txt");
  for (const std::string& target : {dir / "nofolder/out.txt", dir / "folder.txt"}) {
    dialogs.messages.clear();
    dialogs.saveAnswers.push_back(target);
    Ui(form).saveTextButton_->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u) << target;
    EXPECT_TRUE(dialogs.messages[0].text.contains(Q(target))) << target;
  }
}

TEST_F(TextFileTest, ACancelledSaveWritesNothing) {
  Ui(form).saveTextButton_->trigger();
  EXPECT_EQ(dialogs.saveRequests.size(), 1u);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(TextFileTest, OpeningATextOverAnEditedOneAsksFirst) {
  struct Row {
    const char* what;
    UnsavedChoice answer;
    std::string saveTo;  // the save dialog's answer; empty: cancelled
    bool opened;         // the new text is in the memo
    bool saved;          // the edited text was written to saveTo
  };
  const Row rows[] = {
      {"save", UnsavedChoice::Save, "kept.txt", true, true},
      {"save, its dialog cancelled", UnsavedChoice::Save, "", false, false},
      {"discard", UnsavedChoice::Discard, "", true, false},
      {"cancel", UnsavedChoice::Cancel, "", false, false},
  };
  const std::string next = WriteFile(dir / "next.txt", "next");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    form->OpenText(WriteFile(dir / "first.txt", "first"));
    Ui(form).memo_->moveCursor(QTextCursor::End);
    Type(Ui(form).memo_, u"!"_s);
    dialogs.unsavedChoice = r.answer;
    dialogs.unsavedQuestions.clear();
    dialogs.saveAnswers.clear();
    if (!r.saveTo.empty()) dialogs.saveAnswers.push_back(dir / r.saveTo);
    dialogs.openAnswers.push_back({next});
    Trigger("openTextButton");
    ASSERT_EQ(dialogs.unsavedQuestions.size(), 1u);
    EXPECT_TRUE(dialogs.unsavedQuestions[0].second.contains(Q(next)));
    EXPECT_EQ(form->MemoTextBytes(), r.opened ? "next" : "first!");
    EXPECT_EQ(FileName(form->Settings().lastTextFile).fullName,
              r.opened ? next : dir / "first.txt");
    if (r.saved) {
      EXPECT_EQ(ReadFile(dir / r.saveTo), "first!");
    }
  }
  // Unedited, or edited and saved since: nothing to ask (a question would cancel).
  dialogs.unsavedChoice = UnsavedChoice::Discard;
  form->OpenText(next);
  dialogs.unsavedChoice = UnsavedChoice::Cancel;
  dialogs.unsavedQuestions.clear();
  DropOn(form.get(), {WriteFile(dir / "dropped.txt", "dropped")});
  EXPECT_EQ(form->MemoTextBytes(), "dropped");
  Type(Ui(form).memo_, u"?"_s);
  dialogs.saveAnswers.push_back(dir / "saved.txt");
  Trigger("saveTextButton");
  form->OpenText(next);
  EXPECT_EQ(form->MemoTextBytes(), "next");
  EXPECT_TRUE(dialogs.unsavedQuestions.empty());
  // Edited, and a file that cannot be read: nothing asked, the edit stays.
  Type(Ui(form).memo_, u"?"_s);
  EXPECT_THROW(form->OpenText(dir / "missing.txt"), Error);
  EXPECT_TRUE(dialogs.unsavedQuestions.empty());
  EXPECT_EQ(form->MemoTextBytes(), "?next");
}

TEST_F(TextFileTest, AUtf8TextAndItsShiftJisTwinShowTheSameLcd) {
  // Punctuation, and 漢字日本.
  const Blocks blocks = {
      {0x8140, 0x81FC}, {0x8ABF, 0x8ABF}, {0x8E9A, 0x8E9A}, {0x93FA, 0x93FA}, {0x967B, 0x967B}};
  const std::string unicode = WriteFile(dir / "unicode.fnt", UnicodeTwinFontBytes(16, 16, blocks));
  DropOn(form.get(), {Ank("ank.fnt"), Kanji("kanji.fnt", blocks)});
  const std::string text = "漢字ｱ〜A\r\n\t日本、ｶﾞ−";
  form->OpenText(WriteFile(dir / "sjis.txt", Utf8ToSjis(text)));
  const Bitmap twin = form->LcdBitmap();
  ASSERT_NE(twin, Bitmap(600, 600));
  form->OpenText(WriteFile(dir / "utf8.txt", text));
  EXPECT_EQ(form->LcdBitmap(), twin);
  DropOn(form.get(), {WriteFile(dir / "bom.txt", "\xEF\xBB\xBF" + text)});
  EXPECT_EQ(Lines(Ui(form).memo_), (QStringList{u"漢字ｱ〜A"_s, u"\t日本、ｶﾞ−"_s}));
  EXPECT_EQ(form->LcdBitmap(), twin);
  // The same with the kanji font indexed by Unicode.
  DropOn(form.get(), {unicode});
  ASSERT_EQ(form->KanjiFontPath(), unicode);
  EXPECT_EQ(form->LcdBitmap(), twin);
  form->OpenText(dir / "sjis.txt");
  EXPECT_EQ(form->LcdBitmap(), twin);

  // A character that Shift-JIS lacks draws from a Unicode font that has it.
  const std::string latin =
      WriteFile(dir / "latin.fnt", KanjiFontBytes(16, 16, {{0x00E9, 0x00E9}}));
  DropOn(form.get(), {latin});
  Ui(form).memo_->setPlainText(u"é"_s);
  Bitmap e(600, 600);
  e.CopyFrom(FontxReader(latin).GetGlyph(0xE9), 1, 1);
  EXPECT_EQ(form->LcdBitmap(), e);
}

TEST_F(TextFileTest, ATextIsSavedBackInTheEncodingItWasReadIn) {
  const std::string out = dir / "out.txt";
  const auto save = [&] {
    dialogs.saveAnswers.push_back(out);
    Ui(form).saveTextButton_->trigger();
    return ReadFile(out);
  };
  // UTF-8 without a mark, typed on: UTF-8 without a mark, and nothing to say.
  form->OpenText(WriteFile(dir / "utf8.txt", "漢字 é\r\nab"));
  const QString before = Status();
  QTextCursor c(Ui(form).memo_->document()->lastBlock());
  c.movePosition(QTextCursor::EndOfBlock);
  Ui(form).memo_->setTextCursor(c);
  Type(Ui(form).memo_, u"〜"_s);
  EXPECT_EQ(save(), "漢字 é\r\nab〜");
  EXPECT_EQ(Status(), before);
  // UTF-8 cut inside a sequence is Shift-JIS, and comes back byte for byte.
  const std::string cut = "ab\r\n" + std::string("漢字").substr(0, 5);
  form->OpenText(WriteFile(dir / "cut.txt", cut));
  EXPECT_EQ(save(), cut);
  // A marked UTF-8 text's bytes that are no UTF-8 are named as such and kept.
  const std::string marked =
      "\xEF\xBB\xBF"
      "a\xFF";
  const std::string in = WriteFile(dir / "marked.txt", marked);
  form->OpenText(in);
  EXPECT_EQ(Status(), Q(in) + u": 1 バイトを UTF-8 として読めません (位置 4)"_s);
  EXPECT_EQ(save(), marked);
}

}  // namespace
}  // namespace dotbento::test
