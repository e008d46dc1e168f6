/*
 * Turns a font file of another format into one or two FONTX2 files in a folder, and finds
 * installed Shinonome sources. PixelSizeToAsk turns probed sizes into the question for the user,
 * whose answer reaches ConvertForIntake as options.pixelSize. ConvertForIntake finishes its
 * conversions in memory before touching the folder, and Place then settles on a file name for each
 * result.
 */
#include "FontIntake.h"

#include <algorithm>

#include "platform/Ascii.h"
#include "platform/FileIO.h"
#include "platform/FileName.h"
#include "platform/Messages.h"

namespace dotbento {

PixelSizeQuestion PixelSizeToAsk(const FontFaceSizes& sizes, int remembered) {
  PixelSizeQuestion q;
  // Clamped before use, so a remembered 300 is offered as 255 and a 0 as 1.
  remembered = std::clamp(remembered, 1, 255);
  if (sizes.outline) {
    q.ask = q.remember = true;
    q.offered = remembered;
  } else if (sizes.strikes.size() > 1) {
    const std::vector<int>& s = sizes.strikes;
    q.ask = true;
    q.choices = s;
    // With strikes 12, 14 and 16, a remembered 14 is offered as it is, while 20 falls back to 12.
    // The size check above guarantees that front() exists.
    q.offered = std::find(s.begin(), s.end(), remembered) != s.end() ? remembered : s.front();
  }
  return q;
}
namespace {

constexpr const char* kExtensions[] = {".bdf", ".pcf", ".pcf.gz", ".otb", ".ttf", ".otf", ".ttc"};
constexpr int kMaxSuffix = 9999;

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool HoldsExactly(const std::string& path, const std::string& bytes) {
  try {
    // A larger file is refused at its size; a smaller one compares unequal.
    return ReadFileBytes(path, static_cast<std::int64_t>(bytes.size())) == bytes;
  } catch (const Error&) {
    // A file that cannot be read counts as different, so Place goes on to the next number instead
    // of failing.
    return false;
  }
}

// The first free name of name, name-2, name-3, ... in folder, or the one that
// already holds these bytes.
IntakeFont Place(const std::string& folder, const std::string& name, const std::string& bytes) {
  // The search ends at the first free name, so identical bytes under a later number are not found
  // when an earlier name is free.
  for (int n = 1; n <= kMaxSuffix; ++n) {
    IntakeFont font;
    font.path = folder + "/" + name + (n > 1 ? "-" + std::to_string(n) : "") + ".fnt";
    if (!PathTaken(font.path)) {
      WriteFileAtomic(font.path, bytes);
      return font;
    }
    if (HoldsExactly(font.path, bytes)) {
      font.reused = true;
      return font;
    }
  }
  throw FileCreateError(folder + "/" + name + ".fnt",
                        Say({"no free name up to -9999", "-9999 まで空いた名前がありません"}));
}

}  // namespace

bool IsConvertibleFontName(const std::string& path) {
  const std::string name = AsciiLower(GetFileName(path));
  // The strict length test refuses a name that is nothing but an extension, such as ".bdf".
  for (const char* ext : kExtensions)
    if (name.size() > std::char_traits<char>::length(ext) && EndsWith(name, ext)) return true;
  return false;
}

const std::vector<std::string>& ConvertibleFontPatterns() {
  static const std::vector<std::string> patterns = [] {
    std::vector<std::string> p;
    for (const char* ext : kExtensions) p.push_back(std::string("*") + ext);
    return p;
  }();
  return patterns;
}

std::vector<IntakeFont> ConvertForIntake(const std::string& source, const std::string& folder,
                                         const IntakeOptions& options) {
  const FontFaceSizes sizes = ProbeFontSizes(source);
  ConvertOptions o;
  o.cancel = options.cancel;
  // A bitmap font with a single strike keeps size 0, so the default of 16 is not forced on, say, a
  // 12-pixel font.
  if (sizes.outline || sizes.strikes.size() > 1) o.size = options.pixelSize;
  std::vector<Converted> made{ConvertFont(source, o)};
  // A Unicode source that came out as kanji is converted a second time for its ANK glyphs. Finding
  // none is no failure; other errors, a cancel among them, still end the intake.
  if (made[0].fromUnicode && made[0].kind == FontKind::kKanji) {
    o.kind = FontKind::kAnk;
    try {
      made.push_back(ConvertFont(source, o));
    } catch (const ConvertError& e) {
      if (e.Failure() != ConvertFailure::kNoGlyphs) throw;  // kanji alone, then
    }
  }
  std::string base = GetFileName(source);
  // Cuts at the first dot so that ".pcf.gz" goes whole; "my.font.ttf" therefore becomes "my", and
  // ".ttf" leaves nothing and becomes "font".
  base = base.substr(0, base.find('.'));
  if (base.empty()) base = "font";
  if (sizes.outline) base += "_" + std::to_string(options.pixelSize);

  // A cancel after the last glyph still keeps nothing.
  if (options.cancel && options.cancel->load())
    throw ConvertError(ConvertFailure::kCancelled, source, Say({"cancelled", "中止しました"}));
  // Created only after the conversions and the last cancel check, so a failure up to here leaves
  // the disk unchanged.
  CreateDirectories(folder);
  std::vector<IntakeFont> fonts;
  for (std::size_t i = 0; i < made.size(); ++i) {
    IntakeFont font = Place(folder, i == 0 ? base : base + "_ank", FontxBytes(made[i].font));
    font.kind = made[i].kind;
    font.warnings = made[i].warnings;
    fonts.push_back(font);
  }
  return fonts;
}

const std::vector<std::string>& X11FontFolders() {
  static const std::vector<std::string> folders = {
      "/usr/share/fonts/X11/misc",      // Debian, Ubuntu
      "/usr/share/fonts/misc",          // Arch
      "/usr/share/X11/fonts/misc",      // Fedora
      "/usr/X11R6/lib/X11/fonts/misc",  // older systems
  };
  return folders;
}

std::vector<std::string> FindShinonomeFamily(const std::vector<std::string>& folders) {
  std::vector<std::string> names = {"shnm6x12r", "shnm7x14r", "shnm8x16r", "shnm9x18r"};
  for (const char* size : {"12", "14", "16"})
    for (const char* face : {"", "min", "maru", "p"})
      names.push_back(std::string("shnmk") + size + face);
  // Results follow the order of names, not of folders; the break below lets the earliest folder
  // win, so a font installed twice is listed once.
  std::vector<std::string> found;
  for (const std::string& name : names) {
    for (const std::string& folder : folders) {
      const std::string path = folder + "/" + name + ".pcf.gz";
      if (IsRegularFile(path)) {
        found.push_back(path);
        break;
      }
    }
  }
  return found;
}

}  // namespace dotbento
