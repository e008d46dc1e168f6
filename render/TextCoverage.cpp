#include "TextCoverage.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "fontx/CodeLookup.h"
#include "fontx/fontx.h"
#include "platform/FileIO.h"
#include "platform/SjisCodec.h"
#include "platform/Utf8.h"

namespace dotbento {
namespace {

// The LCD the cuts are worked on: every panel lies inside it.
constexpr int kLcdSide = 600;
constexpr std::int64_t kWholeFontBytes = std::int64_t{8} << 20;

// What one font holds for the codes asked of it, each looked up once, by the
// rule the layout draws with: bytes the file lacks are zeros.
class GlyphProbe {
 public:
  enum State : std::uint8_t { kUnknown, kInk, kBlank, kAbsent };

  GlyphProbe(const std::string& path, FontSlot slot, std::optional<CodeTable> table = {}) {
    if (path.empty()) return;
    const bool missing = !IsRegularFile(path);
    try {
      reader_ = std::make_unique<TFONTX_FILE>(path);
      table_ = table.value_or(DetectCodeTable(*reader_));
      fb_ = static_cast<std::size_t>(reader_->FontBytesPerGlyph());
      buf_.resize(fb_);
      state_.assign(0x10000, kUnknown);
      // One read of a font of usual size instead of one for each glyph.
      try {
        whole_ = ReadFileBytes(path, kWholeFontBytes);
        haveWhole_ = true;
      } catch (const Error&) {
      }
    } catch (const Error& e) {
      failure_.emplace(FontFailure{slot, e, missing});
      reader_.reset();
    }
  }

  bool Usable() const { return reader_ != nullptr; }
  // A usable kanji font indexed by Unicode.
  bool Unicode() const { return reader_ && table_ == CodeTable::kUnicode; }

  // What the kanji font draws for a two-byte character, by the layout's rule.
  State OfCharacter(const TextChar& c) {
    if (!reader_) return kAbsent;
    const char32_t cp = !c.hasSjisCode || !c.utf8.empty() ? c.codePoint : Cp932CodePoint(c.code);
    const std::optional<std::uint16_t> code = KanjiGlyphCode(*reader_, table_, c.code, cp);
    return code ? Of(*code) : kAbsent;
  }
  // The code the font keeps a two-byte character's glyph under, if any.
  std::optional<std::uint16_t> CodeOf(const TextChar& c) const {
    if (!reader_) return std::nullopt;
    const char32_t cp = !c.hasSjisCode || !c.utf8.empty() ? c.codePoint : Cp932CodePoint(c.code);
    return KanjiGlyphCode(*reader_, table_, c.code, cp);
  }
  const std::optional<FontFailure>& Failure() const { return failure_; }

  State Of(std::uint16_t code) {
    if (!reader_) return kAbsent;
    std::uint8_t& s = state_[code];
    if (s == kUnknown) s = Look(code);
    return static_cast<State>(s);
  }

 private:
  State Look(std::uint16_t code) {
    const auto pos = reader_->GlyphPosition(code);
    if (!pos) return kAbsent;
    std::fill(buf_.begin(), buf_.end(), 0);
    // A glyph before the file's start has zeros for its missing head.
    const std::size_t skip = *pos < 0 ? static_cast<std::size_t>(std::min<std::int64_t>(
                                            -*pos, static_cast<std::int64_t>(fb_)))
                                      : 0;
    std::size_t got = 0;
    try {
      if (skip < fb_) got = Read(std::max<std::int64_t>(*pos, 0), buf_.data() + skip, fb_ - skip);
    } catch (const Error&) {
      return kAbsent;  // an I/O error: the layout draws it blank too
    }
    if (got == 0 && skip == 0 && fb_ > 0) return kAbsent;  // cut off by the file's end
    return HasInk() ? kInk : kBlank;
  }

  std::size_t Read(std::int64_t pos, std::uint8_t* out, std::size_t n) const {
    if (!haveWhole_) return reader_->ReadBytes(pos, out, n);
    if (pos >= static_cast<std::int64_t>(whole_.size())) return 0;
    const std::size_t at = static_cast<std::size_t>(pos), got = std::min(n, whole_.size() - at);
    std::copy_n(whole_.data() + at, got, out);
    return got;
  }

  bool HasInk() const {
    return GlyphHasInk(buf_.data(), reader_->Info().xsize, reader_->Info().ysize);
  }

