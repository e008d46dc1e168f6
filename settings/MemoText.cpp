#include "MemoText.h"

#include <algorithm>
#include <cstring>

#include "platform/SjisCodec.h"
#include "platform/Utf8.h"
#include "render/TextLayout.h"

namespace dotbento {
namespace {

// Splits at '\n' only: Shift-JIS has no 0x0A trail byte, so every 0x0A is a line end.
std::vector<std::string> SplitAtNewline(std::string_view s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '\n') {
      parts.emplace_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The memo's lines of a text one after another: each line end (CR LF, LF,
// CR) ends one, and what follows the last one is a line too, empty or not.
class LineWalk {
 public:
  explicit LineWalk(std::string_view s) : s_(s), cr_(Find('\r')), lf_(Find('\n')) {}
  bool Next(std::string_view& line) {
    if (done_) return false;
    // The next CR and the next LF, each searched for again only once passed.
    if (cr_ < pos_) cr_ = Find('\r');
    if (lf_ < pos_) lf_ = Find('\n');
    const std::size_t i = std::min(cr_, lf_);
    line = s_.substr(pos_, i - pos_);
    if (i == s_.size()) {
      done_ = true;
    } else {
      pos_ = i + (s_[i] == '\r' && i + 1 < s_.size() && s_[i + 1] == '\n' ? 2 : 1);
    }
    return true;
  }

 private:
  std::size_t Find(char c) const {
    if (pos_ >= s_.size()) return s_.size();
    const void* at = std::memchr(s_.data() + pos_, c, s_.size() - pos_);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - s_.data()) : s_.size();
  }
  std::string_view s_;
  std::size_t pos_ = 0;
  std::size_t cr_, lf_;  // where the next CR and LF are (the end: none); valid from pos_ on
  bool done_ = false;
};

// Every CR LF and lone CR of text becomes an LF, in place: the memo's lines
// joined as the memo takes them.
void EndLinesWithNewline(std::string& text) {
  std::size_t to = text.find('\r');
  if (to == std::string::npos) return;
  for (std::size_t from = to; from < text.size();) {
    // text[from] is a CR: an LF in its place, and the run up to the next CR.
    text[to++] = '\n';
    from += from + 1 < text.size() && text[from + 1] == '\n' ? 2 : 1;
    const std::size_t cr = std::min(text.find('\r', from), text.size());
    std::memmove(&text[to], &text[from], cr - from);
    to += cr - from;
    from = cr;
  }
  text.resize(to);
}

std::string JoinWith(const std::vector<std::string>& lines, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += sep;
    out += lines[i];
  }
  return out;
}

bool HasBom(std::string_view bytes) { return bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom; }

// The UTF-8 from bytes[skip] on, each byte that starts no valid sequence kept
// as U+F780..U+F7FF (as Shift-JIS keeps them), its file offset in bad.
std::string KeepInvalidBytes(std::string_view bytes, std::size_t skip,
                             std::vector<std::size_t>& bad) {
  std::string out;
  out.reserve(bytes.size() - skip);
  for (std::size_t i = skip; i < bytes.size();) {
    const std::size_t n = Utf8Length(bytes, i);
    if (n > 0) {
      out.append(bytes, i, n);
      i += n;
      continue;
    }
    bad.push_back(i);
    AppendUtf8(out, kKeptBytePlane + static_cast<unsigned char>(bytes[i++]));
  }
  return out;
}

// The bytes U+F780..U+F7FF stand for, back in their place.
std::string RestoreKeptBytes(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t n = DecodeUtf8(utf8, i, cp);
    if (n == 3 && cp >= kKeptBytePlane + 0x80 && cp <= kKeptBytePlane + 0xFF)
      out += static_cast<char>(cp - kKeptBytePlane);
    else
      out.append(utf8, i, n == 0 ? 1 : n);
    i += n == 0 ? 1 : n;
  }
  return out;
}

}  // namespace

TextEncoding DetectTextEncoding(std::string_view bytes) {
  if (HasBom(bytes)) return TextEncoding::kUtf8;
  bool multiByte = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = Utf8Length(bytes, i);
    if (n == 0) return TextEncoding::kShiftJis;
    multiByte |= n > 1;
    i += n;
  }
  return multiByte ? TextEncoding::kUtf8 : TextEncoding::kShiftJis;
}

