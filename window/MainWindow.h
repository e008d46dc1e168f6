#pragma once
// The main window: owns the run-time state, the controls and their handlers,
// and wires the controllers that own their part of it (the LCD view's in
// LcdViewController). Each handler gathers fields, calls one core function or
// controller and shows the result; a failure escaping a handler is shown
// through the dialog seam and the window carries on. Controls, menu items and
// actions carry object names after what they are (openFontButton, frameInvertItem).
#include <QMainWindow>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Coverage.h"
#include "Icons.h"
#include "LcdViewController.h"
#include "convert/FontIntake.h"
#include "platform/Bitmap.h"
#include "platform/FileName.h"
#include "render/CoverageTally.h"
#include "render/Panels.h"
#include "render/TextLayout.h"
#include "settings/Intake.h"
#include "settings/MemoText.h"
#include "settings/Settings.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPainter;
class QPlainTextEdit;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QMouseEvent;

namespace dotbento {

class AboutBox;
class Dialogs;
class ElidedLabel;
class StatusBar;
class Magnifier;
class FileDropFilter;
class GlyphEdits;
class GlyphEditor;
class IntakeController;
class FontListBox;
class BitmapWidget;
class PaneSplitter;
class WindowPlacement;
namespace test {
struct MainWindowControls;
}

struct MainWindowConfig {
  Dialogs* dialogs = nullptr;  // not owned; outlives the window
  std::string exePath;         // the program's own path; empty: this executable's
  // The settings file; empty: where ResolveSettingsPlace puts it (beside a copy
  // that is not installed, in the user's configuration folder otherwise).
  std::string iniPath;
  std::string dataDir;  // the folder of the memo's text files; empty: iniPath's
  // Taken in as a drop once the window is shown; relative to the working folder.
  std::vector<std::string> openOnShow;
  // Where fonts of other formats are converted to; empty: the user's data
  // folder, $XDG_DATA_HOME/Dotbento/fonts.
  std::string fontsDir;
  // Where a first run (no settings file) looks for Debian's Shinonome fonts.
  std::vector<std::string> firstRunFolders = X11FontFolders();
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(MainWindowConfig config, QWidget* parent = nullptr);
  ~MainWindow() override;
  // The first show places both windows first.
  void setVisible(bool visible) override;

  // The commands of the menus and the tool bar, one each.
  void ChooseFontsToOpen();
  void ChooseTextToOpen();
  void ShowAbout();
  void ToggleGapX();
  void ToggleGapY();
  void SetFrameMode(std::uint8_t mode);
  void ChooseFrameColor();
  void ToggleFrameInvert();
  void RemoveSelectedFont();
  void RemoveAllFonts();
  void ChooseFilesToOpen(bool text);  // fonts, or a text
  // After a removal: what a list left empty showed goes, and the LCD follows.
  void ForgetFontsOf(FontListBox* box);
  void ShowSelectedFont(QObject* source);
  void SelectFontUnderPointer(QObject* source, QMouseEvent* event);
  void MagnifyAtPress(QObject* source, QMouseEvent* event);
  void MagnifyAtMove(QObject* source, QMouseEvent* event);
  void FollowMemo(QObject* source);
  void PaintLcd(QObject* source, QPainter& canvas);
  void PaintKanjiTable(QObject* source, QPainter& canvas);
  void PaintAnkTable(QObject* source, QPainter& canvas);
  // Panels and the LCD view's scale (MainWindowPanels.cpp).
  void ChooseSelectedPanel();
  void ChangePanelSizes();
  void ZoomView(int step);  // +1 in, -1 out
  void ToggleViewGrid();
  void ToggleMarkMissing();
  void SaveTextSubset();
  void ExportCArrayOfFont();
  void ExportForFirmware();
  // The glyph editor (MainWindowGlyphs.cpp).
  void EditGlyphAsked();

  // File intake, carried out by the intake controller.
  void DropFiles(const std::vector<std::string>& names);
  void AddFiles(const std::vector<std::string>& names);
  void AddFontFiles(const std::vector<std::string>& names);
  void TakeIn(const IntakePlan& plan);
  // Over an edited memo, first asks to save, discard or cancel. Throws what
  // reading the file throws (FileOpenError); the memo is then unchanged.
  bool OpenText(const std::string& path);  // false: the user kept the text shown
  // The memo's text from a file, undecodable bytes noted in the status bar.
  void LoadMemoText(const std::string& path);
  // Asks for a file and saves the memo's text there; false when cancelled.
  // Throws what writing throws.
  bool SaveTextAs();
  void UpdateLcd();
  // The folder converted fonts go into.
  std::string FontsDir() const;

