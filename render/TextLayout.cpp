#include "TextLayout.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <numeric>
#include <unordered_map>

#include "fontx/CodeLookup.h"
#include "fontx/fontx.h"
#include "platform/FileIO.h"
#include "platform/SjisCodec.h"
#include "platform/Utf8.h"

namespace dotbento {
namespace {

// One font for the length of one walk: tested first, opened on first use. A
// font that cannot be used is remembered with its error and takes no room.
class WalkFont {
 public:
  WalkFont(const std::string& path, FontSlot slot, std::optional<CodeTable> table = {})
      : path_(path), slot_(slot), forced_(table) {
    if (path_.empty()) return;
    if (IsRegularFile(path_)) {
      exists_ = true;
      return;
    }
    missing_ = true;
    try {
      ReadOnlyFile probe(path_);  // names why: missing, a folder, a FIFO ...
      failure_.emplace(ErrorKind::kCannotOpen, "ファイル " + path_ + " を開けません",
                       ErrorDetail{path_});
    } catch (const Error& e) {
      failure_.emplace(e);
    }
  }

  bool Exists() const { return exists_; }
  // Opens on the first call; false (failure kept) when the font cannot be used.
  bool Usable() {
    if (!exists_) return false;
    if (!reader_) {
      try {
        reader_ = std::make_unique<TFONTX_FILE>(path_);
        xsize_ = reader_->Info().xsize;
        ysize_ = reader_->Info().ysize;
        table_ = forced_.value_or(DetectCodeTable(*reader_));
      } catch (const Error& e) {
        failure_.emplace(e);
        exists_ = false;
      }
    }
    return exists_;
  }
  int XSize() const { return xsize_; }
  int YSize() const { return ysize_; }
  // Of a usable kanji font.
  CodeTable Table() const { return table_; }
  // The code a two-byte character is looked up by in a Unicode font, if any.
  std::optional<std::uint16_t> UnicodeCodeOf(const LayoutChar& ch) const {
    const char32_t cp = ch.codePoint != kNoCodePoint ? ch.codePoint : Cp932CodePoint(ch.code);
    return KanjiGlyphCode(*reader_, CodeTable::kUnicode, ch.code, cp);
  }
  TFONTX_FILE* Reader() const { return reader_.get(); }
  void Fail(const Error& e) {
    if (!failure_) failure_.emplace(e);
  }
  void Report(std::vector<FontFailure>& out) const {
    if (failure_) out.push_back({slot_, *failure_, missing_});
  }

 private:
  const std::string& path_;
  FontSlot slot_;
  std::optional<CodeTable> forced_;
  CodeTable table_ = CodeTable::kShiftJis;
  bool exists_ = false;
  bool missing_ = false;
  std::unique_ptr<TFONTX_FILE> reader_;
  int xsize_ = 0, ysize_ = 0;
  std::optional<Error> failure_;
};

// The glyphs one render needs, gathered first and read together in a few
// large reads; bytes the file cannot supply are zeros, so a glyph depends
// only on the file and its code, never on the glyph read before it.
class GlyphSet {
 public:
  GlyphSet() { index_.reserve(512); }

  // The index of code's glyph among those this render needs.
  std::uint32_t Need(std::uint16_t code) {
    auto [it, added] = index_.try_emplace(code, static_cast<std::uint32_t>(codes_.size()));
    if (added) codes_.push_back(code);
    return it->second;
  }

  void Load(WalkFont& font) {
    TFONTX_FILE* reader = font.Reader();
    if (!reader) return;
    xsize_ = font.XSize(), ysize_ = font.YSize();
    const std::size_t fb = static_cast<std::size_t>(reader->FontBytesPerGlyph());
    const std::size_t n = codes_.size();
    // Glyphs the font lacks, or that lie wholly before the file, sort first as blanks.
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::min();
    std::vector<std::int64_t> pos(n, kNone);
    for (std::size_t i = 0; i < n; ++i)
      if (auto p = reader->GlyphPosition(codes_[i]); p && *p + static_cast<std::int64_t>(fb) > 0)
        pos[i] = *p;
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](auto a, auto b) { return pos[a] < pos[b]; });

