#pragma once
// The text layout on the LCD bitmap: Shift-JIS lines set glyph by glyph with
// a single-byte (ANK) font and a double-byte (kanji) font at their own size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"

namespace dotbento {

struct LayoutParams {
  std::string ankFontPath;    // empty: none selected
  std::string kanjiFontPath;  // empty: none selected
  std::int32_t gapX = 0;
  std::int32_t gapY = 0;
  std::int32_t tabCount = 4;
  std::int32_t limitX = 360;  // the largest x at which a glyph may start
  std::int32_t limitY = 300;  // the largest y at which a line may start
};

// Lines of a text: CR LF, LF and CR each end a line; a final line ending does
// not start another line. The views point into text.
std::vector<std::string_view> SplitLines(std::string_view text);

// Lines handed to the layout one at a time, so that a long text is never
// converted past the last line that can draw. The view stays valid until the
// next call.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual bool Next(std::string_view& line) = 0;
};

// Clears target to white and lays the lines out on it. A font that does not
// exist (or an empty path) is skipped and takes no room; one that exists but
// cannot be opened throws FileOpenError with the pixels drawn so far kept.
// Each font is opened at most once per call and read as it is on disk.
// Returns the part of target the glyph cells cover: white all around it.
Rect DrawText(const std::vector<std::string_view>& lines, const LayoutParams& params,
              Bitmap& target);
Rect DrawText(LineSource& lines, const LayoutParams& params, Bitmap& target);

}  // namespace dotbento
