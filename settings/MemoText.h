#pragma once
// Text files in Shift-JIS or UTF-8: which one a file is, what the layout reads
// of it, and the text memo's side: file bytes split into lines and decoded for
// the memo, and memo lines encoded back. A loaded line whose Unicode form does
// not encode to its own bytes (0x8790 decodes to U+2252, which encodes to 0x81E0)
// keeps its bytes while the line is unchanged. Plain C++; throws what the codec throws.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/TextLayout.h"

namespace dotbento {

// The UTF-8 byte-order mark that tells a stored text in UTF-8 from Shift-JIS.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

enum class TextEncoding : std::uint8_t { kShiftJis, kUtf8 };

// UTF-8 when the bytes start with the byte-order mark, or are valid UTF-8 and
// hold at least one multi-byte sequence; else Shift-JIS (plain ASCII too).
TextEncoding DetectTextEncoding(std::string_view bytes);

// A text file as the layout reads it: its Shift-JIS bytes, and its characters
// when it is UTF-8 (without the mark; bytes that are no UTF-8 are '?' in sjis).
struct LayoutText {
  TextEncoding encoding = TextEncoding::kShiftJis;
  std::string sjis;
  std::string utf8;
  std::size_t invalid = 0;  // UTF-8: bytes that start no valid sequence
  // Its lines, viewing this object's strings.
  std::vector<TextLine> Lines() const;
};
// encoding: read as that, whatever the bytes look like; nothing: as detected.
LayoutText ReadLayoutText(std::string_view bytes, std::optional<TextEncoding> encoding = {});

// The largest text file taken in: far more than an LCD shows, little enough to hold.
inline constexpr std::int64_t kMaxTextFileBytes = std::int64_t{16} << 20;

class MemoText {
 public:
  MemoText() = default;
  // The kept lines are viewed where they are stored: no copies.
  MemoText(const MemoText&) = delete;
  MemoText& operator=(const MemoText&) = delete;
  MemoText(MemoText&&) = default;
  MemoText& operator=(MemoText&&) = default;

  struct Loaded {
    std::vector<std::string> lines;       // UTF-8, one per line; a final line end adds ""
    std::vector<std::size_t> badOffsets;  // file offsets of bytes that did not decode
    TextEncoding encoding = TextEncoding::kShiftJis;
  };

  // CR LF, LF and CR each end a line. Forgets the lines of the previous load.
  // The encoding is detected (DetectTextEncoding) and kept for Store. Bytes
  // that do not decode live on as U+F780..U+F7FF, in either encoding.
  Loaded Load(std::string_view bytes);

  // The same with the lines joined by '\n' in one string, as a memo takes a
  // text: a long file costs no string per line.
  struct LoadedText {
    std::string text;
    std::vector<std::size_t> badOffsets;
    TextEncoding encoding = TextEncoding::kShiftJis;
    std::vector<std::string> sjis;  // each line's bytes as Encode gives them now
  };
  LoadedText LoadText(std::string_view bytes);

  struct Stored {
    std::string bytes;    // the file's content
    bool utf8 = false;    // written as UTF-8
    std::string missing;  // a Shift-JIS text written as UTF-8 with a byte-order mark
                          // instead: each character that has no Shift-JIS code, once
  };
  // The file for the memo's lines in the encoding the text was loaded in. A
  // UTF-8 text keeps its byte-order mark or its lack of one; a Shift-JIS text
  // (also one never loaded) is as Encode and Join make it, or UTF-8 with a
  // byte-order mark when a character has no Shift-JIS code, so that nothing
  // becomes '?'.
  Stored Store(const std::vector<std::string>& utf8Lines) const;

  // The encoding of the text loaded last (Shift-JIS before any).
  TextEncoding Encoding() const { return encoding_; }

  // The Shift-JIS bytes of each UTF-8 line of the memo, in order; the first
  // of them is the memo's line firstLine.
  std::vector<std::string> Encode(const std::vector<std::string>& utf8Lines,
                                  std::size_t firstLine = 0) const;

  // Lines joined by CR LF, with nothing after the last one.
  static std::string Join(const std::vector<std::string>& lines);
  // The lines of a text joined by '\n' (LoadedText's), as Load gives them.
  static std::vector<std::string> Split(std::string_view text);

 private:
  // Encode's lines from their conversion joined by '\n' (sjis).
  std::vector<std::string> WithKeptBytes(std::string_view sjis,
                                         const std::vector<std::string>& utf8Lines,
                                         std::size_t firstLine) const;
  // The text and bytes of the lines that keep their bytes, each kept once
  // in two buffers (a vector's storage stays put when the object moves).
  struct Kept {
    std::size_t line;
    std::size_t utf8At, utf8Size;
    std::size_t bytesAt, bytesSize;
  };
  std::string_view Utf8Of(const Kept& k) const { return {keptUtf8_.data() + k.utf8At, k.utf8Size}; }
  std::string_view BytesOf(const Kept& k) const {
    return {keptBytes_.data() + k.bytesAt, k.bytesSize};
  }
  // LoadText's steps for a Shift-JIS text: the lines whose bytes are not what
  // their text encodes to, kept by line with sjis given every line's bytes,
  // and by text while every line of that text has them; then those texts
  // that a line encoding to its own bytes has too, no longer the same.
  struct Seen;
  struct SjisRead;
  std::unordered_map<std::string_view, Seen> KeepOtherBytes(const SjisRead& read,
                                                            std::vector<std::string>& sjis);
  void FindTextsThatEncodeAlike(const SjisRead& read,
                                std::unordered_map<std::string_view, Seen>& kept) const;
  std::vector<char> keptUtf8_, keptBytes_;
  std::vector<Kept> byLine_;  // by ascending line index
  // Text -> bytes, where unambiguous; both view the buffers above.
  std::unordered_map<std::string_view, std::string_view> byText_;
  TextEncoding encoding_ = TextEncoding::kShiftJis;
  bool bom_ = false;  // a UTF-8 text that began with the byte-order mark
};

}  // namespace dotbento
