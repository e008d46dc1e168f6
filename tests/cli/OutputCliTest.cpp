// Where every writing command puts its output: devices and FIFOs as they are,
// through links, never over one of its own inputs, "-" as standard output,
// and a picture too large for memory said, not crashed on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <QImage>

#include "cli/CliCommon.h"
#include "platform/Errors.h"
#include "support/BdfBuilder.h"
#include "support/DeviceFiles.h"
#include "support/FontBuilder.h"
#include "support/Process.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

class CliOutput : public ::testing::Test {
 protected:
  CliOutput() {
    ank_ = WriteFile(dir_ / "ank.fnt", test::AnkFontBytes(8, 16));
    kanji_ = WriteFile(dir_ / "kanji.fnt", test::KanjiFontBytes(16, 16, {{0x889F, 0x88A1}}));
    text_ = WriteFile(dir_ / "text.txt", "A\x88\x9F\r\n");
    test::BdfFont bdf;
    bdf.glyphs = {{'A', 8, 0, 0, {"#.......", "##......"}}};
    bdf_ = WriteFile(dir_ / "in.bdf", test::BdfBytes(bdf));
  }
  // Each writing command, its output OUT.
  std::vector<std::string> Commands() const {
    const std::string t = " --text " + text_ + " ";
    return {"render" + t + "--ank " + ank_ + " --kanji " + kanji_ + " -o OUT",
            "render" + t + "--kanji " + kanji_ + " --panel 64x32 -o OUT",
            "table " + kanji_ + " -o OUT",
            "sheet" + t + kanji_ + " -o OUT",
            "subset" + t + kanji_ + " -o OUT",
            "export-c " + ank_ + " -o OUT",
            "export --format fontx-c --ank " + ank_ + " -o OUT",
            "convert " + bdf_ + " -o OUT"};
  }
  static std::string With(std::string command, const std::string& out) {
    return command.replace(command.rfind("OUT"), 3, test::ShellQuote(out));
  }
  TempDir dir_;
  std::string ank_, kanji_, text_, bdf_;
};

// Reads a FIFO while a command writes it, so that no output blocks on a full pipe.
class FifoReader {
 public:
  explicit FifoReader(int fd) : fd_(fd), thread_([this] { Run(); }) {}
  ~FifoReader() { Stop(); }
  std::size_t Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return bytes_;
  }

 private:
  void Run() {
    char buf[65536];
    for (;;) {
      pollfd p{fd_, POLLIN, 0};
      ::poll(&p, 1, 10);
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n > 0) bytes_ += static_cast<std::size_t>(n);
      if (n <= 0 && stop_) return;
    }
  }
  int fd_;
  std::atomic<bool> stop_{false};
  std::size_t bytes_ = 0;
  std::thread thread_;
};

// As root, -o onto a device node deleted /dev/null and reported success on
// /dev/full; a FIFO was replaced by a regular file.
TEST_F(CliOutput, ADeviceOrFifoIsWrittenAsItIsAndItsErrorsAreErrors) {
  test::Sink sink;
  test::MakeSink(dir_ / "sink", sink);
  ASSERT_TRUE(sink.device || sink.reader >= 0);
  const mode_t type = test::TypeAt(sink.path);
  const bool full = test::MakeCharDevice(dir_ / "full", 7);
  ASSERT_TRUE(test::MakeFifo(dir_ / "unread"));
  for (const std::string& c : Commands()) {
    SCOPED_TRACE(c);
    std::optional<FifoReader> reader;
    if (sink.reader >= 0) reader.emplace(sink.reader);
    const test::RunResult r = test::RunCli(With(c, sink.path));
    EXPECT_EQ(r.status, 0) << r.err;
    if (reader) {
      EXPECT_GT(reader->Stop(), 0u);
    }
    EXPECT_EQ(test::TypeAt(sink.path), type);
    if (full) {
      const test::RunResult f = test::RunCli(With(c, dir_ / "full"));
      EXPECT_EQ(f.status, 1) << f.err;
      EXPECT_NE(f.err.find("No space left on device"), std::string::npos) << f.err;
      EXPECT_EQ(test::TypeAt(dir_ / "full"), S_IFCHR);
    }
    // Nobody reads it: a failure at once, not a wait.
    const test::RunResult u = test::RunCli(With(c, dir_ / "unread"));
    EXPECT_EQ(u.status, 1) << u.err;
    EXPECT_EQ(test::TypeAt(dir_ / "unread"), S_IFIFO);
  }
  // /dev/stdout is the command's own standard output, whatever it is.
  const test::RunResult r = test::RunCli(With(Commands()[2], "/dev/stdout"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 4), "\x89PNG");
}