    cell_ = static_cast<std::size_t>(xsize_) * static_cast<std::size_t>(ysize_);
    // Every pixel is written below: no need to clear them first.
    pixels_.reset(new Pixel[n * cell_]);
    const std::vector<std::uint8_t> blank(fb, 0);
    std::vector<std::uint8_t> buf;
    bool failed = false;
    for (std::size_t k = 0; k < n;) {
      if (failed || pos[order[k]] == kNone) {  // nothing in the file to read: blank
        GlyphToPixels(blank.data(), xsize_, ysize_, pixels_.get() + order[k++] * cell_);
        continue;
      }
      // One read for a run of glyphs lying close together in the file.
      const std::int64_t start = pos[order[k]];
      std::size_t end = k + 1;
      while (end < n && pos[order[end]] - pos[order[end - 1]] <= kMaxGap &&
             pos[order[end]] - start < kMaxRead)
        ++end;
      const std::size_t len = static_cast<std::size_t>(pos[order[end - 1]] - start) + fb;
      buf.assign(len, 0);
      // Bytes before the file's start stay zero.
      const std::size_t skip = start < 0 ? static_cast<std::size_t>(-start) : 0;
      try {
        reader->ReadBytes(start + static_cast<std::int64_t>(skip), buf.data() + skip, len - skip);
      } catch (const Error& e) {
        // The font failed under the render: its glyphs from here on are blank.
        font.Fail(e);
        failed = true;
        continue;
      }
      for (; k < end; ++k)
        GlyphToPixels(buf.data() + (pos[order[k]] - start), xsize_, ysize_,
                      pixels_.get() + order[k] * cell_);
    }
  }

  void Draw(std::uint32_t glyph, int x, int y, Bitmap& target) const {
    target.CopyPixels(pixels_.get() + glyph * cell_, xsize_, ysize_, x, y);
  }

 private:
  static constexpr std::int64_t kMaxGap = 4096;
  static constexpr std::int64_t kMaxRead = 1 << 20;

  std::unordered_map<std::uint16_t, std::uint32_t> index_;
  std::vector<std::uint16_t> codes_;
  int xsize_ = 0, ysize_ = 0;
  std::size_t cell_ = 0;             // pixels per glyph
  std::unique_ptr<Pixel[]> pixels_;  // one cell after another
};

// Positions are 64-bit so that gaps of any 32-bit value never wrap around.
std::int32_t ClampToInt(long long v) {
  return static_cast<std::int32_t>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30));
}

// Where positions saturate: a TAB moves at most 2^62, and a line cannot carry
// enough characters to come back from there.
constexpr long long kFar = 1LL << 60;
long long Saturate(long long v) { return std::clamp(v, -kFar, kFar); }

// Whether a glyph repeated from (x, y) every step pixels, H no longer
// changing, draws nothing that the previous repetitions did not draw.
bool RepeatsUnseen(long long x, long long y, long long xsize, long long ysize, long long step,
                   int width, int height) {
  if (y >= height || y + ysize <= 0 || step == 0) return true;
  return step > 0 ? x >= width : x + xsize <= 0;
}

bool HasNonAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// A Unicode kanji font draws a line from its characters where it has them; an
// ASCII line reads the same either way, so no font is opened for it.
bool ReadsCharacters(const TextLine& line, WalkFont& kanji) {
  return !line.utf8.empty() && kanji.Exists() && HasNonAscii(line.utf8) && kanji.Usable() &&
         kanji.Table() == CodeTable::kUnicode;
}

