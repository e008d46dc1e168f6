#pragma once
// Any font FreeType opens (BDF, PCF, .pcf.gz, OTB, TTF, OTF, TTC) as a FONTX2
// font in memory. Failures throw ConvertError, whose Failure() says whether
// the input or the options are at fault; what() names the input and the reason.
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fontx/CodeTable.h"
#include "fontx/FontxWriter.h"
#include "platform/Errors.h"

namespace dotbento {

struct ConvertOptions {
  std::optional<FontKind> kind;       // none: from the charset, or what the font holds
  int size = 0;                       // pixels: the strike, or the outline size; 0 none
  int cellWidth = 0, cellHeight = 0;  // 0: the font's own cell
  std::optional<std::string> name;    // none: from the input's file name
  CodeTable codes = CodeTable::kShiftJis;
  // Set from another thread to stop the conversion within a glyph or so
  // (ConvertFailure::kCancelled); none: it runs to the end.
  const std::atomic<bool>* cancel = nullptr;
};

struct Converted {
  FontxFont font;
  FontKind kind = FontKind::kAnk;
  CodeTable codes = CodeTable::kShiftJis;
  std::size_t glyphs = 0;             // codes that carry a glyph (blank padding not counted)
  bool fromUnicode = false;           // the font's codes were Unicode: either kind can be made
  std::vector<std::string> warnings;  // one line each, without the file's name
};

enum class ConvertFailure {
  kUnreadable,      // the input cannot be read
  kNotAFont,        // not a font FreeType opens, or one without bitmaps or outlines
  kUnknownCharset,  // a charset without a known code mapping
  kNoGlyphs,        // no glyph with a usable code
  kCellTooLarge,    // the font's own cell does not fit 1..255 pixels
  kUsage,           // options that do not fit the input (a size, a kind, a name)
  kCancelled,       // ConvertOptions::cancel was set
};

class ConvertError : public Error {
 public:
  ConvertError(ConvertFailure failure, const std::string& input, const std::string& reason);
  ConvertFailure Failure() const { return failure_; }
  const std::string& Reason() const { return reason_; }

 private:
  ConvertFailure failure_;
  std::string reason_;
};

// Whether FreeType opens the file at path as a font (of any format): the
// file is then taken in by its content, whatever its name.
bool FreeTypeOpens(const std::string& path);

// Converts the font file at path.
Converted ConvertFont(const std::string& path, const ConvertOptions& options);

// Converts a font held in memory; input names it in messages and gives the
// default font name.
Converted ConvertFontData(const std::string& data, const std::string& input,
                          const ConvertOptions& options);

// What a font needs asked before it is converted: an outline font a pixel
// size, a bitmap font of several strikes the choice of one (their heights).
struct FontFaceSizes {
  bool outline = false;
  std::vector<int> strikes;
};
FontFaceSizes ProbeFontSizes(const std::string& path);

// "kanji 16x16, Shift-JIS, 6,879 codes in 88 blocks, 6,878 glyphs with ink,
// 220,498 bytes" for a file of bytes, as check describes the file.
std::string ConvertSummary(const Converted& c, std::size_t bytes);

// Options that cannot apply to any font (a size or cell outside 1..255, a name
// the field cannot hold): the reason, or empty when they are sound.
std::string CheckConvertOptions(const ConvertOptions& options);

}  // namespace dotbento
