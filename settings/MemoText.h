#pragma once
// The text memo's Shift-JIS side: file bytes split into lines and decoded for
// the memo, and memo lines encoded back. A loaded line whose Unicode form does
// not encode to its own bytes (0x8790 decodes to U+2252, which encodes to 0x81E0)
// keeps its bytes while the line is unchanged. Plain C++; throws what the codec throws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dotbento {

// The UTF-8 byte-order mark that tells a stored text in UTF-8 from Shift-JIS.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A text file's bytes as the layout reads them: Shift-JIS as it is, UTF-8
// (with its mark) converted.
std::string TextFileToSjis(std::string_view bytes);

// The largest text file taken in: far more than an LCD shows, little enough to hold.
inline constexpr std::int64_t kMaxTextFileBytes = std::int64_t{16} << 20;

class TMemoText {
 public:
  struct Loaded {
    std::vector<std::string> lines;       // UTF-8, one per line; a final line end adds ""
    std::vector<std::size_t> badOffsets;  // file offsets of bytes that did not decode
  };

  // CR LF, LF and CR each end a line. Forgets the lines of the previous load.
  // Bytes that start with the UTF-8 byte-order mark are UTF-8, else Shift-JIS.
  Loaded Load(std::string_view bytes);

  struct Stored {
    std::string bytes;    // the file's content
    bool utf8 = false;    // written as UTF-8 with a byte-order mark
    std::string missing;  // UTF-8: each character that has no Shift-JIS code, once
  };
  // The file for the memo's lines: Shift-JIS (as Encode and Join make it), or
  // UTF-8 with a byte-order mark when a character has no Shift-JIS code, so
  // that nothing becomes '?'.
  Stored Store(const std::vector<std::string>& utf8Lines) const;

  // The Shift-JIS bytes of each UTF-8 line of the memo, in order; the first
  // of them is the memo's line firstLine.
  std::vector<std::string> Encode(const std::vector<std::string>& utf8Lines,
                                  std::size_t firstLine = 0) const;

  // Lines joined by CR LF, with nothing after the last one.
  static std::string Join(const std::vector<std::string>& lines);

 private:
  struct Kept {
    std::string utf8;
    std::string bytes;
  };
  std::unordered_map<std::size_t, Kept> byLine_;         // line index -> its text and bytes
  std::unordered_map<std::string, std::string> byText_;  // text -> bytes, where unambiguous
};

}  // namespace dotbento