void Walk(LineSource& lines, const LayoutParams& params, int width, int height, WalkFont& ank,
          WalkFont& kanji, TextPlacement& out) {
  const long long limitX = params.limitX, limitY = params.limitY, gapX = params.gapX;
  long long H = 0;
  long long y = 1;
  // Without a font no line takes room, so every line would be read for nothing.
  if (!ank.Exists() && !kanji.Exists()) return;
  for (TextLine source; lines.Next(source);) {
    const bool chars = ReadsCharacters(source, kanji);
    const std::string_view line = chars ? source.utf8 : source.sjis;
    long long x = 1;
    y = Saturate(y + params.gapY + H);
    PlacedLine placed;
    placed.y = ClampToInt(y);
    placed.firstCell = static_cast<std::uint32_t>(out.cells.size());
    const std::uint32_t lineIndex = static_cast<std::uint32_t>(out.lines.size());
    if (y > limitY) {
      placed.cut = line.empty() ? LineCut::kNone : LineCut::kLimitY;
      out.lines.push_back(placed);
      // Nothing draws on this line, so H stays; with gapY + H >= 0 no later
      // line can rise back above the limit. Empty lines are read past, so the
      // walk ends at a line that lost characters (callers tell what was cut).
      if (params.gapY + H >= 0 && !line.empty()) {
        out.stoppedAtLimitY = true;
        break;
      }
      continue;
    }
    std::size_t i = 0;
    std::uint32_t column = 0;
    for (; i < line.size() && x <= limitX; ++column) {
      const LayoutChar ch = NextLayoutChar(line, i, chars);
      const auto offset = static_cast<std::uint32_t>(i);
      i += ch.size;
      if (ch.cut) {  // a lead byte ending its line draws nothing
        ++column;
        break;
      }
      if (ch.twoByte) {
        if (!kanji.Usable()) continue;
        std::uint16_t code = ch.code;
        bool hasCode = true;
        if (kanji.Table() == CodeTable::kUnicode) {
          const std::optional<std::uint16_t> found = kanji.UnicodeCodeOf(ch);
          hasCode = found.has_value();
          code = found.value_or(0);
        }
        out.cells.push_back({ClampToInt(x), ClampToInt(y), kanji.XSize(), kanji.YSize(),
                             FontSlot::kKanji, hasCode, code, lineIndex, offset, column});
        x = Saturate(x + kanji.XSize() + gapX);
        H = std::max<long long>(H, kanji.YSize());
        continue;
      }
      if (!ank.Usable()) continue;
      const bool tab = ch.code == '\t';
      const std::uint16_t code = tab ? ' ' : ch.code;
      const long long xsize = ank.XSize(), ysize = ank.YSize(), step = xsize + gapX;
      const long long times = tab ? params.tabCount : 1;
      for (long long k = 0; k < times; ++k) {
        const long long d = ysize < H ? H - ysize : 0;
        if (k > 0 && RepeatsUnseen(x, y + d, xsize, ysize, step, width, height)) {
          // The rest of a long TAB cannot change a pixel: only move x on.
          const long long left = times - k;
          x = Saturate(x +
                       (step > 0 ? std::min(left, (limitX - x) / step + 1) * step : left * step));
          break;
        }
        out.cells.push_back({ClampToInt(x), ClampToInt(y + d), ank.XSize(), ank.YSize(),
                             FontSlot::kAnk, true, code, lineIndex, offset, column});
        x += step;
        H = std::max(H, ysize);
        if (x > limitX) break;
      }
    }
    if (i < line.size()) {
      placed.cut = LineCut::kLimitX;
      placed.cutOffset = static_cast<std::uint32_t>(i);
      placed.cutColumn = column;
    } else {
      placed.cutOffset = static_cast<std::uint32_t>(line.size());
      placed.cutColumn = column;
    }
    placed.cellCount = static_cast<std::uint32_t>(out.cells.size()) - placed.firstCell;
    out.lines.push_back(placed);
  }
}

template <typename Line>
struct VectorSource : LineSource {
  explicit VectorSource(const std::vector<Line>& v) : lines(v) {}
  bool Next(TextLine& line) override {
    if (next == lines.size()) return false;
    line = lines[next++];
    return true;
  }
  const std::vector<Line>& lines;
  std::size_t next = 0;
};

}  // namespace

LayoutChar NextUtf8LayoutChar(std::string_view text, std::size_t i) {
  LayoutChar c;
  char32_t cp = 0;
  const std::size_t n = DecodeUtf8(text, i, cp);
  if (n == 0) {
    c.code = '?', c.size = 1;
    return c;
  }
  c.size = static_cast<std::uint8_t>(n);
  const std::uint32_t code = Cp932Code(cp);
  if (code <= 0xFF && !IsSjisLeadByte(static_cast<unsigned char>(code))) {
    c.code = static_cast<std::uint16_t>(code);
    return c;
  }
  c.twoByte = true;
  if (code <= 0xFF) {
    // A kept lead byte: it ends the line as in the bytes, else it has no character.
    c.code = static_cast<std::uint16_t>(code);
    c.cut = i + n >= text.size();
    return c;
  }
  c.code = code == kNoSjisCode ? 0 : static_cast<std::uint16_t>(code);
  c.codePoint = cp;
  return c;
}

TextPlacement LayOutText(LineSource& lines, const LayoutParams& params, int width, int height) {
  WalkFont ank(params.ankFontPath, FontSlot::kAnk);
  WalkFont kanji(params.kanjiFontPath, FontSlot::kKanji, params.kanjiCodes);
  TextPlacement out;
  Walk(lines, params, width, height, ank, kanji, out);
  ank.Report(out.failures);
  kanji.Report(out.failures);
  return out;
}

