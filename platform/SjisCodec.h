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

}  // namespace dotbento
