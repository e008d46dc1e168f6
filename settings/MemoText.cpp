#include "MemoText.h"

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

// The layout's lines, and an empty last line after a final line end, as the
// memo shows it.
std::vector<std::string_view> SplitAtLineEnds(std::string_view s) {
  std::vector<std::string_view> lines = SplitLines(s);
  if (s.empty() || s.back() == '\r' || s.back() == '\n') lines.push_back(s.substr(s.size()));
  return lines;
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

TMemoText::Loaded TMemoText::Load(std::string_view bytes) {
  byLine_.clear();
  byText_.clear();
  encoding_ = DetectTextEncoding(bytes);
  bom_ = HasBom(bytes);
  if (encoding_ == TextEncoding::kUtf8) {
    Loaded out;
    out.encoding = encoding_;
    const std::size_t skip = bom_ ? kUtf8Bom.size() : 0;
    const std::string text = KeepInvalidBytes(bytes, skip, out.badOffsets);
    for (std::string_view line : SplitAtLineEnds(text)) out.lines.emplace_back(line);
    return out;
  }
  // One converter run each way for the whole file, not two per line: line ends
  // are ASCII and no Shift-JIS trail byte is a CR or an LF, so each line
  // converts as it would on its own, and the three texts split alike.
  SjisDecoded decoded = SjisToUtf8(bytes);
  const std::string again = Utf8ToSjis(decoded.utf8);
  const std::vector<std::string_view> raw = SplitAtLineEnds(bytes);
  const std::vector<std::string_view> utf8 = SplitAtLineEnds(decoded.utf8);
  const std::vector<std::string_view> back = SplitAtLineEnds(again);
  Loaded out;
  out.badOffsets = std::move(decoded.badOffsets);
  out.lines.reserve(utf8.size());
  // Texts of the lines whose bytes are not what their text encodes to, with
  // those bytes while every line of that text has them.
  struct Seen {
    std::string_view bytes;
    bool same;
  };
  std::unordered_map<std::string_view, Seen> kept;
  std::vector<bool> isKept(utf8.size(), false);
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    out.lines.emplace_back(utf8[i]);
    if (back[i] == raw[i]) continue;
    isKept[i] = true;
    byLine_[i] = Kept{std::string(utf8[i]), std::string(raw[i])};
    auto [it, added] = kept.try_emplace(utf8[i], Seen{raw[i], true});
    if (!added && it->second.bytes != raw[i]) it->second.same = false;
  }
  // A line of the same text that encodes to its own bytes has other bytes.
  if (!kept.empty())
    for (std::size_t i = 0; i < utf8.size(); ++i)
      if (!isKept[i])
        if (auto it = kept.find(utf8[i]); it != kept.end()) it->second.same = false;
  for (const auto& [text, s] : kept)
    if (s.same) byText_.emplace(text, s.bytes);
  return out;
}

std::vector<std::string> TMemoText::Encode(const std::vector<std::string>& utf8Lines,
                                           std::size_t firstLine) const {
  // One converter run for all the lines: the layout asks for them on every keystroke.
  std::vector<std::string> out = SplitAtNewline(Utf8ToSjis(JoinWith(utf8Lines, "\n")));
  out.resize(utf8Lines.size());
  if (byLine_.empty()) return out;
  for (std::size_t i = 0; i < utf8Lines.size(); ++i) {
    auto line = byLine_.find(firstLine + i);
    if (line != byLine_.end() && line->second.utf8 == utf8Lines[i]) {
      out[i] = line->second.bytes;
      continue;
    }
    auto text = byText_.find(utf8Lines[i]);
    if (text != byText_.end()) out[i] = text->second;
  }
  return out;
}

TMemoText::Stored TMemoText::Store(const std::vector<std::string>& utf8Lines) const {
  if (encoding_ == TextEncoding::kUtf8) {
    Stored out;
    out.utf8 = true;
    out.bytes = std::string(bom_ ? kUtf8Bom : "") + RestoreKeptBytes(JoinWith(utf8Lines, "\r\n"));
    return out;
  }
  const std::string joined = JoinWith(utf8Lines, "\n");
  std::size_t unmappable = 0;
  Utf8ToSjis(joined, &unmappable);
  Stored out;
  if (unmappable == 0) {
    out.bytes = Join(Encode(utf8Lines));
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

std::string TMemoText::Join(const std::vector<std::string>& lines) {
  return JoinWith(lines, "\r\n");
}

}  // namespace dotbento
