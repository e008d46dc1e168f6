#include "CoverageTally.h"

#include <algorithm>
#include <iterator>

#include "GlyphProbe.h"
#include "TextCoverage.h"
#include "platform/SjisCodec.h"

namespace dotbento {

std::optional<LineSplice> SpliceOfEdit(long long firstLine, long long lastLine, long long lineCount,
                                       std::size_t oldLineCount) {
  const long long old = static_cast<long long>(oldLineCount);
  const long long added = lastLine - firstLine + 1;
  const long long removed = added - (lineCount - old);
  if (firstLine < 0 || added < 1 || removed < 0 || firstLine + removed > old) return std::nullopt;
  return LineSplice{static_cast<std::size_t>(firstLine), static_cast<std::size_t>(removed),
                    static_cast<std::size_t>(added)};
}
namespace {

// Keys of characters read by code point lie above every byte and Shift-JIS code.
constexpr std::uint32_t kPointKey = 0x10000;
constexpr std::uint32_t kFlatKeys = kPointKey + 0x10000;
constexpr int kPageShift = 8;  // 256 keys a page

}  // namespace

CoverageTally::CoverageTally() = default;
CoverageTally::~CoverageTally() = default;

CoverageTally::Entry& CoverageTally::At(std::uint32_t key) {
  if (key >= kFlatKeys) return others_[key];
  // A page is made on first use: a text asks for a few.
  std::unique_ptr<Entry[]>& page = flat_[key >> kPageShift];
  if (!page) page = std::make_unique<Entry[]>(std::size_t{1} << kPageShift);
  return page[key & ((1u << kPageShift) - 1)];
}

void CoverageTally::Count(const std::string& bytes, const std::string& chars, int step) {
  const bool fromChars =
      !chars.empty() && (byChars_ || HasCharWithoutSjisCode(TextLine(bytes, chars)));
  const std::string& line = fromChars ? chars : bytes;
  for (std::size_t i = 0; i < line.size();) {
    const LayoutChar ch = NextLayoutChar(line, i, fromChars);
    i += ch.size;
    if (ch.cut) continue;  // a lead byte ending its line draws nothing
    // Read for a Shift-JIS font, a character with a code counts by it, as in the bytes.
    const std::uint32_t key =
        ch.twoByte && ch.codePoint != kNoCodePoint && (byChars_ || ch.code == 0)
            ? kPointKey + ch.codePoint
            : ch.code;
    Entry& e = At(key);
    if (step > 0 && e.count++ == 0) {
      e.where = static_cast<std::uint32_t>(present_.size());
      present_.push_back(key);
    } else if (step < 0 && --e.count == 0) {
      const std::uint32_t where = e.where, last = present_.back();
      present_[where] = last;
      At(last).where = where;
      present_.pop_back();
    }
  }
}

void CoverageTally::Recount(bool byChars) {
  for (const std::uint32_t key : present_) At(key) = {};
  present_.clear();
  others_.clear();
  byChars_ = byChars;
  for (std::size_t k = 0; k < lines_.size(); ++k) Count(lines_[k], chars_[k], +1);
}

void CoverageTally::Replace(std::size_t first, std::size_t removed, std::vector<std::string> lines,
                            std::vector<std::string> chars) {
  chars.resize(lines.size());
  first = std::min(first, lines_.size());
  removed = std::min(removed, lines_.size() - first);
  for (std::size_t k = first; k < first + removed; ++k) Count(lines_[k], chars_[k], -1);
  for (std::size_t k = 0; k < lines.size(); ++k) Count(lines[k], chars[k], +1);
  // Lines replaced one for one move in place; only a change of count shifts the rest.
  const std::size_t common = std::min(removed, lines.size());
  const auto splice = [&](std::vector<std::string>& kept, std::vector<std::string>& in) {
    const auto from = kept.begin() + static_cast<std::ptrdiff_t>(first);
    const auto to = from + static_cast<std::ptrdiff_t>(removed);
    std::move(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(common), from);
    if (removed > common)
      kept.erase(from + static_cast<std::ptrdiff_t>(common), to);
    else
      kept.insert(from + static_cast<std::ptrdiff_t>(common),
                  std::make_move_iterator(in.begin() + static_cast<std::ptrdiff_t>(common)),
                  std::make_move_iterator(in.end()));
  };
  splice(lines_, lines);
  splice(chars_, chars);
}

std::vector<TextLine> CoverageTally::TextLines() const {
  std::vector<TextLine> text;
  text.reserve(lines_.size());
  for (std::size_t k = 0; k < lines_.size(); ++k) text.emplace_back(lines_[k], chars_[k]);
  return text;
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
  // Another table reads the lines otherwise: a kanji font switched, not an edit.
  if (kanji.Unicode() != byChars_) Recount(kanji.Unicode());
  std::size_t missing = 0;
  for (const std::uint32_t key : present_) {
    GlyphProbe::State state;
    char32_t cp = kNoCodePoint;
    if (key >= kPointKey) {
      cp = key - kPointKey;
      // A Unicode table asks the code point only; Shift-JIS has no code for it.
      state = kanji.Unicode() ? kanji.OfCharacter(0, cp) : GlyphProbe::kAbsent;
    } else {
      cp = Cp932CodePoint(static_cast<std::uint16_t>(key));
      if (key <= 0xFF && !IsSjisLeadByte(static_cast<unsigned char>(key)))
        state =
            ank.Of(key == '\t' ? 0x20 : static_cast<std::uint16_t>(key));  // a TAB draws the space
      else  // a Shift-JIS code, or a kept lead byte read from characters
        state = kanji.Unicode() ? kanji.OfCharacter(static_cast<std::uint16_t>(key), cp)
                                : kanji.Of(static_cast<std::uint16_t>(key));
    }
    if (state == GlyphProbe::kAbsent || (state == GlyphProbe::kBlank && !DrawsNoInk(cp))) ++missing;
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
    const GlyphProbe::State state = c.hasCode ? font.Of(c.code) : GlyphProbe::kAbsent;
    if (state == GlyphProbe::kBlank) {
      const bool byPoint = c.font == FontSlot::kKanji && kanji.Unicode();
      if (DrawsNoInk(byPoint ? c.code : Cp932CodePoint(c.code))) continue;
    } else if (state != GlyphProbe::kAbsent) {
      continue;
    }
    cells.push_back({c.x, c.y, c.width, c.height});
  }
  return cells;
}

}  // namespace dotbento
