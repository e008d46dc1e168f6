#pragma once
// Shift-JIS (code page 932) bytes to and from UTF-8 over iconv "CP932".
// Both directions accept any input and never fail on content; they throw
// dotbento::Error only when the C library offers no CP932 converter.
// glibc's CP932 decodes the user-defined area 0xF040-0xF9FC to U+E000-U+E757
// and back, and refuses 0x80, 0xA0 and 0xFD-0xFF as well as unassigned pairs.
#include <cstddef>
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

}  // namespace dotbento
