#include "CSource.h"

#include <algorithm>
#include <set>

#include "platform/FileName.h"

namespace dotbento {
namespace {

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
  for (char& c : s)
    if (!IdentifierChar(c)) c = '_';
  if (s.empty()) return "font";
  if (s[0] >= '0' && s[0] <= '9') s = "font_" + s;
  if (IsCKeyword(s)) s += "_font";
  return s;
}

std::string CommentSafe(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  for (std::size_t at = text.find("*/"); at != std::string::npos; at = text.find("*/", at))
    text.insert(at + 1, 1, '?');
  return text;
}

void AppendHexByte(std::string& out, unsigned char byte) {
  static const char kHex[] = "0123456789ABCDEF";
  out += "0x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

}  // namespace dotbento
