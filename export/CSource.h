#pragma once
// What every format written as C source needs: names that compile as
// identifiers in C and C++, and text that cannot end the comment it is put in.
#include <string>
#include <string_view>

namespace dotbento {

// Whether word is a keyword of C or C++ (or "main"): never an array's name.
bool IsCKeyword(std::string_view word);

// Whether name can be a C and C++ identifier: letters, digits and '_', not
// beginning with a digit, and no keyword of either language.
bool IsCIdentifier(const std::string& name);

// The file name (its last path part) made an identifier: "ILGZ16XB.FNT" gives
// "ILGZ16XB_FNT", a leading digit gains "font_", a keyword "_font".
std::string CSymbolFor(const std::string& path);

// text for a /* */ comment on one line: control characters, marks that
// reorder text and bytes that are no UTF-8 become '?', and
// "*/" becomes "*?/", so the comment ends where its writer ends it.
std::string CommentSafe(std::string text);

// "0x4A", two upper-case hexadecimal digits.
void AppendHexByte(std::string& out, unsigned char byte);

// bytes as an array's initialiser lines: sixteen to a line, indented two
// spaces, a comma after each but the last.
void AppendHexLines(std::string& out, std::string_view bytes);

}  // namespace dotbento
