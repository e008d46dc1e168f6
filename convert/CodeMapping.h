#pragma once
// The code arithmetic of a conversion: JIS X 0208 to Shift-JIS, the codes a
// Unicode font is asked for, the block table and the default font name.
// Plain functions on values; none throws.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fontx/FontxWriter.h"

namespace dotbento {

// The Shift-JIS code of JIS code row * 256 + cell, both 0x21..0x7E; nothing
// for a code outside that 94 x 94 square.
std::optional<std::uint16_t> JisToSjis(std::uint32_t jis);

// The single-byte charsets an ANK font comes in.
enum class ByteCharset { kJisX0201, kIso8859, kIso646 };

// The character byte b of charset stands for, as far as an ANK code can take
// it; kNoCodePoint for the rest (the letters of an ISO 8859 upper half).
char32_t ByteCodePoint(ByteCharset charset, std::uint8_t b);

// The ANK code the viewer reads as cp (0x20..0x7E ASCII, 0xA1..0xDF the
// half-width katakana U+FF61..U+FF9F, the controls), or none.
std::optional<std::uint8_t> AnkCodeOf(char32_t cp);

// True for kana and CJK ideographs: what makes a Unicode font a kanji font,
// where the symbols, Greek and Cyrillic that Shift-JIS also holds do not.
bool IsKanaOrKanji(char32_t cp);

// The name field a file gets by default: its base name up to the first dot,
// printable ASCII only, at most 8 characters, upper-cased.
std::string DefaultFontName(const std::string& path);

// The name field from a font's family name and pixel height: its ASCII
// letters and digits upper-cased, cut to leave room for the height after
// them ("IPAGothic" at 16 gives "IPAGOT16"); empty when it has none.
std::string FamilyFontName(const std::string& family, int height);

// True for a name the field can hold as given: printable ASCII, at most 8.
bool IsValidFontName(const std::string& name);

}  // namespace dotbento
