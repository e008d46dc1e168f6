#include "TextLayout.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <utility>

#include "CellDraw.h"
#include "fontx/CodeLookup.h"
#include "fontx/FontxReader.h"
#include "fontx/GlyphCache.h"
#include "platform/FileIO.h"
#include "platform/SjisCodec.h"
#include "platform/Utf8.h"

namespace dotbento {
namespace {

// One font for the length of one walk: tested first, opened on first use,
// its glyphs from the cache. A font that cannot be used is remembered with
// its error and takes no room.
class WalkFont {
 public:
  WalkFont(const std::string& path, FontSlot slot, GlyphCache& cache,
           std::optional<CodeTable> table = std::nullopt)
      : path_(path), slot_(slot), forced_(table) {
    if (path_.empty()) return;
    font_ = cache.Find(path_);
    if (font_.Exists()) {
      exists_ = true;
      return;
    }
    missing_ = true;
    try {
      ReadOnlyFile probe(path_);  // names why: missing, a folder, a FIFO ...
      failure_.emplace(FileOpenError(path_));
    } catch (const Error& e) {
      failure_.emplace(e);
    }
  }

  bool Exists() const { return exists_; }
  // Opens on the first call; false (failure kept) when the font cannot be used.
  bool Usable() {
    if (!exists_) return false;
    if (!open_) {
      try {
        font_.Open();
        open_ = true;
        xsize_ = font_.Info().xsize;
        ysize_ = font_.Info().ysize;
        table_ = forced_.value_or(DetectCodeTable(font_.Reader()));
      } catch (const Error& e) {
        failure_.emplace(e);
        exists_ = false;
      }
    }
    return exists_;
  }
  int XSize() const { return xsize_; }
  int YSize() const { return ysize_; }
  GlyphCache::Font& Glyphs() { return font_; }
  // Of a usable kanji font.
  CodeTable Table() const { return table_; }
  // The code a two-byte character (Shift-JIS code sjis, code point cp when
  // read from characters) is looked up by in a Unicode font, if any.
  std::optional<std::uint16_t> UnicodeCodeOf(std::uint16_t sjis, char32_t cp) const {
    if (cp == kNoCodePoint) cp = Cp932CodePoint(sjis);
    return KanjiGlyphCode(font_.Reader(), CodeTable::kUnicode, sjis, cp);
  }
  void Fail(const Error& e) {
    if (failure_) return;
    failure_.emplace(e);
    partly_ = true;
  }
  void Report(std::vector<FontFailure>& out) const {
    if (failure_) out.push_back({slot_, *failure_, missing_, partly_});
  }

 private:
  const std::string& path_;
  FontSlot slot_;
  std::optional<CodeTable> forced_;
  CodeTable table_ = CodeTable::kShiftJis;
  bool exists_ = false;
  bool missing_ = false;
  bool partly_ = false;
  bool open_ = false;
  GlyphCache::Font font_;
  int xsize_ = 0, ysize_ = 0;
  std::optional<Error> failure_;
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

// A character read from Shift-JIS bytes has only its code.
constexpr char32_t CodePointOf(const SjisChar&) { return kNoCodePoint; }
constexpr char32_t CodePointOf(const LayoutChar& c) { return c.codePoint; }

bool HasNonAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// A Unicode kanji font draws a line from its characters where it has them; an
// ASCII line reads the same either way, so no font is opened for it.
// A line with a character Shift-JIS lacks is read from its characters by
// any font: that character takes a kanji cell, blank, not the ANK '?'.
bool ReadsCharacters(const TextLine& line, WalkFont& kanji) {
  if (line.utf8.empty()) return false;
  return (kanji.Exists() && HasNonAscii(line.utf8) && kanji.Usable() &&
          kanji.Table() == CodeTable::kUnicode) ||
         HasCharWithoutSjisCode(line);
}

// What a walk leaves for the next one, and takes from the last: lines
// walked alike (RenderMemory::LineStart) keep their cells.
struct WalkMemory {
  const RenderMemory* last = nullptr;  // null: every line is walked
  RenderMemory* next = nullptr;
};

bool SameLayoutParams(const LayoutParams& a, const LayoutParams& b) {
  return a.gapX == b.gapX && a.gapY == b.gapY && a.tabCount == b.tabCount && a.limitX == b.limitX &&
         a.limitY == b.limitY && a.kanjiCodes == b.kanjiCodes;
}

void Walk(LineSource& lines, const LayoutParams& params, int width, int height, WalkFont& ank,
          WalkFont& kanji, TextPlacement& out, const WalkMemory& memory = {});

}  // namespace

struct RenderMemoryAccess {
  // Whether m held a picture; it holds none until kept again.
  static bool Take(RenderMemory& m) { return std::exchange(m.valid_, false); }
  // Whether memory holds the picture in target and the cells drawn with the
  // fonts now read: a font read afresh may show other pixels for a code.
  template <class Target>
  static bool Holds(const RenderMemory& m, const Target& target, const std::uint64_t fonts[2]) {
    if (m.width_ != target.Width() || m.height_ != target.Height()) return false;
    for (int i = 0; i < 2; ++i)
      if (m.fonts_[i] && fonts[i] && m.fonts_[i] != fonts[i]) return false;
    return true;
  }
  template <class Target>
  static void Keep(RenderMemory& m, const Target& target, const std::uint64_t fonts[2],
                   const TextPlacement& placed) {
    m.valid_ = true;
    m.width_ = target.Width();
    m.height_ = target.Height();
    m.fonts_[0] = fonts[0];
    m.fonts_[1] = fonts[1];
    m.cells_ = placed.cells;
    m.lines_ = placed.lines;
  }
  static const std::vector<PlacedCell>& Cells(const RenderMemory& m) { return m.cells_; }
  static const std::vector<PlacedLine>& Lines(const RenderMemory& m) { return m.lines_; }

