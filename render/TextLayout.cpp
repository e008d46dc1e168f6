#include "TextLayout.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <numeric>
#include <unordered_map>

#include "fontx/fontx.h"
#include "platform/FileIO.h"

namespace dotbento {
namespace {

// One font for the length of one render: tested and opened on first use.
// The glyphs the text needs are gathered first and then read together in a
// few large reads; bytes the file cannot supply are zeros, so a glyph depends
// only on the file and its code, never on the glyph read before it.
class RenderFont {
 public:
  explicit RenderFont(const std::string& path) : path_(path) { index_.reserve(512); }

  bool Exists() {
    if (!checked_) {
      checked_ = true;
      exists_ = IsRegularFile(path_);
    }
    return exists_;
  }

  // Opens on the first call; throws FileOpenError when that is not possible.
  void Open() {
    if (!reader_) reader_ = std::make_unique<TFONTX_FILE>(path_);
  }
  int XSize() const { return reader_->Info().xsize; }
  int YSize() const { return reader_->Info().ysize; }

  // The index of code's glyph among those this render needs.
  std::uint32_t Need(std::uint16_t code) {
    auto [it, added] = index_.try_emplace(code, static_cast<std::uint32_t>(codes_.size()));
    if (added) codes_.push_back(code);
    return it->second;
  }

  void Load() {
    if (!reader_) return;
    const std::size_t fb = static_cast<std::size_t>(reader_->FontBytesPerGlyph());
    const std::size_t n = codes_.size();
    std::vector<std::int64_t> pos(n, -1);
    for (std::size_t i = 0; i < n; ++i)
      if (auto p = reader_->GlyphPosition(codes_[i])) pos[i] = *p;
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](auto a, auto b) { return pos[a] < pos[b]; });

    cell_ = static_cast<std::size_t>(XSize()) * static_cast<std::size_t>(YSize());
    // Every pixel is written below: no need to clear them first.
    pixels_.reset(new Pixel[n * cell_]);
    const std::vector<std::uint8_t> blank(fb, 0);
    std::vector<std::uint8_t> buf;
    for (std::size_t k = 0; k < n;) {
      if (pos[order[k]] < 0) {  // nothing in the file to read: blank
        GlyphToPixels(blank.data(), XSize(), YSize(), pixels_.get() + order[k++] * cell_);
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
      reader_->ReadBytes(start, buf.data(), len);
      for (; k < end; ++k)
        GlyphToPixels(buf.data() + (pos[order[k]] - start), XSize(), YSize(),
                      pixels_.get() + order[k] * cell_);
    }
  }

  void Draw(std::uint32_t glyph, int x, int y, Bitmap& target) const {
    target.CopyPixels(pixels_.get() + glyph * cell_, XSize(), YSize(), x, y);
  }

 private:
  static constexpr std::int64_t kMaxGap = 4096;
  static constexpr std::int64_t kMaxRead = 1 << 20;

  const std::string& path_;
  bool checked_ = false;
  bool exists_ = false;
  std::unique_ptr<TFONTX_FILE> reader_;
  std::unordered_map<std::uint16_t, std::uint32_t> index_;
  std::vector<std::uint16_t> codes_;
  std::size_t cell_ = 0;             // pixels per glyph
  std::unique_ptr<Pixel[]> pixels_;  // one cell after another
};

// A glyph cell of the layout, in drawing order.
struct Placement {
  int x, y;
  std::uint32_t glyph;
  bool kanji;
};

// Positions are 64-bit so that gaps of any 32-bit value never wrap around.
int ClampToInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30));
}

// Whether a glyph repeated from (x, y) every step pixels, H no longer
// changing, draws nothing that the previous repetitions did not draw.
bool RepeatsUnseen(long long x, long long y, long long xsize, long long ysize, long long step,
                   const Bitmap& target) {
  if (y >= target.Height() || y + ysize <= 0 || step == 0) return true;
  return step > 0 ? x >= target.Width() : x + xsize <= 0;
}

