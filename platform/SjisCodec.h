#pragma once
// Shift-JIS (code page 932) bytes to and from UTF-8 over iconv "CP932".
// Both directions accept any input and never fail on content; they throw
// dotbento::Error only when the C library offers no CP932 converter.
// glibc's CP932 decodes the user-defined area 0xF040-0xF9FC to U+E000-U+E757
// and back, and refuses 0x80, 0xA0 and 0xFD-0xFF as well as unassigned pairs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dotbento {

// U+F780..U+F7FF stand for the bytes 0x80..0xFF that did not decode.
inline constexpr char32_t kKeptBytePlane = 0xF700;

struct SjisDecoded {
  std::string utf8;
  std::vector<std::size_t> badOffsets;  // byte offsets in the input, ascending
};

// A byte that does not decode becomes U+F700 + byte (U+F780..U+F7FF) and
// decoding goes on with the next byte, so an ASCII trail byte is kept.
SjisDecoded SjisToUtf8(std::string_view sjis);

// U+F780..U+F7FF give back their single byte, so undecodable bytes survive a
// round trip. A character without a code, and each invalid UTF-8 byte, becomes
// "?" (0x3F), never a two-byte code; *unmappable (optional) counts them.
std::string Utf8ToSjis(std::string_view utf8, std::size_t* unmappable = nullptr);

constexpr char32_t kNoCodePoint = 0xFFFFFFFF;

// The code point CP932 decodes a code to: a single byte (0x00..0xFF) or a
// two-byte code (lead * 256 + trail); kNoCodePoint when it decodes to none.
char32_t Cp932CodePoint(std::uint16_t code);

// The code point that is written with code's code besides the decoded one
// (U+301C for 0x8160, which decodes to U+FF5E), or kNoCodePoint.
char32_t Cp932Twin(std::uint16_t code);

constexpr std::uint32_t kNoSjisCode = 0xFFFFFFFF;

// The code Utf8ToSjis writes for the character cp alone (a byte, or lead *
// 256 + trail), or kNoSjisCode when it writes '?' for it.
std::uint32_t Cp932Code(char32_t cp);

// The other code point written with cp's two-byte code (U+FF5E for U+301C
// and back), or kNoCodePoint.
char32_t TwinCodePoint(char32_t cp);
// Only these bytes start a two-byte code; every other byte (ASCII, 0x80, 0xA0,
// the half-width katakana 0xA1..0xDF, 0xFD..0xFF) is a character of its own.
constexpr bool IsSjisLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// One character of a Shift-JIS text, as everything that draws or counts reads it.
struct SjisChar {
  std::uint16_t code = 0;  // the byte, or lead << 8 | trail
  std::uint8_t size = 0;   // bytes it takes: 1 or 2 (a cut lead byte: 1)
  bool twoByte = false;    // a two-byte code: drawn from the double-byte font
  bool cut = false;        // a lead byte that ends the text: no code, draws nothing
};

// The character that starts at text[i] (i < text.size()). Any byte after a
// lead byte is its trail byte.
constexpr SjisChar NextSjisChar(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (!IsSjisLeadByte(b)) return {b, 1, false, false};
  if (i + 1 >= text.size()) return {b, 1, true, true};
  const auto t = static_cast<unsigned char>(text[i + 1]);
  return {static_cast<std::uint16_t>(b << 8 | t), 2, true, false};
}

}  // namespace dotbento
