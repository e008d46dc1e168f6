#pragma once
// What one font holds for the codes asked of it, each looked up once, by the
// rule the layout draws with: bytes the file lacks are zeros. Opens the font
// when made and keeps it open; a font that cannot be used is kept as a
// failure and lacks every code. Throws nothing of its own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fontx/CodeTable.h"
#include "fontx/FontxReader.h"
#include "render/TextLayout.h"

namespace dotbento {

class GlyphProbe {
 public:
  enum State : std::uint8_t { kUnknown, kInk, kBlank, kAbsent };

  // An empty path is no font: no failure, every code absent. table: a kanji
  // font's code table; none: the one its blocks show.
  GlyphProbe(const std::string& path, FontSlot slot, std::optional<CodeTable> table = std::nullopt);

  bool Usable() const { return reader_ != nullptr; }
  // A usable kanji font indexed by Unicode.
  bool Unicode() const { return reader_ && table_ == CodeTable::kUnicode; }
  // The code a two-byte character (its Shift-JIS code, its code point) is
  // drawn from, by the layout's rule (KanjiGlyphCode); none: it has none.
  std::optional<std::uint16_t> KanjiCode(std::uint16_t sjis, char32_t cp) const;
  // What the kanji font draws for that character.
  State OfCharacter(std::uint16_t sjis, char32_t cp) {
    const std::optional<std::uint16_t> code = KanjiCode(sjis, cp);
    return code ? Of(*code) : kAbsent;
  }
  const std::optional<FontFailure>& Failure() const { return failure_; }

  // kAbsent: outside every block or wholly past the file's end (or unreadable).
  State Of(std::uint16_t code) {
    if (!reader_) return kAbsent;
    std::uint8_t& s = state_[code];
    if (s == kUnknown) s = Look(code);
    return static_cast<State>(s);
  }

 private:
  State Look(std::uint16_t code);
  std::size_t Read(std::int64_t pos, std::uint8_t* out, std::size_t n) const;
  bool HasInk() const;

  std::unique_ptr<FontxReader> reader_;
  CodeTable table_ = CodeTable::kShiftJis;
  std::optional<FontFailure> failure_;
  std::size_t fb_ = 0;
  std::vector<std::uint8_t> buf_;
  std::vector<std::uint8_t> state_;  // by code
  std::string whole_;                // the file, when it is no larger than kWholeFontBytes
  bool haveWhole_ = false;
};

}  // namespace dotbento
