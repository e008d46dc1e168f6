#include "FontxReader.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/Ascii.h"
#include "platform/Checked.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace dotbento {
namespace {

constexpr std::int64_t kHeaderSize = 18;
constexpr std::int64_t kAnkGlyphStart = 17;

// Text of the bytes up to the first zero among them.
std::string TextUpToZero(const std::uint8_t* p, std::size_t n) {
  std::size_t len = 0;
  while (len < n && p[len] != 0) ++len;
  return std::string(reinterpret_cast<const char*>(p), len);
}

// Fills info from the header bytes f has; fields it lacks keep their value.
void ReadHeader(const ReadOnlyFile& f, FontxHeader& info) {
  std::uint8_t h[kHeaderSize] = {};
  const std::size_t got = f.ReadAt(0, h, sizeof h);
  info.id = TextUpToZero(h, got < 6 ? got : 6);
  info.name = got > 6 ? TextUpToZero(h + 6, got < 14 ? got - 6 : 8) : std::string();
  if (got > 14) info.xsize = h[14];
  if (got > 15) info.ysize = h[15];
  if (got > 16) info.codetype = h[16];
  if (got > 17) info.tnum = h[17];
  info.fontbytes = FontBytes(info.xsize, info.ysize);
}

FontxHeader HeaderOf(const ReadOnlyFile& f) {
  FontxHeader info;
  ReadHeader(f, info);
  return info;
}

// The kind of font the first got bytes of a file show.
std::optional<FontKind> KindOf(const std::uint8_t* h, std::size_t got) {
  if (got < 17 || AsciiLower(TextUpToZero(h, 5)) != "fontx") return std::nullopt;
  return KindOfCodetype(h[16]);
}

}  // namespace

