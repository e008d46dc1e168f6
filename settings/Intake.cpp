/*
 * Sorts incoming paths into a plan without converting anything. PlanDrop sets the texts apart and
 * hands the rest to PlanFonts, which lists, queues for conversion or refuses each path.
 * AddConverted later merges the converted fonts into the lists at the positions recorded in the
 * queue, so the lists must keep their order and contents in between.
 */
#include "Intake.h"

#include "fontx/FontxReader.h"
#include "platform/Ascii.h"
#include "platform/FileName.h"
#include "platform/Messages.h"

namespace dotbento {

IntakePlan PlanFonts(const std::vector<std::string>& paths) {
  IntakePlan plan;
  for (const std::string& path : paths) {
    // A file that cannot be taken in is named with its reason; the others go on.
    std::optional<FontKind> fontKind;
    std::optional<Error> unusable = ProbeFontxFile(path, &fontKind);
    if (!unusable) {
      (fontKind == FontKind::kAnk ? plan.ank : plan.kanji).push_back(path);
      continue;
    }
    // A font's name sends it to the converter, which says why it fails; a
    // FONTX2 signature keeps it a FONTX2 file, however damaged.
    const ErrorKind kind = unusable->Kind();
    const bool hasSignature = kind == ErrorKind::kFontHeader || kind == ErrorKind::kFontBlocks ||
                              kind == ErrorKind::kFontTooFar;
    // The name is tested first, so FreeType is tried only on a file without a font's name that the
    // probe found to be no font.
    if (!hasSignature &&
        (IsConvertibleFontName(path) || (kind == ErrorKind::kNotFont && FreeTypeOpens(path)))) {
      // The list sizes at this moment are the position: for kanji A, convertible B, kanji C, B
      // gets kanjiAt 1, and its kanji fonts later land between A and C.
      plan.convert.push_back({path, plan.kanji.size(), plan.ank.size()});
      continue;
    }
    if (kind == ErrorKind::kNotFont && AsciiLower(GetFileExt(path)) != ".fnt")
      unusable = Error(ErrorKind::kNotFont,
                       Say({"%1: neither a FONTX2 font nor a font FreeType opens",
                            "%1: FONTX2 フォントでも FreeType で開けるフォントでもありません"},
                           {path}),
                       {path});
    plan.refused.push_back(std::move(*unusable));
  }
  return plan;
}

IntakePlan PlanDrop(const std::vector<std::string>& paths) {
  std::vector<std::string> fonts, texts;
  for (const std::string& path : paths) {
    const bool fontx = FontxKind(path).has_value();
    (AsciiLower(GetFileExt(path)) == ".txt" && !fontx ? texts : fonts).push_back(path);
  }
  IntakePlan plan = PlanFonts(fonts);
  if (texts.empty()) return plan;
  plan.text = texts.front();
  // Counts every path, so two texts without a font set it too.
  plan.textBesideFonts = paths.size() > 1;
  for (std::size_t i = 1; i < texts.size(); ++i)
    plan.refused.emplace_back(ErrorKind::kOther,
                              Say({"%1: one text is opened at a time (%2 is)",
                                   "%1: 開くテキストは一度に一つです (%2 を開きます)"},
                                  {texts[i], plan.text}),
                              ErrorDetail{texts[i]});
  return plan;
}

void AddConverted(IntakePlan& plan, const std::vector<std::vector<IntakeFont>>& made) {
  std::vector<std::string> kanji, ank;
  std::size_t k = 0, a = 0;
  for (std::size_t i = 0; i < plan.convert.size(); ++i) {
    const ConvertEntry& e = plan.convert[i];
    // Positions never decrease along the queue, so k and a only move forward and each listed font
    // is copied once.
    for (; k < e.kanjiAt && k < plan.kanji.size(); ++k) kanji.push_back(plan.kanji[k]);
    for (; a < e.ankAt && a < plan.ank.size(); ++a) ank.push_back(plan.ank[a]);
    if (i < made.size())
      for (const IntakeFont& f : made[i])
        (f.kind == FontKind::kKanji ? kanji : ank).push_back(f.path);
  }
  // What follows the last entry; with an empty queue, this is the whole list.
  kanji.insert(kanji.end(), plan.kanji.begin() + static_cast<std::ptrdiff_t>(k), plan.kanji.end());
  ank.insert(ank.end(), plan.ank.begin() + static_cast<std::ptrdiff_t>(a), plan.ank.end());
  plan.kanji = std::move(kanji);
  plan.ank = std::move(ank);
  plan.convert.clear();
}

}  // namespace dotbento
