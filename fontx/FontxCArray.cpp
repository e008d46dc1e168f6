/*
 * Turns a FONTX2 font file into a C header that holds the file's bytes as a constant array, and
 * makes and checks the C names this needs. ExportCArray reads the bytes, validates the font and
 * writes the header only when the report is sound; CArrayHeader builds the text from its arguments
 * alone, touching no file. IsCIdentifier and CSymbolFor share one character test and one word
 * list, so a name that CSymbolFor derives passes IsCIdentifier.
 */
#include "FontxCArray.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/Ascii.h"
#include "platform/FileIO.h"
#include "platform/FileName.h"

namespace dotbento {
namespace {

// Words of both C and C++, as the header may be compiled as either, and main, which is no keyword
// but would clash with the program's entry point.
const std::set<std::string>& Keywords() {
  static const std::set<std::string> words = {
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

// A file name that cannot break its comment's line (a base name holds no "*/").
std::string CommentSafe(std::string s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return s;
}

}  // namespace

bool IsCIdentifier(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return std::all_of(name.begin(), name.end(), IdentifierChar) && !Keywords().count(name);
}

// The order matters: the digit and keyword tests look at the name after its odd characters became
// underscores. So 8x16.fnt turns into 8x16_fnt and then font_8x16_fnt, while a file named int
// gives int_font.
std::string CSymbolFor(const std::string& path) {
  std::string s = GetFileName(path);
  for (char& c : s)
    if (!IdentifierChar(c)) c = '_';
  if (s.empty()) return "font";
  if (s[0] >= '0' && s[0] <= '9') s = "font_" + s;
  if (Keywords().count(s)) s += "_font";
  return s;
}

// options.symbol goes unchecked into the macro and array names, so it must already satisfy
// IsCIdentifier.
std::string CArrayHeader(const std::string& fileName, const std::string& bytes,
                         const FontxReport& report, const CArrayOptions& options) {
  const std::string& sym = options.symbol;
  const std::string guard = AsciiUpper(sym) + "_FONTX_H";
  const std::string n = std::to_string(bytes.size());
  // A sound font's description opens with "ok, ", which says nothing to a reader of the header, so
  // it is cut.
  std::string description = DescribeFont(report);
  if (description.rfind("ok, ", 0) == 0) description.erase(0, 4);

  std::string out;
  out.reserve(bytes.size() * 6 + 512);
  out += "/* " + CommentSafe(GetFileName(fileName)) + ": " + description + " */\n";
  out += "#ifndef " + guard + "\n#define " + guard + "\n\n";
  out += "#define " + sym + "_LEN " + n + "\n\n";
  std::string storage;
  if (options.progmem) {
    // Elsewhere the macro is empty, so the header compiles on any C compiler.
    out += "#if defined(__AVR__)\n#include <avr/pgmspace.h>\n#endif\n";
    out += "#if defined(PROGMEM)\n#define " + sym + "_PROGMEM PROGMEM\n#else\n#define " + sym +
           "_PROGMEM\n#endif\n\n";
    storage = " " + sym + "_PROGMEM";
  }
  out += "const unsigned char " + sym + "[" + n + "]" + storage + " = {\n";
  static const char kHex[] = "0123456789ABCDEF";
  // Sixteen bytes a line, with no comma after the last. With 17 bytes, i = 15 ends the first line
  // and i = 16 stands alone on an indented second one.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Plain char may be signed; without the cast a byte such as 0xFF would give a negative index
    // into kHex.
    const auto b = static_cast<unsigned char>(bytes[i]);
    out += i % 16 == 0 ? "  " : " ";
    out += "0x";
    out += kHex[b >> 4];
    out += kHex[b & 15];
    if (i + 1 < bytes.size()) out += ',';
    if (i % 16 == 15 || i + 1 == bytes.size()) out += '\n';
  }
  out += "};\n\n#endif /* " + guard + " */\n";
  return out;
}

FontxReport ExportCArray(const std::string& fontPath, const std::string& outPath,
                         const CArrayOptions& options) {
  const std::string bytes = ReadFileBytes(fontPath, kMaxCArrayFontBytes);
  FontxReport report = ValidateFontx(fontPath);
  // An unsound font leaves outPath alone. The report comes back either way, so the caller learns
  // from Sound() whether a header was written.
  if (report.Sound()) WriteFileAtomic(outPath, CArrayHeader(fontPath, bytes, report, options));
  return report;
}

}  // namespace dotbento
