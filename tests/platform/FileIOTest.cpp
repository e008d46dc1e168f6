/*
 * Exercises reading, atomic writing and path queries on real files, links, FIFOs, sockets, devices
 * and /proc entries, mostly inside a fresh temporary folder. Expected failures share one pattern:
 * the call stands in a try, ADD_FAILURE follows it and is reached only if nothing was thrown, and
 * the catch checks kind, path and errno. Tests of writing also count the folder's entries, since a
 * forgotten temporary would show up as one too many. Held bytes, the message language and the
 * working folder outlive a single call, so the tests that change them put them back.
 */
#include "platform/FileIO.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/Errors.h"
#include "support/DeviceFiles.h"
#include "support/FontBuilder.h"
#include "support/MessageLanguage.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

TEST(ReadOnlyFile, ReadsWhatTheFileHas) {
  TempDir dir;
  ReadOnlyFile f(WriteFile(dir / "f", "abcdef"));
  EXPECT_EQ(f.Size(), 6);
  char buf[8] = {};
  // The arguments are offset, buffer and count: 3 bytes from offset 2 of "abcdef" are "cde".
  EXPECT_EQ(f.ReadAt(2, buf, 3), 3u);
  EXPECT_EQ(std::string(buf, 3), "cde");
  EXPECT_EQ(f.ReadAt(4, buf, 8), 2u);  // short near the end
  EXPECT_EQ(std::string(buf, 2), "ef");
  // An offset at the end, far beyond it or below zero reads nothing and raises no error, so a
  // caller must look at the count.
  EXPECT_EQ(f.ReadAt(6, buf, 1), 0u);
  EXPECT_EQ(f.ReadAt(1000, buf, 1), 0u);
  EXPECT_EQ(f.ReadAt(-1, buf, 1), 0u);
}

TEST(ReadOnlyFile, RefusesWhatIsNoRegularFile) {
  TempDir dir;
  std::filesystem::create_directory(dir / "d");
  ASSERT_EQ(::mkfifo((dir / "p").c_str(), 0600), 0);
  ASSERT_TRUE(test::MakeSocket(dir / "s"));
  // Each named for what it is, not "Invalid argument" or "no such file".
  const struct {
    std::string path;
    ErrorKind kind;
    // Zero means the refusal rests on what the path is, not on a failed system call. Opening a
    // socket, for instance, would fail with an errno of its own, and a plain blocking open of the
    // FIFO would wait for a writer and hang the test.
    int err;
  } rows[] = {{dir / "d", ErrorKind::kNotRegular, 0},
              {dir / "p", ErrorKind::kNotRegular, 0},
              {dir / "s", ErrorKind::kNotRegular, 0},
              {"/dev/zero", ErrorKind::kNotRegular, 0},
              {dir / "missing", ErrorKind::kNotFound, ENOENT}};
  for (const auto& row : rows) {
    try {
      ReadOnlyFile f(row.path);
      ADD_FAILURE() << "opened " << row.path;
    } catch (const FileOpenError& e) {
      EXPECT_NE(std::string(e.what()).find(row.path), std::string::npos) << e.what();
      EXPECT_EQ(e.Kind(), row.kind) << row.path;
      EXPECT_EQ(e.Path(), row.path);
      EXPECT_EQ(e.SysErrno(), row.err) << row.path;
      if (row.kind == ErrorKind::kNotRegular) {
        // The wording depends on the message language, so it is pinned to English for this
        // comparison and reverts at the end of the block.
        test::ScopedMessageLanguage english(Language::kEnglish);
        EXPECT_EQ(NotRegularFileError(row.path).what(), row.path + " is not a regular file");
      }
    }
    EXPECT_FALSE(IsRegularFile(row.path));
  }
  EXPECT_TRUE(IsRegularFile(WriteFile(dir / "f", "x")));
  // An empty path is answered with false, not with an exception.
  EXPECT_FALSE(IsRegularFile(""));
}