// export-c F -o F, table F -o F, render --kanji F -o F and the rest replaced
// the font, or the text, and said nothing.
TEST_F(CliOutput, AnOutputThatIsOneOfTheInputsIsRefusedBeforeAnythingIsWritten) {
  std::filesystem::create_hard_link(kanji_, dir_ / "hard.fnt");
  std::filesystem::create_symlink(text_, dir_ / "soft.txt");
  const std::string ankBytes = test::ReadFile(ank_), kanjiBytes = test::ReadFile(kanji_),
                    textBytes = test::ReadFile(text_), bdfBytes = test::ReadFile(bdf_);
  const struct {
    std::string command, out, said;
  } rows[] = {
      {"export-c " + ank_ + " -o OUT", ank_, "is the font itself"},
      {"export --format fontx-c --kanji " + kanji_ + " -o OUT", kanji_, "is the font itself"},
      {"table " + kanji_ + " -o OUT", dir_ / "hard.fnt", "is the font itself"},
      {"render --text " + text_ + " --kanji " + kanji_ + " -o OUT", kanji_, "is the font itself"},
      {"render --text " + text_ + " --ank " + ank_ + " -o OUT", dir_ / "./ank.fnt",
       "is the font itself"},
      {"render --text " + text_ + " -o OUT", dir_ / "soft.txt", "is the text itself"},
      {"sheet --text " + text_ + " " + kanji_ + " -o OUT", kanji_, "is the font itself"},
      {"sheet --text " + text_ + " " + kanji_ + " -o OUT", text_, "is the text itself"},
      {"subset --text " + text_ + " " + kanji_ + " -o OUT", dir_ / "soft.txt",
       "is the text itself"},
      {"subset --text " + text_ + " " + kanji_ + " -o OUT", dir_ / "hard.fnt",
       "is the font itself"},
      {"convert " + bdf_ + " -o OUT", bdf_, "is the input itself"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.command + " " + row.out);
    const test::RunResult r = test::RunCli(With(row.command, row.out));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(row.out + " " + row.said), std::string::npos) << r.err;
  }
  EXPECT_EQ(test::ReadFile(ank_), ankBytes);
  EXPECT_EQ(test::ReadFile(kanji_), kanjiBytes);
  EXPECT_EQ(test::ReadFile(text_), textBytes);
  EXPECT_EQ(test::ReadFile(bdf_), bdfBytes);
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "soft.txt"));
}

// -o onto a symbolic link replaced the link and left its file as it was.
TEST_F(CliOutput, ALinkStaysAndTheFileItLeadsToIsReplaced) {
  std::filesystem::create_directory(dir_ / "real");
  for (const std::string& c : Commands()) {
    SCOPED_TRACE(c);
    const std::string real = WriteFile(dir_ / "real/out", "old");
    std::filesystem::remove(dir_ / "link");
    std::filesystem::create_symlink("real/out", dir_ / "link");
    const test::RunResult r = test::RunCli(With(c, dir_ / "link"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link"));
    EXPECT_NE(test::ReadFile(real), "old");
    EXPECT_GT(test::ReadFile(real).size(), 16u);
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir_ / "real")) ++entries;
    EXPECT_EQ(entries, 1);
  }
}

// render, table and sheet wrote a file named "-".
TEST_F(CliOutput, DashIsStandardOutputForEveryCommand) {
  const std::string cwd = "cd " + test::ShellQuote(dir_.path()) + " && ";
  for (const std::string& c : Commands()) {
    SCOPED_TRACE(c);
    const test::RunResult r =
        test::RunShell(cwd + std::string(DOTBENTO_BIN_DIR) + "/dotbento-cli " + With(c, "-"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GT(r.out.size(), 16u);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "-"));
    if (c.find(" --panel ") != std::string::npos) {
      EXPECT_EQ(r.out.substr(0, 4), "\x89PNG");  // the readout goes to standard error
      EXPECT_NE(r.err.find("64x32: "), std::string::npos) << r.err;
    }
  }
}

