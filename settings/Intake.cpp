#include "Intake.h"

#include "fontx/fontx.h"
#include "platform/Ascii.h"
#include "utils_win/FName.h"

namespace dotbento {

TIntakePlan PlanFonts(const std::vector<std::string>& paths) {
  TIntakePlan plan;
  for (const std::string& path : paths) {
    switch (CheckFontxFile(path)) {
      case 0:
        plan.ank.push_back(path);
        break;
      case 1:
        plan.kanji.push_back(path);
        break;
      default:
        plan.refused.emplace_back(ErrorKind::kNotFont, "Unknown Codetype or not Fontx2 file",
                                  ErrorDetail{path});
        plan.kanji.clear();
        plan.ank.clear();
        return plan;
    }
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