// What stands at a path, and whether two paths lead to one place.
TEST(PathQueries, SeeThroughLinksAndCountDanglingOnes) {
  TempDir dir;
  const std::string file = WriteFile(dir / "f", "x");
  std::filesystem::create_directory(dir / "d");
  std::filesystem::create_symlink(dir / "d", dir / "dl");
  std::filesystem::create_symlink(file, dir / "fl");
  std::filesystem::create_symlink(dir / "gone", dir / "dangling");
  EXPECT_TRUE(PathTaken(file));
  EXPECT_TRUE(PathTaken(dir / "dangling"));  // a name in use all the same
  // The link's target is missing, so only the link's own name is taken, not the one it points to.
  EXPECT_FALSE(PathTaken(dir / "gone"));
  EXPECT_FALSE(PathTaken(""));
  EXPECT_TRUE(IsSamePlace(dir / "d", dir / "dl"));
  EXPECT_TRUE(IsSamePlace(dir / "d", dir / "d/."));
  EXPECT_FALSE(IsSamePlace(dir / "d", dir.path()));
  // Equal spelling is not enough: a place that does not exist is not the same as itself.
  EXPECT_FALSE(IsSamePlace(dir / "gone", dir / "gone"));
  EXPECT_TRUE(IsSameFile(file, dir / "fl"));
  EXPECT_FALSE(IsSameFile(dir / "d", dir / "dl"));  // folders are no files
  EXPECT_TRUE(IsWritableFolder(dir.path()));
  EXPECT_FALSE(IsWritableFolder(dir / "gone"));
}

// Held bytes stand for the file at that path to every reader, each hold a new
// state, until released; writes and the same-file question see the disk.
TEST(HeldFileBytes, ReadInPlaceOfTheDiskUntilReleased) {
  TempDir dir;
  const std::string path = WriteFile(dir / "f.fnt", "on disk");
  // Taken before anything is held, so that the last line of the test can show the disk file was
  // never touched.
  const FileIdentity disk = *RegularFileIdentity(path);
  HoldFileBytes(path, "held one");
  const std::optional<FileIdentity> first = RegularFileIdentity(path);
  ASSERT_TRUE(first);
  EXPECT_NE(*first, disk);
  // "held one" has 8 bytes and "on disk" has 7, so the size alone tells which of the two was seen.
  EXPECT_EQ(first->size, 8);
  EXPECT_EQ(ReadFileBytes(path, 100), "held one");
  {
    ReadOnlyFile f(path);
    char buf[16] = {};
    // Of 8 held bytes 3 remain from offset 5. The buffer was zeroed, so the string made from it
    // ends after "one".
    EXPECT_EQ(f.ReadAt(5, buf, sizeof buf), 3u);
    EXPECT_EQ(std::string(buf), "one");
    EXPECT_EQ(f.ReadAt(9, buf, sizeof buf), 0u);
    // A file open while the bytes change keeps those it opened.
    HoldFileBytes(path, "held two!");
    // The new bytes number 9, so a count of 8 shows the open file still reads the first hold.
    EXPECT_EQ(f.Read(0, buf, sizeof buf), 8u);
    EXPECT_EQ(f.Identity(), *first);
  }
  EXPECT_NE(*RegularFileIdentity(path), *first);
  EXPECT_EQ(ReadFileBytes(path, 100), "held two!");
  // Another spelling of the path reads the disk; so do writes and IsSameFile.
  EXPECT_EQ(ReadFileBytes(dir.path() + "//f.fnt", 100), "on disk");
  // Bytes are held under the exact spelling of the path, while this question compares the files on
  // disk and so finds one file behind both spellings.
  EXPECT_TRUE(IsSameFile(path, dir.path() + "//f.fnt"));
  const std::string gone = dir / "gone.fnt";
  HoldFileBytes(gone, "x");
  // Nothing is on disk at this path: the held bytes alone make it a regular file, and releasing
  // them makes it vanish again.
  EXPECT_TRUE(IsRegularFile(gone));
  ReleaseFileBytes(gone);
  EXPECT_FALSE(IsRegularFile(gone));
  ReleaseFileBytes(path);
  EXPECT_EQ(ReadFileBytes(path, 100), "on disk");
  EXPECT_EQ(*RegularFileIdentity(path), disk);
}

