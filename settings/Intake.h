#pragma once
// What the window takes in from a drop, the command line or the font dialog,
// as a plan it carries out: the fonts for each list in the given order and
// the text file to open. Probes each font once; throws nothing of its own.
#include <string>
#include <vector>

#include "platform/Errors.h"

namespace dotbento {

struct TIntakePlan {
  std::vector<std::string> kanji, ank;  // fonts for each list, in the given order
  std::string text;                     // the text file to open; empty: none
  // Fonts refused, each with its reason: no FONTX2 file (kNotFont), or one
  // whose header or block table cannot be read (as ProbeFontxFile says). Any
  // refusal abandons the whole batch: no font of it is taken.
  std::vector<Error> refused;
};

// A drop: the ".fnt" files (any letter case) are the fonts; a ".txt" file is
// opened only when it is the whole drop. Everything else is left alone.
TIntakePlan PlanDrop(const std::vector<std::string>& paths);
// Paths chosen as fonts, whatever their names.
TIntakePlan PlanFonts(const std::vector<std::string>& paths);

}  // namespace dotbento
