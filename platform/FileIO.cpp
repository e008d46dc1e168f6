#include "FileIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "Errors.h"
#include "Numbers.h"

namespace dotbento {
namespace {

// Must match the literals in the PendingFile constructor; if one side changes alone, leftovers are
// no longer recognised and stay on disk.
constexpr std::string_view kTmpHead = ".dotbento-", kTmpTail = ".tmp";

// The process id in a name of PendingFile's pattern, ".dotbento-PID-N.tmp".
std::optional<pid_t> TemporaryOwner(std::string_view name) {
  // The length test comes first and asks for at least one character between head and tail, so the
  // two cannot overlap in the substr calls.
  if (name.size() <= kTmpHead.size() + kTmpTail.size() ||
      name.substr(0, kTmpHead.size()) != kTmpHead ||
      name.substr(name.size() - kTmpTail.size()) != kTmpTail)
    return std::nullopt;
  // ".dotbento-812-3.tmp" is cut to "812-3": the dash is at 3, the process id is 812 and the
  // counter 3.
  name = name.substr(kTmpHead.size(), name.size() - kTmpHead.size() - kTmpTail.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || !ParseDigits(name.substr(dash + 1), 10, UINT32_MAX))
    return std::nullopt;
  const auto pid = ParseDigits(name.substr(0, dash), 10, INT32_MAX);
  // kill() takes 0 as the caller's whole process group, so a zero must not pass as an owner.
  if (!pid || *pid == 0) return std::nullopt;
  return static_cast<pid_t>(*pid);
}

struct HeldFile {
  std::shared_ptr<const std::string> bytes;
  FileIdentity identity;
};

std::mutex& HeldLock() {
  static std::mutex lock;
  return lock;
}
std::map<std::string, HeldFile>& HeldFiles() {
  static std::map<std::string, HeldFile> held;
  return held;
}
// Nothing is held nearly always: no lock is taken then.
std::atomic<std::size_t> heldCount{0};

std::optional<HeldFile> HeldAt(const std::string& path) {
  if (heldCount.load(std::memory_order_acquire) == 0) return std::nullopt;
  const std::lock_guard<std::mutex> lock(HeldLock());
  const auto it = HeldFiles().find(path);
  if (it == HeldFiles().end()) return std::nullopt;
  return it->second;
}

}  // namespace

void HoldFileBytes(const std::string& path, std::string bytes) {
  static std::atomic<std::uint64_t> generation{0};
  HeldFile held;
  // No device has this number, and no change time: the glyph cache keeps it.
  held.identity.device = ~std::uint64_t{0};
  held.identity.inode = ++generation;
  held.identity.size = static_cast<std::int64_t>(bytes.size());
  held.bytes = std::make_shared<const std::string>(std::move(bytes));
  const std::lock_guard<std::mutex> lock(HeldLock());
  HeldFiles()[path] = std::move(held);
  heldCount.store(HeldFiles().size(), std::memory_order_release);
}

bool AnyFileBytesHeld() { return heldCount.load(std::memory_order_acquire) != 0; }

void ReleaseFileBytes(const std::string& path) {
  const std::lock_guard<std::mutex> lock(HeldLock());
  HeldFiles().erase(path);
  heldCount.store(HeldFiles().size(), std::memory_order_release);
}

bool IsRegularFile(const std::string& path) {
  if (HeldAt(path)) return true;
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsNotRegularFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// lstat looks at the link itself, so a link to nowhere still counts. A failed lookup for another
// reason, such as a closed parent folder, also gives false.
bool PathTaken(const std::string& path) {
  struct stat st;
  return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool IsWritableFolder(const std::string& dir) {
  // AT_EACCESS: the effective ids, not the real ones access() would ask about.
  return ::faccessat(AT_FDCWD, dir.empty() ? "." : dir.c_str(), W_OK, AT_EACCESS) == 0;
}

bool MayWrite(const std::string& path) {
  return !path.empty() && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// An inode number is unique only within its file system, hence the device as well. Two missing
// paths are not the same place, since both stats must succeed.
bool IsSamePlace(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return !a.empty() && !b.empty() && ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

namespace {
std::int64_t Nanoseconds(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size), Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}
std::optional<FileIdentity> DiskIdentity(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return IdentityOf(st);
}
}  // namespace

std::optional<FileIdentity> RegularFileIdentity(const std::string& path) {
  if (std::optional<HeldFile> held = HeldAt(path)) return held->identity;
  return DiskIdentity(path);
}

bool IsSameFile(const std::string& a, const std::string& b) {
  // The disk's files: a write goes to them whatever is held.
  const std::optional<FileIdentity> ia = DiskIdentity(a), ib = DiskIdentity(b);
  return ia && ib && ia->device == ib->device && ia->inode == ib->inode;
}

std::optional<std::size_t> InputAt(const std::string& out, const std::vector<std::string>& inputs) {
  struct stat so;
  if (out.empty() || ::stat(out.c_str(), &so) != 0) return std::nullopt;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    struct stat si;
    if (!inputs[i].empty() && ::stat(inputs[i].c_str(), &si) == 0 && si.st_dev == so.st_dev &&
        si.st_ino == so.st_ino)
      return i;
  }
  return std::nullopt;
}

// CLOCK_REALTIME counts from the same epoch as the stat times in FileIdentity, so the two can be
// compared.
std::int64_t FileClockNow() {
  struct timespec t;
  ::clock_gettime(CLOCK_REALTIME, &t);
  return Nanoseconds(t);
}

ReadOnlyFile::ReadOnlyFile(const std::string& path) : path_(path) {
  if (std::optional<HeldFile> held = HeldAt(path)) {
    held_ = std::move(held->bytes);
    identity_ = held->identity;
    return;
  }
  // O_NONBLOCK: a FIFO must not hang the program waiting for a writer.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  struct stat st;
  if (fd_ < 0) {
    const int err = errno;
    // A socket cannot be opened at all: it is named for what it is all the same.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) throw NotRegularFileError(path);
    throw FileOpenError(path, err);
  }
  const int err = ::fstat(fd_, &st) != 0 ? errno : 0;
  if (err != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    if (err != 0) throw FileOpenError(path, err);
    throw NotRegularFileError(path);
  }
  identity_ = IdentityOf(st);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) ::close(fd_);
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(other.fd_),
      identity_(other.identity_),
      held_(std::move(other.held_)) {
  other.fd_ = -1;
}

std::int64_t ReadOnlyFile::ReadSome(std::int64_t offset, void* buf, std::size_t n) const noexcept {
  if (offset < 0) return 0;
  if (held_) {
    const auto size = static_cast<std::int64_t>(held_->size());
    const std::size_t got =
        offset >= size ? 0 : std::min<std::size_t>(n, static_cast<std::size_t>(size - offset));
    if (got) std::memcpy(buf, held_->data() + offset, got);
    return static_cast<std::int64_t>(got);
  }
  std::size_t done = 0;
  auto* out = static_cast<char*>(buf);
  while (done < n) {
    const ssize_t r = ::pread(fd_, out + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -errno;
    if (r == 0) break;
    done += static_cast<std::size_t>(r);
  }
  return static_cast<std::int64_t>(done);
}

std::size_t ReadOnlyFile::ReadAt(std::int64_t offset, void* buf, std::size_t n) const noexcept {
  const std::int64_t r = ReadSome(offset, buf, n);
  return r < 0 ? 0 : static_cast<std::size_t>(r);
}

std::size_t ReadOnlyFile::Read(std::int64_t offset, void* buf, std::size_t n) const {
  const std::int64_t r = ReadSome(offset, buf, n);
  if (r < 0) throw FileReadError(path_, static_cast<int>(-r));
  return static_cast<std::size_t>(r);
}

// The size check saves reading a file known to be too large; the loop repeats the check on bytes
// actually read.
std::string ReadFileBytes(const std::string& path, std::int64_t maxBytes) {
  ReadOnlyFile f(path);
  if (f.Size() > maxBytes) throw FileTooLargeError(path, f.Size(), maxBytes);
  std::string data;
  // Files of the system report no size, and a file may grow while it is read.
  data.reserve(static_cast<std::size_t>(f.Size()));
  char chunk[65536];
  for (std::int64_t off = 0;; off += sizeof chunk) {
    const std::size_t r = f.Read(off, chunk, sizeof chunk);
    // Checked before the append, so data stays within maxBytes. With a limit of 100000, a full
    // second chunk makes 131072 and throws.
    if (off + static_cast<std::int64_t>(r) > maxBytes)
      throw FileTooLargeError(path, off + static_cast<std::int64_t>(r), maxBytes);
    data.append(chunk, r);
    // Read stops short only at the end of the file. A file of exactly 65536 bytes takes one more
    // round, which reads 0.
    if (r < sizeof chunk) break;
  }
  return data;
}

namespace {

// The folder part of path with its slash, or "" for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Writes all of data to fd; 0 or the errno of the failure.
int WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t w = ::write(fd, data.data() + done, data.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return w < 0 ? errno : ENOSPC;
    done += static_cast<std::size_t>(w);
  }
  return 0;
}

// Writes data into the device, FIFO or other special file at path as it is.
// O_NONBLOCK on opening: a FIFO nobody reads fails (ENXIO) instead of hanging.
void WriteInPlace(const std::string& path, const std::string& data) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) throw FileCreateError(path, errno);
  int err = 0;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) err = errno;
  if (err == 0) err = WriteAll(fd, data);
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) throw FileCreateError(path, err);
}

}  // namespace

