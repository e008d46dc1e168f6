#include "FileName.h"

#include "platform/FileIO.h"
#include "platform/SjisCodec.h"

namespace dotbento {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Where a path splits, found in one pass from the start: only then is it known
// which bytes are second bytes of two-byte characters.
struct Split {
  std::size_t delim = npos;  // last separator or drive mark
  bool rootDelim = false;    // it belongs to the directory ("/", "D:", "D:\", "\\")
  std::size_t dot = npos;    // last '.' after it
};

Split Scan(std::string_view p, const PathRules& r) {
  Split s;
  bool afterDelim = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    if (r.sjisTwoByte && IsSjisLeadByte(c)) {
      ++i;
      afterDelim = false;
      continue;
    }
    const bool drive = r.driveMark && c == ':';
    bool delim = drive;
    // A loop, not find(): a list of a thousand paths is split at start.
    for (std::size_t k = 0; k < r.separators.size() && !delim; ++k)
      delim = static_cast<unsigned char>(r.separators[k]) == c;
    if (delim) {
      s.delim = i;
      s.rootDelim = drive || i == 0 || afterDelim;
      s.dot = npos;
    } else if (c == '.') {
      s.dot = i;
    }
    afterDelim = delim;
  }
  return s;
}

std::string WithoutExt(std::string_view p, const PathRules& r) {
  const Split s = Scan(p, r);
  return std::string(s.dot == npos ? p : p.substr(0, s.dot));
}

}  // namespace

const PathRules& NativeRules() {
#ifdef _WIN32
  return kWindowsRules;
#else
  return kPosixRules;
#endif
}

std::string RemoveAll(std::string_view s, std::string_view sub) {
  if (sub.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t from = 0;
  for (std::size_t at; (at = s.find(sub, from)) != npos; from = at + sub.size())
    out.append(s, from, at - from);
  out.append(s, from, npos);
  return out;
}

std::string GetFileName(std::string_view path, const PathRules& r) {
  const Split s = Scan(path, r);
  return std::string(s.delim == npos ? path : path.substr(s.delim + 1));
}

std::string GetFilePath(std::string_view path, const PathRules& r) {
  const Split s = Scan(path, r);
  if (s.delim == npos) return {};
  return std::string(path.substr(0, s.rootDelim ? s.delim + 1 : s.delim));
}

std::string GetFileExt(std::string_view path, const PathRules& r) {
  const Split s = Scan(path, r);
  return s.dot == npos ? std::string() : std::string(path.substr(s.dot));
}

std::string FromIniName(std::string_view stored) {
  if (!stored.empty() && stored.front() == '#') stored.remove_prefix(1);
  return std::string(stored);
}

FileName::FileName(std::string_view path, const PathRules& r) : rules_(r) { SetName(path); }

void FileName::SetName(std::string_view text) {
  fullName = FromIniName(text);
  // One scan gives every part: the name starts after the last delimiter, so
  // its extension is the path's.
  const std::string_view full = fullName;
  const Split s = Scan(full, rules_);
  const std::size_t nameAt = s.delim == npos ? 0 : s.delim + 1;
  name = full.substr(nameAt);
  path = s.delim == npos ? std::string()
                         : std::string(full.substr(0, s.rootDelim ? s.delim + 1 : s.delim));
  ext = s.dot == npos ? std::string() : std::string(full.substr(s.dot));
  baseName = full.substr(nameAt, s.dot == npos ? npos : s.dot - nameAt);
  iniName = "#" + fullName;
}

std::string FileName::ChangeExt(std::string_view extWithoutDot) const {
  std::string s = WithoutExt(fullName, rules_);
  s += '.';
  s += extWithoutDot;
  return s;
}

bool FileName::Exists(const std::string& path) { return IsRegularFile(path); }

}  // namespace dotbento
