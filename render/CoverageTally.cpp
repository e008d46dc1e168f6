#include "CoverageTally.h"

#include <algorithm>
#include <iterator>

#include "GlyphProbe.h"
#include "platform/SjisCodec.h"

namespace dotbento {

CoverageTally::CoverageTally() = default;
CoverageTally::~CoverageTally() = default;

void CoverageTally::Count(const std::string& line, int step) {
  if (counts_.empty()) {  // made on first use: a tally that only finds cells needs none
    counts_.assign(0x10000, 0);
    where_.assign(0x10000, 0);
  }
  for (std::size_t i = 0; i < line.size();) {
    const SjisChar ch = NextSjisChar(line, i);
    i += ch.size;
    if (ch.cut) continue;  // a lead byte ending its line draws nothing
    std::uint32_t& n = counts_[ch.code];
    if (step > 0 && n++ == 0) {
      where_[ch.code] = static_cast<std::uint32_t>(present_.size());
      present_.push_back(ch.code);
    } else if (step < 0 && --n == 0) {
      const std::uint16_t last = present_.back();
      present_[where_[ch.code]] = last;
      where_[last] = where_[ch.code];
      present_.pop_back();
    }
  }
}

void CoverageTally::Replace(std::size_t first, std::size_t removed,
                            std::vector<std::string> lines) {
  first = std::min(first, lines_.size());
  removed = std::min(removed, lines_.size() - first);
  const auto from = lines_.begin() + static_cast<std::ptrdiff_t>(first);
  const auto to = from + static_cast<std::ptrdiff_t>(removed);
  for (auto it = from; it != to; ++it) Count(*it, -1);
  for (const std::string& line : lines) Count(line, +1);
  // Lines replaced one for one move in place; only a change of count shifts the rest.
  const std::size_t common = std::min(removed, lines.size());
  std::move(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(common), from);
  if (removed > common)
    lines_.erase(from + static_cast<std::ptrdiff_t>(common), to);
  else
    lines_.insert(from + static_cast<std::ptrdiff_t>(common),
                  std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(common)),
                  std::make_move_iterator(lines.end()));
}

GlyphProbe& CoverageTally::Probe(Font& font, const std::string& path, FontSlot slot,
                                 std::optional<CodeTable> table) {
  std::optional<FileIdentity> stamp = RegularFileIdentity(path);
  if (!font.probe || font.path != path || font.table != table || font.stamp != stamp) {
    font.path = path;
    font.table = table;
    font.stamp = stamp;
    font.probe = std::make_unique<GlyphProbe>(path, slot, table);
  }
  return *font.probe;
}

std::size_t CoverageTally::MissingCount(const LayoutParams& params) {
  GlyphProbe& ank = Probe(ank_, params.ankFontPath, FontSlot::kAnk);
  GlyphProbe& kanji = Probe(kanji_, params.kanjiFontPath, FontSlot::kKanji, params.kanjiCodes);
  std::size_t missing = 0;
  for (const std::uint16_t code : present_) {
    // A TAB draws the space.
    const GlyphProbe::State state = code <= 0xFF ? ank.Of(code == '\t' ? 0x20 : code)
                                    : kanji.Unicode()
                                        ? kanji.OfCharacter(code, Cp932CodePoint(code))
                                        : kanji.Of(code);
    if (state == GlyphProbe::kAbsent) ++missing;
  }
  return missing;
}

std::vector<Rect> CoverageTally::MissingCells(const TextPlacement& placement,
                                              const LayoutParams& params) {
  GlyphProbe& ank = Probe(ank_, params.ankFontPath, FontSlot::kAnk);
  GlyphProbe& kanji = Probe(kanji_, params.kanjiFontPath, FontSlot::kKanji, params.kanjiCodes);
  std::vector<Rect> cells;
  for (const PlacedCell& c : placement.cells) {
    GlyphProbe& font = c.font == FontSlot::kKanji ? kanji : ank;
    // The cells carry the code the layout looked up, in the font's own table.
    if (!c.hasCode || font.Of(c.code) == GlyphProbe::kAbsent)
      cells.push_back({c.x, c.y, c.width, c.height});
  }
  return cells;
}

}  // namespace dotbento