  // Whether the walk kept in m was made as this one is, on a target of this size.
  static bool SameWalk(const RenderMemory& m, const LayoutParams& params, int width, int height) {
    return m.width_ == width && m.height_ == height && SameLayoutParams(m.params_, params);
  }
  static void StartWalk(RenderMemory& m, const LayoutParams& params) {
    m.params_ = params;
    m.starts_.clear();
    m.text_.clear();
  }
  static void KeepLine(RenderMemory& m, long long y, long long tallest, long long tallestAfter,
                       std::string_view line, bool chars) {
    m.starts_.push_back({y, tallest, tallestAfter, m.text_.size(), line.size(), chars, true});
    m.text_.append(line);
  }
  static void KeepLineBelowLimit(RenderMemory& m) { m.starts_.emplace_back(); }
  static void EndWalk(RenderMemory& m, WalkFont& ank, WalkFont& kanji);
  // The line l of the last walk when it started as this one does.
  static const PlacedLine* SameLine(const RenderMemory& m, std::size_t l, long long y,
                                    long long tallest, std::string_view line, bool chars,
                                    long long& tallestAfter) {
    if (l >= m.starts_.size() || l >= m.lines_.size()) return nullptr;
    const RenderMemory::LineStart& s = m.starts_[l];
    if (!s.placed || s.y != y || s.tallest != tallest || s.chars != chars ||
        s.size != line.size() || std::string_view(m.text_).substr(s.text, s.size) != line)
      return nullptr;
    tallestAfter = s.tallestAfter;
    return &m.lines_[l];
  }
  // Whether the fonts are as they were at the end of the last walk: then
  // a line walked alike finds them as it did.
  static bool SameFonts(const RenderMemory& m, WalkFont& ank, WalkFont& kanji);
};

namespace {

void Walk(LineSource& lines, const LayoutParams& params, int width, int height, WalkFont& ank,
          WalkFont& kanji, TextPlacement& out, const WalkMemory& memory) {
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
      if (memory.next) RenderMemoryAccess::KeepLineBelowLimit(*memory.next);
      if (params.gapY + H >= 0 && !line.empty()) {
        out.stoppedAtLimitY = true;
        break;
      }
      continue;
    }
    const long long startH = H;
    if (memory.last && RenderMemoryAccess::SameFonts(*memory.last, ank, kanji)) {
      long long after = 0;
      if (const PlacedLine* same =
              RenderMemoryAccess::SameLine(*memory.last, lineIndex, y, H, line, chars, after)) {
        const auto& cells = RenderMemoryAccess::Cells(*memory.last);
        out.cells.insert(out.cells.end(), cells.begin() + same->firstCell,
                         cells.begin() + same->firstCell + same->cellCount);
        placed = *same;
        placed.firstCell = static_cast<std::uint32_t>(out.cells.size()) - same->cellCount;
        out.lines.push_back(placed);
        H = after;
        if (memory.next) RenderMemoryAccess::KeepLine(*memory.next, y, startH, H, line, chars);
        continue;
      }
    }
    std::size_t i = 0;
    std::uint32_t column = 0;
    // One loop for either reading, made for each: the Shift-JIS one stays as tight as it was.
    const auto place = [&](auto next) {
      for (; i < line.size() && x <= limitX; ++column) {
        const auto ch = next(line, i);
        const auto offset = static_cast<std::uint32_t>(i);
        i += ch.size;
        if (ch.cut) {  // a lead byte ending its line draws nothing
          ++column;
          break;
        }
        if (ch.twoByte) {
          if (!kanji.Usable()) continue;
          std::uint16_t code = ch.code;
          bool hasCode = code != 0;  // 0: a character without a Shift-JIS code
          if (kanji.Table() == CodeTable::kUnicode) {
            const std::optional<std::uint16_t> found =
                kanji.UnicodeCodeOf(ch.code, CodePointOf(ch));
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
    };
    if (chars)
      place([](std::string_view t, std::size_t at) { return NextUtf8LayoutChar(t, at); });
    else
      place([](std::string_view t, std::size_t at) { return NextSjisChar(t, at); });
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
    if (memory.next) RenderMemoryAccess::KeepLine(*memory.next, y, startH, H, line, chars);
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

TextPlacement LayOutText(LineSource& lines, const LayoutParams& params, int width, int height) {
  const std::lock_guard<std::mutex> lock(GlyphCache::SharedLock());
  WalkFont ank(params.ankFontPath, FontSlot::kAnk, GlyphCache::Shared());
  WalkFont kanji(params.kanjiFontPath, FontSlot::kKanji, GlyphCache::Shared(), params.kanjiCodes);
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

void RenderMemoryAccess::EndWalk(RenderMemory& m, WalkFont& ank, WalkFont& kanji) {
  m.walkFonts_[0] = ank.Exists();
  m.walkFonts_[1] = kanji.Exists();
  m.walkSerials_[0] = ank.Glyphs().Serial();
  m.walkSerials_[1] = kanji.Glyphs().Serial();
}

bool RenderMemoryAccess::SameFonts(const RenderMemory& m, WalkFont& ank, WalkFont& kanji) {
  return m.walkFonts_[0] == ank.Exists() && m.walkFonts_[1] == kanji.Exists() &&
         m.walkSerials_[0] == ank.Glyphs().Serial() && m.walkSerials_[1] == kanji.Glyphs().Serial();
}

namespace {

// Two cells that draw the same pixels in the same place.
bool SameLook(const PlacedCell& a, const PlacedCell& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
         a.font == b.font && a.hasCode == b.hasCode && (!a.hasCode || a.code == b.code);
}

// The parts of target where the cells drawn before and now differ: of each
// line, what lies between the cells it kept at its start and at its end.
// Outside them each pixel is covered by the same cells in the same order.
template <class Target>
std::vector<Rect> ChangedAreas(const std::vector<PlacedCell>& beforeCells,
                               const std::vector<PlacedLine>& beforeLines, const TextPlacement& now,
                               const Target& target) {
  std::vector<Rect> areas;
  const std::size_t n = std::max(beforeLines.size(), now.lines.size());
  for (std::size_t l = 0; l < n; ++l) {
    const PlacedCell* a = beforeCells.data();
    const PlacedCell* b = now.cells.data();
    std::size_t na = 0, nb = 0;
    if (l < beforeLines.size()) a += beforeLines[l].firstCell, na = beforeLines[l].cellCount;
    if (l < now.lines.size()) b += now.lines[l].firstCell, nb = now.lines[l].cellCount;
    std::size_t head = 0;
    while (head < na && head < nb && SameLook(a[head], b[head])) ++head;
    std::size_t tail = 0;
    while (tail < na - head && tail < nb - head && SameLook(a[na - 1 - tail], b[nb - 1 - tail]))
      ++tail;
    Rect r;
    for (std::size_t i = head; i < na - tail; ++i) r = Union(r, CellRect(a[i], target));
    for (std::size_t i = head; i < nb - tail; ++i) r = Union(r, CellRect(b[i], target));
    if (r.Empty()) continue;
    // Areas that touch or overlap are drawn as one.
    if (!areas.empty()) {
      Rect& last = areas.back();
      if (r.x <= last.x + last.w && last.x <= r.x + r.w && r.y <= last.y + last.h &&
          last.y <= r.y + r.h) {
        last = Union(last, r);
        continue;
      }
    }
    areas.push_back(r);
  }
  return areas;
}

// The pixels of each cell's glyph. The cells the cache lacks are read
// together, nearby glyphs in one read; bytes the file cannot supply are
// zeros, so a glyph depends only on the file and its code. A character the
// font's code table has no code for is a blank cell, held in blank.
std::vector<const Pixel*> GlyphSources(const std::vector<PlacedCell>& cells, WalkFont& ank,
                                       WalkFont& kanji, std::vector<Pixel>& blank) {
  const std::size_t n = cells.size();
  std::vector<const Pixel*> source(n);
  std::vector<std::uint16_t> lacking[2];
  WalkFont* fonts[2] = {&ank, &kanji};
  for (std::size_t i = 0; i < n; ++i) {
    const PlacedCell& c = cells[i];
    if (!c.hasCode) {
      if (blank.empty())
        blank.assign(std::max<std::size_t>(1, static_cast<std::size_t>(c.width) * c.height),
                     kWhite);
      source[i] = blank.data();
      continue;
    }
    const int slot = c.font == FontSlot::kKanji;
    if (!(source[i] = fonts[slot]->Glyphs().Held(c.code))) lacking[slot].push_back(c.code);
  }
  for (int slot = 0; slot < 2; ++slot) {
    if (lacking[slot].empty()) continue;
    try {
      fonts[slot]->Glyphs().Load(lacking[slot]);
    } catch (const Error& e) {
      // The font failed under the render: the glyphs it could not give are blank.
      fonts[slot]->Fail(e);
    }
    for (std::size_t i = 0; i < n; ++i)
      if (!source[i] && (cells[i].font == FontSlot::kKanji) == (slot == 1))
        source[i] = fonts[slot]->Glyphs().Cell(cells[i].code);
  }
  return source;
}

template <class Target>
DrawReport DrawOn(LineSource& lines, const LayoutParams& params, Target& target, GlyphCache& cache,
                  RenderMemory* memory) {
  // Unfinished, the picture would match neither render.
  const bool held = memory && RenderMemoryAccess::Take(*memory);
  WalkFont ank(params.ankFontPath, FontSlot::kAnk, cache);
  WalkFont kanji(params.kanjiFontPath, FontSlot::kKanji, cache, params.kanjiCodes);
  TextPlacement placed;
  placed.cells.reserve(1024);  // a full LCD of small glyphs
  // The lines are walked before the memory is kept afresh: a copy of the
  // walk's memory is what this walk reads.
  WalkMemory walk;
  RenderMemory next;
  if (memory) {
    if (held && RenderMemoryAccess::SameWalk(*memory, params, target.Width(), target.Height()))
      walk.last = memory;
    walk.next = &next;
    RenderMemoryAccess::StartWalk(next, params);
  }
  Walk(lines, params, target.Width(), target.Height(), ank, kanji, placed, walk);
  if (memory) RenderMemoryAccess::EndWalk(next, ank, kanji);
  std::vector<Pixel> blank;
  const std::vector<const Pixel*> source = GlyphSources(placed.cells, ank, kanji, blank);
  DrawReport report;
  const std::uint64_t serials[2] = {ank.Glyphs().Serial(), kanji.Glyphs().Serial()};
  if (held && RenderMemoryAccess::Holds(*memory, target, serials)) {
    for (const Rect& r : ChangedAreas(RenderMemoryAccess::Cells(*memory),
                                      RenderMemoryAccess::Lines(*memory), placed, target)) {
      DrawCellsWithin(placed.cells, source, r, target);
      report.changed = Union(report.changed, r);
    }
    report.covered = CellsBounds(placed.cells, target);
  } else {
    report.covered = DrawCells(placed.cells, source, target);
    report.changed = {0, 0, target.Width(), target.Height()};
  }
  if (memory) {
    RenderMemoryAccess::Keep(next, target, serials, placed);
    *memory = std::move(next);
  }
  ank.Report(report.failures);
  kanji.Report(report.failures);
  placed.failures = report.failures;
  report.placement = std::move(placed);
  return report;
}

}  // namespace

DrawReport DrawTextReport(LineSource& lines, const LayoutParams& params, Bitmap& target,
                          GlyphCache& cache, RenderMemory* memory) {
  return DrawOn(lines, params, target, cache, memory);
}

DrawReport DrawTextReport(LineSource& lines, const LayoutParams& params, InkBitmap& target,
                          RenderMemory& memory) {
  const std::lock_guard<std::mutex> lock(GlyphCache::SharedLock());
  return DrawOn(lines, params, target, GlyphCache::Shared(), &memory);
}

DrawReport DrawTextReport(LineSource& lines, const LayoutParams& params, InkBitmap& target,
                          GlyphCache& cache, RenderMemory* memory) {
  return DrawOn(lines, params, target, cache, memory);
}

DrawReport DrawTextReport(LineSource& lines, const LayoutParams& params, Bitmap& target) {
  const std::lock_guard<std::mutex> lock(GlyphCache::SharedLock());
  return DrawTextReport(lines, params, target, GlyphCache::Shared());
}

DrawReport DrawTextReport(LineSource& lines, const LayoutParams& params, Bitmap& target,
                          RenderMemory& memory) {
  const std::lock_guard<std::mutex> lock(GlyphCache::SharedLock());
  return DrawTextReport(lines, params, target, GlyphCache::Shared(), &memory);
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
  ThrowFontFailure(report);
  return report.covered;
}

void ThrowFontFailure(const DrawReport& report) {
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
}

}  // namespace dotbento
