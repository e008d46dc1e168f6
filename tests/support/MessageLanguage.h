#pragma once
// Test support: the core's messages in one language for a scope, then back to
// what was in force.
#include "platform/Messages.h"

namespace dotbento::test {

class ScopedMessageLanguage {
 public:
  explicit ScopedMessageLanguage(Language language) : before_(MessageLanguage()) {
    SetMessageLanguage(language);
  }
  ~ScopedMessageLanguage() { SetMessageLanguage(before_); }
  ScopedMessageLanguage(const ScopedMessageLanguage&) = delete;
  ScopedMessageLanguage& operator=(const ScopedMessageLanguage&) = delete;

 private:
  Language before_;
};

}  // namespace dotbento::test
