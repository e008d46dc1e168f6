/*
 * Converts codes between JIS, Shift-JIS, single-byte charsets and Unicode, and makes and checks
 * the short name a font carries. The functions share no state; a code without a counterpart gives
 * an empty optional or kNoCodePoint. A byte of a single-byte charset takes two steps:
 * ByteCodePoint gives its character, then AnkCodeOf the code of that character.
 */
#include "CodeMapping.h"

#include <algorithm>

#include "platform/FileName.h"
#include "platform/SjisCodec.h"

namespace dotbento {

std::optional<std::uint16_t> JisToSjis(std::uint32_t jis) {
  const std::uint32_t j1 = jis >> 8, j2 = jis & 0xFF;
  if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E) return std::nullopt;
  // Two JIS rows share one lead byte, and rows above 0x5E jump over the half-width katakana bytes.
  // For 0x3021 the lead is 0x18 + 0x70 = 0x88 and the trail, the row being even, 0x21 + 0x7E =
  // 0x9F: 0x889F.
  const std::uint32_t s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
  std::uint32_t s2;
  // Odd rows fill the trail bytes 0x40..0x9E without 0x7F, even rows 0x9F..0xFC, so the two never
  // meet.
  if (j1 & 1) {
    s2 = j2 + 0x1F;
    if (s2 >= 0x7F) ++s2;
  } else {
    s2 = j2 + 0x7E;
  }
  return static_cast<std::uint16_t>(s1 << 8 | s2);
}

char32_t ByteCodePoint(ByteCharset charset, std::uint8_t b) {
  if (b < 0x80) return b;  // JIS X 0201's yen sign and overline stand where CP932 reads them
  if (charset == ByteCharset::kJisX0201)
    return b >= 0xA1 && b <= 0xDF ? 0xFF61 + (b - 0xA1) : kNoCodePoint;
  // Every ISO 8859 part keeps the C1 controls; above them, letters no ANK code reads.
  return charset == ByteCharset::kIso8859 && b < 0xA0 ? b : kNoCodePoint;
}

std::optional<std::uint8_t> AnkCodeOf(char32_t cp) {
  // The code must read back as cp, so one that merely approximates the character is refused.
  const std::uint32_t code = Cp932Code(cp);
  if (code > 0xFF || IsSjisLeadByte(static_cast<unsigned char>(code)) ||
      Cp932CodePoint(static_cast<std::uint16_t>(code)) != cp)
    return std::nullopt;
  return static_cast<std::uint8_t>(code);
}

bool IsKanaOrKanji(char32_t cp) {
  return (cp >= 0x3041 && cp <= 0x30FF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
         (cp >= 0xF900 && cp <= 0xFAFF);
}

std::string DefaultFontName(const std::string& path) {
  const std::string base = GetFileName(path);
  std::string name;
  for (char c : base.substr(0, base.find('.'))) {
    if (c < 0x20 || c > 0x7E) continue;  // non-ASCII bytes (and controls) are dropped
    // Counts the characters kept, not those read.
    if (name.size() == 8) break;
    name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return name;
}

std::string FamilyFontName(const std::string& family, int height) {
  std::string letters;
  for (char c : family)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      letters += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  if (letters.empty()) return {};
  const std::string size = std::to_string(height);
  // The cap of 7 keeps the subtraction from wrapping and leaves room for one letter. "IPAGothic"
  // at 255 gives "IPAGO255".
  return letters.substr(0, 8 - std::min<std::size_t>(size.size(), 7)) + size;
}

bool IsValidFontName(const std::string& name) {
  // An empty name passes both tests.
  return name.size() <= 8 &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

}  // namespace dotbento
