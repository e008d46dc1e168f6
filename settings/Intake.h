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

// A drop: the ".fnt" files (any letter case) and the fonts the converter
// takes are the fonts; a ".txt" file is opened only when it is the whole drop.
// Everything else is left alone.
IntakePlan PlanDrop(const std::vector<std::string>& paths);
// Paths chosen as fonts, whatever their names: those with a name the
// converter takes are converted, the others must be FONTX2 files.
IntakePlan PlanFonts(const std::vector<std::string>& paths);

}  // namespace dotbento
