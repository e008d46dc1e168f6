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
  // Set from another thread to stop (ConvertFailure::kCancelled): nothing is written.
  const std::atomic<bool>* cancel = nullptr;
};

// The pixel size to ask for before a font of these sizes is converted: an
// outline font any size, offered the one remembered (1..255) and remembered
// again; a font of several strikes one of them, the remembered one when it is
// there, else its first; a font of one strike asks nothing (offered is taken).
struct PixelSizeQuestion {
  bool ask = false;
  std::vector<int> choices;  // empty: any size
  int offered = IntakeOptions().pixelSize;
  bool remember = false;  // the answer becomes the remembered size
};
PixelSizeQuestion PixelSizeToAsk(const FontFaceSizes& sizes, int remembered);

// Converts source into folder (made when missing): "shnmk16.pcf.gz" becomes
// "shnmk16.fnt", an outline font at 16 px "ipag_16.fnt". A Unicode font with
// kana or kanji and single-byte glyphs gives both kinds, the ANK one "_ank".
// A name taken by a different font gets "-2", "-3", ...; a file with the very
// bytes of the conversion (the same source again) is reused.
std::vector<IntakeFont> ConvertForIntake(const std::string& source, const std::string& folder,
                                         const IntakeOptions& options = {});

// The X11 font folders of Debian and other systems, in the order searched.
const std::vector<std::string>& X11FontFolders();

// The sources of the regular (upright, medium) Shinonome family the first of
// folders holds: the JIS X 0201 ANK fonts shnm6x12r, shnm7x14r, shnm8x16r and
// shnm9x18r, and the kanji fonts shnmk12, shnmk14 and shnmk16 each with its
// min, maru and p faces, those installed, in that order. Fontconfig is not
// asked: Debian's default configuration hides bitmap fonts from it.
std::vector<std::string> FindShinonomeFamily(
    const std::vector<std::string>& folders = X11FontFolders());

// The FONTX2 names of the pair a first run selects: the 16-dot kanji font and
// the 8x16 ANK font.
inline constexpr const char* kFirstRunKanji = "shnmk16.fnt";
inline constexpr const char* kFirstRunAnk = "shnm8x16r.fnt";

}  // namespace dotbento