LayoutText ReadLayoutText(std::string_view bytes, std::optional<TextEncoding> encoding) {
  LayoutText t;
  t.encoding = encoding.value_or(DetectTextEncoding(bytes));
  if (t.encoding == TextEncoding::kShiftJis) {
    t.sjis = bytes;
    return t;
  }
  if (HasBom(bytes)) bytes.remove_prefix(kUtf8Bom.size());
  t.utf8 = bytes;
  t.sjis = Utf8ToSjis(t.utf8);
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = Utf8Length(bytes, i);
    t.invalid += n == 0;
    i += n == 0 ? 1 : n;
  }
  return t;
}

std::vector<TextLine> LayoutText::Lines() const {
  const std::vector<std::string_view> bytes = SplitLines(sjis);
  std::vector<TextLine> lines(bytes.begin(), bytes.end());
  if (encoding == TextEncoding::kShiftJis) return lines;
  // Line ends are ASCII, and every character gives its own bytes: the two split alike.
  const std::vector<std::string_view> chars = SplitLines(utf8);
  for (std::size_t i = 0; i < lines.size() && i < chars.size(); ++i) lines[i].utf8 = chars[i];
  return lines;
}

MemoText::Loaded MemoText::Load(std::string_view bytes) {
  LoadedText loaded = LoadText(bytes);
  Loaded out;
  out.lines = SplitAtNewline(loaded.text);
  out.badOffsets = std::move(loaded.badOffsets);
  out.encoding = loaded.encoding;
  return out;
}

// A line's text that some line's bytes are not what it encodes to.
struct MemoText::Seen {
  std::string_view bytes;
  bool same;          // every line of this text has those bytes
  std::size_t first;  // its first line's entry in byLine_
};

// A Shift-JIS text as read: its bytes, their text, and the text encoded back
// (empty where marks tell instead: a long file's).
struct MemoText::SjisRead {
  std::string_view bytes, utf8, again;
  const SjisMarks& marks;
  bool marked;
};

MemoText::LoadedText MemoText::LoadText(std::string_view bytes) {
  byLine_.clear();
  byText_.clear();
  keptUtf8_.clear();
  keptBytes_.clear();
  encoding_ = DetectTextEncoding(bytes);
  bom_ = HasBom(bytes);
  LoadedText out;
  out.encoding = encoding_;
  if (encoding_ == TextEncoding::kUtf8) {
    const std::size_t skip = bom_ ? kUtf8Bom.size() : 0;
    out.text = KeepInvalidBytes(bytes, skip, out.badOffsets);
    EndLinesWithNewline(out.text);
    out.sjis = SplitAtNewline(Utf8ToSjis(out.text));
    return out;
  }
  // One converter run each way for the whole file, not two per line: line ends
  // are ASCII and no Shift-JIS trail byte is a CR or an LF, so each line
  // converts as it would on its own, and the three texts split alike. A long
  // file is decoded with its characters that encode to other bytes marked
  // instead: the codec is stateless, so a line's bytes come back whole
  // exactly when it holds none of them.
  const bool marked = bytes.size() >= kSjisTablesFrom;
  SjisMarks marks;
  SjisDecoded decoded = marked ? SjisToUtf8Marked(bytes, marks) : SjisToUtf8(bytes);
  const std::string again = marked ? std::string() : Utf8ToSjis(decoded.utf8);
  out.badOffsets = std::move(decoded.badOffsets);
  const SjisRead read{bytes, decoded.utf8, again, marks, marked};
  std::unordered_map<std::string_view, Seen> kept = KeepOtherBytes(read, out.sjis);
  if (!kept.empty()) FindTextsThatEncodeAlike(read, kept);
  byText_.reserve(kept.size());
  for (const auto& [text, seen] : kept)
    if (seen.same) {
      const Kept& k = byLine_[seen.first];
      byText_.emplace(Utf8Of(k), BytesOf(k));
    }
  kept.clear();  // it views decoded.utf8, about to change
  out.text = std::move(decoded.utf8);
  EndLinesWithNewline(out.text);
  return out;
}

