/*
 * Checks how a path string is cut into folder, name and extension under Windows and POSIX rules,
 * how the record derives its other fields from those, and which paths count as existing files.
 * Most of it is table driven: a row holds the rules, the input and the expected parts, and a loop
 * runs the code on each row. The free functions and the record are held to the same rows, so the
 * two ways of splitting cannot drift apart. The splitting tests are pure string work; only the
 * fixture near the end touches the disk.
 */
#include "platform/FileName.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace dotbento {
namespace {

struct SplitRow {
  const PathRules* rules;
  std::string path, name, dir, ext;
};

TEST(PathSplit, NameDirectoryAndExtension) {
  static constexpr PathRules kWindowsSingleByte{"\\", true, false};
  // A separator right after the root stays in the folder, or the root itself would be lost:
  // D:\a.fnt gives D:\, but D:\fonts\a.fnt gives D:\fonts. The extension runs from the last dot of
  // the name, dot included: a.b.fnt gives .fnt, name. gives a lone dot, and the dot in
  // D:\ver1.2\font counts for nothing because it lies in the folder.
  const SplitRow rows[] = {
      {&kWindowsRules, "D:\\fonts\\a.fnt", "a.fnt", "D:\\fonts", ".fnt"},
      {&kWindowsRules, "D:\\a.fnt", "a.fnt", "D:\\", ".fnt"},
      {&kWindowsRules, "D:a.fnt", "a.fnt", "D:", ".fnt"},
      {&kWindowsRules, "\\a.fnt", "a.fnt", "\\", ".fnt"},
      {&kWindowsRules, "\\\\srv\\share\\a.fnt", "a.fnt", "\\\\srv\\share", ".fnt"},
      {&kWindowsRules, "\\\\a", "a", "\\\\", ""},
      {&kWindowsRules, "a.fnt", "a.fnt", "", ".fnt"},
      {&kWindowsRules, "a.b.fnt", "a.b.fnt", "", ".fnt"},
      {&kWindowsRules, "D:\\ver1.2\\font", "font", "D:\\ver1.2", ""},
      {&kWindowsRules, "name.", "name.", "", "."},
      {&kWindowsRules, "D:\\fonts\\", "", "D:\\fonts", ""},
      {&kWindowsRules, "", "", "", ""},
      // Shift-JIS 表 (95 5C) and ソ (83 5C): their second byte is no separator.
      {&kWindowsRules, "D:\\fonts\\\x95\x5C", "\x95\x5C", "D:\\fonts", ""},
      {&kWindowsRules, "D:\\\x83\x5C.fnt", "\x83\x5C.fnt", "D:\\", ".fnt"},
      {&kWindowsRules, "\x95\x5C\\\x83\x5C\x83\x5C", "\x83\x5C\x83\x5C", "\x95\x5C", ""},
      {&kWindowsRules, "D:\\a\x95", "a\x95", "D:\\", ""},  // lead byte cut off at the end
      {&kWindowsSingleByte, "D:\\\x95\x5C", "", "D:\\\x95", ""},
      {&kPosixRules, "/usr/share/fonts/a.fnt", "a.fnt", "/usr/share/fonts", ".fnt"},
      {&kPosixRules, "/a.fnt", "a.fnt", "/", ".fnt"},
      {&kPosixRules, "/", "", "/", ""},
      {&kPosixRules, "a.fnt", "a.fnt", "", ".fnt"},
      {&kPosixRules, "dir.d/font", "font", "dir.d", ""},
      {&kPosixRules, "//x", "x", "//", ""},
      {&kPosixRules, "a:b/c:d.fnt", "c:d.fnt", "a:b", ".fnt"},
      {&kPosixRules, "C:\\x\\a.fnt", "C:\\x\\a.fnt", "", ".fnt"},
      {&kPosixRules, "/フォント/表.fnt", "表.fnt", "/フォント", ".fnt"},
  };
  for (const SplitRow& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(GetFileName(row.path, *row.rules), row.name);
    EXPECT_EQ(GetFilePath(row.path, *row.rules), row.dir);
    EXPECT_EQ(GetFileExt(row.path, *row.rules), row.ext);
    // The record splits in one pass of its own: the same parts.
    const FileName rec(row.path, *row.rules);
    EXPECT_EQ(rec.name, row.name);
    EXPECT_EQ(rec.path, row.dir);
    EXPECT_EQ(rec.ext, row.ext);
  }
}

TEST(PathSplit, NativeRulesArePosixHereAndLeaveHashAlone) {
  // Compares addresses, not contents: the native rules must be the kPosixRules object itself, so
  // this test holds only on a POSIX build.
  EXPECT_EQ(&NativeRules(), &kPosixRules);
  EXPECT_EQ(GetFileName("/x/#a.fnt"), "#a.fnt");
  EXPECT_EQ(GetFilePath("/x#/a.fnt"), "/x#");
}

TEST(RemoveAll, RemovesEveryOccurrenceLeftToRight) {
  struct Row {
    std::string s, sub, out;
  };
  // Matches do not overlap: in aaa the first two letters go and the third has no partner, leaving
  // a. Case counts, and an empty substring removes nothing.
  const Row rows[] = {
      {"D:\\my#fonts\\a#1.fnt", "#", "D:\\myfonts\\a1.fnt"},
      {"##a##", "#", "a"},
      {"aaa", "aa", "a"},
      {"aabb", "ab", "ab"},  // one pass: what the removal joins stays
      {"abAB", "ab", "AB"},
      {"abc", "", "abc"},
      {"", "#", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(RemoveAll(row.s, row.sub), row.out) << row.s;
}

struct RecordRow {
  const PathRules* rules;
  std::string in, name, full, path, ext, base, ini;
};

// Only the derived fields are compared; rules and in serve to build the record and play no part
// here.
void ExpectRecord(const FileName& f, const RecordRow& row) {
  EXPECT_EQ(f.name, row.name);
  EXPECT_EQ(f.fullName, row.full);
  EXPECT_EQ(f.path, row.path);
  EXPECT_EQ(f.ext, row.ext);
  EXPECT_EQ(f.baseName, row.base);
  EXPECT_EQ(f.iniName, row.ini);
}

TEST(FileName, FillsAllSevenFields) {
  // One leading '#' is dropped from the input to give fullName, and iniName puts one back, so a
  // plain path and its stored form end in the same record. A relative path that itself begins with
  // '#' must therefore be passed with the mark in front, as in the ##/a.fnt row.
  const RecordRow rows[] = {
      {&kWindowsRules, "D:\\fonts\\k#16.fnt", "k#16.fnt", "D:\\fonts\\k#16.fnt", "D:\\fonts",
       ".fnt", "k#16", "#D:\\fonts\\k#16.fnt"},
      {&kWindowsRules, "font.fnt", "font.fnt", "font.fnt", "", ".fnt", "font", "#font.fnt"},
      {&kWindowsRules, "D:\\my#fonts\\a#1.fnt", "a#1.fnt", "D:\\my#fonts\\a#1.fnt", "D:\\my#fonts",
       ".fnt", "a#1", "#D:\\my#fonts\\a#1.fnt"},
      {&kWindowsRules, "#D:\\a.b.fnt", "a.b.fnt", "D:\\a.b.fnt", "D:\\", ".fnt", "a.b",
       "#D:\\a.b.fnt"},
      {&kWindowsRules, "D:\\ver1.2\\font", "font", "D:\\ver1.2\\font", "D:\\ver1.2", "", "font",
       "#D:\\ver1.2\\font"},
      {&kWindowsRules, "name.", "name.", "name.", "", ".", "name", "#name."},
      {&kWindowsRules, "D:a.fnt", "a.fnt", "D:a.fnt", "D:", ".fnt", "a", "#D:a.fnt"},
      {&kWindowsRules, "D:\\f\\\x95\x5C.fnt", "\x95\x5C.fnt", "D:\\f\\\x95\x5C.fnt", "D:\\f",
       ".fnt", "\x95\x5C", "#D:\\f\\\x95\x5C.fnt"},
      {&kPosixRules, "/usr/share/fonts/a.fnt", "a.fnt", "/usr/share/fonts/a.fnt",
       "/usr/share/fonts", ".fnt", "a", "#/usr/share/fonts/a.fnt"},
      {&kPosixRules, "/a.fnt", "a.fnt", "/a.fnt", "/", ".fnt", "a", "#/a.fnt"},
      {&kPosixRules, "dir.d/font", "font", "dir.d/font", "dir.d", "", "font", "#dir.d/font"},
      {&kPosixRules, "", "", "", "", "", "", "#"},
      // The stored form loses its one leading mark; every other '#' is the file's.
      {&kPosixRules, "#/x/#k#16.fnt", "#k#16.fnt", "/x/#k#16.fnt", "/x", ".fnt", "#k#16",
       "#/x/#k#16.fnt"},
      {&kPosixRules, "##/a.fnt", "a.fnt", "#/a.fnt", "#", ".fnt", "a", "##/a.fnt"},
      {&kPosixRules, "/my#fonts/a#1.fnt", "a#1.fnt", "/my#fonts/a#1.fnt", "/my#fonts", ".fnt",
       "a#1", "#/my#fonts/a#1.fnt"},
  };
  for (const RecordRow& row : rows) {
    SCOPED_TRACE(row.in);
    ExpectRecord(FileName(row.in, *row.rules), row);
  }
}

TEST(FileName, SetNameReplacesEveryFieldAndIniNameIsStable) {
  FileName f("D:\\fonts\\a.fnt", kWindowsRules);
  f.SetName("b");
  // Folder and extension must come out empty, not left over from D:\fonts\a.fnt.
  ExpectRecord(f, {&kWindowsRules, "b", "b", "b", "", "", "b", "#b"});

  const FileName first("/x/#k#16.fnt", kPosixRules);
  // Feeding the stored form back in must reproduce it, or a path would gain a mark with each save
  // and load.
  const FileName again(first.iniName, kPosixRules);
  EXPECT_EQ(again.iniName, first.iniName);
  EXPECT_EQ(again.iniName, "#/x/#k#16.fnt");
  EXPECT_EQ(again.fullName, "/x/#k#16.fnt");
  EXPECT_EQ(FromIniName(first.iniName), first.fullName);
  // Without a leading mark the text comes back as it is; a trailing '#' is no mark.
  EXPECT_EQ(FromIniName("/plain#"), "/plain#");
}

TEST(FileName, ChangeExtReplacesOrAppendsWithoutTouchingTheRecord) {
  struct Row {
    const PathRules* rules;
    std::string in, ext, out;
  };
  // The new extension is given without its dot. For name. the lone dot is the old extension, so
  // the result is name.ini and not name..ini; a dot in a folder is left alone.
  const Row rows[] = {
      {&kWindowsRules, "D:\\fonts\\k16.fnt", "ini", "D:\\fonts\\k16.ini"},
      {&kWindowsRules, "D:\\ver1.2\\font", "ini", "D:\\ver1.2\\font.ini"},
      {&kWindowsRules, "a.b.fnt", "txt", "a.b.txt"},
      {&kWindowsRules, "name.", "ini", "name.ini"},
      {&kWindowsRules, "D:\\\x95\x5C", "txt", "D:\\\x95\x5C.txt"},
      {&kPosixRules, "/opt/dotbento/dotbento", "ini", "/opt/dotbento/dotbento.ini"},
      {&kPosixRules, "dir.d/font", "ini", "dir.d/font.ini"},
      {&kPosixRules, "/opt/a#b.exe", "ini", "/opt/a#b.ini"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.in);
    const FileName f(row.in, *row.rules);
    // Must be a copy: a reference would compare the field with itself.
    const std::string before = f.fullName;
    EXPECT_EQ(f.ChangeExt(row.ext), row.out);
    EXPECT_EQ(f.fullName, before);
  }
}

class TFNameExists : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so they must end the template and the string must
    // be writable.
    std::string tmpl = ::testing::TempDir() + "fname-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The stream is a temporary, so the file is flushed and closed before the path is returned.
  std::string MakeFile(const std::string& name) {
    const std::string p = dir_ + "/" + name;
    std::ofstream(p) << "x";
    return p;
  }
  std::string dir_;
};

TEST_F(TFNameExists, OnlyForRegularFilesAtTheLiteralPath) {
  const std::string file = MakeFile("a.fnt");
  // Opening a FIFO for reading waits for a writer, so an existence test that simply opened the
  // path would hang here.
  const std::string fifo = dir_ + "/pipe.fnt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::mkdir((dir_ + "/sub.fnt").c_str(), 0700), 0);

  EXPECT_TRUE(FileName::Exists(file));
  // The folder carries the .fnt ending too, so it is the file type that decides, not the name.
  EXPECT_FALSE(FileName::Exists(dir_ + "/sub.fnt"));
  EXPECT_FALSE(FileName::Exists(dir_));
  EXPECT_FALSE(FileName::Exists(fifo));
  EXPECT_FALSE(FileName::Exists(dir_ + "/missing.fnt"));
  EXPECT_FALSE(FileName::Exists(""));
  EXPECT_FALSE(FileName::Exists("#" + file));  // no '#' is removed here
  EXPECT_FALSE(FileName::Exists(dir_ + "/#a.fnt"));
  EXPECT_TRUE(FileName::Exists(MakeFile("#b.fnt")));
}

}  // namespace
}  // namespace dotbento