std::optional<FontKind> FontxKind(const std::string& path) {
  try {
    ReadOnlyFile f(path);
    // Signature and code type in one read: a list of a thousand fonts is checked at start.
    std::uint8_t h[17];
    return KindOf(h, f.ReadAt(0, h, sizeof h));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<std::optional<FontKind>> FontxKinds(const std::vector<std::string>& paths) {
  std::vector<std::optional<FontKind>> kinds(paths.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i; (i = next++) < paths.size();) kinds[i] = FontxKind(paths[i]);
  };
  // A thread pays for itself from some dozens of files on.
  const std::size_t threads = std::min<std::size_t>(
      {8, std::max(1u, std::thread::hardware_concurrency()), paths.size() / 64 + 1});
  std::vector<std::thread> helpers;
  try {
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // Fewer helpers than asked for: this thread does the rest.
  }
  work();
  for (std::thread& h : helpers) h.join();
  return kinds;
}

std::optional<Error> ProbeFontxFile(const std::string& path, std::optional<FontKind>* kindOut) {
  try {
    ReadOnlyFile f(path);     // the open error, when that is what failed
    std::uint8_t h[18] = {};  // the header, with a kanji font's block count
    const std::optional<FontKind> kind = KindOf(h, f.ReadAt(0, h, sizeof h));
    if (kindOut) *kindOut = kind;
    if (!kind)
      return Error(ErrorKind::kNotFont, path + ": Unknown Codetype or not Fontx2 file", {path});
    const std::int64_t header = kind == FontKind::kAnk ? kAnkGlyphStart : kHeaderSize;
    if (f.Size() < header)
      return Error(ErrorKind::kFontHeader,
                   Say({"The header of the file %1 is cut short (%2 bytes)",
                        "ファイル %1 のヘッダーが途中で切れています (%2 バイト)"},
                       {path, std::to_string(f.Size())}),
                   {path, 0, f.Size(), header});
    if (kind == FontKind::kKanji) {
      const std::uint8_t tnum = h[17];
      const std::int64_t table = kHeaderSize + 4 * std::int64_t{tnum};
      if (f.Size() < table)
        return Error(ErrorKind::kFontBlocks,
                     Say({"The code-block table of the file %1 is cut short (%2 blocks)",
                          "ファイル %1 のコードブロック表が途中で切れています (%2 ブロック)"},
                         {path, std::to_string(tnum)}),
                     {path, 0, f.Size(), table});
      FontxReader reader(path);  // a table pointing past 2 GB
    }
  } catch (const Error& e) {
    return e;
  }
  return std::nullopt;
}

void ReadFontxInfo(const std::string& path, FontxHeader& info) {
  try {
    ReadHeader(ReadOnlyFile(path), info);
  } catch (const std::exception&) {
    // An unreadable file leaves the record as it was.
  }
}

void ReadFontxInfo(const ReadOnlyFile& file, FontxHeader& info) { ReadHeader(file, info); }

FontxReader::FontxReader(const std::string& path)
    : stream_(path), info_(HeaderOf(stream_)), glyphBuf_() {
  fontbytes_ = FontBytes(info_.xsize, info_.ysize);
  if (info_.Kind() != FontKind::kKanji) return;

  // Codes cut off by the end of the file read as 0 (only the bytes present count).
  std::vector<std::uint8_t> raw(4u * info_.tnum, 0);
  stream_.ReadAt(kHeaderSize, raw.data(), raw.size());
  tables_.reserve(info_.tnum);
  std::int32_t running = static_cast<std::int32_t>(kHeaderSize + 4 * info_.tnum);
  for (std::size_t i = 0; i < info_.tnum; ++i) {
    FontxBlockEntry t;
    t.startCode = static_cast<std::uint16_t>(raw[4 * i] | raw[4 * i + 1] << 8);
    t.endCode = static_cast<std::uint16_t>(raw[4 * i + 2] | raw[4 * i + 3] << 8);
    t.offset = running;
    // Reversed blocks add zero or a negative amount; only leaving 32 bits is refused.
    const std::int32_t codes = static_cast<std::int32_t>(t.endCode) - t.startCode + 1;
    try {
      running = CheckedAdd(running, CheckedMul(codes, fontbytes_));
    } catch (const OverflowError&) {
      throw Error(ErrorKind::kFontTooFar,
                  Say({"The code-block table of the file %1 points past 2 GB",
                       "ファイル %1 のコードブロック表は 2 GB を超える位置を指しています"},
                      {path}),
                  {path});
    }
    tables_.push_back(t);
  }
}

FontxReader::~FontxReader() = default;

std::uint8_t* FontxReader::Buf() const {
  // Made on first use: a reader that only hands out positions needs none.
  if (!glyphBuf_) glyphBuf_ = std::make_unique<std::array<std::uint8_t, kGlyphBufSize>>();
  return glyphBuf_->data();
}

void FontxReader::GetTable(std::uint16_t index, FontxBlockEntry& header) const {
  if (index >= tables_.size()) throw IndexError(index);
  header = tables_[index];
}

std::uint16_t FontxReader::FindBlock(std::uint16_t key, std::uint16_t lo, std::uint16_t hi) const {
  // The recursive halving, unrolled; only endCode is consulted.
  for (;;) {
    if (hi - lo == 1) return tables_[lo].endCode >= key ? lo : hi;
    if (hi == lo) return lo;
    const std::uint16_t mid = static_cast<std::uint16_t>(lo + (hi - lo) / 2);
    if (tables_[mid].endCode < key)
      lo = mid;
    else
      hi = mid;
  }
}

std::optional<std::size_t> FontxReader::BlockOf(std::uint16_t code) const {
  if (info_.Kind() != FontKind::kKanji || tables_.empty()) return std::nullopt;
  auto holds = [&](std::size_t i) {
    return tables_[i].startCode <= code && code <= tables_[i].endCode;
  };
  // The halving finds it in an ordered table; an unordered one is searched through.
  const std::size_t found = FindBlock(code, 0, static_cast<std::uint16_t>(tables_.size() - 1));
  if (holds(found)) return found;
  for (std::size_t i = 0; i < tables_.size(); ++i)
    if (holds(i)) return i;
  return std::nullopt;
}

std::optional<std::int64_t> FontxReader::GlyphPosition(std::uint16_t code) const {
  if (info_.Kind() == FontKind::kAnk)
    return static_cast<std::int64_t>(code & 0xFF) * fontbytes_ + kAnkGlyphStart;
  const std::optional<std::size_t> block = BlockOf(code);
  if (!block) return std::nullopt;
  const FontxBlockEntry& t = tables_[*block];
  // 64-bit, so that a far block cannot wrap around to a position inside the file.
  return (static_cast<std::int64_t>(code) - t.startCode) * fontbytes_ + t.offset;
}

void FontxReader::ReadGlyphBytes(std::uint16_t code) {
  curCode_ = code;
  const auto fb = static_cast<std::size_t>(fontbytes_);
  std::uint8_t* buf = Buf();
  std::memset(buf, 0, fb);
  const std::optional<std::int64_t> pos = GlyphPosition(code);
  if (!pos || *pos + static_cast<std::int64_t>(fb) <= 0) return;
  // Bytes before the file's start are none of the file's: they stay zero.
  const std::size_t skip = *pos < 0 ? static_cast<std::size_t>(-*pos) : 0;
  // A short or failed read leaves zeros: the glyph depends on nothing read before.
  stream_.ReadAt(*pos + static_cast<std::int64_t>(skip), buf + skip, fb - skip);
}

void FontxReader::ReadGlyph(std::uint16_t code, std::uint8_t* buf) {
  ReadGlyphBytes(code);
  std::memcpy(buf, Buf(), kGlyphBufSize);
}

namespace {
// The eight pixels of every byte of glyph bits, most significant bit leftmost.
struct ByteExpansion {
  Pixel px[256][8];
  ByteExpansion() {
    for (int b = 0; b < 256; ++b)
      for (int i = 0; i < 8; ++i) px[b][i] = (b & (0x80 >> i)) ? kBlack : kWhite;
  }
};
}  // namespace

void GlyphToPixels(const std::uint8_t* bits, int xsize, int ysize, Pixel* out) {
  static const ByteExpansion table;
  const int stride = (xsize - 1) / 8 + 1;
  const int whole = xsize / 8, rest = xsize % 8;
  for (int y = 0; y < ysize; ++y, out += xsize) {
    const std::uint8_t* src = bits + stride * y;
    for (int k = 0; k < whole; ++k) std::memcpy(out + 8 * k, table.px[src[k]], sizeof table.px[0]);
    // The padding bits of a row's last byte are never drawn.
    if (rest) std::memcpy(out + 8 * whole, table.px[src[whole]], rest * sizeof(Pixel));
  }
}

bool GlyphHasInk(const std::uint8_t* bits, int xsize, int ysize) {
  if (xsize <= 0) return false;
  const int stride = (xsize - 1) / 8 + 1;
  const auto last = static_cast<std::uint8_t>(xsize % 8 ? 0xFF << (8 - xsize % 8) : 0xFF);
  for (int y = 0; y < ysize; ++y)
    for (int k = 0; k < stride; ++k)
      if (bits[static_cast<std::size_t>(y * stride + k)] & (k + 1 == stride ? last : 0xFF))
        return true;
  return false;
}

const Bitmap& FontxReader::GetGlyph(std::uint16_t code) {
  ReadGlyphBytes(code);
  if (bitmap_.Width() != info_.xsize || bitmap_.Height() != info_.ysize)
    bitmap_.SetSize(info_.xsize, info_.ysize);
  GlyphToPixels(Buf(), info_.xsize, info_.ysize, bitmap_.Data());
  return bitmap_;
}

}  // namespace dotbento