TEST(ReadFileBytes, WholeFileWithNulsAndAcrossChunks) {
  TempDir dir;
  std::string big(200000, '\0');
  // As 7 is odd, i * 7 modulo 256 passes through all 256 byte values, NUL among them, before it
  // repeats.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  // The cap is inclusive: a file of exactly 200000 bytes passes, and so does an empty one under a
  // cap of 0.
  EXPECT_EQ(ReadFileBytes(WriteFile(dir / "big", big), 200000), big);
  EXPECT_EQ(ReadFileBytes(WriteFile(dir / "empty", ""), 0), "");
  EXPECT_THROW(ReadFileBytes(dir / "missing", 10), FileOpenError);
}

TEST(ReadFileBytes, RefusesAFileOverItsCapNamingTheSize) {
  TempDir dir;
  const std::string path = dir / "huge.txt";
  WriteFile(path, "");
  // Sparse: the size alone must refuse it, before anything is read.
  std::filesystem::resize_file(path, (std::uintmax_t{17} << 20) + (1 << 19));
  // The size is 17 * 2^20 + 2^19 bytes, which is 17.5 times 2^20, so the message's MB are units of
  // 2^20 bytes.
  const std::pair<Language, std::string> said[] = {
      {Language::kEnglish, "The file " + path + " is too large (17.5 MB, at most 16 MB)"},
      {Language::kJapanese, "ファイル " + path + " は大きすぎます (17.5 MB、上限 16 MB)"}};
  for (const auto& [language, message] : said) {
    test::ScopedMessageLanguage in(language);
    try {
      ReadFileBytes(path, std::int64_t{16} << 20);
      // Reached only if the call returned, which would mean the cap was ignored.
      ADD_FAILURE() << "read past the cap";
    } catch (const Error& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::kTooLarge);
      EXPECT_EQ(e.Path(), path);
      EXPECT_EQ(e.Size(), (std::int64_t{17} << 20) + (1 << 19));
      EXPECT_EQ(e.Limit(), std::int64_t{16} << 20);
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // Eleven bytes are one too many for a cap of 10 and just fit a cap of 11.
  EXPECT_THROW(ReadFileBytes(WriteFile(dir / "eleven", "0123456789a"), 10), FileTooLargeError);
  EXPECT_EQ(ReadFileBytes(dir / "eleven", 11), "0123456789a");
  // A file of the system reports no size: the cap holds while reading.
  EXPECT_THROW(ReadFileBytes("/proc/self/maps", 16), FileTooLargeError);
}

TEST(ReadFileBytes, AnIoErrorIsNotTheEndOfTheFile) {
  // Reading the process's own memory at address 0 fails with EIO.
  const std::pair<Language, std::string> said[] = {
      {Language::kEnglish, "Cannot read the file /proc/self/mem\nInput/output error"},
      {Language::kJapanese, "ファイル /proc/self/mem を読み込めません\n" + SystemReason(EIO)}};
  for (const auto& [language, message] : said) {
    test::ScopedMessageLanguage in(language);
    try {
      // If a failed read were taken for the end of the file, this would return an empty string and
      // a broken file would pass for an empty one.
      const std::string got = ReadFileBytes("/proc/self/mem", 1 << 20);
      ADD_FAILURE() << "read " << got.size() << " bytes as the whole file";
    } catch (const Error& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::kCannotRead);
      EXPECT_EQ(e.Path(), "/proc/self/mem");
      EXPECT_EQ(e.SysErrno(), EIO);
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // Opening succeeds; the error appears only when bytes are asked for. ReadAt reports it as 0
  // bytes, just like the end of the file, so callers that must tell the two apart need Read.
  ReadOnlyFile f("/proc/self/mem");
  char c;
  EXPECT_EQ(f.ReadAt(0, &c, 1), 0u);  // the quiet form still reads nothing
  EXPECT_THROW(f.Read(0, &c, 1), FileReadError);
}

TEST(WriteFileAtomic, ReplacesTheFileAndLeavesNoTemporary) {
  // Flushing may change only how durable the write is, so both modes must give the same result.
  for (const Flush flush : {Flush::kToDisk, Flush::kNone}) {
    TempDir dir;
    const std::string path = WriteFile(dir / "s.ini", "old");
    // The carriage return must arrive as given: no line-end conversion takes place.
    WriteFileAtomic(path, "new\r\ncontent", flush);
    EXPECT_EQ(test::ReadFile(path), "new\r\ncontent");
    WriteFileAtomic(dir / "created", "", flush);
    EXPECT_TRUE(IsRegularFile(dir / "created"));
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    // Just s.ini and created; a temporary left by either write would make three.
    EXPECT_EQ(entries, 2);
  }
}

TEST(WriteFileAtomic, FailureNamesTheFileAndKeepsTheOldOne) {
  TempDir dir;
  const std::string notDir = WriteFile(dir / "plain", "keep me");
  // The target's folder is a file, and a folder stands where the target should be.
  std::filesystem::create_directory(dir / "isdir");
  // A parent that is a file, a target that is a folder, and a parent that is missing. The last
  // shows that writing does not create folders on the way.
  const std::pair<std::string, int> rows[] = {
      {notDir + "/x.txt", ENOTDIR}, {dir / "isdir", EISDIR}, {dir / "no/such/dir.txt", ENOENT}};
  for (const auto& [target, err] : rows) {
    try {
      WriteFileAtomic(target, "data");
      ADD_FAILURE() << "wrote " << target;
    } catch (const FileCreateError& e) {
      EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
      EXPECT_EQ(e.Kind(), ErrorKind::kCannotWrite);
      // The error carries the path the caller asked for, not the name of a temporary the caller
      // never saw.
      EXPECT_EQ(e.Path(), target);
      EXPECT_EQ(e.SysErrno(), err) << target;
    }
  }
  EXPECT_EQ(test::ReadFile(notDir), "keep me");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "isdir"));
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2);  // no temporary left behind
}