TextPlacement LayOutText(const std::vector<std::string_view>& lines, const LayoutParams& params,
                         int width, int height) {
  VectorSource source(lines);
  return LayOutText(source, params, width, height);
}

TextPlacement LayOutText(const std::vector<TextLine>& lines, const LayoutParams& params, int width,
                         int height) {
  VectorSource source(lines);
  return LayOutText(source, params, width, height);
}

DrawReport DrawTextReport(LineSource& lines, const LayoutParams& params, Bitmap& target) {
  target.Fill(kWhite);
  WalkFont ank(params.ankFontPath, FontSlot::kAnk);
  WalkFont kanji(params.kanjiFontPath, FontSlot::kKanji, params.kanjiCodes);
  TextPlacement placed;
  placed.cells.reserve(1024);  // a full LCD of small glyphs
  Walk(lines, params, target.Width(), target.Height(), ank, kanji, placed);
  GlyphSet ankGlyphs, kanjiGlyphs;
  constexpr std::uint32_t kBlankCell = 0xFFFFFFFF;
  std::vector<std::uint32_t> glyph(placed.cells.size());
  for (std::size_t i = 0; i < placed.cells.size(); ++i) {
    const PlacedCell& c = placed.cells[i];
    glyph[i] = c.hasCode ? (c.font == FontSlot::kKanji ? kanjiGlyphs : ankGlyphs).Need(c.code)
                         : kBlankCell;
  }
  ankGlyphs.Load(ank);
  kanjiGlyphs.Load(kanji);
  long long x0 = target.Width(), y0 = target.Height(), x1 = 0, y1 = 0;
  for (std::size_t i = 0; i < placed.cells.size(); ++i) {
    const PlacedCell& c = placed.cells[i];
    if (glyph[i] == kBlankCell)  // covers what lies below, as a blank glyph does
      target.FillRect(c.x, c.y, c.width, c.height, kWhite);
    else
      (c.font == FontSlot::kKanji ? kanjiGlyphs : ankGlyphs).Draw(glyph[i], c.x, c.y, target);
    x0 = std::min<long long>(x0, c.x), y0 = std::min<long long>(y0, c.y);
    x1 = std::max<long long>(x1, static_cast<long long>(c.x) + c.width);
    y1 = std::max<long long>(y1, static_cast<long long>(c.y) + c.height);
  }
  DrawReport report;
  ank.Report(report.failures);
  kanji.Report(report.failures);
  placed.failures = report.failures;
  report.placement = std::move(placed);
  x0 = std::max(x0, 0LL), y0 = std::max(y0, 0LL);
  x1 = std::min<long long>(x1, target.Width()), y1 = std::min<long long>(y1, target.Height());
  if (x0 < x1 && y0 < y1)
    report.covered = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                      static_cast<int>(y1 - y0)};
  return report;
}

DrawReport DrawTextReport(const std::vector<std::string_view>& lines, const LayoutParams& params,
                          Bitmap& target) {
  VectorSource source(lines);
  return DrawTextReport(source, params, target);
}

DrawReport DrawTextReport(const std::vector<TextLine>& lines, const LayoutParams& params,
                          Bitmap& target) {
  VectorSource source(lines);
  return DrawTextReport(source, params, target);
}

Rect DrawText(const std::vector<std::string_view>& lines, const LayoutParams& params,
              Bitmap& target) {
  VectorSource source(lines);
  return DrawText(source, params, target);
}

Rect DrawText(const std::vector<TextLine>& lines, const LayoutParams& params, Bitmap& target) {
  VectorSource source(lines);
  return DrawText(source, params, target);
}

Rect DrawText(LineSource& lines, const LayoutParams& params, Bitmap& target) {
  const DrawReport report = DrawTextReport(lines, params, target);
  // A font that is not there is skipped without a word, as it always was; the
  // others are thrown as the file layer raised them.
  for (const FontFailure& f : report.failures) {
    if (f.missing) continue;
    const Error& e = f.error;
    if (e.Kind() == ErrorKind::kCannotOpen && e.SysErrno() != 0)
      throw FileOpenError(e.Path(), e.SysErrno());
    if (e.Kind() == ErrorKind::kCannotRead) throw FileReadError(e.Path(), e.SysErrno());
    throw e;
  }
  return report.covered;
}

}  // namespace dotbento
