#include "platform/FileIO.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/Errors.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

TEST(ReadOnlyFile, ReadsWhatTheFileHas) {
  TempDir dir;
  ReadOnlyFile f(WriteFile(dir / "f", "abcdef"));
  EXPECT_EQ(f.Size(), 6);
  char buf[8] = {};
  EXPECT_EQ(f.ReadAt(2, buf, 3), 3u);
  EXPECT_EQ(std::string(buf, 3), "cde");
  EXPECT_EQ(f.ReadAt(4, buf, 8), 2u);  // short near the end
  EXPECT_EQ(std::string(buf, 2), "ef");
  EXPECT_EQ(f.ReadAt(6, buf, 1), 0u);
  EXPECT_EQ(f.ReadAt(1000, buf, 1), 0u);
  EXPECT_EQ(f.ReadAt(-1, buf, 1), 0u);
}

TEST(ReadOnlyFile, RefusesWhatIsNoRegularFile) {
  TempDir dir;
  std::filesystem::create_directory(dir / "d");
  ASSERT_EQ(::mkfifo((dir / "p").c_str(), 0600), 0);
  for (const std::string& path : {dir / "d", dir / "p", dir / "missing"}) {
    try {
      ReadOnlyFile f(path);
      ADD_FAILURE() << "opened " << path;
    } catch (const FileOpenError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_FALSE(IsRegularFile(path));
  }
  EXPECT_TRUE(IsRegularFile(WriteFile(dir / "f", "x")));
  EXPECT_FALSE(IsRegularFile(""));
}

TEST(ReadFileBytes, WholeFileWithNulsAndAcrossChunks) {
  TempDir dir;
  std::string big(200000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  EXPECT_EQ(ReadFileBytes(WriteFile(dir / "big", big)), big);
  EXPECT_EQ(ReadFileBytes(WriteFile(dir / "empty", "")), "");
  EXPECT_THROW(ReadFileBytes(dir / "missing"), FileOpenError);
}

TEST(WriteFileAtomic, ReplacesTheFileAndLeavesNoTemporary) {
  for (const Flush flush : {Flush::kToDisk, Flush::kNone}) {
    TempDir dir;
    const std::string path = WriteFile(dir / "s.ini", "old");
    WriteFileAtomic(path, "new\r\ncontent", flush);
    EXPECT_EQ(test::ReadFile(path), "new\r\ncontent");
    WriteFileAtomic(dir / "created", "", flush);
    EXPECT_TRUE(IsRegularFile(dir / "created"));
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 2);
  }
}

TEST(WriteFileAtomic, FailureNamesTheFileAndKeepsTheOldOne) {
  TempDir dir;
  const std::string notDir = WriteFile(dir / "plain", "keep me");
  // The target's folder is a file, and a folder stands where the target should be.
  std::filesystem::create_directory(dir / "isdir");
  for (const std::string& target : {notDir + "/x.txt", dir / "isdir", dir / "no/such/dir.txt"}) {
    try {
      WriteFileAtomic(target, "data");
      ADD_FAILURE() << "wrote " << target;
    } catch (const FileCreateError& e) {
      EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(test::ReadFile(notDir), "keep me");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "isdir"));
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2);  // no temporary left behind
}

}  // namespace
}  // namespace dotbento
