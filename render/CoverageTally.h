#pragma once
// The characters of a text under edit and which of them the fonts lack, kept
// line by line, so that an edit costs what it changes rather than the whole
// text. Missing is CheckCoverage's rule: a code outside the font's blocks or
// past its file's end, or no usable font of its kind; a Unicode kanji font is
// asked by the characters a line carries (code point and twin), as the
// layout draws them. Each font is read again only when its file changes
// (another FileIdentity). Throws nothing of its own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/FileIO.h"
#include "render/TextLayout.h"

namespace dotbento {

class GlyphProbe;

// The lines an edit of a text replaces: from line `from`, `removed` old lines
// give way to `added` new ones.
struct LineSplice {
  std::size_t from = 0, removed = 0, added = 0;
  bool operator==(const LineSplice& o) const {
    return from == o.from && removed == o.removed && added == o.added;
  }
};

// The splice of an edit whose changed lines now run from firstLine to
// lastLine of a text of lineCount lines that had oldLineCount before: the
// lines around them stay where they were. Nothing when no splice gives that
// text (the whole text is then taken again).
std::optional<LineSplice> SpliceOfEdit(long long firstLine, long long lastLine, long long lineCount,
                                       std::size_t oldLineCount);

class CoverageTally {
 public:
  CoverageTally();
  ~CoverageTally();
  CoverageTally(const CoverageTally&) = delete;
  CoverageTally& operator=(const CoverageTally&) = delete;

  // Lines [first, first + removed) of the text become lines: their Shift-JIS
  // bytes (no line ends) and, as a TextLine carries them, their characters in
  // UTF-8 (chars empty, or a line of it empty: those the bytes decode to).
  // Both are clamped to the text.
  void Replace(std::size_t first, std::size_t removed, std::vector<std::string> lines,
               std::vector<std::string> chars = {});
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::vector<std::string>& Chars() const { return chars_; }
  // The text as the layout takes it; views into this tally until the next Replace.
  std::vector<TextLine> TextLines() const;
  // The same, handed out as the layout reads it: nothing is made for the lines
  // it does not reach. Views into this tally until the next Replace.
  class Source : public LineSource {
   public:
    explicit Source(const CoverageTally& tally) : tally_(tally) {}
    bool Next(TextLine& line) override {
      if (next_ >= tally_.lines_.size()) return false;
      line = {tally_.lines_[next_], tally_.chars_[next_]};
      ++next_;
      return true;
    }

   private:
    const CoverageTally& tally_;
    std::size_t next_ = 0;
  };

  // How many distinct characters of the text the fonts of params lack: the
  // size of CheckCoverage(TextLines(), params).missing.
  std::size_t MissingCount(const LayoutParams& params);

  // The cells of a placement of this text (or any other) whose glyph the
  // fonts of params lack, as MissingCells finds them.
  std::vector<Rect> MissingCells(const TextPlacement& placement, const LayoutParams& params);

 private:
  struct Font {
    std::string path;
    std::optional<CodeTable> table;
    std::optional<FileIdentity> stamp;
    std::unique_ptr<GlyphProbe> probe;
  };
  GlyphProbe& Probe(Font& font, const std::string& path, FontSlot slot,
                    std::optional<CodeTable> table = std::nullopt);
  void Count(const std::string& bytes, const std::string& chars, int step);
  void Recount(bool byChars);
  struct Entry {
    std::uint32_t count = 0;  // occurrences in the text
    std::uint32_t where = 0;  // while count is not 0: the key's index in present_
  };
  Entry& At(std::uint32_t key);

  std::vector<std::string> lines_;
  std::vector<std::string> chars_;  // as many as lines_
  // The counts follow one reading of the lines, as the layout reads them for
  // the kanji font of the last count: their characters (a Unicode font) or
  // their bytes. Keys: a byte, a Shift-JIS code, or kPointKey + a code point.
  bool byChars_ = false;
  // The keys below 0x20000 (the BMP's code points and below), in pages of 256.
  std::unique_ptr<Entry[]> flat_[0x20000 >> 8];
  std::unordered_map<std::uint32_t, Entry> others_;  // code points past the BMP
  std::vector<std::uint32_t> present_;               // the keys whose count is not 0, in no order
  Font ank_, kanji_;
};

}  // namespace dotbento
