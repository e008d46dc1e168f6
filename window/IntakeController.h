#pragma once
// Files taken into the window: drops, the command line and the font dialog as
// plans carried out one after another, fonts of other formats converted while
// the window paints, a first run's fonts, and the two font lists with one
// entry per name. Owns both lists; the list boxes show them.
#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FontList.h"
#include "convert/FontIntake.h"
#include "settings/Intake.h"

class QStatusBar;
class QWidget;

namespace dotbento {

class Dialogs;
class FontListBox;

// The folder converted fonts go into: configured, else the user's data
// folder's Dotbento/fonts.
std::string FontsFolder(const std::string& configured);

class IntakeController : public QObject {
  Q_OBJECT
 public:
  // What of the window the intake works with.
  struct Window {
    QWidget* widget = nullptr;  // its dialogs' parent, closed again after a conversion
    Dialogs* dialogs = nullptr;
    QStatusBar* statusBar = nullptr;
    FontListBox* kanjiList = nullptr;
    FontListBox* ankList = nullptr;
    int* outlinePixels = nullptr;  // the remembered outline size, in the settings
    std::string fontsDir;
    std::vector<std::string> firstRunFolders;
    // Opens a text in the memo; false when the user kept the text shown.
    std::function<bool(const std::string& path)> openText;
    // Before the font of row (-1: every font) leaves box's list: false keeps it.
    std::function<bool(FontListBox* box, int row)> settleRemoved;
    // After fonts left box's list.
    std::function<void(FontListBox* box)> removed;
  };
  IntakeController(Window window, QObject* parent);

  FontList& Fonts(FontKind kind) { return kind == FontKind::kAnk ? ankFonts_ : kanjiFonts_; }
  const FontList& Fonts(FontKind kind) const {
    return kind == FontKind::kAnk ? ankFonts_ : kanjiFonts_;
  }
  const std::string& FontsDir() const { return window_.fontsDir; }

  // A drop, or files from the command line (PlanDrop).
  void TakeDrop(const std::vector<std::string>& paths);
  // Files chosen as fonts (PlanFonts).
  void TakeFonts(const std::vector<std::string>& paths);
  // Carries out a plan: its fonts converted and listed, its refusals said, its
  // text opened, and then what it replaced and lost noted in the status bar.
  // A plan given during a conversion waits for it.
  void TakeIn(const IntakePlan& plan);
  // The installed Shinonome family converted and listed, the 16-dot pair selected.
  void ListFirstRunFonts();

  // Adds the paths to kind's list (FontList::Add), each one's entry selected;
  // runs the list's click handler once, after the last path, not for none.
  // Returns the replaced entries' paths, each with the path that replaced it.
  std::vector<std::pair<std::string, std::string>> ListFonts(FontKind kind,
                                                             const std::vector<std::string>& paths);
  // The selected font of box's list out of it, the last one selected then.
  void RemoveSelected(FontListBox* box);
  // Every font of box's list out of it, once the user agrees.
  void RemoveAll(FontListBox* box);

  // A close during a conversion cancels it and comes again once it stopped:
  // true while the close must wait.
  bool DeferClose();

 private:
  FontListBox* Box(FontKind kind) const;
  FontList& ListOf(FontListBox* box);
  // Fonts of other formats: each converted (its size asked when it needs
  // one); failures returned, what conversions lost added to warnings, each
  // line naming its source.
  std::vector<std::string> ConvertPlanned(IntakePlan& plan, QStringList& warnings);
  // The pixel size to convert source at, asked when it needs one; none when
  // the user cancels.
  std::optional<int> PixelSizeFor(const std::string& source);
  std::vector<IntakeFont> ConvertWithProgress(const std::string& source, int pixels,
                                              const QString& what);
  // Runs a plan that waited; a failure is shown and the next goes on.
  void TakeInWaiting(const IntakePlan& plan);

  Window window_;
  FontList kanjiFonts_, ankFonts_;
  bool converting_ = false;
  std::atomic<bool> cancelConversion_{false};  // set by Cancel, Esc or a close
  bool closeAfterConversion_ = false;          // a close came during a conversion
  std::vector<IntakePlan> waitingPlans_;       // drops that came during a conversion
};

}  // namespace dotbento