  std::unique_ptr<TFONTX_FILE> reader_;
  CodeTable table_ = CodeTable::kShiftJis;
  std::optional<FontFailure> failure_;
  std::size_t fb_ = 0;
  std::vector<std::uint8_t> buf_;
  std::vector<std::uint8_t> state_;  // by code
  std::string whole_;                // the file, when it is no larger than kWholeFontBytes
  bool haveWhole_ = false;
};

// Spaces and controls draw no ink by design.
bool NeedsInk(const TextChar& c) {
  if (c.utf8.empty()) return true;
  const char32_t cp = c.codePoint;
  return !(cp <= 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200B) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000 || cp == 0xFEFF);
}

// The Unicode form of one Shift-JIS character; none for codes CP932 lacks.
void Decode(TextChar& c) {
  std::string bytes;
  if (c.twoByte) bytes += static_cast<char>(c.code >> 8);
  bytes += static_cast<char>(c.code & 0xFF);
  SjisDecoded d = SjisToUtf8(bytes);
  char32_t cp = 0;
  if (!d.badOffsets.empty() || d.utf8.empty() || DecodeUtf8(d.utf8, 0, cp) != d.utf8.size()) return;
  c.utf8 = std::move(d.utf8);
  c.codePoint = cp;
}

// The code a character is drawn with: a TAB draws the space.
std::uint16_t GlyphCode(const TextChar& c) { return !c.twoByte && c.code == '\t' ? 0x20 : c.code; }

// Each distinct character once, in the order of first appearance, read as
// the layout reads it: from the characters a line carries when chars (a
// Unicode kanji font), else from its Shift-JIS bytes. The walk touches one
// counter per character; the first appearances are few.
std::vector<TextChar> Characters(const std::vector<TextLine>& lines, bool chars,
                                 std::uint64_t& total) {
  std::vector<std::uint32_t> counts(0x10000, 0);      // two-byte codes never fall below 0x8100
  std::unordered_map<char32_t, std::size_t> byPoint;  // two-byte characters read as such
  std::vector<TextChar> order;
  std::vector<bool> counted;  // in place: the characters kept by code point
  total = 0;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const bool fromChars = chars && !lines[li].utf8.empty();
    const std::string_view line = fromChars ? lines[li].utf8 : lines[li].sjis;
    std::uint32_t column = 0;
    for (std::size_t i = 0; i < line.size();) {
      const LayoutChar ch = NextLayoutChar(line, i, fromChars);
      const std::size_t at = i;
      i += ch.size;
      if (ch.cut) continue;  // a lead byte ending its line draws nothing
      ++column;
      const bool byCodePoint = ch.twoByte && ch.codePoint != kNoCodePoint;
      if (byCodePoint) {
        auto [it, added] = byPoint.try_emplace(ch.codePoint, order.size());
        if (!added) {
          ++order[it->second].count;
          continue;
        }
      } else if (counts[ch.code]++ != 0) {
        continue;
      }
      TextChar c;
      c.code = ch.code;
      c.hasSjisCode = !byCodePoint || Cp932Code(ch.codePoint) != kNoSjisCode;
      c.twoByte = ch.twoByte;
      c.line = static_cast<std::uint32_t>(li + 1);
      c.column = column;
      char32_t cp = 0;
      // A kept byte stands for no character, as in the bytes.
      if (fromChars && DecodeUtf8(line, at, cp) == ch.size &&
          !(cp >= kKeptBytePlane + 0x80 && cp <= kKeptBytePlane + 0xFF)) {
        c.utf8 = std::string(line.substr(at, ch.size));
        c.codePoint = cp;
      }
      c.count = 1;
      order.push_back(std::move(c));
      counted.push_back(byCodePoint);
    }
    total += column;
  }
  for (std::size_t k = 0; k < order.size(); ++k)
    if (!counted[k]) order[k].count = counts[order[k].code];
  return order;
}

bool OnPanel(const PlacedCell& c, PanelSize panel) {
  return c.x >= 1 && c.y >= 1 && static_cast<std::int64_t>(c.x) + c.width <= panel.width + 1 &&
         static_cast<std::int64_t>(c.y) + c.height <= panel.height + 1;
}

