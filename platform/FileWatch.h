#pragma once
// Whether files may have changed since they were first watched, from the
// kernel's notices (inotify) instead of a stat of each file at every use. A
// file is watched with every folder on its way, so that a rename, a removal
// or a new file at the path is seen as well as a write; a mount or unmount
// anywhere counts as a change of every file. Where watching is not possible
// (no inotify, a relative path or a symbolic link on the way, a file system
// that may change without notices, such as a network one, no watches left),
// Watch says so and the caller keeps asking the disk. Not thread-safe.
#include <cstdint>
#include <string>
#include <vector>

namespace dotbento {

class FileWatch {
 public:
  FileWatch() = default;
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  // Starts watching the file at path: a token for Unchanged and Unwatch, or
  // 0 when it cannot be watched.
  std::uint64_t Watch(const std::string& path);
  void Unwatch(std::uint64_t token);
  // True while no notice since Watch says that the file at the path or the
  // way to it may have changed. Takes in the notices waiting (one poll).
  bool Unchanged(std::uint64_t token);

 private:
  struct Step {
    int wd;            // the watch of a folder on the way, or of the file
    std::string name;  // the entry in that folder the way goes on through; empty: the file
  };
  struct Watched {
    std::uint64_t token;
    std::vector<Step> steps;
    bool changed = false;
  };
  void TakeNotices();
  void AllChanged();
  void Release(const std::vector<Step>& steps);

  int fd_ = -1;      // the inotify instance, made at the first Watch
  int mounts_ = -1;  // /proc/self/mountinfo: readable as urgent after a mount change
  bool broken_ = false;
  std::uint64_t next_ = 0;
  std::vector<Watched> watched_;
  std::vector<std::pair<int, int>> uses_;  // watch descriptor, steps using it
};

}  // namespace dotbento
