#include "U8g2Font.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "export/CSource.h"
#include "export/ExportFormat.h"
#include "fontx/FontxValidate.h"
#include "platform/Errors.h"
#include "platform/FileName.h"
#include "platform/Messages.h"

namespace dotbento {
namespace {

constexpr std::size_t kHeaderBytes = 23;
constexpr int kGlyphsPerLookup = 101;  // u8g2's own fonts are indexed every 101 glyphs
constexpr std::size_t kMaxGlyphBytes = 254;
constexpr int kMaxCell = 127;  // the advance and offsets are signed bytes
// From this many glyphs the widths are tried on threads as well.
constexpr std::size_t kThreadsFrom = 512;

// One glyph as u8g2 stores it, before its runs are coded.
struct Coded {
  std::uint16_t code = 0;
  int w = 0, h = 0, x = 0, y = 0, dx = 0;
  std::size_t firstRun = 0, runs = 0;  // pairs of blank and inked run lengths
};

int UnsignedBits(unsigned v) {
  int n = 0;
  for (; v != 0; v >>= 1) ++n;
  return n;
}
int SignedBits(int v) {
  return (v < 0 ? UnsignedBits(static_cast<unsigned>(-v - 1)) : UnsignedBits(v)) + 1;
}

struct Fields {
  int w = 0, h = 0, x = 0, y = 0, dx = 0;
  int Sum() const { return w + h + x + y + dx; }
};

// Calls emit(a, b) for each pair the coder writes for a blank and b inked
// pixels, each count split to fit its field as u8g2's own converter splits it.
template <typename Emit>
void SplitPair(unsigned a, unsigned b, unsigned max0, unsigned max1, Emit&& emit) {
  for (; a > max0; a -= max0) emit(max0, 0u);
  for (; b > max1; b -= max1, a = 0) emit(a, max1);
  if (a != 0 || b != 0) emit(a, b);
}

// The bits of a glyph's runs with these field widths, the closing 0 included.
std::size_t RunBits(const std::uint16_t* runs, std::size_t pairs, int bits0, int bits1) {
  const unsigned max0 = (1u << bits0) - 1, max1 = (1u << bits1) - 1;
  std::size_t total = 1;
  bool first = true;
  unsigned lastA = 0, lastB = 0;
  const auto emit = [&](unsigned a, unsigned b) {
    if (!first && a == lastA && b == lastB) {
      ++total;
      return;
    }
    total += (first ? 0 : 1) + static_cast<std::size_t>(bits0 + bits1);
    first = false;
    lastA = a;
    lastB = b;
  };
  for (std::size_t i = 0; i < pairs; ++i) SplitPair(runs[2 * i], runs[2 * i + 1], max0, max1, emit);
  return total;
}

// Bits appended to a byte string least significant first, as u8g2 reads them;
// Flush ends the last byte.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void Put(int count, unsigned value) {
    pending_ |= static_cast<std::uint64_t>(value & ((1u << count) - 1)) << held_;
    for (held_ += count; held_ >= 8; held_ -= 8, pending_ >>= 8)
      out_ += static_cast<char>(pending_ & 0xFF);
  }
  void Flush() {
    if (held_ > 0) out_ += static_cast<char>(pending_ & 0xFF);
    held_ = 0;
    pending_ = 0;
  }

 private:
  std::string& out_;
  std::uint64_t pending_ = 0;
  int held_ = 0;
};