std::vector<PanelCutLine> Cuts(const std::vector<TextLine>& lines, const LayoutParams& params,
                               PanelSize panel) {
  const TextPlacement p = LayOutText(lines, params, kLcdSide, kLcdSide);
  std::vector<PanelCutLine> cuts;
  for (std::size_t li = 0; li < p.lines.size(); ++li) {
    const PlacedLine& line = p.lines[li];
    std::optional<std::uint32_t> first;
    if (line.cut != LineCut::kNone) first = line.cutColumn;
    for (std::uint32_t k = line.firstCell; k < line.firstCell + line.cellCount; ++k)
      if (!OnPanel(p.cells[k], panel)) {
        first = std::min(first.value_or(p.cells[k].column), p.cells[k].column);
        break;
      }
    if (first && !lines[li].sjis.empty())
      cuts.push_back({static_cast<std::uint32_t>(li + 1), *first});
  }
  // Lines the walk never asked for lie below the limit like the last one.
  if (p.stoppedAtLimitY)
    for (std::size_t li = p.lines.size(); li < lines.size(); ++li)
      if (!lines[li].sjis.empty()) cuts.push_back({static_cast<std::uint32_t>(li + 1), 0});
  return cuts;
}

}  // namespace

CoverageReport CheckCoverage(const std::vector<TextLine>& lines, const LayoutParams& params,
                             std::optional<PanelSize> panel) {
  CoverageReport r;
  GlyphProbe ank(params.ankFontPath, FontSlot::kAnk);
  GlyphProbe kanji(params.kanjiFontPath, FontSlot::kKanji, params.kanjiCodes);
  for (const GlyphProbe* probe : {&ank, &kanji})
    if (probe->Failure()) r.failures.push_back(*probe->Failure());

  for (TextChar& c : Characters(lines, kanji.Unicode(), r.characters)) {
    GlyphProbe& font = c.twoByte ? kanji : ank;
    const GlyphProbe::State state = c.twoByte ? kanji.OfCharacter(c) : ank.Of(GlyphCode(c));
    if (state == GlyphProbe::kInk) continue;
    if (c.utf8.empty()) Decode(c);
    if (state == GlyphProbe::kAbsent) {
      MissingChar m;
      static_cast<TextChar&>(m) = std::move(c);
      m.reason = font.Usable() ? MissingReason::kNotInFont : MissingReason::kNoFont;
      r.missing.push_back(std::move(m));
    } else if (NeedsInk(c)) {
      r.blank.push_back(std::move(c));
    }
  }
  if (panel) r.cuts = Cuts(lines, params, *panel);
  return r;
}

std::vector<Rect> MissingCells(const std::vector<TextLine>& lines, const LayoutParams& params,
                               int width, int height) {
  const TextPlacement p = LayOutText(lines, params, width, height);
  GlyphProbe ank(params.ankFontPath, FontSlot::kAnk);
  GlyphProbe kanji(params.kanjiFontPath, FontSlot::kKanji, params.kanjiCodes);
  std::vector<Rect> cells;
  for (const PlacedCell& c : p.cells) {
    GlyphProbe& font = c.font == FontSlot::kKanji ? kanji : ank;
    if (!c.hasCode || font.Of(c.code) == GlyphProbe::kAbsent)
      cells.push_back({c.x, c.y, c.width, c.height});
  }
  return cells;
}

TextSubset SubsetForText(const std::vector<TextLine>& lines, const std::string& kanjiFontPath,
                         std::optional<CodeTable> table) {
  LayoutParams kanjiOnly;
  kanjiOnly.kanjiFontPath = kanjiFontPath;
  kanjiOnly.kanjiCodes = table;
  // The codes the font keeps the characters under, in its own table.
  const GlyphProbe font(kanjiFontPath, FontSlot::kKanji, table);
  std::uint64_t total = 0;
  std::vector<std::uint16_t> codes;
  for (const TextChar& c : Characters(lines, font.Unicode(), total))
    if (c.twoByte)
      if (const std::optional<std::uint16_t> code = font.CodeOf(c)) codes.push_back(*code);
  TextSubset out{SubsetFontx(kanjiFontPath, std::move(codes), table), {}};
  for (MissingChar& m : CheckCoverage(lines, kanjiOnly).missing)
    if (m.twoByte) out.missing.push_back(std::move(m));
  return out;
}

TextSubsetWritten WriteSubsetForText(const std::vector<TextLine>& lines,
                                     const std::string& kanjiFontPath, const std::string& outPath) {
  TextSubset s = SubsetForText(lines, kanjiFontPath);
  TextSubsetWritten out{std::move(s.missing), s.subset.font.GlyphCount(),
                        s.subset.font.blocks.size(), false};
  if (!s.subset.font.blocks.empty()) {
    WriteFontxFile(outPath, s.subset.font);
    out.written = true;
  }
  return out;
}

}  // namespace dotbento