  // The settings file: read at creation, placements before the first show,
  // all written at close. SaveSettings saves the text and the settings each
  // whatever becomes of the other, then throws what failed; a file that failed
  // stays whole.
  // What StartSettings read from iniPath, shown.
  void ApplyStart(const std::string& iniPath, const SettingsStart& start);
  void LoadPlacements(const std::string& iniPath);
  void SaveSettings(const std::string& iniPath);

  // What the settings file would store now: the window's options, and the
  // lists, selections, memo height and placements as the controls show them.
  StoredSettings Settings() const;
  // Takes in the options of s (not its lists, selections, placements or text
  // file) and shows them in their controls, as loading the settings does.
  // Throws RangeError, changing nothing, for a kCodeStart outside 0..65535.
  void ApplySettings(const StoredSettings& s);

  // Run-time state, for tests.
  const std::string& AnkFontPath() const { return ankFontPath_; }
  const std::string& KanjiFontPath() const { return kanjiFontPath_; }
  const std::string& IniPath() const { return iniPath_; }
  // The memo's text as Shift-JIS bytes, lines joined by CR LF.
  std::string MemoTextBytes() const;
  // The same for saving to path; the status bar names the characters that
  // made it UTF-8.
  std::string MemoTextFor(const std::string& path);
  // Replaces the memo's text; returns the offsets of bytes that did not decode.
  std::vector<std::size_t> SetMemoTextBytes(const std::string& bytes);
  Bitmap LcdBitmap() const { return lcd_->Lcd(); }
  const Bitmap& AnkTableBitmap() const { return ankBitmap_; }
  const Bitmap& KanjiTableBitmap() const { return kanjiBitmap_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Tests reach the controls through it; only the handlers change them.
  friend struct test::MainWindowControls;

  // Controls, named as their objectName with an underscore.
  QToolBar* toolBar_ = nullptr;
  QAction* openFontButton_ = nullptr;
  QAction* openTextButton_ = nullptr;
  QAction* saveTextButton_ = nullptr;
  QAction* gapXButton_ = nullptr;
  QAction* gapYButton_ = nullptr;
  PaneSplitter* leftPane_ = nullptr;
  PaneSplitter* rightPane_ = nullptr;
  PaneSplitter* bodyPane_ = nullptr;
  FontListBox* kanjiList_ = nullptr;
  FontListBox* ankList_ = nullptr;
  QPlainTextEdit* kanjiAttrs_ = nullptr;
  QPlainTextEdit* ankAttrs_ = nullptr;
  QScrollArea* lcdScroll_ = nullptr;
  BitmapWidget* lcdView_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  BitmapWidget* kanjiTable_ = nullptr;
  BitmapWidget* ankTable_ = nullptr;
  StatusBar* statusBar_ = nullptr;
  ElidedLabel* fontReadout_ = nullptr;  // the path of the font selected last
  QAction* openTextItem_ = nullptr;
  QAction* lcdFrameInvertItem_ = nullptr;
  QAction* frameInvertItem_ = nullptr;
  QAction* markMissingItem_ = nullptr;
  ElidedLabel* missingReadout_ = nullptr;  // the text's missing characters, beside the messages
  QMenu* lcdMenu_ = nullptr;
  QMenu* fontListMenu_ = nullptr;
  QComboBox* panelSelector_ = nullptr;
  ElidedLabel* panelFitReadout_ = nullptr;
  QAction* viewGridItem_ = nullptr;
  std::vector<QAction*> viewScaleItems_;  // 1x..8x
  Magnifier* magnifier_ = nullptr;        // a window of its own, made after this one
  AboutBox* aboutBox_ = nullptr;          // likewise
  IconSet toolIcons_;
  IconSet menuIcons_;

  void BuildWindow();
  void FirstShow();
  void SaveAndClose(QCloseEvent* event);

  void BuildLayout();
  void BuildToolBar();
  void BuildMenus();
  void BindEvents();
  QAction* NewAction(const QString& name, const QString& caption, MenuImage image,
                     std::function<void()> command);
  // Runs a handler; a failure is shown and the window carries on.
  template <class F>
  void Guard(F&& handler);
  // Guard for what the user starts: the last action's message goes first.
  template <class F>
  void Act(F&& handler);
  void ShowFailure(const std::exception& e);
  void ClearMessage();
  // Fonts that failed while drawing, said once in the status bar.
  void ShowDrawFailures(const std::vector<FontFailure>& failures);
  std::string shownDrawFailure_;
  std::vector<std::string> MemoLinesUtf8() const;
  // The memo shows bytes read from path, unedited.
  void ShowMemoText(const std::string& path, const std::string& bytes);
  void ToggleGap(std::int32_t& gap, QAction* button);
  // "1" on a gap's button while the gap is not 0, else "0".
  void ShowGap(QAction* button, std::int32_t gap);
  // Both "反転" items checked while the frames are inverted.
  void ShowInvert();
  void ShowFrameMode();
  std::vector<QAction*> frameModes_;  // of both menus
  void SetMemoHeight(int pixels);
  IntakeController* intake_ = nullptr;  // a child; owns the font lists
  bool firstRun_ = false;               // no settings file at the start; its fonts not listed yet
  // The memo's lines as the tally keeps them, following each change.
  void BindCoverage();
  // The count of the missing characters of a render.
  void ShowMissing(std::size_t missing);
  void AddFirmwareMenus(QMenu* file, QMenu* display);
  // The glyph editor: its menu and double-clicks; the views follow its edits.
  void BuildEditMenu(QMenuBar* bar);
  GlyphEditor* Editor();  // made on first use
  void OpenGlyphEditor(const std::string& path, std::uint16_t code);
  void EditGlyphAt(QObject* box, const QPoint& at);
  void ShowEditedFont(const std::string& path);
  void ListSavedFont(const std::string& from, const std::string& to);
  // Before box selects next instead of its font on show, or the window closes:
  // false when the user keeps unsaved glyph edits (cancel).
  bool SettleGlyphEdits(FontListBox* box, const std::string& next);
  bool SettleAllGlyphEdits();
  // Before the font of row (-1: every font) leaves box's list.
  bool SettleRemovedFonts(FontListBox* box, int row);
  GlyphEdits* glyphEdits_ = nullptr;
  GlyphEditor* glyphEditor_ = nullptr;
  bool editorPlaced_ = false;
  // Where to write what is made of the selected kanji font, asked through
  // the save dialog in folder (empty: the font's), the font's name with suffix
  // proposed; empty when there is none, it is cancelled or names the font.
  // folder becomes the chosen file's.
  std::string KanjiFontTarget(const QString& title, const QStringList& filters,
                              const QString& suffix, std::string& folder);
  Coverage* coverage_ = nullptr;  // a child
  void ApplyPaneSizes();
  // The client size that shows the whole LCD view and the font lists.
  QSize WholeLcdClientSize() const;
  // How each control that shows a stored value shows it again; a control adds
  // its own where it is built, and ApplySettings runs them all.
  std::vector<std::function<void()>> showStored_;

  // Panels and the LCD view's scale.
  void BuildPanelTools();
  void BuildViewMenu(QMenu* menu);
  void ShowPanels();  // the selector's list and choice
  void ShowViewScale();
  void ShowPanelFit();
  LcdViewController* lcd_ = nullptr;  // a child

  MainWindowConfig config_;
  Dialogs* dialogs_;

  // Fields of the window, as the handlers name them. What is stored lives in
  // settings_, but for what the controls hold (lists, selections, placements,
  // the memo's height once shown) and the LCD view's own values (lcd_).
  StoredSettings settings_;
  std::string ankFontPath_;
  std::string kanjiFontPath_;
  FileName exeName_;
  std::string iniPath_;
  Bitmap ankBitmap_;
  Bitmap kanjiBitmap_;
  FontListBox* lastList_ = nullptr;

  MemoText memoBytes_;
  bool exportTextOnly_ = false;  // the export dialog's "only the characters of the text"
  std::string dataDir_;
  std::string unreadText_;  // the stored text while the start has not loaded it
  bool shown_ = false;
  bool closeRefused_ = false;  // a close failed to save and said so
  bool placed_ = false;
  bool magnifierAgainstMain_ = false;  // no stored zoom placement, not shown yet
  void PlaceMagnifierAgainstMain();
  // Shows or hides the zoom window.
  void ToggleMagnifier();
  WindowPlacement* placement_ = nullptr;           // this window's, a child
  WindowPlacement* magnifierPlacement_ = nullptr;  // magnifier_'s, its child
  FileDropFilter* dropFilter_ = nullptr;
};

// A font's attribute lines (Shift-JIS) in its memo, scrolled to the top.
void ShowListing(QPlainTextEdit* memo, const std::vector<std::string>& lines);

}  // namespace dotbento

namespace dotbento {

template <class F>
void MainWindow::Guard(F&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowFailure(e);
  }
}

template <class F>
void MainWindow::Act(F&& handler) {
  ClearMessage();
  Guard(std::forward<F>(handler));
}

}  // namespace dotbento