// The ink box of a glyph in its cell and its runs, row by row from the top.
Coded Crop(const GlyphSet& set, const FirmwareGlyph& g, std::vector<std::uint16_t>& runs) {
  Coded c;
  c.code = static_cast<std::uint16_t>(g.codePoint);
  c.dx = g.width;
  c.firstRun = runs.size() / 2;
  const int stride = GlyphSet::RowBytes(g);
  const std::uint8_t* rows = set.bits.data() + g.bits;
  const auto ink = [&](int x, int y) { return (rows[y * stride + (x >> 3)] >> (7 - (x & 7))) & 1; };
  // The columns with ink in any row (the padding after the last column is none).
  std::uint8_t columns[16] = {};
  const auto lastMask = static_cast<std::uint8_t>(0xFF << (8 * stride - g.width));
  int top = -1, bottom = -1;
  for (int y = 0; y < g.height; ++y) {
    std::uint8_t any = 0;
    for (int b = 0; b < stride; ++b) {
      const auto byte =
          static_cast<std::uint8_t>(rows[y * stride + b] & (b + 1 == stride ? lastMask : 0xFF));
      columns[b] |= byte;
      any |= byte;
    }
    if (any == 0) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0) {  // no ink: nothing drawn, only the advance
    runs.push_back(0);
    runs.push_back(0);
    c.runs = 1;
    return c;
  }
  int left = 0, right = g.width - 1;
  while (!((columns[left >> 3] >> (7 - (left & 7))) & 1)) ++left;
  while (!((columns[right >> 3] >> (7 - (right & 7))) & 1)) --right;
  c.x = left;
  c.w = right - left + 1;
  c.h = bottom - top + 1;
  c.y = g.ascent - (bottom + 1);  // the box's bottom above the baseline
  int inked = 0;
  unsigned length = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      if (ink(x, y) != inked) {
        runs.push_back(static_cast<std::uint16_t>(length));
        inked ^= 1;
        length = 0;
      }
      ++length;
    }
  runs.push_back(static_cast<std::uint16_t>(length));
  if (!inked) runs.push_back(0);
  c.runs = runs.size() / 2 - c.firstRun;
  return c;
}

std::size_t GlyphBytes(const Coded& c, const Fields& f, const std::vector<std::uint16_t>& runs,
                       int bits0, int bits1) {
  const std::size_t bits =
      static_cast<std::size_t>(f.Sum()) + RunBits(&runs[2 * c.firstRun], c.runs, bits0, bits1);
  return (c.code < 256 ? 2 : 3) + (bits + 7) / 8;
}

void AppendGlyph(std::string& out, const Coded& c, const Fields& f,
                 const std::vector<std::uint16_t>& runs, int bits0, int bits1) {
  const std::size_t start = out.size();
  if (c.code >= 256) out += static_cast<char>(c.code >> 8);
  out += static_cast<char>(c.code & 0xFF);
  out += '\0';  // the size, known at the end
  BitWriter bits(out);
  bits.Put(f.w, static_cast<unsigned>(c.w));
  bits.Put(f.h, static_cast<unsigned>(c.h));
  bits.Put(f.x, static_cast<unsigned>(c.x + (1 << (f.x - 1))));
  bits.Put(f.y, static_cast<unsigned>(c.y + (1 << (f.y - 1))));
  bits.Put(f.dx, static_cast<unsigned>(c.dx + (1 << (f.dx - 1))));
  const unsigned max0 = (1u << bits0) - 1, max1 = (1u << bits1) - 1;
  bool first = true;
  unsigned lastA = 0, lastB = 0;
  const auto emit = [&](unsigned a, unsigned b) {
    if (!first && a == lastA && b == lastB) return bits.Put(1, 1);
    if (!first) bits.Put(1, 0);
    bits.Put(bits0, a);
    bits.Put(bits1, b);
    first = false;
    lastA = a;
    lastB = b;
  };
  for (std::size_t i = 0; i < c.runs; ++i)
    SplitPair(runs[2 * (c.firstRun + i)], runs[2 * (c.firstRun + i) + 1], max0, max1, emit);
  bits.Put(1, 0);
  bits.Flush();
  if (out.size() - start > kMaxGlyphBytes) throw std::logic_error("u8g2 glyph size miscounted");
  out[start + (c.code >= 256 ? 2 : 1)] = static_cast<char>(out.size() - start);
}

void PutWord(std::string& out, std::size_t at, std::size_t value) {
  out[at] = static_cast<char>((value >> 8) & 0xFF);
  out[at + 1] = static_cast<char>(value & 0xFF);
}

