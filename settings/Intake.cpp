#include "Intake.h"

#include "fontx/FontxReader.h"
#include "platform/Ascii.h"
#include "platform/FileName.h"

namespace dotbento {

IntakePlan PlanFonts(const std::vector<std::string>& paths) {
  IntakePlan plan;
  for (const std::string& path : paths) {
    if (IsConvertibleFontName(path)) {
      plan.convert.push_back({path, plan.kanji.size(), plan.ank.size()});
      continue;
    }
    // A file that cannot be taken in is named with its reason; the others go on.
    std::optional<FontKind> kind;
    if (std::optional<Error> unusable = ProbeFontxFile(path, &kind)) {
      plan.refused.push_back(std::move(*unusable));
      continue;
    }
    (kind == FontKind::kAnk ? plan.ank : plan.kanji).push_back(path);
  }
  return plan;
}

IntakePlan PlanDrop(const std::vector<std::string>& paths) {
  std::vector<std::string> fonts, texts;
  for (const std::string& path : paths) {
    const std::string ext = AsciiLower(GetFileExt(path));
    if (ext == ".fnt" || IsConvertibleFontName(path)) fonts.push_back(path);
    if (ext == ".txt") texts.push_back(path);
  }
  IntakePlan plan = PlanFonts(fonts);
  if (paths.size() == 1 && texts.size() == 1) plan.text = texts.front();
  return plan;
}

void AddConverted(IntakePlan& plan, const std::vector<std::vector<IntakeFont>>& made) {
  std::vector<std::string> kanji, ank;
  std::size_t k = 0, a = 0;
  for (std::size_t i = 0; i < plan.convert.size(); ++i) {
    const ConvertEntry& e = plan.convert[i];
    for (; k < e.kanjiAt && k < plan.kanji.size(); ++k) kanji.push_back(plan.kanji[k]);
    for (; a < e.ankAt && a < plan.ank.size(); ++a) ank.push_back(plan.ank[a]);
    if (i < made.size())
      for (const IntakeFont& f : made[i])
        (f.kind == FontKind::kKanji ? kanji : ank).push_back(f.path);
  }
  kanji.insert(kanji.end(), plan.kanji.begin() + static_cast<std::ptrdiff_t>(k), plan.kanji.end());
  ank.insert(ank.end(), plan.ank.begin() + static_cast<std::ptrdiff_t>(a), plan.ank.end());
  plan.kanji = std::move(kanji);
  plan.ank = std::move(ank);
  plan.convert.clear();
}

}  // namespace dotbento