// Walks the text and records where each glyph goes. A font that cannot be
// opened ends the walk; what was placed before it is still drawn.
std::exception_ptr Place(LineSource& lines, const LayoutParams& params, const Bitmap& target,
                         RenderFont& ank, RenderFont& kanji, std::vector<Placement>& out) {
  const long long limitX = params.limitX, limitY = params.limitY, gapX = params.gapX;
  long long H = 0;
  long long y = 1;
  try {
    // Without a font no line takes room, so every line would be read for nothing.
    if (!ank.Exists() && !kanji.Exists()) return nullptr;
    for (std::string_view line; lines.Next(line);) {
      long long x = 1;
      y += params.gapY + H;
      if (y > limitY) {
        // Nothing draws on this line, so H stays; with gapY + H >= 0 no later
        // line can rise back above the limit.
        if (params.gapY + H >= 0) break;
        continue;
      }
      std::size_t i = 0;
      while (i < line.size() && x <= limitX) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b >= 0x80) {
          // A lead byte that ends its line has no second byte and draws nothing.
          if (i + 1 >= line.size()) break;
          const auto t = static_cast<unsigned char>(line[i + 1]);
          i += 2;
          if (!kanji.Exists()) continue;
          kanji.Open();
          out.push_back({ClampToInt(x), ClampToInt(y),
                         kanji.Need(static_cast<std::uint16_t>(b << 8 | t)), true});
          x += kanji.XSize() + gapX;
          H = std::max<long long>(H, kanji.YSize());
          continue;
        }
        ++i;
        if (!ank.Exists()) continue;
        ank.Open();
        const std::uint32_t glyph = ank.Need(b == '\t' ? ' ' : b);
        const long long xsize = ank.XSize(), ysize = ank.YSize(), step = xsize + gapX;
        const long long times = b == '\t' ? params.tabCount : 1;
        for (long long k = 0; k < times; ++k) {
          const long long d = ysize < H ? H - ysize : 0;
          if (k > 0 && RepeatsUnseen(x, y + d, xsize, ysize, step, target)) {
            // The rest of a long TAB cannot change a pixel: only move x on.
            const long long left = times - k;
            x += step > 0 ? std::min(left, (limitX - x) / step + 1) * step : left * step;
            break;
          }
          out.push_back({ClampToInt(x), ClampToInt(y + d), glyph, false});
          x += step;
          H = std::max(H, ysize);
          if (x > limitX) break;
        }
      }
    }
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

Rect DrawText(const std::vector<std::string_view>& lines, const LayoutParams& params,
              Bitmap& target) {
  struct VectorSource : LineSource {
    explicit VectorSource(const std::vector<std::string_view>& v) : lines(v) {}
    bool Next(std::string_view& line) override {
      if (next == lines.size()) return false;
      line = lines[next++];
      return true;
    }
    const std::vector<std::string_view>& lines;
    std::size_t next = 0;
  } source(lines);
  return DrawText(source, params, target);
}

Rect DrawText(LineSource& lines, const LayoutParams& params, Bitmap& target) {
  target.Fill(kWhite);
  RenderFont ank(params.ankFontPath);
  RenderFont kanji(params.kanjiFontPath);
  std::vector<Placement> cells;
  cells.reserve(1024);  // a full LCD of small glyphs
  const std::exception_ptr failure = Place(lines, params, target, ank, kanji, cells);
  ank.Load();
  kanji.Load();
  long long x0 = target.Width(), y0 = target.Height(), x1 = 0, y1 = 0;
  for (const Placement& c : cells) {
    const RenderFont& font = c.kanji ? kanji : ank;
    font.Draw(c.glyph, c.x, c.y, target);
    x0 = std::min<long long>(x0, c.x), y0 = std::min<long long>(y0, c.y);
    x1 = std::max<long long>(x1, static_cast<long long>(c.x) + font.XSize());
    y1 = std::max<long long>(y1, static_cast<long long>(c.y) + font.YSize());
  }
  if (failure) std::rethrow_exception(failure);
  x0 = std::max(x0, 0LL), y0 = std::max(y0, 0LL);
  x1 = std::min<long long>(x1, target.Width()), y1 = std::min<long long>(y1, target.Height());
  if (x0 >= x1 || y0 >= y1) return {};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
          static_cast<int>(y1 - y0)};
}

}  // namespace dotbento