// The glyphs u8g2 can ask for, cropped, their runs appended to runs.
std::vector<Coded> CropGlyphs(const GlyphSet& set, std::vector<std::uint16_t>& runs) {
  if (set.lineHeight > kMaxCell)
    throw Error(Say({"u8g2: a font's cells are at most 127 pixels high, not %1",
                     "u8g2: セルの高さは 127 ピクセルまでです (%1)"},
                    {std::to_string(set.lineHeight)}));
  std::vector<Coded> glyphs;
  glyphs.reserve(set.glyphs.size());
  for (const FirmwareGlyph& g : set.glyphs) {
    // u8g2 reads 16-bit codes; 0xFFFE and 0xFFFF end or skip a string.
    if (g.codePoint == 0 || g.codePoint >= 0xFFFE) continue;
    if (g.width > kMaxCell)
      throw Error(Say({"u8g2: a font's cells are at most 127 pixels wide, not %1",
                       "u8g2: セルの幅は 127 ピクセルまでです (%1)"},
                      {std::to_string(g.width)}));
    glyphs.push_back(Crop(set, g, runs));
  }
  return glyphs;
}

// The widths of the box fields that hold every glyph's.
Fields FieldsFor(const std::vector<Coded>& glyphs) {
  Fields f;
  for (const Coded& c : glyphs) {
    f.w = std::max(f.w, UnsignedBits(static_cast<unsigned>(c.w)));
    f.h = std::max(f.h, UnsignedBits(static_cast<unsigned>(c.h)));
    f.x = std::max(f.x, SignedBits(c.x));
    f.y = std::max(f.y, SignedBits(c.y));
    f.dx = std::max(f.dx, SignedBits(c.dx));
  }
  f.x = std::max(f.x, 1);
  f.y = std::max(f.y, 1);
  f.dx = std::max(f.dx, 1);
  return f;
}

// Every pair of widths u8g2 can read, for the fewest bytes with every glyph
// in its size byte. Ranked first on every 64th glyph, then counted in that
// order, each count given up once it passes the best found. Sets the font's
// widths and returns the glyphs' bytes.
std::size_t ChooseRunWidths(const std::vector<Coded>& glyphs, const Fields& f,
                            const std::vector<std::uint16_t>& runs, U8g2Font& font) {
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  const auto count = [&](int bits0, int bits1, std::size_t limit, std::size_t step) {
    std::size_t total = 0;
    for (std::size_t k = 0; k < glyphs.size(); k += step) {
      const std::size_t n = GlyphBytes(glyphs[k], f, runs, bits0, bits1);
      if (n > kMaxGlyphBytes) return kNone;
      total += n;
      if (total > limit) return kNone;
    }
    return total;
  };
  std::vector<std::pair<std::size_t, int>> order;
  for (int k = 0; k < 64; ++k) order.emplace_back(count(k / 8 + 1, k % 8 + 1, kNone, 64), k);
  std::sort(order.begin(), order.end());
  // Threads take the pairs in that order, each count bounded by the best so far.
  std::vector<std::size_t> totals(64, kNone);
  std::atomic<std::size_t> next{0}, bound{kNone};
  const auto work = [&] {
    for (std::size_t i; (i = next++) < order.size();) {
      const int k = order[i].second;
      const std::size_t total = count(k / 8 + 1, k % 8 + 1, bound.load(), 1);
      totals[static_cast<std::size_t>(k)] = total;
      for (std::size_t b = bound.load(); total < b && !bound.compare_exchange_weak(b, total);) {
      }
    }
  };
  const unsigned helpers =
      glyphs.size() < kThreadsFrom ? 0 : std::min(7u, std::thread::hardware_concurrency());
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  std::size_t best = kNone;
  for (std::size_t k = 0; k < totals.size(); ++k)
    if (totals[k] < best) {
      best = totals[k];
      font.bitsPerZeros = static_cast<int>(k / 8) + 1;
      font.bitsPerOnes = static_cast<int>(k % 8) + 1;
    }
  if (font.bitsPerZeros == 0)
    throw Error(Say({"u8g2: a glyph needs more than the 254 bytes u8g2 allows one",
                     "u8g2: 1 文字が u8g2 の上限 254 バイトに収まりません"}));
  return best;
}

