#pragma once
// The two kinds of FONTX2 font, named by the header's code-type byte:
// single-byte (ANK, 256 glyphs) and double-byte (kanji, with a block table).
#include <cstdint>
#include <optional>

namespace dotbento {

enum class FontKind : std::uint8_t { kAnk = 0, kKanji = 1 };

// The kind a code-type byte names; nothing for any other byte.
constexpr std::optional<FontKind> KindOfCodetype(int codetype) {
  if (codetype == 0) return FontKind::kAnk;
  if (codetype == 1) return FontKind::kKanji;
  return std::nullopt;
}

constexpr std::uint8_t CodetypeOf(FontKind kind) { return static_cast<std::uint8_t>(kind); }

}  // namespace dotbento
