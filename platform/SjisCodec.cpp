#include "SjisCodec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "Errors.h"
#include "Lines.h"
#include "Messages.h"
#include "Utf8.h"

namespace dotbento {
namespace {

constexpr std::size_t kRun = 256;  // bytes of UTF-8 per iconv call, at most

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(::iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw Error(ErrorKind::kCodec, Say({"The system cannot convert from %1 to %2",
                                          "文字コード変換 %1 → %2 を使えません"},
                                         {from, to}));
  }
  ~Iconv() { ::iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Converts from in[pos] on into out, growing it as needed, and stops at the
  // end or at the first byte it cannot take; returns false in that case.
  bool Run(std::string_view in, std::size_t& pos, std::string& out, std::size_t& used) {
    for (;;) {
      char* ip = const_cast<char*>(in.data()) + pos;
      std::size_t il = in.size() - pos;
      char* op = out.data() + used;
      std::size_t ol = out.size() - used;
      const std::size_t r = ::iconv(cd_, &ip, &il, &op, &ol);
      const int err = errno;
      pos = static_cast<std::size_t>(ip - in.data());
      used = static_cast<std::size_t>(op - out.data());
      if (r != static_cast<std::size_t>(-1)) return true;
      if (err != E2BIG) return false;  // EILSEQ, or EINVAL for a cut-off sequence
      out.resize(out.size() * 2 + 16);
    }
  }

 private:
  iconv_t cd_;
};

// glibc refuses these wherever they stand.
bool NeverStartsCharacter(unsigned char b) { return b == 0x80 || b == 0xA0 || b >= 0xFD; }

void PutUtf8(std::string& out, std::size_t& used, char32_t cp) {
  if (out.size() - used < 3) out.resize(out.size() * 2 + 16);
  out[used++] = static_cast<char>(0xE0 | (cp >> 12));
  out[used++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[used++] = static_cast<char>(0x80 | (cp & 0x3F));
}

// Characters typed on Linux for which Windows writes another code point. Asked
// only when the converter has no code: glibc has all of these but U+00A6.
struct Extra {
  char32_t cp;
  std::uint16_t code;
};
constexpr Extra kExtras[] = {
    {0x00A2, 0x8191},  // ¢ for ￠
    {0x00A3, 0x8192},  // £ for ￡
    {0x00A5, 0x005C},  // ¥ is the JIS-Roman backslash
    {0x00A6, 0xFA55},  // ¦ for ￤
    {0x00AC, 0x81CA},  // ¬ for ￢
    {0x2014, 0x815C},  // — for ―
    {0x2016, 0x8161},  // ‖ for ∥
    {0x203E, 0x007E},  // ‾ is the JIS-Roman tilde
    {0x2212, 0x817C},  // − for －
    {0x301C, 0x8160},  // 〜 for ～
};

// Where the next of U+F780..U+F7FF (EF 9E 80 to EF 9F BF) starts at or after
// pos, or the end.
std::size_t NextCarriedByte(std::string_view utf8, std::size_t pos) {
  for (std::size_t i = utf8.find('\xEF', pos); i != std::string_view::npos;
       i = utf8.find('\xEF', i + 1)) {
    if (utf8.size() - i < 3) break;
    const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
    const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
    if ((b1 == 0x9E || b1 == 0x9F) && b2 >= 0x80 && b2 <= 0xBF) return i;
  }
  return utf8.size();
}

int ExtraCode(char32_t cp) {
  for (const Extra& e : kExtras)
    if (e.cp == cp) return e.code;
  return -1;
}

// A table entry the table cannot answer: the converter is asked each time.
constexpr char32_t kAskConverter = 0xFFFFFFFE;
constexpr std::uint16_t kAskConverterCode = 0xFFFE;  // no lead byte 0xFF: never a code
constexpr std::uint16_t kNoCode = 0xFFFF;

// What the converter decodes each byte and each lead byte's pair to: one code
// point, kNoCodePoint (it refuses it), or kAskConverter (something else). A
// row of 256 codes is decoded when first asked for: a start-up needs a few.
class DecodedTable {
 public:
  char32_t operator[](std::uint32_t code) {
    const std::uint32_t row = code >> 8;
    std::call_once(filled_[row], [this, row] { Fill(row); });
    return codes_[code];
  }

 private:
  void Fill(std::uint32_t row) {
    char32_t* t = codes_ + (row << 8);
    std::fill(t, t + 256, kNoCodePoint);
    if (row > 0 && !IsSjisLeadByte(static_cast<unsigned char>(row))) return;
    Iconv cv("UTF-8", "CP932");
    std::string out(8, '\0');
    for (std::uint32_t low = 0; low < 256; ++low) {
      const char bytes[2] = {static_cast<char>(row > 0 ? row : low), static_cast<char>(low)};
      const std::string_view in(bytes, row > 0 ? 2 : 1);
      std::size_t pos = 0, used = 0;
      if (!cv.Run(in, pos, out, used)) continue;
      char32_t cp = 0;
      t[low] = used > 0 && DecodeUtf8(std::string_view(out.data(), used), 0, cp) == used
                   ? cp
                   : kAskConverter;
    }
  }

  std::once_flag filled_[256];
  char32_t codes_[0x10000];
};

DecodedTable& DecodedCodes() {
  static DecodedTable table;
  return table;
}

// The code the converter writes for each character of the Basic Multilingual
// Plane, with the byte carriers and the Windows variants as Utf8ToSjis writes
// them: a byte, lead * 256 + trail, kNoCode ('?') or kAskConverterCode.
const std::vector<std::uint16_t>& EncodedCodes() {
  static const std::vector<std::uint16_t> table = [] {
    std::vector<std::uint16_t> t(0x10000, kNoCode);
    Iconv cv("CP932", "UTF-8");
    std::string out(8, '\0');
    std::string in;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      if (c >= kKeptBytePlane + 0x80 && c <= kKeptBytePlane + 0xFF) {
        t[c] = static_cast<std::uint16_t>(c - kKeptBytePlane);
        continue;
      }
      in.clear();
      AppendUtf8(in, c);
      std::size_t pos = 0, used = 0;
      if (cv.Run(in, pos, out, used)) {
        const auto b0 = static_cast<unsigned char>(out[0]);
        if (used == 1)
          t[c] = b0;
        else if (used == 2)
          t[c] = static_cast<std::uint16_t>(b0 << 8 | static_cast<unsigned char>(out[1]));
        else
          t[c] = kAskConverterCode;
      } else if (const int extra = ExtraCode(c); extra >= 0) {
        t[c] = static_cast<std::uint16_t>(extra);
      }
    }
    return t;
  }();
  return table;
}

// The output of a long conversion, written once: a string's resize would
// first zero as much as the text could become (three times its size).
class Output {
 public:
  explicit Output(std::size_t capacity) : buf_(new char[capacity]), cap_(capacity) {}
  // Where the next n bytes go.
  char* Room(std::size_t n) {
    if (cap_ - used_ < n) Grow(n);
    return buf_.get() + used_;
  }
  void Wrote(std::size_t n) { used_ += n; }
  void Put(std::string_view bytes) {
    std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  std::string Take() const { return std::string(buf_.get(), used_); }
  std::size_t Size() const { return used_; }
  void CopyTo(char* to) const { std::memcpy(to, buf_.get(), used_); }

 private:
  void Grow(std::size_t n) {
    std::unique_ptr<char[]> more(new char[cap_ * 2 + n]);
    std::memcpy(more.get(), buf_.get(), used_);
    buf_ = std::move(more);
    cap_ = cap_ * 2 + n;
  }
  std::unique_ptr<char[]> buf_;
  std::size_t cap_;
  std::size_t used_ = 0;
};

// Each code as the table decoder writes it: its UTF-8 (at most three bytes,
// in memory order, so that one 4-byte store writes them), their count, and
// what else it is. Indexed as DecodedCodes.
constexpr std::uint32_t kUtf8Bytes = 0x00FFFFFF;
constexpr int kLengthShift = 24;              // 2 bits
constexpr std::uint32_t kPair = 1u << 26;     // takes two bytes of the text
constexpr std::uint32_t kBad = 1u << 27;      // the first byte does not decode: its carrier
constexpr std::uint32_t kChanged = 1u << 28;  // Utf8ToSjis writes it back as other bytes
constexpr std::uint32_t kAsk = 1u << 29;      // the converter is asked
constexpr std::uint32_t kTwin = 1u << 30;     // what a kChanged code is written back as

std::uint32_t Packed(char32_t cp, std::uint32_t flags) {
  char bytes[4] = {};
  std::string utf8;
  AppendUtf8(utf8, cp);
  utf8.copy(bytes, 3);
  std::uint32_t e = 0;
  std::memcpy(&e, bytes, 4);
  return (e & kUtf8Bytes) | static_cast<std::uint32_t>(utf8.size()) << kLengthShift | flags;
}

// The packed codes of the single bytes (0..255) and then of each lead byte's
// row of pairs, dense so that the table stays in the processor's cache; a
// byte's entry in kRows tells where its character's entry is.
struct PackedTable {
  std::vector<std::uint32_t> codes;
  // Per first byte: its single code's index, or its row's start; and the
  // mask for the next byte (0xFF for a lead byte, 0 else).
  struct Row {
    std::uint32_t base;
    std::uint32_t mask;
  } rows[256];
  // Bit lead * 256 + trail: the pair is one character (kPair). Apart from
  // the codes, so that finding where the next character starts waits for
  // no more than this small table.
  std::uint64_t pairs[0x10000 / 64] = {};
};

const PackedTable& PackedCodes() {
  static const PackedTable table = [] {
    DecodedTable& decoded = DecodedCodes();
    const std::vector<std::uint16_t>& encoded = EncodedCodes();
    PackedTable t;
    const auto pack = [&](std::uint32_t c, std::uint32_t first, bool pair) {
      const char32_t cp = decoded[c];
      if (cp == kNoCodePoint) return Packed(kKeptBytePlane + first, kBad);
      if (cp == kAskConverter || cp > 0xFFFF || encoded[cp] == kAskConverterCode)
        return kAsk | (pair ? kPair : 0);
      return Packed(cp, (pair ? kPair : 0) | (encoded[cp] != c ? kChanged : 0));
    };
    for (std::uint32_t b = 0; b < 256; ++b) t.codes.push_back(pack(b, b, false));
    for (std::uint32_t b = 0; b < 256; ++b) {
      if (!IsSjisLeadByte(static_cast<unsigned char>(b))) {
        t.rows[b] = {b, 0};
        continue;
      }
      t.rows[b] = {static_cast<std::uint32_t>(t.codes.size()), 0xFF};
      for (std::uint32_t trail = 0; trail < 256; ++trail)
        t.codes.push_back(pack(b << 8 | trail, b, true));
    }
    for (std::uint32_t c = 0x100; c < 0x10000; ++c) {
      const PackedTable::Row row = t.rows[c >> 8];
      if (row.mask && (t.codes[row.base + (c & 0xFF)] & kPair)) t.pairs[c / 64] |= 1ull << (c % 64);
    }
    const auto entry = [&](std::uint32_t code) -> std::uint32_t& {
      return code > 0xFF ? t.codes[t.rows[code >> 8].base + (code & 0xFF)] : t.codes[code];
    };
    for (std::uint32_t c = 0; c < 0x10000; ++c) {
      const bool pair = c > 0xFF;
      if (pair && !IsSjisLeadByte(static_cast<unsigned char>(c >> 8))) continue;
      const std::uint32_t e = entry(c);
      if (e & kChanged) {
        const std::uint16_t back = encoded[decoded[c]];
        if (back <= 0xFF || IsSjisLeadByte(static_cast<unsigned char>(back >> 8)))
          entry(back) |= kTwin;
      }
    }
    return t;
  }();
  return table;
}

// Offsets gathered a block at a time: storing each one costs no branch.
class OffsetSink {
 public:
  explicit OffsetSink(std::vector<std::size_t>* to) : to_(to) {}
  ~OffsetSink() { Flush(); }
  void Put(std::size_t offset, bool yes) {
    block_[count_] = offset;
    count_ += yes;
    if (count_ == kBlock) Flush();
  }
  void Flush() {
    if (to_) to_->insert(to_->end(), block_, block_ + count_);
    count_ = 0;
  }

