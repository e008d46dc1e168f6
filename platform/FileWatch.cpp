/*
 * Tells whether watched files may have changed, from the notices the kernel queues. Watch takes a
 * kernel watch on each folder from the root down and on the file itself, and keeps them as the
 * steps of one token. Tokens share kernel watches, counted in uses_, so Release removes one only
 * with its last user. TakeNotices turns waiting notices into the changed mark of the tokens they
 * touch, and Unchanged reads that mark. The mark is never cleared: after a change, only a new
 * Watch gives a token that can be unchanged again.
 */
#include "FileWatch.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#ifdef __linux__
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>
#endif

namespace dotbento {

#ifdef __linux__
namespace {

// File systems whose every change passes through this kernel, so that it
// sends a notice; a network or FUSE one may change under it unseen.
bool SendsEveryNotice(const std::string& path) {
  struct statfs fs;
  // A failed statfs counts like a type not listed below: the path is not watched and the caller
  // asks the disk.
  if (::statfs(path.c_str(), &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // XFS
    case 0x9123683E:  // Btrfs
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
    case 0x794C7630:  // overlayfs
    case 0xF2F52010:  // F2FS
    case 0x2FC12FC1:  // ZFS
    case 0x4D44:      // FAT
    case 0x2011BAB0:  // exFAT
      return true;
    default:
      return false;
  }
}

// The path as the system resolves it, or empty.
std::string Resolved(const std::string& path) {
  // realpath allocates its result with malloc, hence std::free. It fails for a path that does not
  // exist, so Watch refuses a file that is not there yet.
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  return real ? std::string(real.get()) : std::string();
}

constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                        IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// IN_ATTRIB is needed because a permission change alters the status change time, which is part of
// a FileIdentity.
constexpr std::uint32_t kFileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_DONT_FOLLOW;

}  // namespace

FileWatch::~FileWatch() {
  // Closing the inotify descriptor drops its watches, so no Release is needed first.
  if (fd_ >= 0) ::close(fd_);
  if (mounts_ >= 0) ::close(mounts_);
}

std::uint64_t FileWatch::Watch(const std::string& path) {
  // Only a path without links, dots or doubled slashes names what it names
  // through the folders watched.
  if (broken_ || path.size() < 2 || path[0] != '/' || Resolved(path) != path) return 0;
  if (fd_ < 0) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    mounts_ = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (fd_ < 0 || mounts_ < 0) {
      // Not tried again: every later Watch on this object returns 0 at once.
      broken_ = true;
      return 0;
    }
    TakeNotices();  // a mount change seen before now is none
  }
  // Counting starts at 1, so a token never equals the 0 that means failure.
  Watched w{++next_, {}, false};
  auto add = [&](const std::string& at, std::uint32_t events, std::string name) {
    if (!SendsEveryNotice(at)) return false;
    // The kernel gives the same descriptor for a folder already watched: two files in /a share the
    // watches of / and /a, each then counted twice in uses_.
    const int wd = ::inotify_add_watch(fd_, at.c_str(), events);
    if (wd < 0) return false;
    w.steps.push_back({wd, std::move(name)});
    const auto it =
        std::find_if(uses_.begin(), uses_.end(), [&](auto& u) { return u.first == wd; });
    if (it == uses_.end())
      uses_.emplace_back(wd, 1);
    else
      ++it->second;
    return true;
  };
  // For /a/b.ini the steps are folder / with name a, then folder /a with name b.ini; the next
  // slash is then npos, which ends the loop.
  for (std::size_t slash = 0; slash != std::string::npos;) {
    const std::size_t next = path.find('/', slash + 1);
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    const std::string name =
        path.substr(slash + 1, next == std::string::npos ? next : next - slash - 1);
    if (!add(folder, kFolderEvents, name)) {
      Release(w.steps);
      return 0;
    }
    slash = next;
  }
  if (!add(path, kFileEvents, {})) {
    Release(w.steps);
    return 0;
  }
  watched_.push_back(std::move(w));
  return watched_.back().token;
}

void FileWatch::Unwatch(std::uint64_t token) {
  const auto it = std::find_if(watched_.begin(), watched_.end(),
                               [&](const Watched& w) { return w.token == token; });
  if (it == watched_.end()) return;
  Release(it->steps);
  watched_.erase(it);
}

void FileWatch::Release(const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    const auto it =
        std::find_if(uses_.begin(), uses_.end(), [&](auto& u) { return u.first == s.wd; });
    if (it == uses_.end()) continue;  // the kernel dropped the watch already
    if (--it->second == 0) {
      ::inotify_rm_watch(fd_, s.wd);
      uses_.erase(it);
    }
  }
}

bool FileWatch::Unchanged(std::uint64_t token) {
  TakeNotices();
  for (const Watched& w : watched_)
    if (w.token == token) return !w.changed;
  // An unknown token, 0 included, counts as changed.
  return false;
}

void FileWatch::AllChanged() {
  for (Watched& w : watched_) w.changed = true;
}

void FileWatch::TakeNotices() {
  if (fd_ < 0) return;
  pollfd fds[2] = {{fd_, POLLIN, 0}, {mounts_, POLLPRI, 0}};
  if (::poll(fds, 2, 0) < 0) {
    AllChanged();  // nothing known: ask the disk
    return;
  }
  if (fds[1].revents & (POLLPRI | POLLERR)) AllChanged();
  if (!(fds[0].revents & POLLIN)) return;
  // Aligned for the cast below, and large enough for an event with the longest file name, without
  // which read would fail.
  alignas(inotify_event) char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    // The descriptor is non-blocking, so a drained queue ends the loop here instead of waiting.
    if (n <= 0) return;
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
      // Advanced before the event is handled, so that the continue below still moves on.
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      if (e->mask & IN_Q_OVERFLOW) {
        AllChanged();
        continue;
      }
      // These events concern the watched folder or file itself, so the entry name does not matter.
      // For others it does: a new /a/c.txt leaves the token of /a/b.ini unchanged.
      const bool whole = e->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT);
      const std::string name = e->len ? std::string(e->name) : std::string();
      for (Watched& w : watched_)
        for (const Step& s : w.steps)
          if (s.wd == e->wd && (whole || s.name.empty() || s.name == name)) w.changed = true;
      if (e->mask & IN_IGNORED)  // the kernel dropped it: its number may come again
        uses_.erase(
            std::remove_if(uses_.begin(), uses_.end(), [&](auto& u) { return u.first == e->wd; }),
            uses_.end());
    }
  }
}

#else

FileWatch::~FileWatch() = default;
std::uint64_t FileWatch::Watch(const std::string&) { return 0; }
void FileWatch::Unwatch(std::uint64_t) {}
bool FileWatch::Unchanged(std::uint64_t) { return false; }
void FileWatch::Release(const std::vector<Step>&) {}
void FileWatch::TakeNotices() {}
void FileWatch::AllChanged() {}

#endif

}  // namespace dotbento
