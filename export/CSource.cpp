/*
 * Supplies the text pieces for writing a font as C source: array names, comment text and
 * hexadecimal initialisers. The name functions share one keyword table, so a symbol made by
 * CSymbolFor also passes IsCIdentifier. The Append functions add to the caller's string and leave
 * what it already holds.
 */
#include "CSource.h"

#include <algorithm>
#include <set>

#include "platform/FileName.h"
#include "platform/Utf8.h"

namespace dotbento {
namespace {

// The transparent comparator lets IsCKeyword look up a string_view without building a std::string.
const std::set<std::string, std::less<>>& Keywords() {
  static const std::set<std::string, std::less<>> words = {
      "_Bool",         "_Complex",    "_Imaginary", "alignas",    "alignof",   "and",
      "and_eq",        "asm",         "auto",       "bitand",     "bitor",     "bool",
      "break",         "case",        "catch",      "char",       "char16_t",  "char32_t",
      "class",         "compl",       "const",      "const_cast", "constexpr", "continue",
      "decltype",      "default",     "delete",     "do",         "double",    "dynamic_cast",
      "else",          "enum",        "explicit",   "export",     "extern",    "false",
      "float",         "for",         "friend",     "goto",       "if",        "inline",
      "int",           "long",        "main",       "mutable",    "namespace", "new",
      "noexcept",      "not",         "not_eq",     "nullptr",    "operator",  "or",
      "or_eq",         "private",     "protected",  "public",     "register",  "reinterpret_cast",
      "restrict",      "return",      "short",      "signed",     "sizeof",    "static",
      "static_assert", "static_cast", "struct",     "switch",     "template",  "this",
      "thread_local",  "throw",       "true",       "try",        "typedef",   "typeid",
      "typename",      "union",       "unsigned",   "using",      "virtual",   "void",
      "volatile",      "wchar_t",     "while",      "xor",        "xor_eq"};
  return words;
}

// Explicit ASCII ranges keep the answer independent of the locale and well defined for negative
// char values.
bool IdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool IsCKeyword(std::string_view word) { return Keywords().count(word) > 0; }

bool IsCIdentifier(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return std::all_of(name.begin(), name.end(), IdentifierChar) && !IsCKeyword(name);
}

std::string CSymbolFor(const std::string& path) {
  std::string s = GetFileName(path);
  // Works byte by byte, so a kana of three UTF-8 bytes becomes three underscores.
  for (char& c : s)
    if (!IdentifierChar(c)) c = '_';
  if (s.empty()) return "font";
  // "8x16.fnt" is "8x16_fnt" by now and ends as "font_8x16_fnt". The keyword test has to follow
  // the replacement, since "const.cast" only turns into a keyword through it.
  if (s[0] >= '0' && s[0] <= '9') s = "font_" + s;
  if (IsCKeyword(s)) s += "_font";
  return s;
}

std::string CommentSafe(std::string text) {
  // Controls, and the marks that reorder or hide text: compilers warn of a
  // direction mark left open in a comment (-Wbidi-chars).
  const auto hidden = [](char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xAD || cp == 0x061C ||
           (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF || (cp >= 0xFFF9 && cp <= 0xFFFB);
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t n = DecodeUtf8(text, i, cp);
    if (n == 0 || hidden(cp)) {
      out += '?';
      // An undecodable byte is skipped singly, which keeps the loop moving and lets decoding
      // resume at the next byte; a hidden character is skipped whole and leaves one '?'.
      i += n == 0 ? 1 : n;
      continue;
    }
    out.append(text, i, n);
    i += n;
  }
  for (std::size_t at = out.find("*/"); at != std::string::npos; at = out.find("*/", at))
    out.insert(at + 1, 1, '?');
  return out;
}

void AppendHexByte(std::string& out, unsigned char byte) {
  static const char kHex[] = "0123456789ABCDEF";
  out += "0x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

void AppendHexLines(std::string& out, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out += i % 16 == 0 ? "  " : " ";
    AppendHexByte(out, static_cast<unsigned char>(bytes[i]));
    if (i + 1 < bytes.size()) out += ',';
    // Also ends a short last line: 17 bytes give a full line ending in a comma, then one byte
    // without. Empty input appends nothing.
    if (i % 16 == 15 || i + 1 == bytes.size()) out += '\n';
  }
}

}  // namespace dotbento