std::string WriteTarget(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return at;
    link.resize(static_cast<std::size_t>(n));
    at = link[0] == '/' ? link : FolderOf(at) + link;
  }
  throw FileCreateError(path, ELOOP);
}

bool IsSpecialFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) &&
         !S_ISDIR(st.st_mode);
}

PendingFile::PendingFile(const std::string& path, const std::string& data, Flush flush)
    : path_(path) {
  static std::atomic<unsigned> counter{0};
  // A device or a FIFO is written as it is at Commit: replacing it would put a
  // regular file in its place (as root, /dev/null).
  if (IsSpecialFile(path)) {
    inPlace_ = true;
    data_ = data;
    return;
  }
  // Through a symbolic link: the file it leads to is replaced, the link stays.
  target_ = WriteTarget(path);
  // A short hidden name in the target's folder: rename must not cross file
  // systems, and a target name near the length limit must still work.
  const std::string dir = FolderOf(target_);
  // What killed runs left here goes before this run adds its own.
  RemoveStaleTemporaryFiles(dir.size() > 1 ? dir.substr(0, dir.size() - 1) : dir);
  tmp_ = dir + ".dotbento-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
  const int fd = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    tmp_.clear();
    throw FileCreateError(path, errno);
  }
  // A replaced file keeps its permissions.
  struct stat old;
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
  int err = WriteAll(fd, data);
  if (err == 0 && flush == Flush::kToDisk && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    ::unlink(tmp_.c_str());
    tmp_.clear();
    throw FileCreateError(path, err);
  }
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      tmp_(std::exchange(other.tmp_, {})),
      data_(std::move(other.data_)),
      inPlace_(std::exchange(other.inPlace_, false)) {}

