/*
 * Loads a settings file of "[section]" and "key=value" lines, answers lookups in it and writes it
 * back with the lines it did not change kept as they were. Parse stores lines ahead of the first
 * section in prelude_ and the rest in sections_, where body runs up to the last key and tail holds
 * what follows it. section_index_ and each section's keys map folded names to positions, so both
 * must stay in step with the lines. A load failure is kept in problem_, while refused or failed
 * writes throw. Changes stay in memory until Save, or Prepare followed by Commit, puts them on
 * disk.
 */
#include "IniFile.h"

#include <algorithm>
#include <utility>

#include "Ascii.h"
#include "Errors.h"
#include "FileIO.h"
#include "Lines.h"
#include "Messages.h"
#include "Numbers.h"

namespace dotbento {
namespace {

std::string WriteText(const std::string& path) {
  return Say({"Cannot write %1", "%1 に書き込めません"}, {path});
}

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  const std::size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

// Index entries and lookups must both pass through this, or names that differ only in case or
// outer blanks would not meet.
std::string Fold(std::string_view s) { return AsciiLower(Trim(s)); }

bool HasLineBreakOrNul(std::string_view s) {
  // The length is given because the NUL in the literal would otherwise end the set after "\r\n".
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The name of a "[name]" line, or false for any other line.
bool SectionName(std::string_view line, std::string_view* name) {
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() != '[') return false;
  const std::size_t close = t.find(']');
  // An opening bracket without a closing one makes no section; Parse then treats the line like any
  // other. Text after the bracket is ignored for the name but stays in the stored header.
  if (close == std::string_view::npos) return false;
  *name = Trim(t.substr(1, close - 1));
  return true;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  std::string data;
  try {
    data = ReadFileBytes(path_, kMaxFileBytes);
  } catch (const Error& e) {
    // A missing file is a first start; anything else the caller must hear of.
    if (e.Kind() != ErrorKind::kNotFound) problem_ = e;
    return;
  }
  // Checked before the byte order mark is removed, so the reported offset counts from the start of
  // the file. The text is parsed even when a problem is found.
  if (const auto at = FirstNonText(data)) problem_ = NotTextError(path_, *at);
  std::string_view text = data;
  // Editors that add the mark would otherwise hide the first section.
  if (text.substr(0, kBom.size()) == kBom) {
    bom_ = true;
    text.remove_prefix(kBom.size());
  }
  Parse(text);
}

// Gives the offset of the first byte that does not belong in a settings file. A NUL counts
// anywhere, other control characters except tab only before the first '=' of a line, so a value
// may hold them. The subtraction relies on SplitLines returning views into data.
std::optional<std::size_t> IniFile::FirstNonText(std::string_view data) const {
  if (const std::size_t nul = data.find('\0'); nul != std::string_view::npos) return nul;
  for (const std::string_view line : SplitLines(data)) {
    const std::string_view outside = line.substr(0, line.find('='));
    for (std::size_t i = 0; i < outside.size(); ++i) {
      const auto c = static_cast<unsigned char>(outside[i]);
      if (c < 0x20 && c != '\t') return static_cast<std::size_t>(outside.data() - data.data()) + i;
    }
  }
  return std::nullopt;
}

void IniFile::Parse(std::string_view data) {
  Section* sec = nullptr;
  for (const std::string_view line : SplitLines(data)) {
    std::string_view name;
    if (SectionName(line, &name)) {
      // emplace keeps an existing entry, so of two sections with the same name lookups see the
      // first; the second is still stored and written back.
      section_index_.emplace(Fold(name), sections_.size());
      sections_.push_back(Section{std::string(line), {}, {}, {}});
      // Taken anew after each push_back, which may move the sections already stored.
      sec = &sections_.back();
    } else if (sec == nullptr) {
      prelude_.emplace_back(line);
    } else {
      AddLine(sec, line, true);
    }
  }
}

// Adds one line to a section, as a key if it holds '='. With "x=1", "; note", "y=2" and a blank
// line read from the file, the note moves from tail to body when y arrives, and the blank line
// stays in tail. A key z written later lands after y and before the blank line.
void IniFile::AddLine(Section* sec, std::string_view text, bool from_file) {
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    sec->tail.emplace_back(text);
    return;
  }
  // Read from the file, the lines waiting in the tail lie before this key;
  // a written key goes after the last key and so before them.
  if (from_file) {
    for (std::string& t : sec->tail) sec->body.push_back(Line{std::move(t), false, 0, 0});
    sec->tail.clear();
  }
  const std::string_view raw = text.substr(eq + 1);
  const std::string_view value = Trim(raw);
  // The value is kept as an offset and length, which stay valid when the text moves. For "Size =
  // 12" the '=' is at 5, so value_pos is 6 + 1 = 7 and the length 2. An empty value is handled
  // apart because Trim then returns a view that does not point into raw.
  const std::size_t value_pos =
      value.empty() ? text.size() : eq + 1 + static_cast<std::size_t>(value.data() - raw.data());
  // The first of duplicate keys wins, as with sections. The index must be taken before the
  // push_back below.
  sec->keys.emplace(Fold(text.substr(0, eq)), sec->body.size());
  sec->body.push_back(Line{std::string(text), true, value_pos, value.size()});
}

// The pointer leads into the section's body, so use it before the next write, which may move or
// replace the line.
const IniFile::Line* IniFile::Find(std::string_view section, std::string_view key) const {
  const auto s = section_index_.find(Fold(section));
  if (s == section_index_.end()) return nullptr;
  const Section& sec = sections_[s->second];
  const auto k = sec.keys.find(Fold(key));
  return k == sec.keys.end() ? nullptr : &sec.body[k->second];
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
  const Line* line = Find(section, key);
  // Only a missing key gives def; a key with an empty value gives an empty string.
  if (line == nullptr) return std::string(def);
  std::string_view value = std::string_view(line->text).substr(line->value_pos, line->value_len);
  // One pair of surrounding quotes is not part of the value.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  // Cut at a NUL or at kMaxString bytes, whichever comes first.
  value = value.substr(0, std::min(value.find('\0'), kMaxString));
  return std::string(value);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t def) const {
  const Line* line = Find(section, key);
  if (line == nullptr) return def;
  std::string_view value = std::string_view(line->text).substr(line->value_pos, line->value_len);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = Trim(value.substr(1, value.size() - 2));
  const bool hex = value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X');
  if (hex) {
    // One to eight digits are a 32-bit pattern: 0xFFFFFFFF is -1.
    const std::string_view digits = value.substr(2);
    // Nine or more digits give def even when the extra ones are leading zeros.
    const auto v = digits.size() <= 8 ? ParseDigits(digits, 16, 0xFFFFFFFFu) : std::nullopt;
    return v ? static_cast<std::int32_t>(static_cast<std::uint32_t>(*v)) : def;
  }
  const auto v = ParseInteger(value, INT32_MIN, INT32_MAX, false);
  return v ? static_cast<std::int32_t>(*v) : def;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  // Any number other than 0 is true; a value ReadInteger cannot parse comes back as def.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const auto s = section_index_.find(Fold(section));
  if (s == section_index_.end()) return names;
  // Walks the body rather than the key index, so names come in file order with the file's
  // spelling, and a duplicate key is listed each time.
  for (const Line& line : sections_[s->second].body)
    if (line.is_key)
      names.emplace_back(Trim(std::string_view(line.text).substr(0, line.text.find('='))));
  return names;
}

bool IniFile::SectionExists(std::string_view section) const {
  // Stays true after ClearSection, which keeps the header.
  return section_index_.count(Fold(section)) != 0;
}

void IniFile::Refuse(const Wording& reason) const {
  throw Error(ErrorKind::kBadName, WriteText(path_) + "\n" + Say(reason), {path_});
}

// Sets a key in memory, adding the section or key where missing. The checks all come before the
// first change, so a refused write leaves the settings as they were.
void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // Anything that would read back as a different structure is refused.
  if (HasLineBreakOrNul(section))
    Refuse({"A section name cannot hold a line break or NUL",
            "セクション名に改行や NUL 文字は使えません"});
  // "[a]b]" would read back as section a.
  if (section.find(']') != std::string_view::npos)
    Refuse({"A section name cannot hold \"]\"", "セクション名に \"]\" は使えません"});
  if (HasLineBreakOrNul(key))
    Refuse({"A key name cannot hold a line break or NUL", "キー名に改行や NUL 文字は使えません"});
  // The first '=' splits a line, so key "a=b" with value 1 would read back as key a with value
  // "b=1".
  if (key.find('=') != std::string_view::npos)
    Refuse({"A key name cannot hold \"=\"", "キー名に \"=\" は使えません"});
  // "[x]=1" would read back as the start of section x.
  if (Trim(key).substr(0, 1) == "[")
    Refuse({"A key name cannot begin with \"[\"", "キー名を \"[\" で始めることはできません"});
  if (HasLineBreakOrNul(value))
    Refuse({"A value cannot hold a line break or NUL", "値に改行や NUL 文字は使えません"});
  // Quoted so that spaces at either end, and quotes of its own, survive reading.
  std::string quoted;
  // ReadString strips one pair of quotes, so a value that has its own pair needs a second around
  // it. A lone quote character is left as it is, since stripping needs at least two characters.
  if (!value.empty() && (Trim(value).size() != value.size() ||
                         (value.size() >= 2 && value.front() == '"' && value.back() == '"'))) {
    quoted = "\"" + std::string(value) + "\"";
    // value now views quoted, which therefore has to live until the end of the method.
    value = quoted;
  }

