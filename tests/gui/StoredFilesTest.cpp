// What the window keeps between runs when files go missing, break or cannot
// be written: the user's text and settings file are never saved over, a close
// that cannot save still ends, paths come back as they were stored, and the
// stored layout values shape the LCD from the first picture.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/IniFile.h"
#include "render/TextLayout.h"
#include "support/FilePermissions.h"
#include "support/FormTest.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

class StoredFilesTest : public ::testing::Test, public StartedForm {};

// The user's own text comes in whatever the settings file says, and the
// close writes back only what came in.
TEST_F(StoredFilesTest, TheStoredTextIsNeverReplacedByTheBuiltInOne) {
  const std::string text = Sjis("大事な文\r\n二行目");
  const struct {
    const char* what;
    std::function<void(StoredFilesTest&)> settings;
    std::size_t messages;
  } rows[] = {
      {"no settings file", [](StoredFilesTest& t) { std::filesystem::remove(t.Ini()); }, 0},
      {"a settings file that cannot be used",
       [](StoredFilesTest& t) { WriteFile(t.Ini(), std::string("[property]\r\n\0", 13)); }, 1},
      {"a settings file from another folder",
       [](StoredFilesTest& t) {
         WriteFile(t.Ini(), "[property]\r\nview_text_fname=/elsewhere/font_text.txt\r\n");
       },
       0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    WriteFile(TextFile(), text);
    row.settings(*this);
    dialogs.messages.clear();
    Start();
    EXPECT_EQ(dialogs.messages.size(), row.messages);
    EXPECT_EQ(form->MemoTextBytes(), text);
    ASSERT_TRUE(Close());
    EXPECT_EQ(ReadFile(TextFile()), text);
    EXPECT_EQ(IniFile(Ini()).ReadString("property", "view_text_fname", ""), TextFile());
  }
}

// A settings file the program cannot take is renamed aside, named with the
// reason and its new name; the start goes on with the defaults and the close
// writes a fresh file beside it.
TEST_F(StoredFilesTest, ASettingsFileThatCannotBeUsedIsKeptAndNamed) {
  const std::string sound = "[property]\r\nfont_gapx=1\r\n";
  const struct {
    const char* what;
    std::function<void(StoredFilesTest&)> make;
    QString reason;
  } rows[] = {
      {"NUL bytes", [&](StoredFilesTest& t) { WriteFile(t.Ini(), sound + std::string(3, '\0')); },
       u"テキストではありません (位置 25 に"_s},
      {"no text", [&](StoredFilesTest& t) { WriteFile(t.Ini(), "\x1B[1m\r\n" + sound); },
       u"テキストではありません (位置 0 に"_s},
      {"over 1 MB",
       [&](StoredFilesTest& t) { WriteFile(t.Ini(), sound + std::string(1 << 20, ';')); },
       u"大きすぎます (1048601 バイト、上限 1048576 バイト)"_s},
      {"a read that fails",
       [](StoredFilesTest& t) { std::filesystem::create_symlink("/proc/self/mem", t.Ini()); },
       u"読み込み中にエラーが起きました ("_s + Q(SystemReason(EIO))},
      {"a folder in its place",
       [](StoredFilesTest& t) { std::filesystem::create_directory(t.Ini()); },
       u"通常のファイルではありません"_s},
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    row.make(*this);
    const std::string aside = Ini() + (++n == 1 ? ".bad" : ".bad-" + std::to_string(n));
    const auto was = std::filesystem::symlink_status(Ini()).type();
    dialogs.messages.clear();
    Start();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString said = dialogs.messages[0].text;
    EXPECT_TRUE(said.startsWith(u"設定ファイル "_s + Q(Ini()) + u" を使えません: "_s))
        << said.toStdString();
    EXPECT_TRUE(said.contains(row.reason)) << said.toStdString();
    EXPECT_TRUE(said.contains(u"元のファイルは "_s + Q(aside) + u" に移して残し"_s))
        << said.toStdString();
    EXPECT_EQ(form->Settings().gapX, 0);
    EXPECT_EQ(std::filesystem::symlink_status(aside).type(), was);
    ASSERT_TRUE(Close());
    const IniFile fresh(Ini());
    EXPECT_FALSE(fresh.Problem());
    EXPECT_TRUE(fresh.SectionExists("property"));
    std::filesystem::remove(Ini());
  }
  EXPECT_EQ(ReadFile(Ini() + ".bad"), sound + std::string(3, '\0'));
  EXPECT_EQ(ReadFile(Ini() + ".bad-3").size(), sound.size() + (1 << 20));
  EXPECT_EQ(std::filesystem::read_symlink(Ini() + ".bad-4"), "/proc/self/mem");
}

// A file the program cannot read at all is kept the same way.
TEST_F(StoredFilesTest, ASettingsFileThatCannotBeOpenedIsKept) {
  const std::string settings = "[property]\r\nfont_gapx=1\r\n";
  WriteFile(Ini(), settings);
  ASSERT_EQ(::chmod(Ini().c_str(), 0), 0);
  {
    FilePermissionsBind bind;
    ASSERT_TRUE(bind.ok());
    Start();
  }
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.contains(u"開けません ("_s + Q(SystemReason(EACCES))))
      << dialogs.messages[0].text.toStdString();
  ASSERT_TRUE(Close());
  ASSERT_EQ(::chmod((Ini() + ".bad").c_str(), 0644), 0);
  EXPECT_EQ(ReadFile(Ini() + ".bad"), settings);
  EXPECT_FALSE(IniFile(Ini()).Problem());
}