 private:
  static constexpr std::size_t kBlock = 1024;
  std::vector<std::size_t>* to_;
  std::size_t block_[kBlock];
  std::size_t count_ = 0;
};

// One part of TableToUtf8's text, its offsets counted from the part's start.
struct DecodedPart {
  Output out;
  std::vector<std::size_t> bad;
  SjisMarks marks;
};

void DecodePart(std::string_view sjis, bool marking, DecodedPart& part) {
  const PackedTable& table = PackedCodes();
  Output& out = part.out;
  char* o = out.Room(0);
  const auto* const in = reinterpret_cast<const unsigned char*>(sjis.data());
  const std::size_t n = sjis.size();
  OffsetSink bad(&part.bad), changed(marking ? &part.marks.changed : nullptr),
      twins(marking ? &part.marks.twins : nullptr);
  for (std::size_t i = 0; i < n;) {
    // The last byte has no next one: a lead byte there is a code of its own.
    const bool last = i + 1 == n;
    const std::uint32_t b = in[i], next = last ? 0 : in[i + 1], code = b << 8 | next;
    const PackedTable::Row row = table.rows[b];
    const std::uint32_t e = table.codes[last ? b : row.base + (next & row.mask)];
    const std::size_t step = 1 + ((table.pairs[code / 64] >> (code % 64)) & 1);
    if (e & kAsk) {
      const std::string_view one = sjis.substr(i, e & kPair ? 2 : 1);
      const std::string utf8 = SjisToUtf8(one).utf8;  // below kSjisTablesFrom
      // Either may hold for a code the table cannot answer.
      changed.Put(i, Utf8ToSjis(utf8) != one);
      twins.Put(i, true);
      out.Wrote(static_cast<std::size_t>(o - out.Room(0)));
      out.Put(utf8);
      o = out.Room(3 * (n - i) + 16);
      i += one.size();
      continue;
    }
    bad.Put(i, e & kBad);
    changed.Put(i, e & kChanged);
    twins.Put(i, e & kTwin);
    std::memcpy(o, &e, 4);
    o += (e >> kLengthShift) & 3;
    i += step;
  }
  out.Wrote(static_cast<std::size_t>(o - out.Room(0)));
}

// SjisToUtf8 through the table: CP932 is stateless, so each character is
// what the converter makes of it alone, and a long text is decoded in parts
// side by side. marks (optional): see SjisToUtf8Marked.
SjisDecoded TableToUtf8(std::string_view sjis, SjisMarks* marks) {
  PackedCodes();  // made here: its errors are this thread's
  const std::vector<std::string_view> pieces =
      PartsAtNewlines(sjis, PartsWorthThreads(sjis.size()));
  std::vector<std::unique_ptr<DecodedPart>> decoded;
  std::vector<std::future<void>> running;
  for (std::string_view piece : pieces) {
    // A byte gives at most three bytes of UTF-8, a pair as many, and a store
    // writes four: room for all.
    decoded.push_back(
        std::make_unique<DecodedPart>(DecodedPart{Output(piece.size() * 3 + 16), {}, {}}));
    DecodedPart* part = decoded.back().get();
    if (piece.data() == pieces.back().data()) {
      DecodePart(piece, marks != nullptr, *part);  // the last one here
      break;
    }
    running.push_back(std::async(std::launch::async | std::launch::deferred, [piece, marks, part] {
      DecodePart(piece, marks != nullptr, *part);
    }));
  }
  for (std::future<void>& f : running) f.get();
  SjisDecoded r;
  std::size_t size = 0;
  for (const auto& part : decoded) size += part->out.Size();
  r.utf8.resize(size);
  std::size_t at = 0, base = 0;
  for (std::size_t k = 0; k < decoded.size(); ++k) {
    DecodedPart& part = *decoded[k];
    part.out.CopyTo(r.utf8.data() + at);
    at += part.out.Size();
    const auto shifted = [base](std::vector<std::size_t>& to,
                                const std::vector<std::size_t>& from) {
      for (std::size_t offset : from) to.push_back(base + offset);
    };
    shifted(r.badOffsets, part.bad);
    if (marks) {
      shifted(marks->changed, part.marks.changed);
      shifted(marks->twins, part.marks.twins);
    }
    base += pieces[k].size();
  }
  return r;
}

// Utf8ToSjis through the table, character by character likewise.
std::string TableToSjis(std::string_view utf8, std::size_t& lost) {
  const std::vector<std::uint16_t>& table = EncodedCodes();
  Output out(utf8.size() + 16);  // no character takes more bytes in Shift-JIS
  for (std::size_t i = 0; i < utf8.size();) {
    char* p = out.Room(2);
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp = b;
    const std::size_t len = b < 0x80 ? 1 : DecodeUtf8(utf8, i, cp);
    if (len == 0) {  // each invalid byte on its own
      *p = '?';
      out.Wrote(1);
      ++lost;
      ++i;
      continue;
    }
    const std::uint16_t code = cp <= 0xFFFF ? table[cp] : kNoCode;
    if (code == kNoCode) {
      *p = '?';
      out.Wrote(1);
      ++lost;
    } else if (code == kAskConverterCode) {
      out.Put(Utf8ToSjis(utf8.substr(i, len)));  // below kSjisTablesFrom
    } else if (code > 0xFF) {
      p[0] = static_cast<char>(code >> 8);
      p[1] = static_cast<char>(code & 0xFF);
      out.Wrote(2);
    } else {
      *p = static_cast<char>(code);
      out.Wrote(1);
    }
    i += len;
  }
  return out.Take();
}

}  // namespace

SjisDecoded SjisToUtf8(std::string_view sjis) {
  if (sjis.size() >= kSjisTablesFrom) return TableToUtf8(sjis, nullptr);
  SjisDecoded r;
  if (sjis.empty()) return r;
  Iconv cv("UTF-8", "CP932");
  // Every byte yields at most three UTF-8 bytes, so this rarely grows.
  r.utf8.resize(sjis.size() * 3);
  std::size_t pos = 0, used = 0;
  while (!cv.Run(sjis, pos, r.utf8, used)) {
    // Bytes that start no character are taken here in a row, which keeps a
    // binary file from costing one converter call per byte.
    do {
      r.badOffsets.push_back(pos);
      PutUtf8(r.utf8, used, kKeptBytePlane + static_cast<unsigned char>(sjis[pos]));
      ++pos;
    } while (pos < sjis.size() && NeverStartsCharacter(static_cast<unsigned char>(sjis[pos])));
  }
  r.utf8.resize(used);
  return r;
}

SjisDecoded SjisToUtf8Marked(std::string_view sjis, SjisMarks& marks) {
  marks = {};
  return TableToUtf8(sjis, &marks);
}

std::string Utf8ToSjis(std::string_view utf8, std::size_t* unmappable) {
  std::size_t lost = 0;
  std::string out;
  if (utf8.size() >= kSjisTablesFrom) {
    out = TableToSjis(utf8, lost);
  } else if (!utf8.empty()) {
    Iconv cv("CP932", "UTF-8");
    // No character takes more bytes in Shift-JIS than in UTF-8.
    out.resize(utf8.size());
    std::size_t pos = 0, used = 0, carried = NextCarriedByte(utf8, 0);
    while (pos < utf8.size()) {
      // glibc converts through an internal form a buffer at a time, and every
      // character it refuses costs that buffer again. So the carried bytes,
      // all refused, are put out here, and iconv gets runs of a few hundred
      // bytes ending at a character: text full of refusals takes linear time.
      if (carried < pos) carried = NextCarriedByte(utf8, pos);
      std::size_t end = carried;
      if (end - pos > kRun) {
        end = pos + kRun;
        while ((static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80 && end > pos + 1) --end;
      }
      const std::string_view run = utf8.substr(0, end);
      while (!cv.Run(run, pos, out, used)) {
        char32_t cp = 0;
        const std::size_t len = DecodeUtf8(run, pos, cp);
        const int code = len == 0 ? -1 : ExtraCode(cp);
        pos += len == 0 ? 1 : len;  // each invalid byte on its own
        if (out.size() - used < 2) out.resize(out.size() * 2 + 16);
        if (code < 0) {
          out[used++] = '?';
          ++lost;
        } else {
          if (code > 0xFF) out[used++] = static_cast<char>(code >> 8);
          out[used++] = static_cast<char>(code & 0xFF);
        }
      }
      if (end != carried) continue;
      if (carried == utf8.size()) break;
      char32_t cp = 0;
      DecodeUtf8(utf8, carried, cp);
      if (out.size() - used < 1) out.resize(out.size() * 2 + 16);
      out[used++] = static_cast<char>(cp - kKeptBytePlane);
      pos = carried + 3;
    }
    out.resize(used);
  }
  if (unmappable) *unmappable = lost;
  return out;
}

char32_t Cp932CodePoint(std::uint16_t code) {
  const char32_t cp = DecodedCodes()[code];
  return cp == kAskConverter ? kNoCodePoint : cp;
}

char32_t Cp932Twin(std::uint16_t code) {
  for (const Extra& e : kExtras)
    if (e.code == code) return e.cp;
  return kNoCodePoint;
}

std::uint32_t Cp932Code(char32_t cp) {
  // Past the Basic Multilingual Plane CP932 has nothing.
  if (cp > 0xFFFF) return kNoSjisCode;
  const std::uint16_t code = EncodedCodes()[cp];
  return code == kNoCode || code == kAskConverterCode ? kNoSjisCode : code;
}

char32_t TwinCodePoint(char32_t cp) {
  const std::uint32_t code = Cp932Code(cp);
  if (code == kNoSjisCode || code <= 0xFF) return kNoCodePoint;
  const char32_t decoded = Cp932CodePoint(static_cast<std::uint16_t>(code));
  const char32_t extra = Cp932Twin(static_cast<std::uint16_t>(code));
  if (cp == decoded) return extra;
  return cp == extra ? decoded : kNoCodePoint;
}

}  // namespace dotbento
