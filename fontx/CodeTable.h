#pragma once
// The code table a kanji font's block table is indexed by, and the codes that
// are valid in it.
#include <cstdint>

#include "platform/SjisCodec.h"

namespace dotbento {

enum class CodeTable : std::uint8_t { kShiftJis, kUnicode };

// "Shift-JIS" or "Unicode", as the command line and its JSON name them.
constexpr const char* CodeTableName(CodeTable table) {
  return table == CodeTable::kShiftJis ? "Shift-JIS" : "Unicode";
}

// A two-byte Shift-JIS code: lead 0x81..0x9F or 0xE0..0xFC, trail 0x40..0x7E
// or 0x80..0xFC.
constexpr bool IsSjisDoubleByteCode(std::uint16_t code) {
  const unsigned trail = code & 0xFF;
  const bool trailOk = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
  return IsSjisLeadByte(static_cast<unsigned char>(code >> 8)) && trailOk;
}

// Whether a block may start or end at code in table: any two-byte Shift-JIS
// code, or any code point of the Basic Multilingual Plane but a surrogate.
constexpr bool IsValidBlockCode(CodeTable table, std::uint16_t code) {
  return table == CodeTable::kShiftJis ? IsSjisDoubleByteCode(code)
                                       : (code < 0xD800 || code > 0xDFFF);
}

}  // namespace dotbento
