#pragma once
// The characters of a text under edit and which of them the fonts lack, kept
// line by line, so that an edit costs what it changes rather than the whole
// text. Missing is CheckCoverage's rule: a code outside the font's blocks or
// past its file's end, or no usable font of its kind; a Unicode kanji font is
// asked by code point and twin, as the layout asks. Each font is read again
// only when its file changes (another FileIdentity). Throws nothing of its own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/FileIO.h"
#include "render/TextLayout.h"

namespace dotbento {

class GlyphProbe;

class CoverageTally {
 public:
  CoverageTally();
  ~CoverageTally();
  CoverageTally(const CoverageTally&) = delete;
  CoverageTally& operator=(const CoverageTally&) = delete;

  // Lines [first, first + removed) of the text become lines (Shift-JIS, no
  // line ends); both are clamped to the text.
  void Replace(std::size_t first, std::size_t removed, std::vector<std::string> lines);
  const std::vector<std::string>& Lines() const { return lines_; }

  // How many distinct characters of the text the fonts of params lack: the
  // size of CheckCoverage(Lines(), params).missing.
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
  void Count(const std::string& line, int step);

  std::vector<std::string> lines_;
  std::vector<std::uint32_t> counts_;   // occurrences of each code in the text
  std::vector<std::uint16_t> present_;  // the codes whose count is not 0, in no order
  std::vector<std::uint32_t> where_;    // each present code's index in present_
  Font ank_, kanji_;
};

}  // namespace dotbento
