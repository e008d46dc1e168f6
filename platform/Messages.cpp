/*
 * Keeps one process-wide language, which Say reads once per call, so a message never mixes the two
 * wordings.
 */
#include "Messages.h"

#include <atomic>
#include <vector>

namespace dotbento {
namespace {
std::atomic<Language> gLanguage{Language::kEnglish};
}

void SetMessageLanguage(Language language) { gLanguage.store(language); }

Language MessageLanguage() { return gLanguage.load(); }

std::string Say(const Wording& wording, std::initializer_list<std::string_view> args) {
  const std::string_view text =
      MessageLanguage() == Language::kJapanese ? wording.japanese : wording.english;
  const std::vector<std::string_view> arg(args);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
      // With two arguments "%3" fails this test: the '%' is copied below and the '3' on the next
      // pass.
      if (n < arg.size()) {
        out += arg[n];
        // Passes the digit; the loop's own step passes the '%'.
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace dotbento
