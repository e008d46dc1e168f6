#include "Intake.h"

#include "fontx/fontx.h"
#include "platform/Ascii.h"
#include "utils_win/FName.h"

namespace dotbento {

TIntakePlan PlanFonts(const std::vector<std::string>& paths) {
  TIntakePlan plan;
  const auto refuse = [&plan](Error reason) {
    plan.refused.push_back(std::move(reason));
    plan.kanji.clear();
    plan.ank.clear();
  };
  for (const std::string& path : paths) {
    const int codetype = CheckFontxFile(path);
    if (codetype != 0 && codetype != 1) {
      refuse(Error(ErrorKind::kNotFont, "Unknown Codetype or not Fontx2 file", {path}));
      return plan;
    }
    // A FONTX2 file whose header or block table cannot be read is named with its reason.
    if (std::optional<Error> unusable = ProbeFontxFile(path)) {
      refuse(std::move(*unusable));
      return plan;
    }
    (codetype == 0 ? plan.ank : plan.kanji).push_back(path);
  }
  return plan;
}

TIntakePlan PlanDrop(const std::vector<std::string>& paths) {
  std::vector<std::string> fonts, texts;
  for (const std::string& path : paths) {
    const std::string ext = AsciiLower(GetFileExt(path));
    if (ext == ".fnt") fonts.push_back(path);
    if (ext == ".txt") texts.push_back(path);
  }
  TIntakePlan plan = PlanFonts(fonts);
  if (paths.size() == 1 && texts.size() == 1) plan.text = texts.front();
  return plan;
}

}  // namespace dotbento
