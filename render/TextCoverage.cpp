#include "TextCoverage.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "CoverageTally.h"
#include "GlyphProbe.h"
#include "LcdFrame.h"
#include "PanelFit.h"
#include "platform/SjisCodec.h"
#include "platform/Utf8.h"

namespace dotbento {
namespace {

bool NeedsInk(const TextChar& c) { return c.utf8.empty() || !DrawsNoInk(c.codePoint); }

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

// The code point a two-byte character is looked up by in a Unicode font.
char32_t LookupPoint(const TextChar& c) {
  return !c.hasSjisCode || !c.utf8.empty() ? c.codePoint : Cp932CodePoint(c.code);
}

// The code a character is drawn with: a TAB draws the space.
std::uint16_t GlyphCode(const TextChar& c) { return !c.twoByte && c.code == '\t' ? 0x20 : c.code; }

// Each distinct character once, in the order of first appearance, read as
// the layout reads it: from the characters a line carries when chars (a
// Unicode kanji font), else from its Shift-JIS bytes. The walk touches one
// counter per character; the first appearances are few.
std::vector<TextChar> Characters(const std::vector<TextLine>& lines, bool chars,
                                 std::uint64_t& total, std::vector<BrokenByte>* broken = nullptr) {
  std::vector<std::uint32_t> counts(0x10000, 0);      // two-byte codes never fall below 0x8100
  std::unordered_map<char32_t, std::size_t> byPoint;  // two-byte characters read as such
  std::vector<TextChar> order;
  std::vector<bool> counted;  // in place: the characters kept by code point
  total = 0;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const bool fromChars = !lines[li].utf8.empty() && (chars || HasCharWithoutSjisCode(lines[li]));
    const std::string_view line = fromChars ? lines[li].utf8 : lines[li].sjis;
    std::uint32_t column = 0;
    for (std::size_t i = 0; i < line.size();) {
      const LayoutChar ch = NextLayoutChar(line, i, fromChars);
      const std::size_t at = i;
      i += ch.size;
      if (ch.cut) {  // a lead byte ending its line draws nothing
        if (broken)
          broken->push_back({static_cast<std::uint32_t>(li + 1), column + 1,
                             static_cast<std::uint8_t>(line[at])});
        continue;
      }
      ++column;
      // Read for a Shift-JIS font, a character with a code is kept by it, as in the bytes.
      const bool byCodePoint =
          ch.twoByte && ch.codePoint != kNoCodePoint && (chars || ch.code == 0);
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

std::vector<PanelCutLine> Cuts(const std::vector<TextLine>& lines, const LayoutParams& params,
                               PanelSize panel) {
  // On the whole LCD: every panel lies inside it.
  const TextPlacement p = LayOutText(lines, params, kLcdSide, kLcdSide);
  std::vector<PanelCutLine> cuts;
  for (std::size_t li = 0; li < p.lines.size(); ++li) {
    const PlacedLine& line = p.lines[li];
    const std::optional<std::uint32_t> first = PanelCutColumn(p, line, panel);
    if (!first || lines[li].sjis.empty()) continue;
    PanelCutLine cut{static_cast<std::uint32_t>(li + 1), *first};
    // How much of a line across the bottom edge shows: its top rows.
    long long bottom = line.y;
    for (std::uint32_t k = line.firstCell; k < line.firstCell + line.cellCount; ++k)
      bottom =
          std::max<long long>(bottom, p.cells[k].y + static_cast<long long>(p.cells[k].height));
    const long long rows = bottom - line.y, shown = panel.height + 1LL - line.y;
    if (shown > 0 && shown < rows) {
      cut.rowsShown = static_cast<std::uint32_t>(shown);
      cut.rows = static_cast<std::uint32_t>(rows);
    }
    cuts.push_back(cut);
  }
  // Lines the walk never asked for lie below the limit like the last one.
  if (p.stoppedAtLimitY)
    for (std::size_t li = p.lines.size(); li < lines.size(); ++li)
      if (!lines[li].sjis.empty()) cuts.push_back({static_cast<std::uint32_t>(li + 1), 0});
  return cuts;
}

}  // namespace

bool DrawsNoInk(char32_t cp) {
  return cp <= 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200B) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}

CoverageReport CheckCoverage(const std::vector<TextLine>& lines, const LayoutParams& params,
                             std::optional<PanelSize> panel) {
  CoverageReport r;
  GlyphProbe ank(params.ankFontPath, FontSlot::kAnk);
  GlyphProbe kanji(params.kanjiFontPath, FontSlot::kKanji, params.kanjiCodes);
  for (const GlyphProbe* probe : {&ank, &kanji})
    if (probe->Failure()) r.failures.push_back(*probe->Failure());

  for (TextChar& c : Characters(lines, kanji.Unicode(), r.characters, &r.broken)) {
    GlyphProbe& font = c.twoByte ? kanji : ank;
    const bool noCode = c.twoByte && !c.hasSjisCode && !kanji.Unicode();
    const GlyphProbe::State state = !c.twoByte        ? ank.Of(GlyphCode(c))
                                    : kanji.Unicode() ? kanji.OfCharacter(c.code, LookupPoint(c))
                                    : noCode          ? GlyphProbe::kAbsent
                                                      : kanji.Of(c.code);
    if (state == GlyphProbe::kInk) continue;
    if (c.utf8.empty()) Decode(c);
    if (state == GlyphProbe::kBlank && !NeedsInk(c)) continue;
    MissingChar m;
    static_cast<TextChar&>(m) = std::move(c);
    m.reason = !font.Usable()                ? MissingReason::kNoFont
               : noCode                      ? MissingReason::kNoSjisCode
               : state == GlyphProbe::kBlank ? MissingReason::kBlank
                                             : MissingReason::kNotInFont;
    r.missing.push_back(std::move(m));
  }
  if (panel) r.cuts = Cuts(lines, params, *panel);
  return r;
}

std::vector<Rect> MissingCells(const std::vector<TextLine>& lines, const LayoutParams& params,
                               int width, int height) {
  CoverageTally fonts;
  return fonts.MissingCells(LayOutText(lines, params, width, height), params);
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
  for (const TextChar& c : Characters(lines, font.Unicode(), total)) {
    if (!c.twoByte) continue;
    if (!font.Unicode() && !c.hasSjisCode) continue;  // a Shift-JIS font has no place for it
    if (!font.Unicode())
      codes.push_back(c.code);
    else if (const std::optional<std::uint16_t> code = font.KanjiCode(c.code, LookupPoint(c)))
      codes.push_back(*code);
  }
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
