#pragma once
// The settings file as an in-memory document with profile-string INI rules.
// Reads never fail (defaults instead); writes change only the document, Save()
// replaces the file atomically. Errors are dotbento::Error with the shown text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "platform/Messages.h"

namespace dotbento {

class IniFile {
 public:
  // Reads path now. A missing, unreadable or non-regular file reads as empty,
  // and so does one larger than kMaxFileBytes (nothing of it is read). A UTF-8
  // byte-order mark at the start is skipped, and written again by Save.
  explicit IniFile(std::string path);

  const std::string& Path() const { return path_; }
  // Why the file is no settings file to take: it exists but cannot be opened
  // or read, passes kMaxFileBytes, or holds a NUL byte or a control character
  // outside a value (such a document is read all the same). None when missing.
  const std::optional<Error>& Problem() const { return problem_; }

  // Section and key names match ignoring ASCII case and surrounding blanks;
  // the first section and the first key of a name count. At most kMaxString
  // bytes of a value are returned, and nothing from a NUL on.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  // "0x" followed by 1 to 8 hex digits (two's complement), else a whole decimal
  // 32-bit number with an optional sign, either within one pair of quotes or
  // not; anything else gives def.
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const;
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  // The key names of the section, trimmed, in file order (those whose reads
  // the first of a name answers), so a reader need not guess which exist.
  std::vector<std::string> KeyNames(std::string_view section) const;
  // True when a section of that name is in the document, even without keys.
  bool SectionExists(std::string_view section) const;

  // An existing key keeps its place, a new one goes after its section's last
  // key, a new section at the end. Names or values that would add lines or
  // sections throw Error ("<path> に書き込めません" and the reason) and change nothing.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // Drops every line of the section's body (the first section of the name),
  // keeping its place: what is written next is all it holds.
  void ClearSection(std::string_view section);

  // Writes the document with CR LF line ends over Path() atomically. Throws
  // Error "<path> に書き込めません", then "\n" and the OS reason; the old file stays.
  // A document the reader would refuse (past kMaxFileBytes) is not written.
  void Save() const;
  // The same in two steps: the new file is written and flushed beside the old
  // one, and put in place by Commit, so other files can be saved in between.
  class PendingSave {
   public:
    void Commit();

   private:
    friend class IniFile;
    PendingSave(std::string path, PendingFile file)
        : path_(std::move(path)), file_(std::move(file)) {}
    std::string path_;
    PendingFile file_;
  };
  PendingSave Prepare() const;

  static constexpr std::size_t kMaxString = 2047;
  static constexpr std::int64_t kMaxFileBytes = 1 << 20;

 private:
  struct Line {
    std::string text;  // verbatim, without its line end
    bool is_key = false;
    std::size_t value_pos = 0;  // trimmed value within text, for key lines
    std::size_t value_len = 0;
  };
  struct Section {
    std::string header;
    // body ends with the last key line; non-key lines after it wait in tail,
    // so a new key is a push_back and still lands after the last key.
    std::vector<Line> body;
    std::vector<std::string> tail;
    std::unordered_map<std::string, std::size_t> keys;  // folded name -> body index
  };

  void Parse(std::string_view data);
  // The first byte no settings text has: NUL anywhere, another control
  // character outside a value (paths in values may hold any byte).
  std::optional<std::size_t> FirstNonText(std::string_view data) const;
  void AddLine(Section* sec, std::string_view text, bool from_file);
  const Line* Find(std::string_view section, std::string_view key) const;
  [[noreturn]] void Refuse(const Wording& reason) const;

  std::string path_;
  std::optional<Error> problem_;
  bool bom_ = false;
  std::vector<std::string> prelude_;  // lines before the first section
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> section_index_;  // folded name -> first
};

}  // namespace dotbento
