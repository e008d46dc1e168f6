#pragma once
// Test support: special files in a test's own folder. Devices are made with
// mknod, which takes root; elsewhere a FIFO stands in for them, so that a
// test still sees something that is not a regular file.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace dotbento::test {

// A private /dev/null (1, 3) or /dev/full (1, 7) at path; false when this
// process may not make devices.
inline bool MakeCharDevice(const std::string& path, unsigned minor) {
  return ::geteuid() == 0 && ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, minor)) == 0;
}

inline bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// A bound Unix socket at path, closed at once: the name stays.
inline bool MakeSocket(const std::string& path) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  if (path.size() >= sizeof a.sun_path) return false;
  std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool ok = s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  if (s >= 0) ::close(s);
  return ok;
}

// A device that takes every write (a private /dev/null as root, else a FIFO
// that the returned descriptor reads; -1 for a device), for a writer to try.
struct Sink {
  std::string path;
  int reader = -1;
  bool device = false;
  ~Sink() {
    if (reader >= 0) ::close(reader);
  }
};
inline void MakeSink(const std::string& path, Sink& sink) {
  sink.path = path;
  sink.device = MakeCharDevice(path, 3);
  if (!sink.device && MakeFifo(path)) sink.reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
}

// The type bits of what stands at path (without following a link).
inline mode_t TypeAt(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

}  // namespace dotbento::test
