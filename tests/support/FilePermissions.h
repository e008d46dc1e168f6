#pragma once
// Test support: file permissions that bind root too. While a FilePermissionsBind
// lives, the calling thread runs without the capabilities that let root read
// and write past them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH); its destructor
// gives them back. For a user other than root it changes nothing.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace dotbento::test {

class FilePermissionsBind {
 public:
  FilePermissionsBind() {
    ok_ = ::syscall(SYS_capget, &header_, saved_) == 0;
    if (!ok_) return;
    __user_cap_data_struct bound[2] = {saved_[0], saved_[1]};
    bound[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    ok_ = ::syscall(SYS_capset, &header_, bound) == 0;
  }
  ~FilePermissionsBind() {
    if (ok_) ::syscall(SYS_capset, &header_, saved_);
  }
  FilePermissionsBind(const FilePermissionsBind&) = delete;
  FilePermissionsBind& operator=(const FilePermissionsBind&) = delete;
  // False when the capabilities could not be dropped: permissions may not bind.
  bool ok() const { return ok_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool ok_ = false;
};

}  // namespace dotbento::test
