/*
 * Checks a FONTX2 file against its own header and words the result. ValidateFontx reads the
 * header, then the block table, and passes one FontxReport through the checks, which append their
 * findings to it. A header that is foreign, cut or of another code type ends the run early,
 * because the later steps rest on its fields. Sound and HasHeader draw their answers from the
 * findings alone. The describing functions turn a finding or a font's figures into text.
 */
#include "FontxValidate.h"

#include <algorithm>
#include <cstdio>

#include "fontx/CodeLookup.h"
#include "fontx/FontxWriter.h"
#include "platform/Ascii.h"
#include "platform/FileIO.h"
#include "platform/Messages.h"

namespace dotbento {
namespace {

// Six signature bytes, eight name bytes, then xsize, ysize and codetype make 17; a kanji header
// adds the block count as its 18th byte. Glyphs or the block table follow directly.
constexpr std::int64_t kAnkHeader = 17;
constexpr std::int64_t kKanjiHeader = 18;

// Kanji codes take four hex digits and single-byte codes two, so the same value reads 0x0041 or
// 0x41.
std::string Code(const FontxReport& r, std::uint32_t code) {
  return HexCode(code, r.IsKanji() ? 4 : 2);
}

// Just 1 takes the singular, so zero reads "0 bytes".
std::string Plural(std::int64_t n, const char* one, const char* many) {
  return GroupedNumber(n) + " " + (n == 1 ? one : many);
}

// Where the glyphs of the blocks lie and whether the file holds them all. An
// inverted block holds no glyph here (the reader would step back instead,
// but such a table is reported anyway).
// The glyphs with ink among those the file holds, read a run at a time.
void CountInk(const ReadOnlyFile& file, FontxReport& r) {
  // Needs r.glyphs and the header fields filled in beforehand. By the FontBytes rule a width of 0
  // still gives ysize bytes per glyph, so the cell is tested as well as fb.
  const std::int64_t fb = r.info.fontbytes;
  if (fb <= 0 || r.info.xsize == 0 || r.info.ysize == 0) return;
  const std::int64_t start =
      r.IsKanji() ? kKanjiHeader + 4 * static_cast<std::int64_t>(r.info.tnum) : kAnkHeader;
  // Whole glyphs in the file, capped at the number promised so that extra bytes are not taken for
  // glyphs. A 4,000-byte ANK 8x16 file holds (4000 - 17) / 16 = 248.
  const std::int64_t held =
      std::min(r.glyphs, std::max<std::int64_t>(0, (r.fileSize - start) / fb));
  // About 1 MiB per read, rounded down to whole glyphs so that none straddles two reads: 32,768
  // glyphs at 32 bytes.
  const std::int64_t perRead = std::max<std::int64_t>(1, (std::int64_t{1} << 20) / fb);
  std::vector<std::uint8_t> buf(static_cast<std::size_t>(perRead * fb));
  for (std::int64_t i = 0; i < held; i += perRead) {
    const std::int64_t n = std::min(perRead, held - i);
    const std::size_t got =
        file.ReadAt(start + i * fb, buf.data(), static_cast<std::size_t>(n * fb));
    // A read may come back short; a glyph counts only when all its bytes arrived.
    for (std::int64_t k = 0; k < n && (k + 1) * fb <= static_cast<std::int64_t>(got); ++k)
      r.inked += GlyphHasInk(buf.data() + k * fb, r.info.xsize, r.info.ysize);
  }
}

// Walks the glyph data as the blocks lay it out, one behind the other, with at as the offset of
// the next run. Reports either glyphs cut off or bytes left over, never both.
void CheckGlyphData(FontxReport& r) {
  const std::int64_t fb = r.info.fontbytes;
  std::int64_t at =
      r.IsKanji() ? kKanjiHeader + 4 * static_cast<std::int64_t>(r.info.tnum) : kAnkHeader;
  bool cut = false;
  std::int64_t cutCount = 0;
  std::uint32_t cutFrom = 0;
  // The first run that passes the end of the file fixes cutFrom; the runs after it are missing
  // entirely and just add to the count. For ANK 8x16 in 4,000 bytes, 248 glyphs are whole, so
  // cutFrom is 248 (0xF8) and cutCount 8. A partly held glyph counts as cut.
  auto run = [&](std::uint32_t first, std::int64_t n) {
    if (n <= 0) return;
    if (!cut && at + n * fb > r.fileSize) {
      const std::int64_t whole = fb > 0 ? std::max<std::int64_t>(0, (r.fileSize - at) / fb) : n;
      cut = true;
      cutFrom = first + static_cast<std::uint32_t>(whole);
      cutCount += n - whole;
    } else if (cut) {
      cutCount += n;
    }
    at += n * fb;
  };
  if (r.IsKanji()) {
    // An inverted block gives n <= 0, which run skips without moving at.
    for (const FontxBlockEntry& b : r.blocks)
      run(b.startCode, static_cast<std::int64_t>(b.endCode) - b.startCode + 1);
  } else {
    run(0, 256);
  }
  if (cut) {
    r.findings.push_back({FontxProblem::kGlyphsCut, true, -1, -1, cutFrom, cutCount, {}});
  } else if (r.fileSize > at) {
    // A warning, not an error: all promised glyphs are there. One byte after a 4,113-byte ANK 8x16
    // font gives a count of 1.
    r.findings.push_back({FontxProblem::kExtraBytes, false, -1, -1, 0, r.fileSize - at, {}});
  }
}

// Needs r.table set. Each block that runs forwards is compared with the nearest earlier one that
// does, not with the whole table.
void CheckBlocks(FontxReport& r) {
  int previous = -1;  // the last block that runs forwards
  // An index rather than a pointer, because later push_back calls can move the findings.
  int badCodes = -1;  // index of the finding of codes outside the table
  for (int i = 0; i < static_cast<int>(r.blocks.size()); ++i) {
    const FontxBlockEntry& b = r.blocks[i];
    const bool startOk = IsValidBlockCode(r.table, b.startCode);
    if (!startOk || !IsValidBlockCode(r.table, b.endCode)) {
      // One finding for them all: a table of another kind has them in every block.
      if (badCodes < 0) {
        badCodes = static_cast<int>(r.findings.size());
        // Pushed with count 0, as the increment below also counts this first block. The code kept
        // is the start if that is bad, else the end.
        r.findings.push_back(
            {FontxProblem::kBadCode, true, i, -1, startOk ? b.endCode : b.startCode, 0, {}});
      }
      // A block adds 1 even when both its ends are bad.
      ++r.findings[badCodes].count;
    }
    // An inverted block spans no codes, so it is left out of the order check and does not become
    // previous.
    if (b.startCode > b.endCode) {
      r.findings.push_back({FontxProblem::kInverted, true, i, -1, b.startCode, 0, {}});
      continue;
    }
    if (previous >= 0) {
      const FontxBlockEntry& p = r.blocks[previous];
      // After 0x8140..0x817E, a start of 0x8130 is unordered and one of 0x8150 overlapping; 0x817F
      // is fine.
      if (b.startCode < p.startCode)
        r.findings.push_back({FontxProblem::kUnordered, true, i, previous, b.startCode, 0, {}});
      else if (b.startCode <= p.endCode)
        r.findings.push_back({FontxProblem::kOverlapping, true, i, previous, b.startCode, 0, {}});
    }
    previous = i;
  }
}

}  // namespace

// Tells by the absence of the findings that make ValidateFontx stop at the header, so it has
// meaning only for a report that ValidateFontx has filled.
bool FontxReport::HasHeader() const {
  return std::none_of(findings.begin(), findings.end(), [](const FontxFinding& f) {
    return f.problem == FontxProblem::kNotFontx || f.problem == FontxProblem::kHeaderCut ||
           f.problem == FontxProblem::kCodeType;
  });
}

std::string HexCode(std::uint32_t code, int digits) {
  char buf[16];
  // digits is a minimum width: 0x141 with 2 digits still prints in full. A 32-bit value needs at
  // most 8 digits, which fit buf with the prefix and the ending zero.
  std::snprintf(buf, sizeof buf, "0x%0*X", digits, code);
  return buf;
}

// Warnings do not count, so a font with an odd signature or extra bytes is still sound.
bool FontxReport::Sound() const {
  return std::none_of(findings.begin(), findings.end(),
                      [](const FontxFinding& f) { return f.error; });
}

FontxReport ValidateFontx(const std::string& path, std::optional<CodeTable> table, InkCount ink) {
  FontxReport r;
  const ReadOnlyFile file(path);
  r.fileSize = file.Size();
  // Zero-filled, and got says how much of it is real; the header checks below go by got, not by
  // the zeros.
  std::uint8_t h[kKanjiHeader] = {};
  const std::size_t got = file.ReadAt(0, h, sizeof h);
  const std::string sig(reinterpret_cast<const char*>(h), std::min<std::size_t>(got, 6));
  // Five bytes in any case are enough to go on. "fontx2" passes here and gets the signature
  // warning below.
  if (got < 5 || AsciiLower(sig.substr(0, 5)) != "fontx") {
    r.findings.push_back({FontxProblem::kNotFontx, true, -1, -1, 0, 0, {}});
    return r;
  }
  // Runs before the length checks, so a cut header still leaves the fields that could be read in
  // the report.
  ReadFontxInfo(file, r.info);
  if (sig != "FONTX2") r.findings.push_back({FontxProblem::kSignature, false, -1, -1, 0, 0, sig});
  if (got < kAnkHeader) {
    r.findings.push_back(
        {FontxProblem::kHeaderCut, true, -1, -1, 0, static_cast<std::int64_t>(got), {}});
    return r;
  }
  // Must come before the IsKanji branches, which would treat an unknown code type as single-byte.
  if (!r.info.Kind()) {
    r.findings.push_back({FontxProblem::kCodeType, true, -1, -1, r.info.codetype, 0, {}});
    return r;
  }
  // 17 bytes complete an ANK header, but a kanji one still lacks its block count.
  if (r.IsKanji() && got < kKanjiHeader) {
    r.findings.push_back(
        {FontxProblem::kHeaderCut, true, -1, -1, 0, static_cast<std::int64_t>(got), {}});
    return r;
  }
  // No return here: the blocks and the file size are still checked, while CountInk leaves at once
  // for an empty cell.
  if (r.info.xsize == 0 || r.info.ysize == 0)
    r.findings.push_back({FontxProblem::kEmptyCell, true, -1, -1, 0, 0, {}});

  // Single-byte fonts have no block table; their 256 glyphs start right at byte 17. The count is
  // set first because CountInk caps its reading by it.
  if (!r.IsKanji()) {
    r.glyphs = 256;
    CheckGlyphData(r);
    if (ink == InkCount::kCounted) CountInk(file, r);
    return r;
  }
  if (r.info.tnum == 0) r.findings.push_back({FontxProblem::kNoBlocks, true, -1, -1, 0, 0, {}});
  std::vector<std::uint8_t> raw(4u * r.info.tnum);
  const std::size_t tableBytes = file.ReadAt(kKanjiHeader, raw.data(), raw.size());
  // Drops an entry the file holds in part: 10 bytes give 2 blocks, and the last 2 bytes are
  // ignored.
  const std::size_t whole = tableBytes / 4;
  for (std::size_t i = 0; i < whole; ++i) {
    FontxBlockEntry t;
    // Codes are stored low byte first: bytes 40 81 make 0x8140. The entry's offset stays 0, as the
    // checks here work out glyph positions themselves.
    t.startCode = static_cast<std::uint16_t>(raw[4 * i] | raw[4 * i + 1] << 8);
    t.endCode = static_cast<std::uint16_t>(raw[4 * i + 2] | raw[4 * i + 3] << 8);
    r.blocks.push_back(t);
    if (t.endCode >= t.startCode) r.glyphs += t.endCode - t.startCode + 1;
  }
  // Chosen before CheckBlocks, which judges the codes by it. A table given by the caller wins over
  // the detected one.
  r.table = table.value_or(DetectCodeTable(r.blocks));
  CheckBlocks(r);
  // The blocks that were read have been checked by now, but with the table cut short no glyph data
  // can follow it, so the glyph checks are skipped and inked stays 0.
  if (whole < r.info.tnum) {
    r.findings.push_back(
        {FontxProblem::kTableCut, true, -1, -1, 0, static_cast<std::int64_t>(whole), {}});
    return r;
  }
  CheckGlyphData(r);
  if (ink == InkCount::kCounted) CountInk(file, r);
  return r;
}

// A comma goes in wherever the digits left are a multiple of three: in 220339 that is before index
// 3. The sign is added last so that it does not count as a digit.
std::string GroupedNumber(std::int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

// Blocks that start or end at no code of the font's table: the first of them.
std::string DescribeBadCodes(const FontxReport& r, const FontxFinding& f) {
  // f.block must index r.blocks, so the finding has to come from this same report.
  const std::string blockN = std::to_string(f.block), plainN = std::to_string(f.count);
  const FontxBlockEntry& b = r.blocks[static_cast<std::size_t>(f.block)];
  const std::string start = HexCode(b.startCode, 4), end = HexCode(b.endCode, 4);
  const bool sjis = r.table == CodeTable::kShiftJis;
  if (f.count == 1)
    return sjis ? Say({"block %1 (%2..%3) starts or ends at a code that is no two-byte "
                       "Shift-JIS code",
                       "ブロック %1 (%2..%3) の始まりか終わりが 2 バイトの Shift-JIS "
                       "コードではありません"},
                      {blockN, start, end})
                : Say({"block %1 (%2..%3) starts or ends at a code that is no Unicode "
                       "character (a surrogate)",
                       "ブロック %1 (%2..%3) の始まりか終わりが Unicode 文字 "
                       "(サロゲート) ではありません"},
                      {blockN, start, end});
  return sjis ? Say({"%4 blocks start or end at codes that are no two-byte Shift-JIS "
                     "codes, the first block %1 (%2..%3)",
                     "%4 個のブロックの始まりか終わりが 2 バイトの Shift-JIS コードでは"
                     "ありません。最初はブロック %1 (%2..%3)"},
                    {blockN, start, end, plainN})
              : Say({"%4 blocks start or end at codes that are no Unicode characters "
                     "(surrogates), the first block %1 (%2..%3)",
                     "%4 個のブロックの始まりか終わりが Unicode 文字 (サロゲート) では"
                     "ありません。最初はブロック %1 (%2..%3)"},
                    {blockN, start, end, plainN});
}

// r is used for kBadCode and kGlyphsCut, whose wording depends on the table or the code width.
// Where a count is named, %1 is the English phrase and %2 the bare number for Japanese.
std::string DescribeFinding(const FontxReport& r, const FontxFinding& f) {
  // English takes the count with its noun, Japanese the bare number.
  const std::string n = GroupedNumber(f.count);
  const std::string blockN = std::to_string(f.block), otherN = std::to_string(f.other);
  switch (f.problem) {
    case FontxProblem::kNotFontx:
      return Say({"not a FONTX2 file (it does not begin with \"FONTX\")",
                  "FONTX2 ファイルではありません (\"FONTX\" で始まっていません)"});
    case FontxProblem::kSignature:
      return Say({"signature \"%1\" instead of \"FONTX2\"",
                  "シグネチャが \"FONTX2\" ではなく \"%1\" です"},
                 {f.text});
    case FontxProblem::kHeaderCut:
      return Say({"the file ends inside the header, after %1",
                  "ヘッダーの途中でファイルが終わっています (%2 バイト)"},
                 {Plural(f.count, "byte", "bytes"), n});
    case FontxProblem::kCodeType:
      return Say({"code type %1 is neither 0 (ANK) nor 1 (kanji)",
                  "コード種別 %1 は 0 (ANK) でも 1 (漢字) でもありません"},
                 {std::to_string(f.code)});
    case FontxProblem::kEmptyCell:
      return Say({"the cell is empty: width and height must be 1 to 255",
                  "セルが空です: 幅と高さは 1 から 255 です"});
    case FontxProblem::kNoBlocks:
      return Say({"no code blocks (tnum 0): the font has no glyph",
                  "コードブロックがありません (tnum 0): グリフがありません"});
    case FontxProblem::kTableCut:
      return Say({"the block table is cut off: the file ends after %1",
                  "コードブロック表が途中で切れています: ファイルは %2 ブロックで終わっています"},
                 {Plural(f.count, "block", "blocks"), n});
    case FontxProblem::kInverted:
      return Say({"block %1 runs backwards: its start lies above its end",
                  "ブロック %1 は逆順です: 始まりが終わりより上にあります"},
                 {blockN});
    case FontxProblem::kUnordered:
      return Say({"block %1 starts at %2, below block %3: blocks must ascend",
                  "ブロック %1 は %2 から始まり、ブロック %3 より下にあります: ブロックは昇順です"},
                 {blockN, HexCode(f.code, 4), otherN});
    case FontxProblem::kOverlapping:
      return Say({"block %1 starts at %2, inside block %3",
                  "ブロック %1 は %2 から始まり、ブロック %3 の中にあります"},
                 {blockN, HexCode(f.code, 4), otherN});
    case FontxProblem::kBadCode:
      return DescribeBadCodes(r, f);
    case FontxProblem::kGlyphsCut:
      return Say({"%1 cut off by the end of the file, from code %3",
                  "グリフ %2 個がファイルの終わりで切れています (コード %3 から)"},
                 {Plural(f.count, "glyph", "glyphs"), n, Code(r, f.code)});
    case FontxProblem::kExtraBytes:
      return Say({"%1 after the last glyph", "最後のグリフの後に %2 バイトあります"},
                 {Plural(f.count, "byte", "bytes"), n});
  }
  // Reached only by a value that is none of the enumerators, since each case above returns.
  return {};
}

std::string DescribeFigures(const FontFigures& f) {
  const std::string cell = std::to_string(f.xsize) + "x" + std::to_string(f.ysize);
  // An ANK font has neither code table nor blocks to name, so its line leaves both out.
  std::string s = f.kanji ? "kanji " + cell + ", " + CodeTableName(f.table) + ", " +
                                Plural(f.codes, "code", "codes") + " in " +
                                Plural(static_cast<std::int64_t>(f.blocks), "block", "blocks")
                          : "ANK " + cell + ", single-byte, " + Plural(f.codes, "code", "codes");
  return s + ", " + Plural(f.inked, "glyph", "glyphs") + " with ink, " +
         Plural(f.bytes, "byte", "bytes");
}

FontFigures FiguresOf(const FontxFont& font, CodeTable table, std::int64_t bytes) {
  // The values follow the order of the fields in FontFigures; the 0 is inked, which the loop below
  // fills.
  FontFigures f{font.kind == FontKind::kKanji,
                font.xsize,
                font.ysize,
                table,
                static_cast<std::int64_t>(font.GlyphCount()),
                font.blocks.size(),
                0,
                bytes};
  // Takes font.glyph to hold GlyphCount() glyphs of GlyphBytes() each.
  for (std::size_t i = 0; i < font.GlyphCount(); ++i)
    f.inked += GlyphHasInk(font.Glyph(i), font.xsize, font.ysize);
  return f;
}

// Needs a report made with InkCount::kCounted; with kSkipped the text would say 0 glyphs with ink.
std::string DescribeFont(const FontxReport& r) {
  return (r.Sound() ? "ok, " : "") +
         DescribeFigures({r.IsKanji(), r.info.xsize, r.info.ysize, r.table, r.glyphs,
                          r.blocks.size(), r.inked, r.fileSize});
}

}  // namespace dotbento