// A device or FIFO is written as it is, never replaced by a regular file, and
// its write errors are errors: ENOSPC of /dev/full, ENXIO of a FIFO nobody reads
// (at once: nothing waits for a reader).
TEST(WriteFileAtomic, WritesADeviceOrFifoInPlace) {
  TempDir dir;
  test::Sink sink;
  test::MakeSink(dir / "sink", sink);
  ASSERT_TRUE(sink.device || sink.reader >= 0);
  // Replacing the node by a rename would turn its type into a regular file, so the type is noted
  // first and compared after each write.
  const mode_t type = test::TypeAt(sink.path);
  for (const Flush flush : {Flush::kToDisk, Flush::kNone}) {
    WriteFileAtomic(sink.path, "picture", flush);
    EXPECT_EQ(test::TypeAt(sink.path), type);
    if (sink.reader >= 0) {
      char buf[16];
      // "picture" has 7 bytes. Reading them also empties the FIFO for the next round and for the
      // check of pending writes below.
      EXPECT_EQ(::read(sink.reader, buf, sizeof buf), 7);
    }
  }
  // Making a device node usually needs privileges, so this part runs only where it can; the entry
  // count at the end allows for both cases.
  if (test::MakeCharDevice(dir / "full", 7)) {
    try {
      WriteFileAtomic(dir / "full", "x");
      ADD_FAILURE() << "a write to /dev/full succeeded";
    } catch (const FileCreateError& e) {
      EXPECT_EQ(e.SysErrno(), ENOSPC);
      EXPECT_EQ(e.Path(), dir / "full");
    }
    EXPECT_EQ(test::TypeAt(dir / "full"), S_IFCHR);
  }
  ASSERT_TRUE(test::MakeFifo(dir / "unread"));
  try {
    WriteFileAtomic(dir / "unread", "x");
    ADD_FAILURE() << "wrote a FIFO nobody reads";
  } catch (const FileCreateError& e) {
    EXPECT_EQ(e.SysErrno(), ENXIO);
  }
  EXPECT_EQ(test::TypeAt(dir / "unread"), S_IFIFO);
  // A pending write to a device happens at Commit, and not at all without it.
  if (sink.reader >= 0) {
    { PendingFile dropped(sink.path, "dropped"); }
    PendingFile kept(sink.path, "kept");
    char buf[16];
    // The pipe is empty: the 7 bytes of the dropped file never came, and those of the kept one
    // wait for Commit. The reader must be non-blocking, or this call would hang instead of
    // returning -1.
    EXPECT_EQ(::read(sink.reader, buf, sizeof buf), -1);
    kept.Commit();
    EXPECT_EQ(::read(sink.reader, buf, sizeof buf), 4);
  }
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  // The sink and the unread FIFO, and full where it could be made.
  EXPECT_EQ(entries, std::filesystem::exists(dir / "full") ? 3 : 2);
}