std::unordered_map<std::string_view, MemoText::Seen> MemoText::KeepOtherBytes(
    const SjisRead& read, std::vector<std::string>& sjis) {
  std::unordered_map<std::string_view, Seen> kept;
  kept.reserve(read.marks.changed.size());  // a kept line holds a changed character
  LineWalk raw(read.bytes), utf8(read.utf8), back(read.again);
  std::string_view r, u, b;
  auto next = read.marks.changed.begin();
  for (std::size_t i = 0; raw.Next(r) && utf8.Next(u) && (read.marked || back.Next(b)); ++i) {
    sjis.emplace_back(r);  // kept where it is not what its text encodes to
    if (read.marked) {
      const std::size_t end = static_cast<std::size_t>(r.data() - read.bytes.data()) + r.size();
      if (next == read.marks.changed.end() || *next >= end) continue;
      while (next != read.marks.changed.end() && *next < end) ++next;
    } else if (b == r) {
      continue;
    }
    auto [it, added] = kept.try_emplace(u, Seen{r, true, byLine_.size()});
    if (!added && it->second.bytes != r) it->second.same = false;
    byLine_.push_back({i, keptUtf8_.size(), u.size(), keptBytes_.size(), r.size()});
    keptUtf8_.insert(keptUtf8_.end(), u.begin(), u.end());
    keptBytes_.insert(keptBytes_.end(), r.begin(), r.end());
  }
  return kept;
}

void MemoText::FindTextsThatEncodeAlike(const SjisRead& read,
                                        std::unordered_map<std::string_view, Seen>& kept) const {
  // In a long file only a line with a twin can be one.
  LineWalk raw(read.bytes), utf8(read.utf8);
  std::string_view r, u;
  auto next = byLine_.begin();
  auto twin = read.marks.twins.begin();
  for (std::size_t i = 0; raw.Next(r) && utf8.Next(u); ++i) {
    if (next != byLine_.end() && next->line == i) {
      ++next;
      continue;
    }
    if (read.marked) {
      const std::size_t end = static_cast<std::size_t>(r.data() - read.bytes.data()) + r.size();
      while (twin != read.marks.twins.end() && *twin < end - r.size()) ++twin;
      if (twin == read.marks.twins.end() || *twin >= end) continue;
    }
    if (auto it = kept.find(u); it != kept.end()) it->second.same = false;
  }
}

std::vector<std::string> MemoText::Encode(const std::vector<std::string>& utf8Lines,
                                          std::size_t firstLine) const {
  // One converter run for all the lines.
  return WithKeptBytes(Utf8ToSjis(JoinWith(utf8Lines, "\n")), utf8Lines, firstLine);
}

std::vector<std::string> MemoText::WithKeptBytes(std::string_view sjis,
                                                 const std::vector<std::string>& utf8Lines,
                                                 std::size_t firstLine) const {
  std::vector<std::string> out = SplitAtNewline(sjis);
  out.resize(utf8Lines.size());
  if (byLine_.empty()) return out;
  auto kept = std::lower_bound(byLine_.begin(), byLine_.end(), firstLine,
                               [](const Kept& k, std::size_t line) { return k.line < line; });
  for (std::size_t i = 0; i < utf8Lines.size(); ++i) {
    while (kept != byLine_.end() && kept->line < firstLine + i) ++kept;
    if (kept != byLine_.end() && kept->line == firstLine + i && Utf8Of(*kept) == utf8Lines[i]) {
      out[i] = BytesOf(*kept);
      continue;
    }
    auto text = byText_.find(utf8Lines[i]);
    if (text != byText_.end()) out[i] = text->second;
  }
  return out;
}

MemoText::Stored MemoText::Store(const std::vector<std::string>& utf8Lines) const {
  if (encoding_ == TextEncoding::kUtf8) {
    Stored out;
    out.utf8 = true;
    out.bytes = std::string(bom_ ? kUtf8Bom : "") + RestoreKeptBytes(JoinWith(utf8Lines, "\r\n"));
    return out;
  }
  const std::string joined = JoinWith(utf8Lines, "\n");
  std::size_t unmappable = 0;
  const std::string sjis = Utf8ToSjis(joined, &unmappable);
  Stored out;
  if (unmappable == 0) {
    out.bytes = Join(WithKeptBytes(sjis, utf8Lines, 0));
    return out;
  }
  out.utf8 = true;
  out.bytes = std::string(kUtf8Bom) + JoinWith(utf8Lines, "\r\n");
  // Which characters: one at a time, only now that some are known to fail.
  std::unordered_map<std::string_view, bool> seen;
  for (std::size_t i = 0; i < joined.size();) {
    const std::size_t n = Utf8Length(joined, i);
    const std::string_view ch(joined.data() + i, n);
    i += n;
    if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x80) continue;
    if (!seen.try_emplace(ch, true).second) continue;
    std::size_t bad = 0;
    Utf8ToSjis(ch, &bad);
    if (bad != 0) out.missing += ch;
  }
  return out;
}

std::vector<std::string> MemoText::Split(std::string_view text) { return SplitAtNewline(text); }

std::string MemoText::Join(const std::vector<std::string>& lines) {
  return JoinWith(lines, "\r\n");
}

}  // namespace dotbento