// A FIFO or /dev/zero as --text said "Invalid argument", a folder "no such file".
TEST_F(CliOutput, ATextThatIsNoRegularFileIsNamedSo) {
  std::filesystem::create_directory(dir_ / "folder.txt");
  ASSERT_TRUE(test::MakeFifo(dir_ / "fifo.txt"));
  for (const std::string& text : {dir_ / "folder.txt", dir_ / "fifo.txt", std::string("/dev/zero")})
    for (const std::string& c :
         {"check --text " + text + " --kanji " + kanji_,
          "subset --text " + text + " " + kanji_ + " -o " + (dir_ / "o.fnt"),
          "render --text " + text + " -o " + (dir_ / "o.png"),
          "sheet --text " + text + " " + kanji_ + " -o " + (dir_ / "o.png")}) {
      SCOPED_TRACE(c);
      const test::RunResult r = test::RunCli(c);
      EXPECT_NE(r.status, 0);
      EXPECT_NE(r.err.find(text + " is not a regular file"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("Invalid argument"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("no such file"), std::string::npos) << r.err;
    }
}

// AddressSanitizer reserves more address space than any limit leaves, so the
// sanitized build leaves this case to the plain one.
#if !defined(__SANITIZE_ADDRESS__)
// The address space in use now, from the kernel's own count.
rlim_t AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string key;
  rlim_t kb = 0;
  while (status >> key)
    if (key == "VmSize:") {
      status >> kb;
      break;
    }
  return kb * 1024;
}

// A picture Qt cannot allocate was written through a null image: SIGSEGV.
// The child has room for the 1 GiB bitmap but not for the PNG writer's copy.
TEST(PictureMemory, APictureThatMemoryCannotHoldIsSaidNotCrashedOn) {
  TempDir dir;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = AddressSpaceInUse() + (1u << 30) + (96u << 20);
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(10);
    try {
      const Bitmap picture(16384, 16384);
      cli::WritePng(picture, dir / "big.png");
      ::_exit(11);
    } catch (const PictureMemoryError& e) {
      ::_exit(std::string(e.what()).find("16384x16384") != std::string::npos ? 0 : 12);
    } catch (...) {
      ::_exit(13);
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "big.png"));
  // From the command line, under a limit the picture does not fit at all.
  const test::RunResult r = test::RunShell(
      "ulimit -v 600000; " + std::string(DOTBENTO_BIN_DIR) + "/dotbento-cli render --text " +
      WriteFile(dir / "t.txt", "A") + " --size 16384x16384 -o " + (dir / "f.png"));
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "dotbento-cli: not enough memory for a 16384x16384 picture\n");
}
#endif

// A picture of n colours, each pixel's colour a scramble of its place, every
// colour used; the first row holds all of them.
Bitmap PictureOf(int n, int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int k = y == 0 ? x % n : (x * 7 + y * 13 + x * y) % n;
      b.SetPixel(x, y, (0x010203u * static_cast<unsigned>(k) + 0x102030u) & 0xFFFFFF);
    }
  return b;
}

TEST(WritePng, APictureOfFewColoursIsAPaletteOfTheFewestBitsAndDecodesToItsPixels) {
  const struct {
    int colours, w, h;
    int depth, type;  // IHDR: bits a sample, colour type (3: palette, 2: RGB)
  } rows[] = {
      {1, 17, 3, 1, 3},    {2, 600, 40, 1, 3},  {3, 600, 40, 2, 3},
      {4, 33, 9, 2, 3},    {5, 600, 40, 4, 3},  {16, 31, 7, 4, 3},
      {17, 600, 40, 8, 3}, {256, 300, 9, 8, 3}, {257, 300, 9, 8, 2},
  };
  TempDir dir;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.colours) + " colours");
    const Bitmap picture = PictureOf(row.colours, row.w, row.h);
    const std::string path = dir / "p.png";
    cli::WritePng(picture, path);
    const std::string file = test::ReadFile(path);
    ASSERT_GT(file.size(), 25u);
    EXPECT_EQ(file.substr(12, 4), "IHDR");
    EXPECT_EQ(static_cast<int>(file[24]), row.depth);
    EXPECT_EQ(static_cast<int>(file[25]), row.type);
    const QImage read(QString::fromStdString(path));
    ASSERT_EQ(read.size(), QSize(row.w, row.h));
    const QImage rgb = read.convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = 0; y < row.h; ++y)
      for (int x = 0; x < row.w; ++x) wrong += (rgb.pixel(x, y) & 0xFFFFFF) != picture.At(x, y);
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
}  // namespace dotbento