  std::string folded = Fold(section);
  auto s = section_index_.find(folded);
  if (s == section_index_.end()) {
    // The index is the size before the push_back below, which puts the new section at the end of
    // the file.
    s = section_index_.emplace(std::move(folded), sections_.size()).first;
    sections_.push_back(Section{"[" + std::string(Trim(section)) + "]", {}, {}, {}});
  }
  Section& sec = sections_[s->second];
  const auto k = sec.keys.find(Fold(key));
  if (k == sec.keys.end()) {
    AddLine(&sec, std::string(Trim(key)) + "=" + std::string(value), false);
    return;
  }
  // Keep the file's own spelling of the key.
  Line& line = sec.body[k->second];
  // A view into line.text, so the new text is built in full before it replaces the old one at the
  // end. Blanks around '=' are dropped: "Size = 12" set to 14 becomes "Size=14", with value_pos 4
  // + 1 = 5.
  const std::string_view old_key = Trim(std::string_view(line.text).substr(0, line.text.find('=')));
  std::string text = std::string(old_key) + "=" + std::string(value);
  const std::string_view v = Trim(value);
  line.value_pos = v.empty()
                       ? text.size()
                       : old_key.size() + 1 + static_cast<std::size_t>(v.data() - value.data());
  line.value_len = v.size();
  line.text = std::move(text);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

// Removes the keys and the lines between them; the header and the tail stay, so keys written later
// return to the same place in the file. Both containers must be emptied together, as keys holds
// positions in body.
void IniFile::ClearSection(std::string_view section) {
  const auto s = section_index_.find(Fold(section));
  if (s == section_index_.end()) return;
  sections_[s->second].body.clear();
  sections_[s->second].keys.clear();
}

namespace {

// The settings file's own message, with the OS reason FileCreateError gave.
[[noreturn]] void ThrowWriteError(const std::string& path, const Error& e) {
  std::string msg = WriteText(path);
  // A SysErrno of 0 means there is no system reason to add.
  if (e.SysErrno() != 0) msg += "\n" + SystemReason(e.SysErrno());
  throw Error(ErrorKind::kCannotWrite, msg, {path, e.SysErrno()});
}

}  // namespace

// Writes the settings to a temporary file beside the target; the old file stays until Commit. The
// first pass only adds up the size and must count just what the second pass writes: "[A]" and
// "x=1" take 5 bytes each with their line ends.
IniFile::PendingSave IniFile::Prepare() const {
  std::size_t size = 0;
  for (const std::string& l : prelude_) size += l.size() + 2;
  for (const Section& sec : sections_) {
    size += sec.header.size() + 2;
    for (const Line& l : sec.body) size += l.text.size() + 2;
    for (const std::string& l : sec.tail) size += l.size() + 2;
  }
  if (bom_) size += kBom.size();
  // What the next start would refuse to read is not written.
  if (size > static_cast<std::size_t>(kMaxFileBytes))
    throw Error(
        ErrorKind::kTooLarge,
        WriteText(path_) + "\n" +
            Say({"The settings would pass their 1 MB limit", "設定が上限の 1 MB を超えます"}),
        {path_, 0, static_cast<std::int64_t>(size), kMaxFileBytes});
  std::string data;
  data.reserve(size);
  if (bom_) data += kBom;
  // Lines are stored without their ends, so each one gets "\r\n" here, whatever the file had
  // before.
  auto put = [&data](const std::string& l) {
    data += l;
    data += "\r\n";
  };
  for (const std::string& l : prelude_) put(l);
  for (const Section& sec : sections_) {
    put(sec.header);
    for (const Line& l : sec.body) put(l.text);
    for (const std::string& l : sec.tail) put(l);
  }
  try {
    return PendingSave(path_, PendingFile(path_, data));
  } catch (const Error& e) {
    ThrowWriteError(path_, e);
  }
}

void IniFile::PendingSave::Commit() {
  try {
    file_.Commit();
  } catch (const Error& e) {
    ThrowWriteError(path_, e);
  }
}

// An error from either step leaves the settings in memory as they are, so Save can be tried again.
void IniFile::Save() const { Prepare().Commit(); }

}  // namespace dotbento
