// Hostile input through the running window, one row each. A row does what a
// user (or the file system under them) does and checks what the user sees:
// a message naming the file, or the documented silent behaviour, with the
// lists and the memo unchanged where nothing was taken. Every row then drops
// a valid font (it must be taken), closes the window (the settings file must
// list what the window listed) and starts it again (the same lists, less the
// files that are no fonts any more, and the same text).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

#include "platform/FileName.h"
#include "platform/IniFile.h"
#include "render/GlyphTable.h"
#include "render/TextLayout.h"
#include "support/FormTest.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The first line of the one message of a drop whose files were refused.
const QString kRefused = u"次のファイルは取り込めませんでした:\n"_s;

// A font file at the end of a chain of folders, made and removed through
// folder handles: a path longer than the system's limit cannot be opened whole.
class DeepFile {
 public:
  // The file's full path comes out exactly length bytes long, base included. length must exceed
  // the size of base by at least 6, since the subtractions below are unsigned and would wrap.
  DeepFile(const std::string& base, std::size_t length, const std::string& bytes) {
    int fd = ::open(base.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    path_ = base;
    const std::string folder(200, 'd');
    // Each pass uses 201 bytes, the slash and 200 letters, and leaves at least 6 for "/f.fnt".
    // With a base of 30 bytes and a length of 4095, 20 folders reach 4050 and leave 45 for the
    // file.
    while (length - path_.size() > folder.size() + 6) {
      ::mkdirat(fd, folder.c_str(), 0755);
      // The parent's handle is stored before the child is opened, so fds_ runs from base at index
      // 0 down to the folder that holds the file. The destructor relies on that order.
      fds_.push_back(fd);
      fd = ::openat(fd, folder.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
      path_ += "/" + folder;
    }
    // The 5 are the slash and ".fnt". With 45 bytes left the name is 40 letters and the extension,
    // 44 bytes, and the slash before it brings 4050 to 4095. The loop leaves at most 206, so the
    // name stays within 205 bytes.
    name_ = std::string(length - path_.size() - 5, 'f') + ".fnt";
    path_ += "/" + name_;
    fds_.push_back(fd);
    // Opened relative to the deepest folder's handle, so the system resolves only the short name
    // and the length of the whole path does not matter.
    const int f = ::openat(fd, name_.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    // A short write counts as a failure too; the rows assert ok() before they drop the file, so a
    // broken setup is not taken for a refusal by the window.
    ok_ = f >= 0 && ::write(f, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (f >= 0) ::close(f);
  }
  // Undoes the chain from its deep end: the file first, then folder by folder, because a folder
  // can be removed only when it is empty.
  ~DeepFile() {
    ::unlinkat(fds_.back(), name_.c_str(), 0);
    const std::string folder(200, 'd');
    // Entry i is closed and then removed by name through its parent, entry i - 1, which is still
    // open. Entry 0 is base, which this class did not make, so it is closed but left in place.
    for (std::size_t i = fds_.size(); i-- > 0;) {
      ::close(fds_[i]);
      if (i > 0) ::unlinkat(fds_[i - 1], folder.c_str(), AT_REMOVEDIR);
    }
  }
  // The handles and the folders have one owner; a copy would close and remove them a second time.
  DeepFile(const DeepFile&) = delete;
  DeepFile& operator=(const DeepFile&) = delete;
  const std::string& path() const { return path_; }
  bool ok() const { return ok_; }

 private:
  std::string path_, name_;
  std::vector<int> fds_;
  bool ok_ = false;
};

// What the window shows of its lists, fonts and text.
struct State {
  // The shown names and the full paths are kept apart: two different files can look alike in a
  // list, and only the paths tell which file an entry stands for.
  QStringList ank, kanji;
  std::vector<std::string> ankPaths, kanjiPaths;
  QString ankSelected, kanjiSelected;
  std::string ankFont, kanjiFont, memo;
  QStringList ankAttr, kanjiAttr;
  Bitmap ankPreview, kanjiPreview, lcd;
};

// Reads the stored full names in list order, not the item texts, so the result can be compared
// byte for byte with the settings file.
std::vector<std::string> Paths(const FontListBox* box) {
  std::vector<std::string> out;
  for (int i = 0; i < box->count(); ++i) out.push_back(box->FileAt(i)->fullName);
  return out;
}

// Declared ahead because the two types need each other: the fixture takes Row as its parameter,
// and a Row holds a function that takes the fixture.
struct Row;

// The members are public because the rows are free lambdas that drive the fixture from outside.
// base, kbase and memoFile are written as the fixture is built, so WriteSettings can name them
// before the first Start.
class HostileInputTest : public ::testing::TestWithParam<Row>, public StartedForm {
 public:
  // The settings file: base.fnt and kbase.fnt listed and selected, the memo's
  // text in memo.txt, and more ANK entries when given.
  void WriteSettings(const std::vector<std::string>& moreAnk = {}) {
    // base.fnt holds index 0, so the extra entry i is written as i + 1 and count is one more than
    // their number: two extras give count=3 with the keys 0, 1 and 2.
    std::string ank =
        "[ank_list]\r\ncount=" + std::to_string(1 + moreAnk.size()) + "\r\n0=#" + base + "\r\n";
    for (std::size_t i = 0; i < moreAnk.size(); ++i)
      ank += std::to_string(i + 1) + "=#" + moreAnk[i] + "\r\n";
    // Index 0 is selected in both lists, so a start from this file shows base.fnt and kbase.fnt
    // whatever extra entries follow.
    WriteFile(Ini(), ank + "[kanji_list]\r\ncount=1\r\n0=#" + kbase +
                         "\r\n[property]\r\nselIdx_Kanji=0\r\nselIdx_Ank=0\r\nview_text_fname=" +
                         memoFile + "\r\n");
  }

  State Take() const {
    // Lets queued events run first, so that the snapshot shows the window after its pending
    // updates. The values that follow must stay in the order of State's fields.
    QApplication::processEvents();
    return {Items(Ui(form).ankList_),
            Items(Ui(form).kanjiList_),
            Paths(Ui(form).ankList_),
            Paths(Ui(form).kanjiList_),
            SelectedText(Ui(form).ankList_),
            SelectedText(Ui(form).kanjiList_),
            form->AnkFontPath(),
            form->KanjiFontPath(),
            form->MemoTextBytes(),
            Lines(Ui(form).ankAttrs_),
            Lines(Ui(form).kanjiAttrs_),
            form->AnkTableBitmap(),
            form->KanjiTableBitmap(),
            form->LcdBitmap()};
  }
  // Everything but the status bar, which names the last file looked at.
  void ExpectUnchanged(const State& was, bool sameSelection = true) const {
    const State now = Take();
    EXPECT_EQ(now.ank, was.ank);
    EXPECT_EQ(now.kanji, was.kanji);
    EXPECT_EQ(now.ankPaths, was.ankPaths);
    EXPECT_EQ(now.kanjiPaths, was.kanjiPaths);
    // A row passes false when its own click moved the selection; the fonts in use, the text and
    // the pictures must still be the old ones.
    if (sameSelection) {
      EXPECT_EQ(now.ankSelected, was.ankSelected);
      EXPECT_EQ(now.kanjiSelected, was.kanjiSelected);
    }
    EXPECT_EQ(now.ankFont, was.ankFont);
    EXPECT_EQ(now.kanjiFont, was.kanjiFont);
    EXPECT_EQ(now.memo, was.memo);
    EXPECT_EQ(now.ankAttr, was.ankAttr);
    EXPECT_EQ(now.kanjiAttr, was.kanjiAttr);
    EXPECT_TRUE(SamePicture(now.ankPreview, was.ankPreview));
    EXPECT_TRUE(SamePicture(now.kanjiPreview, was.kanjiPreview));
    EXPECT_TRUE(SamePicture(now.lcd, was.lcd));
  }
  // The one message of a drop with a refused file: the file and a reason.
  void ExpectRefused(const std::string& path) {
    // A failed ASSERT leaves only this helper, not the row that called it; the test body looks for
    // fatal failures after the row has run.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, u"Error"_s);
    const QString text = dialogs.messages[0].text;
    EXPECT_TRUE(text.startsWith(kRefused)) << text.toStdString();
    EXPECT_TRUE(text.contains(Q(path))) << text.toStdString();
    // More than four characters must remain besides the heading and the path, so punctuation such
    // as ": " does not pass for a reason.
    EXPECT_GT(text.size(), kRefused.size() + Q(path).size() + 4) << text.toStdString();
    // A checked message is taken away here, because the test body expects none to be left once the
    // row is done.
    dialogs.messages.clear();
  }
  // One message naming the file, or at least one when each redraw fails again.
  void ExpectMessagesNaming(const std::string& path, bool one = true) {
    if (one) {
      ASSERT_EQ(dialogs.messages.size(), 1u);
    }
    ASSERT_FALSE(dialogs.messages.empty());
    for (const FakeDialogs::Msg& m : dialogs.messages)
      EXPECT_TRUE(m.text.contains(Q(path))) << m.text.toStdString();
    dialogs.messages.clear();
  }
  bool Drop(const std::vector<std::string>& paths) {
    return DropOn(Ui(form).memo_->viewport(), paths);
  }
  std::string Ank(const std::string& name) { return WriteFile(dir / name, AnkFontBytes(8, 16)); }
  std::string Kanji(const std::string& name) {
    return WriteFile(dir / name, KanjiFontBytes(16, 16, {{0x8140, 0x817E}}));
  }
  // The paths of a saved list section as the file holds them (a reader would
  // cut values at 2,047 characters).
  std::vector<std::string> Saved(const std::string& section) const {
    // Parses the raw bytes line by line. An entry is accepted only inside the section, below
    // count, and under the next expected number, so count has to come before the entries and a gap
    // in the numbering ends the list.
    const std::string file = ReadFile(Ini());
    std::vector<std::string> out;
    std::size_t count = 0;
    bool in = false;
    for (std::size_t at = 0, end; (end = file.find("\r\n", at)) != std::string::npos;
         at = end + 2) {
      const std::string line = file.substr(at, end - at);
      // Any section heading switches in on or off, so the count= and 0=# lines of the other list
      // are not mixed in.
      if (line.rfind("[", 0) == 0) in = line == "[" + section + "]";
      if (in && line.rfind("count=", 0) == 0) count = std::stoul(line.substr(6));
      // The number of paths found so far is the next key: "0=#" while out is empty, "1=#" after
      // one hit. The "#" belongs to the key here and is not part of the path.
      const std::string key = std::to_string(out.size()) + "=#";
      if (in && out.size() < count && line.rfind(key, 0) == 0)
        out.push_back(line.substr(key.size()));
    }
    return out;
  }

  std::string base = Ank("base.fnt");
  std::string kbase =
      WriteFile(dir / "kbase.fnt", KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x889F, 0x88FC}}));
  std::string memoFile = WriteFile(dir / "memo.txt", Sjis("保存した文\r\nABC 漢字"));
  // Held by pointer because a DeepFile cannot be copied; it also has to outlive the row, as the
  // test body closes and restarts the window with the file still listed.
  std::vector<std::unique_ptr<DeepFile>> deep;  // removed before dir
  std::vector<std::string> notRestored;         // listed at the close, gone at the next start
};

struct Row {
  const char* name;
  const char* sees;  // what the user sees
  std::function<void(HostileInputTest&)> run;
};

// Without this, a failure would print the parameter as raw bytes; with it, the row's name is
// shown.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

// The frame around each row: start from known settings, let the row act, then require a valid
// drop, a faithful save and a matching restart. A row therefore also fails when its input leaves
// damage that shows only later.
TEST_P(HostileInputTest, WhatTheUserSeesAndThatTheWindowCarriesOn) {
  SCOPED_TRACE(GetParam().sees);
  WriteSettings();
  Start();
  ASSERT_TRUE(dialogs.messages.empty());
  ASSERT_EQ(SelectedText(Ui(form).ankList_), u"base.fnt"_s);
  GetParam().run(*this);
  // An ASSERT inside a row returns from its lambda alone, so the test has to stop here itself; the
  // later checks would run on a half-finished state.
  if (HasFatalFailure()) return;
  // Rows must consume the messages they expect, so what is left is one the user should not have
  // seen. The text after << is evaluated only on failure, when there is an element 0.
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();

  // A valid drop is still taken.
  dialogs.messages.clear();
  const std::string later = Ank("zz-later.fnt");
  ASSERT_TRUE(Drop({later}));
  EXPECT_EQ(SelectedText(Ui(form).ankList_), u"zz-later.fnt"_s);
  EXPECT_EQ(form->AnkFontPath(), later);
  EXPECT_TRUE(dialogs.messages.empty());

  // The close saves what the window lists; the next start restores it.
  const State atClose = Take();
  ASSERT_TRUE(Close());
  // Compares the raw paths in the file with the listed ones, so entries that the next start will
  // leave out still have to be saved here.
  EXPECT_EQ(Saved("ank_list"), atClose.ankPaths);
  EXPECT_EQ(Saved("kanji_list"), atClose.kanjiPaths);
  Start();
  EXPECT_TRUE(dialogs.messages.empty());
  // The expected list after the restart: the one at the close less the files the row put in
  // notRestored, with the order of the others kept.
  auto restored = [&](std::vector<std::string> paths) {
    for (const std::string& gone : notRestored)
      paths.erase(std::remove(paths.begin(), paths.end(), gone), paths.end());
    return paths;
  };
  const State again = Take();
  EXPECT_EQ(again.ankPaths, restored(atClose.ankPaths));
  EXPECT_EQ(again.kanjiPaths, restored(atClose.kanjiPaths));
  // The stored index counts in the shorter list when a file has gone.
  const int at = static_cast<int>(atClose.ank.indexOf(u"zz-later.fnt"_s));
  // With base, gone and zz-later listed, the stored index is 2; after gone.fnt is left out only
  // indexes 0 and 1 exist, so nothing is selected. Without a lost file the index still finds
  // zz-later.fnt.
  EXPECT_EQ(again.ankSelected, at < again.ank.size() ? again.ank[at] : QString());
  EXPECT_EQ(again.memo, atClose.memo);
}

// A drop of a fine font and a hostile file: the hostile one named with its
// reason, the fine one taken, nothing else changed.
void DropRefused(HostileInputTest& t, const std::string& hostile) {
  // Shared by the rows whose file is refused at the drop. The fine font goes first in the same
  // drop, so the checks show that one bad file does not undo or block the others.
  const State was = t.Take();
  const std::string fine = t.Ank("fine.fnt");
  // The drop as a whole is accepted although one of its files is refused; the refusal shows only
  // in the message.
  ASSERT_TRUE(t.Drop({fine, hostile}));
  t.ExpectRefused(hostile);
  const State now = t.Take();
  EXPECT_EQ(now.ank.size(), was.ank.size() + 1);
  EXPECT_EQ(now.ankSelected, u"fine.fnt"_s);
  EXPECT_EQ(now.ankFont, fine);
  EXPECT_EQ(now.kanjiPaths, was.kanjiPaths);
  EXPECT_EQ(now.kanjiFont, was.kanjiFont);
  EXPECT_EQ(now.memo, was.memo);
}

std::string NotAFont() { return "this is a text file, not a font"; }

std::vector<Row> Rows() {
  return {
      {"a_drop_of_2000_fonts",
       "every font listed in its list in name order, the last of each kind selected, no message",
       [](HostileInputTest& t) {
         std::vector<std::string> drop;
         QStringList ank = {u"base.fnt"_s}, kanji = {u"kbase.fnt"_s};
         // Counts down, so 0000 is dropped last and must be the selected one although it sorts
         // first; a selection made by list position would not pass. The kanji files end in ".FNT",
         // which must be recognised like ".fnt".
         for (int i = 999; i >= 0; --i) {
           char n[16];
           std::snprintf(n, sizeof n, "%04d", i);
           drop.push_back(WriteFile(t.dir / ("a" + std::string(n) + ".fnt"), AnkFontBytes(8, 8)));
           drop.push_back(WriteFile(t.dir / ("k" + std::string(n) + ".FNT"),
                                    KanjiFontBytes(16, 16, {{0x8140, 0x8140}})));
           ank << Q("a" + std::string(n) + ".fnt");
           kanji << Q("k" + std::string(n) + ".FNT");
         }
         for (QStringList* l : {&ank, &kanji})
           std::sort(l->begin(), l->end(),
                     [](auto& a, auto& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
         const std::string memo = t.form->MemoTextBytes();
         ASSERT_TRUE(t.Drop(drop));
         EXPECT_EQ(Items(Ui(t.form).ankList_), ank);
         EXPECT_EQ(Items(Ui(t.form).kanjiList_), kanji);
         EXPECT_EQ(SelectedText(Ui(t.form).ankList_), u"a0000.fnt"_s);
         EXPECT_EQ(SelectedText(Ui(t.form).kanjiList_), u"k0000.FNT"_s);
         // The readout must name the ANK font, although the very last path in the drop is
         // k0000.FNT.
         EXPECT_EQ(Ui(t.form).fontReadout_->text(), Q(t.dir / "a0000.fnt"));
         EXPECT_EQ(t.form->MemoTextBytes(), memo);
       }},
      {"a_directory_named_fnt_dropped",
       "named with its reason in one message; the drop's fine font taken",
       [](HostileInputTest& t) {
         std::filesystem::create_directory(t.dir / "folder.fnt");
         DropRefused(t, t.dir / "folder.fnt");
       }},
      {"a_fifo_named_fnt_dropped",
       "named with its reason in one message, at once; the drop's fine font taken",
       [](HostileInputTest& t) {
         // Nothing ever writes to this pipe, and a plain blocking open for reading would wait for
         // a writer, so a window that simply opened the file would hang the test.
         ASSERT_EQ(::mkfifo((t.dir / "pipe.fnt").c_str(), 0600), 0);
         DropRefused(t, t.dir / "pipe.fnt");
       }},
      {"a_directory_and_a_fifo_listed_in_the_settings",
       "left out of the list at start without a message; the next save drops them",
       [](HostileInputTest& t) {
         // Closed before the settings are written, since the close saves the window's own lists
         // and would overwrite them.
         ASSERT_TRUE(t.Close());
         std::filesystem::create_directory(t.dir / "folder.fnt");
         ASSERT_EQ(::mkfifo((t.dir / "pipe.fnt").c_str(), 0600), 0);
         t.WriteSettings({t.dir / "folder.fnt", t.dir / "pipe.fnt"});
         t.Start();
         EXPECT_EQ(Items(Ui(t.form).ankList_), QStringList{u"base.fnt"_s});
         EXPECT_EQ(SelectedText(Ui(t.form).ankList_), u"base.fnt"_s);
       }},
      {"a_symlink_loop_named_fnt",
       "dropped: named with its reason, the fine font taken; listed: left out at start",
       [](HostileInputTest& t) {
         ::symlink((t.dir / "loop2.fnt").c_str(), (t.dir / "loop1.fnt").c_str());
         ::symlink((t.dir / "loop1.fnt").c_str(), (t.dir / "loop2.fnt").c_str());
         // Each link points at the other, so the path exists as a name but never resolves to a
         // file, and opening it fails.
         DropRefused(t, t.dir / "loop1.fnt");
         ASSERT_TRUE(t.Close());
         t.WriteSettings({t.dir / "loop1.fnt"});
         t.Start();
         EXPECT_EQ(Items(Ui(t.form).ankList_), QStringList{u"base.fnt"_s});
       }},
      {"a_font_deleted_between_its_addition_and_its_click",
       "a message naming the file; its header listed as zeros; the entry stays until the next "
       "start",
       [](HostileInputTest& t) {
         const std::string gone = t.Ank("gone.fnt");
         ASSERT_TRUE(t.Drop({gone}));
         // The drop selected gone.fnt; moving to base.fnt first makes the later click a real
         // change of selection, and puts the picture of base.fnt in the preview.
         ClickRow(Ui(t.form).ankList_, 0);  // base.fnt
         const Bitmap preview = t.form->AnkTableBitmap();
         std::filesystem::remove(gone);
         ClickRow(Ui(t.form).ankList_, 1);
         t.ExpectMessagesNaming(gone);
         // The path in use follows the click even though the file cannot be read, while the
         // preview checked below keeps the picture of base.fnt.
         EXPECT_EQ(t.form->AnkFontPath(), gone);
         EXPECT_EQ(Lines(Ui(t.form).ankAttrs_),
                   (QStringList{u"id      :[]"_s, u"name    :[]"_s, u"xsize   :[0]"_s,
                                u"ysize   :[0]"_s, u"codetype:[0]"_s, u"fontbytes:[0]"_s}));
         EXPECT_TRUE(SamePicture(t.form->AnkTableBitmap(), preview));
         EXPECT_EQ(Items(Ui(t.form).ankList_), (QStringList{u"base.fnt"_s, u"gone.fnt"_s}));
         t.notRestored = {gone};
       }},
      {"a_font_replaced_by_a_font_of_the_other_kind",
       "no message; its click shows it as what it now is, a kanji font, from the ANK list",
       [](HostileInputTest& t) {
         const std::string swap = t.Ank("swap.fnt");
         ASSERT_TRUE(t.Drop({swap}));
         ClickRow(Ui(t.form).ankList_, 0);
         const State was = t.Take();
         // Same path, other kind: the entry stays in the ANK list, but the click has to go by what
         // the file holds now. As it is still a font, it is not put in notRestored and must come
         // back at the next start.
         WriteFile(swap, KanjiFontBytes(16, 16, {{0x8140, 0x817E}}, PatternGlyph, "SWAPPED"));
         ClickRow(Ui(t.form).ankList_, 1);
         EXPECT_EQ(t.form->KanjiFontPath(), swap);
         EXPECT_EQ(t.form->AnkFontPath(), was.ankFont);
         EXPECT_EQ(Lines(Ui(t.form).kanjiAttrs_).mid(1, 1), QStringList{u"name    :[SWAPPED ]"_s});
         EXPECT_EQ(Items(Ui(t.form).ankList_), was.ank);
         EXPECT_EQ(Ui(t.form).fontReadout_->text(), Q(swap));
       }},
      {"a_font_replaced_by_a_non_font",
       "no message; the status bar names the file and nothing else changes",
       [](HostileInputTest& t) {
         const std::string odd = t.Ank("odd.fnt");
         ASSERT_TRUE(t.Drop({odd}));
         ClickRow(Ui(t.form).ankList_, 0);
         const State was = t.Take();
         WriteFile(odd, NotAFont());
         ClickRow(Ui(t.form).ankList_, 1);
         // The click itself moved the selection to odd.fnt, so the selection is left out of this
         // comparison and checked on its own below.
         t.ExpectUnchanged(was, false);
         EXPECT_EQ(SelectedText(Ui(t.form).ankList_), u"odd.fnt"_s);
         EXPECT_EQ(Ui(t.form).fontReadout_->text(), Q(odd));
         t.notRestored = {odd};
       }},
      {"a_font_replaced_by_a_file_too_short_for_a_header",
       "no message; read as a single-byte font: its header listed as far as the file goes, "
       "zeros after, and an empty preview",
       [](HostileInputTest& t) {
         const std::string odd = t.Ank("short.fnt");
         ASSERT_TRUE(t.Drop({odd}));
         ClickRow(Ui(t.form).ankList_, 0);
         // Ten bytes: six fill the id and four fill half of the name. The sizes and the code type
         // lie past the end of the file and are read as 0.
         WriteFile(odd, "FONTX2abcd");
         ClickRow(Ui(t.form).ankList_, 1);
         EXPECT_EQ(t.form->AnkFontPath(), odd);
         EXPECT_EQ(Lines(Ui(t.form).ankAttrs_),
                   (QStringList{u"id      :[FONTX2]"_s, u"name    :[abcd]"_s, u"xsize   :[0]"_s,
                                u"ysize   :[0]"_s, u"codetype:[0]"_s, u"fontbytes:[0]"_s}));
         EXPECT_EQ(t.form->AnkTableBitmap().Width() * t.form->AnkTableBitmap().Height(), 0)
             << t.form->AnkTableBitmap().Width() << "x" << t.form->AnkTableBitmap().Height();
         t.notRestored = {odd};
       }},
      {"names_that_are_not_utf8",
       "two names apart only in bytes that are no UTF-8 are two entries, each selecting its own "
       "file by its exact bytes, saved and restored so",
       [](HostileInputTest& t) {
         // The two names hold the same two bytes in opposite order; a conversion that put one
         // replacement character for each bad byte would show them alike. The glyph heights
         // differ, 16 and 8, so the preview tells which file was really opened.
         const std::string a = WriteFile(t.dir / "\xff\xfe.fnt", AnkFontBytes(8, 16));
         const std::string b = WriteFile(t.dir / "\xfe\xff.fnt", AnkFontBytes(8, 8));
         ASSERT_TRUE(t.Drop({a, b}));
         // Finds an entry by its exact path, so the row does not depend on how such names sort.
         auto rowOf = [&](const std::string& path) {
           const std::vector<std::string> p = Paths(Ui(t.form).ankList_);
           return static_cast<int>(std::find(p.begin(), p.end(), path) - p.begin());
         };
         ASSERT_EQ(Ui(t.form).ankList_->count(), 3);
         EXPECT_EQ(t.form->AnkFontPath(), b);
         EXPECT_NE(Ui(t.form).ankList_->item(rowOf(a))->text(),
                   Ui(t.form).ankList_->item(rowOf(b))->text());
         ASSERT_TRUE(t.Close());
         const std::vector<std::string> saved = t.Saved("ank_list");
         EXPECT_EQ(std::count(saved.begin(), saved.end(), a), 1);
         EXPECT_EQ(std::count(saved.begin(), saved.end(), b), 1);
         t.Start();
         ASSERT_EQ(Ui(t.form).ankList_->count(), 3);
         EXPECT_EQ(Ui(t.form).ankList_->Selected()->fullName, b);
         EXPECT_EQ(t.form->AnkFontPath(), b);
         // The table is eight glyphs high: 64 pixels for the font of height 8, and 128 for the one
         // of height 16 below.
         EXPECT_EQ(t.form->AnkTableBitmap().Height(), 8 * 8);
         ClickRow(Ui(t.form).ankList_, rowOf(a));
         EXPECT_EQ(t.form->AnkFontPath(), a);
         EXPECT_EQ(t.form->AnkTableBitmap().Height(), 8 * 16);
       }},
      {"the_deepest_path_the_system_opens",
       "a font 4,095 bytes deep is taken and shown like any other; settings values are read to "
       "2,047 characters, so the next start leaves it out without a message",
       [](HostileInputTest& t) {
         // 4,095 bytes and the closing zero fill the 4,096 that Linux allows for a path, so this
         // is the longest one that can still be opened whole.
         const DeepFile& f = *t.deep.emplace_back(
             std::make_unique<DeepFile>(t.dir.path(), 4095, AnkFontBytes(8, 16)));
         ASSERT_TRUE(f.ok());
         ASSERT_TRUE(t.Drop({f.path()}));
         EXPECT_EQ(SelectedText(Ui(t.form).ankList_), Q(GetFileName(f.path())));
         EXPECT_EQ(t.form->AnkFontPath(), f.path());
         EXPECT_EQ(Ui(t.form).fontReadout_->text(), Q(f.path()));
         t.notRestored = {f.path()};
       }},
      {"a_path_of_8192_characters",
       "named with its reason, the fine font taken: the system opens no path that long",
       [](HostileInputTest& t) {
         const DeepFile& f = *t.deep.emplace_back(
             std::make_unique<DeepFile>(t.dir.path(), 8192, AnkFontBytes(8, 16)));
         ASSERT_TRUE(f.ok());
         DropRefused(t, f.path());
       }},
      {"a_text_file_of_20_mb",
       "refused with one message naming the file and its size; the memo keeps its text and "
       "the LCD its picture",
       [](HostileInputTest& t) {
         const QString memo = Ui(t.form).memo_->toPlainText();
         const Bitmap before = t.form->LcdBitmap();
         const std::string path = WriteFile(t.dir / "big.txt", "");
         // Grows the empty file to 20,971,520 bytes without writing them, so the row is quick and
         // the refusal rests on the size alone.
         std::filesystem::resize_file(path, 20u << 20);
         t.Drop({path});
         ASSERT_EQ(t.dialogs.messages.size(), 1u);
         EXPECT_EQ(t.dialogs.messages[0].text,
                   Q("ファイル " + path + " は大きすぎます (20 MB、上限 16 MB)"));
         t.dialogs.messages.clear();
         EXPECT_EQ(Ui(t.form).memo_->toPlainText(), memo);
         EXPECT_TRUE(SamePicture(t.form->LcdBitmap(), before));
       }},
      {"binary_garbage_opened_as_text",
       "the status bar names the file and counts the bytes that are no Shift-JIS; the memo "
       "keeps every byte and saves them back unchanged",
       [](HostileInputTest& t) {
         // The seed is fixed and the generator's output is set by the standard, so each run tests
         // the same bytes.
         std::mt19937 rng(6);
         std::string garbage;
         for (int i = 0; i < (1 << 16); ++i) {
           const char c = static_cast<char>(rng() & 0xFF);
           garbage += c == '\r' || c == '\n' ? '\0' : c;  // lone CR and LF read as line ends
           // A CR LF goes in after every 61st byte, so the garbage also has real line ends, which
           // must come back as they were.
           if (i % 61 == 60) garbage += "\r\n";
         }
         const std::string path = WriteFile(t.dir / "garbage.txt", garbage);
         ASSERT_TRUE(t.Drop({path}));
         const std::size_t bad = SjisToUtf8(garbage).badOffsets.size();
         // Makes sure that the sample holds undecodable bytes, or the check of the status bar
         // would prove nothing.
         ASSERT_GT(bad, 0u);
         EXPECT_TRUE(Ui(t.form).statusBar_->currentMessage().startsWith(
             Q(path) + u": %1 バイトを Shift-JIS として読めません"_s.arg(bad)))
             << Ui(t.form).statusBar_->currentMessage().toStdString();
         EXPECT_EQ(t.form->MemoTextBytes(), garbage);
         t.dialogs.saveAnswers.push_back(t.dir / "saved.txt");
         Ui(t.form).saveTextButton_->trigger();
         EXPECT_EQ(ReadFile(t.dir / "saved.txt"), garbage);
       }},
      {"a_font_whose_blocks_run_past_its_end",
       "taken without a message; every block listed; in the preview, the glyph bytes the file "
       "does not have are blank",
       [](HostileInputTest& t) {
         const Blocks blocks = {{0x8140, 0x817E}, {0x8B40, 0x8BFC}};
         // Each 16x16 glyph takes 32 bytes. 18 bytes of header and block count, 8 for two blocks,
         // 63 + 20 whole glyphs and 5 bytes more make 2,687; 0x8B54 is the 21st code of the second
         // block, so 20 of its glyphs are complete.
         std::string bytes = KanjiFontBytes(16, 16, blocks);
         // The file ends 5 bytes into the glyph of 0x8B54.
         bytes.resize(18 + 8 + (63 + 20) * 32 + 5);
         const std::string path = WriteFile(t.dir / "short.fnt", bytes);
         ASSERT_TRUE(t.Drop({path}));
         EXPECT_EQ(t.form->KanjiFontPath(), path);
         // The block lines show the offset in hex and the number of codes. The first block starts
         // at 18 + 8 = 26, hex 1A; the second at 26 + 63 * 32 = 2042, hex 7FA, and runs from 8B40
         // to 8BFC, 189 codes.
         EXPECT_EQ(Lines(Ui(t.form).kanjiAttrs_).mid(6),
                   (QStringList{u"tnum     :[2]"_s, u"  0:8140/817E[  1A/ 63]"_s,
                                u"  1:8B40/8BFC[ 7FA/189]"_s}));
         // Draws the same glyphs up to the cut, then 5 bytes of 0x8B54, which are two rows of 2
         // bytes and the left half of the third, and blanks for the codes after it.
         auto cut = [](std::uint16_t code, int fb) {
           if (code < 0x8B54) return PatternGlyph(code, fb);
           std::vector<std::uint8_t> g(fb, 0);
           if (code == 0x8B54) {
             const std::vector<std::uint8_t> last = PatternGlyph(0x8B54, fb);
             std::copy(last.begin(), last.begin() + 5, g.begin());
           }
           return g;
         };
         // The expected picture comes from a font of full length whose missing part is stored as
         // zeros, so the preview of the short file must match it pixel for pixel.
         const std::string whole = WriteFile(t.dir / "whole", KanjiFontBytes(16, 16, blocks, cut));
         Bitmap want;
         GlyphTableStyle table{whole, &want, 16, 4, 0x8B40};
         DrawGlyphTable(table);
         EXPECT_TRUE(SamePicture(t.form->KanjiTableBitmap(), want));
       }},
      {"a_font_whose_blocks_lie_past_2_gb",
       "refused at the drop with one message naming the file and the reason; the lists, the "
       "fonts in use and the LCD stay as they were",
       [](HostileInputTest& t) {
         // The file itself is only 1,038 bytes, but its table claims 255 blocks of 65,536 glyphs.
         // A 255x255 glyph takes 32 * 255 = 8,160 bytes, so one block covers 534,773,760 bytes and
         // the sixth already starts past 2 GB.
         std::string far = Header("FAR", 255, 255, 1) + '\xFF';
         // The length 4 is given because the text starts with zero bytes, which would otherwise
         // end it at once.
         for (int i = 0; i < 255; ++i) far += std::string("\x00\x00\xFF\xFF", 4);
         const std::string path = WriteFile(t.dir / "far.fnt", far);
         const State was = t.Take();
         const Bitmap lcd = t.form->LcdBitmap();
         t.Drop({path});
         ASSERT_EQ(t.dialogs.messages.size(), 1u);
         EXPECT_EQ(t.dialogs.messages[0].text,
                   kRefused + Q("ファイル " + path +
                                " のコードブロック表は 2 GB を超える位置を指しています"));
         t.dialogs.messages.clear();
         EXPECT_EQ(t.Take().kanjiPaths, was.kanjiPaths);
         EXPECT_EQ(t.form->KanjiFontPath(), t.kbase);
         EXPECT_TRUE(SamePicture(t.form->LcdBitmap(), lcd));
       }},
  };
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, HostileInputTest, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return std::string(info.param.name); });

// Maps a byte to a single low surrogate, 0xFF to U+DCFF. Valid UTF-8 never decodes to one, so such
// a character cannot be confused with real text and still tells which byte it stands for.
QString Lone(std::initializer_list<int> bytes) {
  QString s;
  for (int b : bytes) s += QChar(static_cast<char16_t>(0xDC00 + b));
  return s;
}

TEST(ShownName, KeepsUtf8AndShowsEachOtherByteApart) {
  // Each pair is a file name's bytes and its expected display. The last one puts a stray 0x80
  // between two valid characters: only that byte is replaced, and decoding goes on right after it.
  const std::pair<std::string, QString> rows[] = {
      {"漢字 a.fnt", u"漢字 a.fnt"_s},
      {"\xFF\xFE.fnt", Lone({0xFF, 0xFE}) + u".fnt"_s},
      {"\xC0\xAF", Lone({0xC0, 0xAF})},                      // an overlong "/"
      {"\xED\xA0\x80", Lone({0xED, 0xA0, 0x80})},            // a surrogate
      {"\xF4\x90\x80\x80", Lone({0xF4, 0x90, 0x80, 0x80})},  // past U+10FFFF
      {"a\xE6\xBC", u"a"_s + Lone({0xE6, 0xBC})},            // cut short
      {"\xE6\xBC\xA2\x80\xF0\x9F\x98\x80", u"漢"_s + Lone({0x80}) + u"😀"_s},
  };
  for (const auto& [bytes, shown] : rows) EXPECT_EQ(ShownName(bytes), shown) << bytes;
}

}  // namespace
}  // namespace dotbento::test
