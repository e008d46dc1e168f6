#include "SjisCodec.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "Errors.h"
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

}  // namespace

SjisDecoded SjisToUtf8(std::string_view sjis) {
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

std::string Utf8ToSjis(std::string_view utf8, std::size_t* unmappable) {
  std::size_t lost = 0;
  std::string out;
  if (!utf8.empty()) {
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
  // Every code decoded once, through the same converter as the texts.
  static const std::vector<char32_t> table = [] {
    std::vector<char32_t> t(0x10000, kNoCodePoint);
    Iconv cv("UTF-8", "CP932");
    std::string out(8, '\0');
    for (std::uint32_t c = 0; c < 0x10000; ++c) {
      const unsigned char lead = static_cast<unsigned char>(c >> 8);
      if (c > 0xFF && !((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC))) continue;
      const char bytes[2] = {static_cast<char>(c > 0xFF ? lead : c), static_cast<char>(c & 0xFF)};
      const std::string_view in(bytes, c > 0xFF ? 2 : 1);
      std::size_t pos = 0, used = 0;
      char32_t cp = 0;
      if (cv.Run(in, pos, out, used) && pos == in.size() && used > 0 &&
          DecodeUtf8(std::string_view(out.data(), used), 0, cp) == used)
        t[c] = cp;
    }
    return t;
  }();
  return table[code];
}

char32_t Cp932Twin(std::uint16_t code) {
  for (const Extra& e : kExtras)
    if (e.code == code) return e.cp;
  return kNoCodePoint;
}

std::uint32_t Cp932Code(char32_t cp) {
  // Past the Basic Multilingual Plane CP932 has nothing.
  if (cp > 0xFFFF) return kNoSjisCode;
  static constexpr std::uint16_t kNone = 0xFFFF;  // no lead byte 0xFF: never a code
  // Every character encoded once, by the same rules as the texts.
  static const std::vector<std::uint16_t> table = [] {
    std::vector<std::uint16_t> t(0x10000, kNone);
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
      if (cv.Run(in, pos, out, used) && pos == in.size() && (used == 1 || used == 2)) {
        const auto b0 = static_cast<unsigned char>(out[0]);
        t[c] = used == 1 ? b0
                         : static_cast<std::uint16_t>(b0 << 8 | static_cast<unsigned char>(out[1]));
      } else if (const int extra = ExtraCode(c); extra >= 0) {
        t[c] = static_cast<std::uint16_t>(extra);
      }
    }
    return t;
  }();
  const std::uint16_t code = table[cp];
  return code == kNone ? kNoSjisCode : code;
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