PendingFile::~PendingFile() {
  if (!tmp_.empty()) ::unlink(tmp_.c_str());
}

void PendingFile::Commit() {
  if (inPlace_) {
    inPlace_ = false;
    WriteInPlace(path_, data_);
    data_.clear();
    return;
  }
  if (tmp_.empty()) return;
  if (::rename(tmp_.c_str(), target_.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp_.c_str());
    tmp_.clear();
    throw FileCreateError(path_, err);
  }
  tmp_.clear();
}

void WriteFileAtomic(const std::string& path, const std::string& data, Flush flush) {
  PendingFile(path, data, flush).Commit();
}

void CreateDirectories(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) throw FileCreateError(path, ec.value());
}

}  // namespace dotbento

namespace dotbento {

std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& dir) {
  std::vector<std::string> removed;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return removed;
  const std::string prefix = dir.empty() ? std::string() : dir + "/";
  while (const dirent* e = ::readdir(d)) {
    // Signal 0 only probes: success or EPERM means that a process has this id, and ESRCH alone
    // means it is gone. An id reused by another process keeps the file until a later call.
    const auto pid = TemporaryOwner(e->d_name);
    // A process that still runs may be between writing and renaming.
    if (!pid || *pid == ::getpid() || ::kill(*pid, 0) == 0 || errno != ESRCH) continue;
    const std::string path = prefix + e->d_name;
    struct stat st;
    // lstat keeps a symbolic link with a matching name from being removed.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0)
      removed.push_back(path);
  }
  ::closedir(d);
  return removed;
}

std::string RenameAside(const std::string& path) {
  constexpr int kTries = 10000;
  for (int n = 1; n <= kTries; ++n) {
    const std::string aside = path + ".bad" + (n == 1 ? std::string() : "-" + std::to_string(n));
    // RENAME_NOREPLACE keeps an earlier copy whatever runs at the same time;
    // file systems without it get the check and the rename.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
      return aside;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
      struct stat st;
      // Without the kernel's check, a taken name is skipped here, since plain rename would replace
      // it.
      if (::lstat(aside.c_str(), &st) == 0) continue;
      if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
      err = errno;
    }
    // EEXIST leads to the next number; other errors would repeat for every name, so they end the
    // search.
    if (err != EEXIST) throw FileCreateError(aside, err);
  }
  throw FileCreateError(path + ".bad-" + std::to_string(kTries), EEXIST);
}

std::string FreeNameBeside(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.rfind('.');
  // A leading dot starts a hidden name, not an extension.
  if (dot == std::string::npos || dot <= start) dot = path.size();
  constexpr int kTries = 10000;
  for (int n = 2; n <= kTries; ++n) {
    const std::string name = path.substr(0, dot) + "-" + std::to_string(n) + path.substr(dot);
    if (!PathTaken(name)) return name;
  }
  throw FileCreateError(path, EEXIST);
}

// With "/home/u" as working folder, "./a//b/../c" becomes "/home/u/a/b/../c".
std::string AbsolutePath(const std::string& path) {
  std::string joined = path;
  if (path.empty() || path[0] != '/') {
    std::string cwd(4096, '\0');
    while (::getcwd(cwd.data(), cwd.size()) == nullptr && errno == ERANGE)
      cwd.resize(cwd.size() * 2);
    // Cuts the zero padding, which would otherwise stand between the folder and the joined path.
    cwd.resize(std::strlen(cwd.c_str()));
    if (cwd.empty()) return path;  // no working folder: the path as it came
    joined = cwd + "/" + path;
  }
  std::string out;
  std::size_t at = 0;
  while (at < joined.size()) {
    // find gives npos after the last separator; min turns that into the end of the string.
    const std::size_t end = std::min(joined.find('/', at), joined.size());
    const std::string_view part(joined.data() + at, end - at);
    if (!part.empty() && part != ".") {
      out += '/';
      out += part;
    }
    at = end + 1;
  }
  // A path of separators and "." parts alone leaves nothing, which is the root.
  return out.empty() ? "/" : out;
}

}  // namespace dotbento
