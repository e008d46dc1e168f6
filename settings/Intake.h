#pragma once
// What the window takes in from a drop, the command line or the font dialog,
// as a plan it carries out: the fonts for each list in the given order, the
// fonts of other formats to convert first, and the text file to open. Probes
// each FONTX2 font once; throws nothing of its own.
#include <cstddef>
#include <string>
#include <vector>

#include "convert/FontIntake.h"
#include "platform/Errors.h"

namespace dotbento {

// A font of another format (IsConvertibleFontName), converted into the font
// folder when the plan is carried out.
struct ConvertEntry {
  std::string path;
  std::size_t kanjiAt = 0, ankAt = 0;  // the plan's fonts of each kind before it
};

struct IntakePlan {
  std::vector<std::string> kanji, ank;  // fonts for each list, in the given order
  std::string text;                     // the text file to open; empty: none
  bool textBesideFonts = false;         // it came with other files: say that it is opened
  // Fonts refused, each with its reason as ProbeFontxFile gives it (a file
  // that cannot be opened, no FONTX2 file, a header or block table cut short);
  // the batch's other fonts are taken.
  std::vector<Error> refused;
  std::vector<ConvertEntry> convert;  // in the given order
};

// The fonts made from each convert entry (made[i] from plan.convert[i]; none
// for one that failed) put into the plan's lists where their sources stood.
// The plan's convert entries are done with then.
void AddConverted(IntakePlan& plan, const std::vector<std::vector<IntakeFont>>& made);

// A drop, or files from the command line or a file manager, each taken by its
// content: the first ".txt" file (any letter case) that is no FONTX2 file is
// the text; any other file is a font (PlanFonts). Further text files are refused.
IntakePlan PlanDrop(const std::vector<std::string>& paths);
// Paths chosen as fonts, whatever their names: a FONTX2 file (known by its
// signature) is listed, another font FreeType opens (or named as one, so that
// the converter says why not) is converted, and anything else is refused with
// its reason.
IntakePlan PlanFonts(const std::vector<std::string>& paths);

}  // namespace dotbento
