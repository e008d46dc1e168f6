#include "MemoText.h"

#include "platform/SjisCodec.h"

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

std::string JoinWith(const std::vector<std::string>& lines, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += sep;
    out += lines[i];
  }
  return out;
}

}  // namespace

TMemoText::Loaded TMemoText::Load(std::string_view bytes) {
  byLine_.clear();
  byText_.clear();
  struct Seen {
    std::string bytes;  // of its first line
    bool same;          // every line of this text had these bytes
    bool kept;          // and they are not what the text encodes to
  };
  std::unordered_map<std::string, Seen> seen;
  Loaded out;
  std::size_t start = 0;
  for (std::size_t i = 0;; ++i) {
    const bool end = i == bytes.size();
    if (!end && bytes[i] != '\r' && bytes[i] != '\n') continue;
    const std::string_view raw = bytes.substr(start, i - start);
    SjisDecoded d = SjisToUtf8(raw);
    for (std::size_t off : d.badOffsets) out.badOffsets.push_back(start + off);
    const bool kept = Utf8ToSjis(d.utf8) != raw;
    if (kept) byLine_[out.lines.size()] = Kept{d.utf8, std::string(raw)};
    auto [it, added] = seen.try_emplace(d.utf8, Seen{std::string(raw), true, kept});
    if (!added && it->second.bytes != raw) it->second.same = false;
    out.lines.push_back(std::move(d.utf8));
    if (end) break;
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  for (auto& [text, s] : seen)
    if (s.same && s.kept) byText_.emplace(text, std::move(s.bytes));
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

std::string TMemoText::Join(const std::vector<std::string>& lines) {
  return JoinWith(lines, "\r\n");
}

}  // namespace dotbento
