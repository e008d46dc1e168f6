#include "TextLayout.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_map>

#include "fontx/fontx.h"
#include "platform/FileIO.h"

namespace dotbento {
namespace {

// One font for the length of one render: tested and opened on first use, and
// each code's glyph read once. Glyph bytes the file cannot supply are zeros,
// so a glyph depends only on the file and its code, never on the glyph before.
class RenderFont {
 public:
  explicit RenderFont(const std::string& path) : path_(path) {}

  bool Exists() {
    if (!checked_) {
      checked_ = true;
      exists_ = IsRegularFile(path_);
    }
    return exists_;
  }

  // Opens on first call; throws FileOpenError when the file cannot be opened.
  const Bitmap& Glyph(std::uint16_t code) {
    if (!reader_) reader_ = std::make_unique<TFONTX_FILE>(path_);
    auto [it, added] = index_.try_emplace(code, glyphs_.size());
    if (added) {
      reader_->ClearGlyphBuffer();
      glyphs_.push_back(reader_->GetGlyph(code));
    }
    return glyphs_[it->second];
  }

  int XSize() const { return reader_->Info().xsize; }
  int YSize() const { return reader_->Info().ysize; }

 private:
  const std::string& path_;
  bool checked_ = false;
  bool exists_ = false;
  std::unique_ptr<TFONTX_FILE> reader_;
  std::unordered_map<std::uint16_t, std::size_t> index_;
  std::deque<Bitmap> glyphs_;  // stable references while more glyphs are added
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

void DrawText(const std::vector<std::string_view>& lines, const LayoutParams& params,
              Bitmap& target) {
  target.Fill(kWhite);
  RenderFont ank(params.ankFontPath);
  RenderFont kanji(params.kanjiFontPath);
  const long long limitX = params.limitX, limitY = params.limitY, gapX = params.gapX;
  long long H = 0;
  long long y = 1;
  for (std::string_view line : lines) {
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
        const Bitmap& glyph = kanji.Glyph(static_cast<std::uint16_t>(b << 8 | t));
        target.CopyFrom(glyph, ClampToInt(x), ClampToInt(y));
        x += kanji.XSize() + gapX;
        H = std::max<long long>(H, kanji.YSize());
        continue;
      }
      ++i;
      if (!ank.Exists()) continue;
      const Bitmap& glyph = ank.Glyph(b == '\t' ? ' ' : b);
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
        target.CopyFrom(glyph, ClampToInt(x), ClampToInt(y + d));
        x += step;
        H = std::max(H, ysize);
        if (x > limitX) break;
      }
    }
  }
}

}  // namespace dotbento
