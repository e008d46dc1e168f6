#pragma once
// Fonts of other formats taken in by the viewer: converted into the user's
// font folder as FONTX2 files named after their source, and Debian's
// Shinonome fonts for a first run. Failures throw ConvertError (the source)
// or FileCreateError (the folder or the file).
#include <string>
#include <vector>

#include "FontConvert.h"

namespace dotbento {

// True for the names the converter takes in: .bdf, .pcf, .pcf.gz, .otb, .ttf,
// .otf and .ttc, in any letter case.
bool IsConvertibleFontName(const std::string& path);

// The same as file-dialog patterns ("*.bdf", ...).
const std::vector<std::string>& ConvertibleFontPatterns();

struct IntakeFont {
  std::string path;  // the FONTX2 file in the font folder
  FontKind kind = FontKind::kAnk;
  bool reused = false;  // the same font was there already and was kept
  std::vector<std::string> warnings;
};

struct IntakeOptions {
  int pixelSize = 16;  // an outline font's size, or the strike of a font with several
};

// Converts source into folder (made when missing): "shnmk16.pcf.gz" becomes
// "shnmk16.fnt", an outline font at 16 px "ipag_16.fnt". A Unicode font with
// kana or kanji and single-byte glyphs gives both kinds, the ANK one "_ank".
// A name taken by a different font gets "-2", "-3", ...; a file with the very
// bytes of the conversion (the same source again) is reused.
std::vector<IntakeFont> ConvertForIntake(const std::string& source, const std::string& folder,
                                         const IntakeOptions& options = {});

// The X11 font folders of Debian and other systems, in the order searched.
const std::vector<std::string>& X11FontFolders();

struct ShinonomeFonts {
  std::string ank;    // shnm8x16r.pcf.gz, or empty when not found
  std::string kanji;  // shnmk16.pcf.gz, or empty
};

// The first of each found in folders. Fontconfig is not asked: Debian's
// default configuration hides bitmap fonts from it.
ShinonomeFonts FindShinonomeFonts(const std::vector<std::string>& folders = X11FontFolders());

// The fonts of a first run: the Shinonome fonts found, converted into folder.
// A font that fails is left out and its reason added to failures.
std::vector<IntakeFont> ConvertFirstRunFonts(
    const std::string& folder, std::vector<std::string>& failures,
    const std::vector<std::string>& fontFolders = X11FontFolders());

}  // namespace dotbento
