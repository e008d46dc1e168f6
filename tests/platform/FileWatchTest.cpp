/*
 * Checks that a watch token reports a change to a file, or to the folder that leads to it, and
 * goes on reporting it. Watch returns a nonzero token, or 0 for a path it does not take; Unchanged
 * is then asked with that token until Unwatch ends it. The tests act on real files in a temporary
 * folder whose path is resolved first, since a link on the way would make it unwatchable.
 */
#include "platform/FileWatch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "support/FontBuilder.h"

namespace dotbento {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

// The temporary folder as the system resolves it: only such a path is watched.
std::string Real(const TempDir& dir) { return fs::canonical(dir.path()).string(); }

TEST(FileWatch, EachChangeAtThePathOrOnTheWayIsNoticed) {
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> changes = {
      {"written in place", [](const std::string& d) { WriteFile(d + "/sub/font.fnt", "other"); }},
      {"truncated", [](const std::string& d) { fs::resize_file(d + "/sub/font.fnt", 1); }},
      {"its mode changed",
       [](const std::string& d) { ::chmod((d + "/sub/font.fnt").c_str(), 0600); }},
      {"its times set",
       [](const std::string& d) {
         // A fixed time just after the epoch differs from the one a fresh file gets, so the call
         // really changes something.
         const struct timespec t[2] = {{5, 0}, {5, 0}};
         ::utimensat(AT_FDCWD, (d + "/sub/font.fnt").c_str(), t, 0);
       }},
      {"replaced by a rename",
       [](const std::string& d) {
         // The watched file itself is never written: only its name comes to stand for another
         // file.
         WriteFile(d + "/sub/new", "other");
         fs::rename(d + "/sub/new", d + "/sub/font.fnt");
       }},
      {"removed", [](const std::string& d) { fs::remove(d + "/sub/font.fnt"); }},
      {"its folder renamed and another put there",
       [](const std::string& d) {
         fs::rename(d + "/sub", d + "/old");
         fs::create_directory(d + "/sub");
         // Same path and same bytes as before, so comparing contents would find nothing; the file
         // is a different one all the same.
         WriteFile(d + "/sub/font.fnt", "bytes");
       }},
      {"its folder replaced by a link",
       [](const std::string& d) {
         fs::rename(d + "/sub", d + "/old");
         // The path still reaches the very same file, but now through a link, which counts as a
         // change.
         fs::create_directory_symlink(d + "/old", d + "/sub");
       }},
      {"another link made to it",
       [](const std::string& d) { fs::create_hard_link(d + "/sub/font.fnt", d + "/link"); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    TempDir dir;
    const std::string d = Real(dir);
    fs::create_directory(d + "/sub");
    WriteFile(d + "/sub/font.fnt", "bytes");
    FileWatch watch;
    const std::uint64_t token = watch.Watch(d + "/sub/font.fnt");
    ASSERT_NE(token, 0u);
    // What leaves the path naming the same unchanged file is no change.
    WriteFile(d + "/sub/other.fnt", "x");
    fs::remove(d + "/sub/other.fnt");
    // The name begins with that of the watched folder, sub, so a match by prefix alone would take
    // this for a change.
    fs::create_directory(d + "/subway");
    std::ifstream(d + "/sub/font.fnt").get();
    // Asked before the change, so that the failure after it can come only from change(d).
    EXPECT_TRUE(watch.Unchanged(token));
    change(d);
    EXPECT_FALSE(watch.Unchanged(token));
    EXPECT_FALSE(watch.Unchanged(token)) << "a change is not forgotten";
  }
}

TEST(FileWatch, FilesAreWatchedApartAndOnlyByPathsWithoutLinks) {
  TempDir dir;
  const std::string d = Real(dir);
  WriteFile(d + "/a.fnt", "a");
  WriteFile(d + "/b.fnt", "b");
  fs::create_symlink(d + "/a.fnt", d + "/link.fnt");
  FileWatch watch;
  const std::uint64_t a = watch.Watch(d + "/a.fnt"), b = watch.Watch(d + "/b.fnt");
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  // The spellings with /./ and // name the same file as token a, yet they get 0: the path must
  // already be in its resolved form.
  for (const std::string& unwatchable : {d + "/link.fnt", d + "/./a.fnt", d + "//a.fnt",
                                         d + "/missing.fnt", std::string("a.fnt"), std::string()})
    EXPECT_EQ(watch.Watch(unwatchable), 0u) << unwatchable;
  WriteFile(d + "/b.fnt", "changed");
  // Both files lie in one folder, so a change somewhere in that folder is not enough to mark a.
  EXPECT_TRUE(watch.Unchanged(a));
  EXPECT_FALSE(watch.Unchanged(b));
  // A file watched again after a change starts afresh; one no longer watched is never unchanged.
  watch.Unwatch(b);
  EXPECT_FALSE(watch.Unchanged(b));
  const std::uint64_t again = watch.Watch(d + "/b.fnt");
  EXPECT_TRUE(watch.Unchanged(again));
  // Ending one watch must leave the other in the same folder working.
  watch.Unwatch(a);
  WriteFile(d + "/b.fnt", "changed again");
  EXPECT_FALSE(watch.Unchanged(again));
}

}  // namespace
}  // namespace dotbento