// A link stays a link: the file it leads to (in its own folder, through a
// chain of relative and absolute links) is replaced, keeping its permissions.
TEST(WriteFileAtomic, WritesThroughSymbolicLinks) {
  TempDir dir;
  std::filesystem::create_directory(dir / "real");
  const std::string real = WriteFile(dir / "real/font_text.txt", "old");
  ::chmod(real.c_str(), 0640);
  // A relative target counts from the folder the link is in, not from the working folder, so this
  // leads to the real folder beside it.
  std::filesystem::create_symlink("real/font_text.txt", dir / "rel");
  std::filesystem::create_symlink(dir / "rel", dir / "chain");
  std::filesystem::create_symlink("real/new.txt", dir / "dangling");
  // The first two rows reach the same file, one directly and one through two links. The third
  // leads to a file that does not exist yet, which the write must create at the link's target.
  const std::pair<std::string, std::string> rows[] = {
      {dir / "rel", real}, {dir / "chain", real}, {dir / "dangling", dir / "real/new.txt"}};
  for (const auto& [link, target] : rows) {
    // The link's name is part of the text, so the second write to the same file cannot pass on
    // what the first one left.
    WriteFileAtomic(link, "via " + link);
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
    EXPECT_EQ(test::ReadFile(target), "via " + link);
  }
  struct stat st;
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  // A replacement is a new file with a mode of its own, so the old permissions have to be carried
  // over; here they have survived two replacements. The mask strips the file type from st_mode.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // The link points to itself, so following it must end in an error rather than go on forever.
  std::filesystem::create_symlink("loop", dir / "loop");
  EXPECT_THROW(WriteFileAtomic(dir / "loop", "x"), FileCreateError);
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir / "real")) ++entries;
  // Only font_text.txt and new.txt. This folder is the one to count, because a rename is atomic
  // only within one file system and the temporary therefore belongs beside the target, not beside
  // the link.
  EXPECT_EQ(entries, 2);  // no temporary in the target's folder
}

