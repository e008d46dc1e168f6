#pragma once
// The program's one UTF-8 decoder: strict, as Qt and iconv take UTF-8 (no
// overlong forms, surrogates or values past U+10FFFF).
#include <cstddef>
#include <string>
#include <string_view>

namespace dotbento {

// The length of the valid sequence at s[i] (i < s.size()) with its code point
// in cp, or 0 when none starts there (cp is then unspecified).
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp);

// Appends cp (a Unicode scalar value) to out as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

inline std::size_t Utf8Length(std::string_view s, std::size_t i) {
  char32_t cp;
  return DecodeUtf8(s, i, cp);
}

}  // namespace dotbento
