#pragma once
// The core's message catalogue: each message is written in English and in
// Japanese side by side where it is raised, and what() carries the wording of
// the language in force. English unless a front end chose otherwise at start,
// so the command line speaks English whatever the locale.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace dotbento {

enum class Language : std::uint8_t { kEnglish, kJapanese };

// Set once at start, before other threads run; safe to read from any thread.
void SetMessageLanguage(Language language);
Language MessageLanguage();

// One message in both languages; %1..%9 stand for the arguments, in either order.
struct Wording {
  const char* english;
  const char* japanese;
};

// The wording in force with each %N replaced by args[N-1] in one pass (an
// argument's own "%1" stays as it is); a %N without its argument is kept.
std::string Say(const Wording& wording, std::initializer_list<std::string_view> args = {});

}  // namespace dotbento