// An output that is one of the inputs, however it is spelled, is found.
TEST(InputAt, FindsAnInputByDeviceAndInode) {
  TempDir dir;
  const std::string font = WriteFile(dir / "f.fnt", "font");
  const std::string text = WriteFile(dir / "t.txt", "text");
  std::filesystem::create_hard_link(font, dir / "hard");
  std::filesystem::create_symlink(text, dir / "soft");
  const std::vector<std::string> inputs{font, text};
  // The answer is the position in inputs. A hard link has a path of its own that resolves to
  // nothing else, so only device and inode can reveal it.
  EXPECT_EQ(InputAt(dir / "hard", inputs), std::optional<std::size_t>(0));
  EXPECT_EQ(InputAt(dir / "soft", inputs), std::optional<std::size_t>(1));
  EXPECT_EQ(InputAt(dir / "./t.txt", inputs), std::optional<std::size_t>(1));
  // An output that does not exist yet cannot be an input. The next line creates it, and as a
  // separate file it still matches none.
  EXPECT_EQ(InputAt(dir / "other", inputs), std::nullopt);
  EXPECT_EQ(InputAt(WriteFile(dir / "other", "x"), inputs), std::nullopt);
  // An empty or missing input is passed over, not reported as an error.
  EXPECT_EQ(InputAt(font, {"", dir / "missing"}), std::nullopt);
}

// What a killed run left is removed; what a running one is writing, and
// every file of another name or kind, stays.
TEST(RemoveStaleTemporaryFiles, RemovesOnlyTheProgramsOwnLeftoversOfGoneProcesses) {
  TempDir dir;
  long pidMax = 0;
  std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
  ASSERT_GT(pidMax, 0);
  const std::string gone = std::to_string(pidMax + 1);  // no process can have it
  // This process's own file, written and not yet committed.
  PendingFile mine(dir / "s.ini", "pending");
  // Leftovers are named .dotbento-PROCESS-COUNTER.tmp, and the process number decides whether the
  // writer is gone. Both this file and the next match in full, with a counter of one digit and of
  // two.
  const std::string stale = WriteFile(dir / (".dotbento-" + gone + "-0.tmp"), "half");
  const std::string stale2 = WriteFile(dir / (".dotbento-" + gone + "-17.tmp"), "");
  // Each of these misses on one point, mostly a part of the name, as its content tells. The first
  // has a valid name but belongs to a running process.
  const std::string kept[] = {
      WriteFile(dir / ".dotbento-1-0.tmp", "init runs"),
      WriteFile(dir / ("dotbento-" + gone + "-0.tmp"), "not hidden"),
      WriteFile(dir / (".dotbento-" + gone + "-0.tmp.keep"), "other tail"),
      WriteFile(dir / (".dotbento-" + gone + ".tmp"), "no counter"),
      WriteFile(dir / (".dotbento-x" + gone + "-0.tmp"), "no number"),
      WriteFile(dir / ".dotbento-0-0.tmp", "no process 0"),
      WriteFile(dir / "font_text.txt", "the user's"),
  };
  // The name fits here and on the next line, but a folder and a link are not regular files, so
  // both must stay.
  std::filesystem::create_directory(dir / (".dotbento-" + gone + "-1.tmp"));
  std::filesystem::create_symlink(dir / "font_text.txt", dir / (".dotbento-" + gone + "-2.tmp"));

  std::vector<std::string> removed = RemoveStaleTemporaryFiles(dir.path());
  // Folder order is unspecified. Sorted, "-0.tmp" comes before "-17.tmp", which is the order
  // expected below.
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{stale, stale2}));
  EXPECT_FALSE(std::filesystem::exists(stale));
  for (const std::string& k : kept) EXPECT_TRUE(std::filesystem::exists(k)) << k;
  EXPECT_TRUE(std::filesystem::is_directory(dir / (".dotbento-" + gone + "-1.tmp")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / (".dotbento-" + gone + "-2.tmp")));
  // Commit can still deliver the bytes only because the sweep spared this process's pending
  // temporary.
  mine.Commit();
  EXPECT_EQ(test::ReadFile(dir / "s.ini"), "pending");
  // A folder that is missing has nothing to sweep and raises no error.
  EXPECT_TRUE(RemoveStaleTemporaryFiles(dir / "missing").empty());
  // Every write sweeps the folder it writes to.
  WriteFile(stale, "half");
  WriteFileAtomic(dir / "other.fnt", "x");
  EXPECT_FALSE(std::filesystem::exists(stale));
  // The sweep inside a write follows the same rule: the file of a running process stays.
  EXPECT_TRUE(std::filesystem::exists(kept[0]));
}

