#include "FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "Errors.h"

namespace dotbento {
bool IsRegularFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {
std::int64_t Nanoseconds(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size), Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}
}  // namespace

std::optional<FileIdentity> RegularFileIdentity(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return IdentityOf(st);
}

std::int64_t FileClockNow() {
  struct timespec t;
  ::clock_gettime(CLOCK_REALTIME, &t);
  return Nanoseconds(t);
}

ReadOnlyFile::ReadOnlyFile(const std::string& path) : path_(path) {
  // O_NONBLOCK: a FIFO must not hang the program waiting for a writer.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0) throw FileOpenError(path, errno);
  struct stat st;
  int err = 0;
  if (::fstat(fd_, &st) != 0)
    err = errno;
  else if (!S_ISREG(st.st_mode))
    err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  if (err != 0) {
    ::close(fd_);
    fd_ = -1;
    throw FileOpenError(path, err);
  }
  identity_ = IdentityOf(st);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) ::close(fd_);
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), identity_(other.identity_) {
  other.fd_ = -1;
}

std::int64_t ReadOnlyFile::ReadSome(std::int64_t offset, void* buf, std::size_t n) const noexcept {
  if (offset < 0) return 0;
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

std::string ReadFileBytes(const std::string& path, std::int64_t maxBytes) {
  ReadOnlyFile f(path);
  if (f.Size() > maxBytes) throw FileTooLargeError(path, f.Size(), maxBytes);
  std::string data;
  // Files of the system report no size, and a file may grow while it is read.
  data.reserve(static_cast<std::size_t>(f.Size()));
  char chunk[65536];
  for (std::int64_t off = 0;; off += sizeof chunk) {
    const std::size_t r = f.Read(off, chunk, sizeof chunk);
    if (off + static_cast<std::int64_t>(r) > maxBytes)
      throw FileTooLargeError(path, off + static_cast<std::int64_t>(r), maxBytes);
    data.append(chunk, r);
    if (r < sizeof chunk) break;
  }
  return data;
}

PendingFile::PendingFile(const std::string& path, const std::string& data, Flush flush)
    : path_(path) {
  static std::atomic<unsigned> counter{0};
  // A short hidden name in the target's folder: rename must not cross file
  // systems, and a target name near the length limit must still work.
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  tmp_ = dir + ".dotbento-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
  const int fd = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    tmp_.clear();
    throw FileCreateError(path, errno);
  }
  // A replaced file keeps its permissions.
  struct stat old;
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
  std::size_t done = 0;
  int err = 0;
  while (done < data.size()) {
    const ssize_t w = ::write(fd, data.data() + done, data.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      err = w < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(w);
  }
  if (err == 0 && flush == Flush::kToDisk && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    ::unlink(tmp_.c_str());
    tmp_.clear();
    throw FileCreateError(path, err);
  }
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : path_(std::move(other.path_)), tmp_(std::exchange(other.tmp_, {})) {}

PendingFile::~PendingFile() {
  if (!tmp_.empty()) ::unlink(tmp_.c_str());
}

void PendingFile::Commit() {
  if (tmp_.empty()) return;
  if (::rename(tmp_.c_str(), path_.c_str()) != 0) {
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