// With a read-only install and a read-only home nothing can be saved: the
// first close says so, the second ends the program.
TEST_F(StoredFilesTest, WhereNothingCanBeSavedTheSecondCloseEnds) {
  std::filesystem::create_directory(dir / "install");
  std::filesystem::create_directory(dir / "home");
  ASSERT_EQ(::chmod((dir / "install").c_str(), 0555), 0);
  ASSERT_EQ(::chmod((dir / "home").c_str(), 0555), 0);
  {
    const ScopedEnv home("XDG_CONFIG_HOME", dir / "home");
    FilePermissionsBind bind;
    ASSERT_TRUE(bind.ok());
    MainWindowConfig c;
    c.dialogs = &dialogs;
    c.exePath = dir / "install/dotbento";
    form = std::make_unique<MainWindow>(std::move(c));
    form->show();
    QApplication::processEvents();
    EXPECT_FALSE(Close());
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(Q(dir / "home/Dotbento/")))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.endsWith(u"もう一度閉じると、保存せずに終了します。"_s));
    EXPECT_TRUE(Close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(dialogs.messages.size(), 1u);
  }
  ::chmod((dir / "install").c_str(), 0755);
  ::chmod((dir / "home").c_str(), 0755);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "install"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "home"));
}

TEST_F(StoredFilesTest, TemporariesOfAKilledRunGoAtTheNextStart) {
  long pidMax = 0;
  std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
  const std::string stale =
      WriteFile(dir / (".dotbento-" + std::to_string(pidMax + 1) + "-4.tmp"), "half a text");
  const std::string running = WriteFile(dir / ".dotbento-1-0.tmp", "init's own");
  Start();
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(running));
}

// '#' is an ordinary character of folder and file names; the stored form
// keeps its one leading mark.
TEST_F(StoredFilesTest, AHashInAFolderOrFileNameIsPartOfThePath) {
  std::filesystem::create_directory(dir / "my#fonts");
  const std::string a = WriteFile(dir / "my#fonts/a#1.fnt", AnkFontBytes(8, 16));
  const std::string k = Kanji("#k.fnt");
  const std::string t = WriteFile(dir / "my#fonts/t#.txt", Sjis("井桁"));
  Start();
  DropOn(form.get(), {a, k});
  EXPECT_EQ(form->AnkFontPath(), a);
  EXPECT_EQ(form->KanjiFontPath(), k);
  form->OpenText(t);
  ASSERT_TRUE(Close());
  const IniFile ini(Ini());
  EXPECT_EQ(ini.ReadString("ank_list", "0", ""), "#" + a);
  EXPECT_EQ(ini.ReadString("kanji_list", "0", ""), "#" + k);
  EXPECT_EQ(ini.ReadString("property", "oLastOpenFontFile", ""), "#" + a);
  EXPECT_EQ(ini.ReadString("property", "oLastOpenTextFile", ""), "#" + t);

  Start();
  ASSERT_EQ(Items(Ui(form).ankList_), QStringList{u"a#1.fnt"_s});
  EXPECT_EQ(Ui(form).ankList_->FileAt(0)->fullName, a);
  EXPECT_EQ(Items(Ui(form).kanjiList_), QStringList{u"#k.fnt"_s});
  EXPECT_EQ(form->AnkFontPath(), a);
  EXPECT_EQ(form->KanjiFontPath(), k);
  EXPECT_EQ(FileName(form->Settings().lastTextFile).fullName, t);
}

// The stored limits and TAB width shape the first picture, each in its own
// direction; the close writes each back under its own key.
TEST_F(StoredFilesTest, StoredLayoutValuesShapeTheLcdFromTheStart) {
  const std::string a = Ank("a.fnt");
  const std::string text = "A\tBCDEFGHIJKLMN\r\nline 2\r\nline 3\r\nline 4\r\nline 5";
  WriteFile(TextFile(), text);
  WriteFile(Ini(), "[ank_list]\r\ncount=1\r\n0=#" + a +
                       "\r\n[property]\r\nselIdx_Ank=0\r\nlimit_xp=100\r\nlimit_yp=20\r\n"
                       "tab_count=7\r\nview_text_fname=" +
                       TextFile() + "\r\n");
  Start();
  ASSERT_EQ(form->AnkFontPath(), a);
  auto drawn = [&](std::int32_t tab, std::int32_t limitX, std::int32_t limitY) {
    Bitmap lcd(600, 600);
    DrawText(SplitLines(text), {a, "", 0, 0, tab, limitX, limitY, {}}, lcd);
    return lcd;
  };
  const Bitmap want = drawn(7, 100, 20);
  EXPECT_TRUE(SamePicture(form->LcdBitmap(), want));
  // Each of these is another picture, so a swap or a late TAB width shows.
  EXPECT_FALSE(SamePicture(drawn(7, 20, 100), want));
  EXPECT_FALSE(SamePicture(drawn(4, 100, 20), want));
  ASSERT_TRUE(Close());
  const IniFile ini(Ini());
  EXPECT_EQ(ini.ReadString("property", "limit_xp", ""), "100");
  EXPECT_EQ(ini.ReadString("property", "limit_yp", ""), "20");
  EXPECT_EQ(ini.ReadString("property", "tab_count", ""), "7");
}

}  // namespace
}  // namespace dotbento::test