TEST(RenameAside, TakesTheFirstFreeNameAndReplacesNone) {
  TempDir dir;
  const std::string ini = dir / "dotbento.ini";
  WriteFile(ini, "first");
  // The first name has no number and the next is .bad-2, so there is never a .bad-1.
  EXPECT_EQ(RenameAside(ini), ini + ".bad");
  WriteFile(ini, "second");
  EXPECT_EQ(RenameAside(ini), ini + ".bad-2");
  // With .bad, .bad-2 and .bad-3 taken, the next free name is .bad-4; a plain rename onto .bad-3
  // could have destroyed that file.
  WriteFile(ini + ".bad-3", "someone else's");
  std::filesystem::create_directory(ini);  // whatever stands there goes aside
  EXPECT_EQ(RenameAside(ini), ini + ".bad-4");
  EXPECT_FALSE(std::filesystem::exists(ini));
  EXPECT_EQ(test::ReadFile(ini + ".bad"), "first");
  EXPECT_EQ(test::ReadFile(ini + ".bad-2"), "second");
  EXPECT_EQ(test::ReadFile(ini + ".bad-3"), "someone else's");
  EXPECT_TRUE(std::filesystem::is_directory(ini + ".bad-4"));
  try {
    RenameAside(dir / "missing.ini");
    ADD_FAILURE() << "moved a missing file";
  } catch (const FileCreateError& e) {
    EXPECT_EQ(e.SysErrno(), ENOENT);
    // The path in the error is the new name that could not be made, not the missing source.
    EXPECT_EQ(e.Path(), dir / "missing.ini.bad");
  }
}

TEST(AbsolutePath, JoinsTheWorkingFolderAndDropsOnlyDotParts) {
  TempDir dir;
  // The working folder belongs to the whole process. It is restored at the end, before dir goes,
  // so that later tests do not run in a deleted folder; the checks between are non-fatal, so that
  // line is reached.
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  // Single dots and doubled slashes go, but ".." stays: if the folder before it is a link,
  // cancelling the two would lead somewhere else. A '#' is an ordinary character, and "." gives
  // the folder without a trailing slash.
  const struct {
    std::string in, out;
  } rows[] = {{"a.fnt", dir / "a.fnt"},
              {"./sub//b#1.fnt", dir / "sub/b#1.fnt"},
              {"../x/./y.fnt", dir / "../x/y.fnt"},
              {"#a.fnt", dir / "#a.fnt"},
              {"/abs/./p//q.fnt", "/abs/p/q.fnt"},
              {"/", "/"},
              {".", dir.path()}};
  for (const auto& row : rows) EXPECT_EQ(AbsolutePath(row.in), row.out) << row.in;
  std::filesystem::current_path(was);
}

TEST(CreateDirectories, MakesWhatIsMissingAndNamesWhatIsInTheWay) {
  TempDir dir;
  const std::string nested = dir / "a/b/c";
  CreateDirectories(nested);
  CreateDirectories(nested);  // already there: nothing to do
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  const std::string file = WriteFile(dir / "file", "x");
  // First a file stands where the folder should be, then in the middle of the path. In both cases
  // the error names the whole path asked for, so in the second it is file/sub and not the file
  // that blocks it.
  for (const std::string& path : {file, file + "/sub"}) {
    try {
      CreateDirectories(path);
      ADD_FAILURE() << "made " << path;
    } catch (const FileCreateError& e) {
      EXPECT_EQ(e.Path(), path);
    }
  }
}

}  // namespace
}  // namespace dotbento
