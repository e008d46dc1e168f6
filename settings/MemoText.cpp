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

}  // namespace

std::string TextFileToSjis(std::string_view bytes) {
  if (bytes.substr(0, kUtf8Bom.size()) != kUtf8Bom) return std::string(bytes);
  return Utf8ToSjis(bytes.substr(kUtf8Bom.size()));
}

TMemoText::Loaded TMemoText::Load(std::string_view bytes) {
  byLine_.clear();
  byText_.clear();
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    Loaded out;
    for (std::string_view line : SplitAtLineEnds(bytes.substr(kUtf8Bom.size())))
      out.lines.emplace_back(line);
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
