#pragma once
// File access of the whole program: read-only opens of regular files, one
// handle per object, and whole-file writes that replace the target atomically.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dotbento {

// True when a regular file (not a directory, FIFO or device) is at path.
bool IsRegularFile(const std::string& path);
// True when path leads to something other than a regular file: a folder, a
// device, a FIFO, a socket.
bool IsNotRegularFile(const std::string& path);
// True when path leads to a folder.
bool IsFolder(const std::string& path);
// True when anything at all stands at path, a dangling link included.
bool PathTaken(const std::string& path);
// True when this process, with the rights a write will have, may create
// files in the folder dir.
bool IsWritableFolder(const std::string& dir);
// True when this process, with the rights a write will have, may write the
// file (or folder) at path.
bool MayWrite(const std::string& path);
// True when both paths lead to one file or folder (links, /bin and /usr/bin).
bool IsSamePlace(const std::string& a, const std::string& b);

// One state of a file: which file (device and inode), its size, and its
// modification and status change times in nanoseconds since the epoch. Any
// write, truncation, rename over or permission change gives another.
struct FileIdentity {
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0;
  std::int64_t modified = 0, changed = 0;
  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified == o.modified &&
           changed == o.changed;
  }
  bool operator!=(const FileIdentity& o) const { return !(*this == o); }
};

// The state of the regular file at path (one stat, following links);
// nothing when none is there or it cannot be looked at.
std::optional<FileIdentity> RegularFileIdentity(const std::string& path);

// True when both paths name one regular file (links and other spellings
// included): what is made of a file must not be written over it.
bool IsSameFile(const std::string& a, const std::string& b);

// The first of inputs that out leads to, by device and inode, whatever the
// path or links: an output that must not be written, since writing it would
// destroy what it is made of. Nothing when out is none of them or not there.
// "/dev/fd/1" asks about standard output.
std::optional<std::size_t> InputAt(const std::string& out, const std::vector<std::string>& inputs);

// The system's clock of file times, now, in nanoseconds since the epoch.
std::int64_t FileClockNow();

// Bytes the program holds for a file in place of the disk's: a font edited
// and not saved yet, which every view is to draw as it stands. While held,
// ReadOnlyFile, ReadFileBytes, RegularFileIdentity and IsRegularFile at that
// path, spelled the same, see them, under an identity of their own that each
// new hold changes. Writes and every other question go to the disk. Safe from
// any thread.
void HoldFileBytes(const std::string& path, std::string bytes);
void ReleaseFileBytes(const std::string& path);
// Whether any bytes are held: then a path may show others with no change on disk.
bool AnyFileBytesHeld();

class ReadOnlyFile {
 public:
  // Opens a regular file for reading without blocking on FIFOs or devices;
  // throws FileOpenError naming the path when that is not possible.
  explicit ReadOnlyFile(const std::string& path);
  ~ReadOnlyFile();
  ReadOnlyFile(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile& operator=(ReadOnlyFile&&) = delete;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Reads up to n bytes from offset; fewer near the end, none past it or on
  // a read error. Never throws.
  std::size_t ReadAt(std::int64_t offset, void* buf, std::size_t n) const noexcept;
  // The same, but a read error throws FileReadError naming the path, so that
  // it is never taken for the end of the file.
  std::size_t Read(std::int64_t offset, void* buf, std::size_t n) const;
  // The file's size when it was opened.
  std::int64_t Size() const { return identity_.size; }
  // The file's state when it was opened.
  const FileIdentity& Identity() const { return identity_; }

 private:
  // Bytes read, or -errno when a read failed before n bytes or the end.
  std::int64_t ReadSome(std::int64_t offset, void* buf, std::size_t n) const noexcept;

  std::string path_;
  int fd_ = -1;
  FileIdentity identity_;
  std::shared_ptr<const std::string> held_;  // HoldFileBytes' bytes, read instead of fd_
};

// The whole content of a regular file of at most maxBytes bytes. Throws
// FileOpenError, FileTooLargeError (before reading anything where the size
// shows it) or FileReadError, each naming the path.
std::string ReadFileBytes(const std::string& path, std::int64_t maxBytes);

// Makes the folder at path and the folders above it that are missing; throws
// FileCreateError naming path when one cannot be made.
void CreateDirectories(const std::string& path);

// Whether new content reaches the disk before it replaces the old file. Output
// that can be made again (a picture) needs only the atomic replacement.
enum class Flush { kToDisk, kNone };

// Where a write to path lands: path, or the file its symbolic links lead to
// (which need not exist yet). Throws FileCreateError for a loop of links.
std::string WriteTarget(const std::string& path);
// True when path leads to something that is neither a regular file nor a
// folder: a device, a FIFO, a socket.
bool IsSpecialFile(const std::string& path);

// New content for path, written to a file beside it and flushed to disk, put
// in place by Commit (a rename); dropped when destroyed uncommitted. So several
// files can be written first and replaced together, and a failure leaves every
// old file whole. Both steps throw FileCreateError naming path.
// A symbolic link stays: the file it leads to is replaced, in its own folder.
// A device or FIFO at path is written as it is at Commit, its errors thrown
// (ENOSPC of /dev/full; ENXIO for a FIFO nobody reads). Each write first
// removes the stale temporaries of dead processes from the target's folder.
class PendingFile {
 public:
  PendingFile(const std::string& path, const std::string& data, Flush flush = Flush::kToDisk);
  ~PendingFile();
  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&&) = delete;
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  void Commit();

 private:
  std::string path_, target_, tmp_;
  std::string data_;  // for a file written in place
  bool inPlace_ = false;
};

// Removes what PendingFile left in dir when its process was killed: regular
// files of its own pattern whose process is gone. Nothing else, no error; the
// paths removed, for telling.
std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& dir);

// Moves the file (or whatever is) at path to the first free name of path.bad,
// path.bad-2, path.bad-3 ..., never replacing one, and returns that name.
// Throws FileCreateError naming the new path when it cannot be moved.
std::string RenameAside(const std::string& path);

// The first name of "stem-2.ext", "stem-3.ext" ... beside path at which
// nothing stands: where what must not replace path can go. Throws
// FileCreateError when none of thousands is free.
std::string FreeNameBeside(const std::string& path);

// path made absolute against the working folder; "." parts and repeated
// separators go, ".." stays (a symbolic link may stand before it).
std::string AbsolutePath(const std::string& path);

// PendingFile(path, data, flush).Commit().
void WriteFileAtomic(const std::string& path, const std::string& data,
                     Flush flush = Flush::kToDisk);

}  // namespace dotbento