// The font's header; the offsets of 'A', 'a' and the Unicode glyphs come later.
std::string Header(const std::vector<Coded>& glyphs, const Fields& f, const U8g2Font& font,
                   int lineHeight) {
  int maxWidth = 0;
  for (const Coded& c : glyphs) maxWidth = std::max(maxWidth, c.dx);
  const auto h = static_cast<char>(lineHeight);
  // The cell is the box of every glyph: the line's top is its ascent, nothing below the baseline.
  return {static_cast<char>(glyphs.size() & 0xFF),
          0,  // boxes of their own size
          static_cast<char>(font.bitsPerZeros),
          static_cast<char>(font.bitsPerOnes),
          static_cast<char>(f.w),
          static_cast<char>(f.h),
          static_cast<char>(f.x),
          static_cast<char>(f.y),
          static_cast<char>(f.dx),
          static_cast<char>(maxWidth),
          h,
          0,
          0,
          h,
          0,
          h,
          0,
          0,
          0,
          0,
          0,
          0,
          0};
}

// Glyphs from i on, after a lookup table: entry k is how far its block of
// glyphs starts after the previous block (the first: after the table) and the
// code of the block's last glyph; the last entry's code is 0xFFFF, so the
// search stops there whatever it asks.
void AppendIndexedGlyphs(std::string& out, const std::vector<Coded>& glyphs, std::size_t i,
                         const Fields& f, const std::vector<std::uint16_t>& runs, int bits0,
                         int bits1) {
  const std::size_t blocks = (glyphs.size() - i) / kGlyphsPerLookup;
  const std::size_t entries = std::max<std::size_t>(1, blocks);
  const std::size_t table = out.size();
  out.append(4 * entries, '\0');
  PutWord(out, table + 4 * entries - 4, 4 * entries);
  PutWord(out, table + 4 * entries - 2, 0xFFFF);
  std::size_t entry = 0, inBlock = 0, blockStart = out.size(), lastStart = table;
  for (; i < glyphs.size(); ++i) {
    AppendGlyph(out, glyphs[i], f, runs, bits0, bits1);
    if (++inBlock < kGlyphsPerLookup || entry == blocks) continue;
    PutWord(out, table + 4 * entry, blockStart - lastStart);
    if (entry + 1 < entries) PutWord(out, table + 4 * entry + 2, glyphs[i].code);
    ++entry;
    inBlock = 0;
    lastStart = blockStart;
    blockStart = out.size();
  }
  out.append(2, '\0');
}

}  // namespace

U8g2Font MakeU8g2Font(const GlyphSet& set) {
  std::vector<std::uint16_t> runs;
  const std::vector<Coded> glyphs = CropGlyphs(set, runs);
  const Fields f = FieldsFor(glyphs);
  U8g2Font font;
  const std::size_t best = ChooseRunWidths(glyphs, f, runs, font);
  std::string& out = font.bytes;
  out = Header(glyphs, f, font, set.lineHeight);
  out.reserve(kHeaderBytes + best + 4 * (glyphs.size() / kGlyphsPerLookup + 1) + 4);
  const auto bits0 = font.bitsPerZeros, bits1 = font.bitsPerOnes;
  std::size_t i = 0;
  for (; i < glyphs.size() && glyphs[i].code < 256; ++i) {
    if (glyphs[i].code == 'A') PutWord(out, 17, out.size() - kHeaderBytes);
    if (glyphs[i].code == 'a') PutWord(out, 19, out.size() - kHeaderBytes);
    AppendGlyph(out, glyphs[i], f, runs, bits0, bits1);
  }
  out.append(2, '\0');
  PutWord(out, 21, out.size() - kHeaderBytes);
  AppendIndexedGlyphs(out, glyphs, i, f, runs, bits0, bits1);
  font.glyphs = glyphs.size();
  return font;
}

}  // namespace dotbento
