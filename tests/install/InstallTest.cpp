// cmake --install into a temporary DESTDIR: the tree it lays out, judged by
// the distribution's own validators and by the programs run from there.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "about/ProgramIcon.h"
#include "settings/InstalledCopy.h"
#include "support/FontBuilder.h"
#include "support/Process.h"

namespace dotbento {
namespace {

namespace fs = std::filesystem;
using test::RunShell;
using test::ShellQuote;

// The installed desktop entry, metadata, MIME package and icons all carry this id as their file
// name, and the metadata repeats it inside.
const std::string kId = DOTBENTO_APP_ID;

// Installs once for the whole suite, and the tests then share that one tree. They only read it,
// which keeps them independent of their order; a test that needs to write makes a temporary folder
// of its own.
class Installed : public ::testing::Test {
 protected:
  // DESTDIR is put in front of the absolute prefix, so the files land in usr/ below the temporary
  // folder and the system's own /usr is left alone.
  static void SetUpTestSuite() {
    root_ = new test::TempDir;
    const test::RunResult r =
        RunShell("DESTDIR=" + ShellQuote(root_->path()) + " " + ShellQuote(DOTBENTO_CMAKE) +
                 " --install " + ShellQuote(DOTBENTO_BUILD_DIR) + " --prefix /usr");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  // "bin/dotbento" becomes <root>/usr/bin/dotbento. It dereferences root_, so it may be called
  // only between the suite's set-up and tear-down.
  static std::string Path(const std::string& rel) { return *root_ / ("usr/" + rel); }
  static test::TempDir* root_;
};
test::TempDir* Installed::root_ = nullptr;

TEST_F(Installed, TreeHoldsEveryPart) {
  std::vector<std::string> want = {
      "bin/dotbento",
      "bin/dotbento-cli",
      "share/applications/" + kId + ".desktop",
      "share/metainfo/" + kId + ".metainfo.xml",
      "share/mime/packages/" + kId + ".xml",
      "share/icons/hicolor/scalable/apps/" + kId + ".svg",
      "share/man/man1/dotbento.1.gz",
      "share/man/man1/dotbento-cli.1.gz",
      "share/doc/dotbento/README.md",
  };
  // The same sizes are listed again in the icon test below; a size added to the installation
  // belongs in both.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string px = std::to_string(size);
    want.push_back("share/icons/hicolor/" + px + "x" + px + "/apps/" + kId + ".png");
  }
  // EXPECT rather than ASSERT, so that one run names every missing file.
  for (const std::string& rel : want) EXPECT_TRUE(fs::is_regular_file(Path(rel))) << rel;
  for (const char* program : {"bin/dotbento", "bin/dotbento-cli"})
    EXPECT_NE(fs::status(Path(program)).permissions() & fs::perms::others_exec, fs::perms::none)
        << program;
}

TEST_F(Installed, DesktopEntryIsValidAndOpensFonts) {
  // The exit status alone does not settle it, so what the validator prints is searched as well.
  const std::string entry = Path("share/applications/" + kId + ".desktop");
  const test::RunResult r = RunShell("desktop-file-validate " + ShellQuote(entry));
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // Hints are advice; errors and warnings are not. One main category: the
  // entry appears once in a menu.
  for (const char* bad : {"error:", "warning:", "more than one main category"})
    EXPECT_EQ((r.out + r.err).find(bad), std::string::npos) << r.out << r.err;
  const std::string text = test::ReadFile(entry);
  // The leading newline ties each text to the start of a line, so "Name[ja]=" is not found inside
  // "GenericName[ja]=". The end is left open: a key with "=" matches whatever its value.
  for (const std::string& line : std::vector<std::string>{
           "Exec=dotbento %F", "Icon=" + kId, "Name[ja]=", "Comment[ja]=", "Categories=Graphics;",
           "MimeType=application/x-fontx2;application/x-font-bdf;application/x-font-pcf;font/ttf;"
           "font/otf;"})
    EXPECT_NE(text.find("\n" + line), std::string::npos) << line;
  // Here the line end is included too, so no further category may follow these two.
  EXPECT_NE(text.find("\nCategories=Graphics;Viewer;\n"), std::string::npos);
}

TEST_F(Installed, MetadataIsValidAndNamesThisRelease) {
  const std::string metainfo = Path("share/metainfo/" + kId + ".metainfo.xml");
  // Without network access the validator does not try the links, and the result does not depend on
  // a connection.
  const test::RunResult r = RunShell("appstreamcli validate --no-net " + ShellQuote(metainfo));
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  const std::string text = test::ReadFile(metainfo);
  // The newest release comes first and is the version built.
  const std::size_t release = text.find("<release ");
  // The space after the word keeps the enclosing <releases> element from matching.
  ASSERT_NE(release, std::string::npos);
  // "<release " is 9 characters long, so the version must be the first attribute of the first
  // release. Were it found only in a later release, the position would be greater and the test
  // would fail.
  EXPECT_EQ(text.find(std::string("version=\"") + DOTBENTO_EXPECTED_VERSION + "\"", release),
            release + 9)
      << text.substr(release, 60);
  for (const std::string& part :
       std::vector<std::string>{"<id>" + kId + "</id>",
                                "<launchable type=\"desktop-id\">" + kId + ".desktop</launchable>",
                                "<binary>dotbento</binary>", "<binary>dotbento-cli</binary>",
                                "<mediatype>application/x-fontx2</mediatype>"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // The description names what the program does besides viewing.
  const std::string description = text.substr(text.find("<description>"));
  // The search minds upper and lower case, so "Converts" does not stand in for "convert".
  for (const char* word : {"Converts", "convert", "check", "subset", "export-c"})
    EXPECT_NE(description.find(word), std::string::npos) << word;
}

TEST_F(Installed, FontxFilesAreKnownByTheirSignatureWhateverTheirName) {
  // The installed package beside the distribution's own, in a database of its own.
  test::TempDir data;
  // update-mime-database reads its sources from the packages folder below the folder it is given,
  // so this layout has to exist first.
  fs::create_directories(data / "mime/packages");
  fs::copy_file(Path("share/mime/packages/" + kId + ".xml"),
                data / ("mime/packages/" + kId + ".xml"));
  // With the common types present, the signature has to win against their rules for names and
  // contents, as on a real desktop.
  fs::copy_file("/usr/share/mime/packages/freedesktop.org.xml",
                data / "mime/packages/freedesktop.org.xml");
  const test::RunResult update = RunShell("update-mime-database " + ShellQuote(data / "mime"));
  ASSERT_EQ(update.status, 0) << update.err;

  const std::string ank = test::AnkFontBytes(8, 8);
  const std::string kanji = test::KanjiFontBytes(16, 16, {{0x889F, 0x88A0}});
  // The same bytes come under fitting, foreign and missing suffixes, and the last two rows must
  // not be taken for fonts. The ELF text is split because "\x7FE" would be read as one escape; its
  // length is 1 + 18 = 19 bytes.
  struct Row {
    const char* name;
    std::string bytes;
    bool fontx;
  } rows[] = {
      {"ank.bin", ank, true},
      {"kanji.bin", kanji, true},
      {"ank.fon", ank, true},
      {"KANJI16.FNT", kanji, true},
      {"no-suffix", kanji, true},
      {"other.bin",
       std::string("\x7F"
                   "ELF and more bytes",
                   19),
       false},
      {"text.bin", "FONTX is not the whole signature\n", false},
  };
  test::TempDir files;
  for (const Row& row : rows) {
    const std::string path = test::WriteFile(files / row.name, row.bytes);
    // Both variables are set so that neither the system's nor the user's own MIME database has a
    // say; the folder "none" is never created.
    const test::RunResult r = RunShell("XDG_DATA_DIRS=" + ShellQuote(data.path()) +
                                       " XDG_DATA_HOME=" + ShellQuote(data / "none") +
                                       " gio info -a standard::content-type " + ShellQuote(path));
    ASSERT_EQ(r.status, 0) << r.err;
    // The comparison works both ways: a font must get the type and any other file must not. The
    // line end in the searched text rules out a longer type name.
    EXPECT_EQ(r.out.find("standard::content-type: application/x-fontx2\n") != std::string::npos,
              row.fontx)
        << row.name << "\n"
        << r.out;
  }
}

TEST_F(Installed, ManualPagesReadWithoutWarnings) {
  for (const char* page : {"dotbento.1.gz", "dotbento-cli.1.gz"}) {
    const std::string path = Path(std::string("share/man/man1/") + page);
    // The pipe carries only the page itself, so man's warnings still arrive in r.err. The status
    // is that of head, the last command, which is why the empty r.err below is the check that
    // counts for man.
    const test::RunResult r =
        RunShell("MANWIDTH=80 man --warnings -l " + ShellQuote(path) + " | head -c 100000");
    EXPECT_EQ(r.status, 0) << page;
    EXPECT_EQ(r.err, "") << page;
    // The version is filled in, and nothing else is left to fill.
    EXPECT_NE(r.out.find(std::string("Dotbento ") + DOTBENTO_EXPECTED_VERSION), std::string::npos)
        << page;
    // An @ left in the page would be a placeholder that was not filled in, so the pages cannot use
    // that character in their text either.
    EXPECT_EQ(r.out.find('@'), std::string::npos) << page;
  }
}

TEST_F(Installed, IconsAreTheProgramsOwnPictureAtEverySize) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string px = std::to_string(size);
    const QImage png(QString::fromStdString(
        Path("share/icons/hicolor/" + px + "x" + px + "/apps/" + kId + ".png")));
    // An image that fails to load has size 0 x 0, so a missing or broken file fails here as well.
    EXPECT_EQ(png.size(), QSize(size, size)) << size;
  }
  // The window's icon is painted in code; at 32 pixels the two agree exactly.
  const QImage drawn = DrawProgramIcon().convertToFormat(QImage::Format_ARGB32);
  // Despite its name this holds the installed 32 x 32 PNG. Both pictures are brought to one format
  // so that their pixels can be compared as plain values.
  const QImage svg =
      QImage(QString::fromStdString(Path("share/icons/hicolor/32x32/apps/" + kId + ".png")))
          .convertToFormat(QImage::Format_ARGB32);
  // Must hold before the loops, which read both pictures at the same coordinates.
  ASSERT_EQ(svg.size(), drawn.size());
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const QRgb a = drawn.pixel(x, y), b = svg.pixel(x, y);
      // Fully transparent pixels may differ in colour.
      if (qAlpha(a) == 0 && qAlpha(b) == 0) continue;
      // Stops at the first difference instead of reporting up to 1024 pixels.
      ASSERT_EQ(a, b) << x << "," << y;
    }
}

TEST_F(Installed, ProgramsRunFromTheTree) {
  for (const char* program : {"dotbento", "dotbento-cli"}) {
    // With DISPLAY removed, the viewer too has to answer --version without an X display to connect
    // to.
    const test::RunResult r = RunShell(
        "env -u DISPLAY " + ShellQuote(Path(std::string("bin/") + program)) + " --version");
    EXPECT_EQ(r.status, 0) << program << r.err;
    EXPECT_EQ(r.out, std::string(program) + " " + DOTBENTO_EXPECTED_VERSION + "\n");
  }
}

// Checks only the decision, which is made from the program's path: yes for the one in the
// installed tree, no for the one in DOTBENTO_BIN_DIR.
TEST_F(Installed, ViewerThereKeepsItsSettingsInTheUsersFolder) {
  EXPECT_TRUE(IsInstalledCopy(Path("bin/dotbento")));
  EXPECT_FALSE(IsInstalledCopy(std::string(DOTBENTO_BIN_DIR) + "/dotbento"));
}

}  // namespace
}  // namespace dotbento
