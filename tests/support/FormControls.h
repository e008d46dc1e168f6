/*
 * Copies the main window's widget and action pointers into public fields, so that a test can read
 * or drive a control directly. Ui builds such a view from a window or from the unique_ptr that
 * holds one, and StartedForm calls it afresh for each use. Nothing here owns a control: a view is
 * valid only as long as the window it was made from.
 */
#pragma once
// The main window's controls for tests and benchmarks: the window keeps them
// private, so that only its handlers change them, and lets this accessor in.
#include <QComboBox>
#include <QLabel>
#include <memory>
#include <vector>

#include "about/AboutBox.h"
#include "magnifier/Magnifier.h"
#include "window/MainWindow.h"
#include "window/StatusBar.h"
#include "window/Widgets.h"

namespace dotbento::test {

// The reference members make a view copyable but not assignable; after StartedForm::Start replaces
// the window, call Ui again.
struct MainWindowControls {
  // Reads each pointer once, so the window must be fully built; coverage_ is dereferenced here and
  // must not be null.
  explicit MainWindowControls(MainWindow& f)
      : toolBar_(f.toolBar_),
        openFontButton_(f.openFontButton_),
        openTextButton_(f.openTextButton_),
        saveTextButton_(f.saveTextButton_),
        gapXButton_(f.gapXButton_),
        gapYButton_(f.gapYButton_),
        leftPane_(f.leftPane_),
        rightPane_(f.rightPane_),
        bodyPane_(f.bodyPane_),
        kanjiList_(f.kanjiList_),
        ankList_(f.ankList_),
        kanjiAttrs_(f.kanjiAttrs_),
        ankAttrs_(f.ankAttrs_),
        lcdScroll_(f.lcdScroll_),
        lcdView_(f.lcdView_),
        memo_(f.memo_),
        kanjiTable_(f.kanjiTable_),
        ankTable_(f.ankTable_),
        statusBar_(f.statusBar_),
        fontReadout_(f.fontReadout_),
        lcdFrameInvertItem_(f.lcdFrameInvertItem_),
        frameInvertItem_(f.frameInvertItem_),
        fontListMenu_(f.fontListMenu_),
        panelSelector_(f.panelSelector_),
        panelFitReadout_(f.panelFitReadout_),
        viewGridItem_(f.viewGridItem_),
        viewScaleItems_(f.viewScaleItems_),
        magnifier_(f.magnifier_),
        toolIcons_(f.toolIcons_),
        markMissingItem_(f.markMissingItem_),
        missingReadout_(f.missingReadout_),
        tally(f.coverage_->Tally()) {}

  QToolBar* toolBar_;
  QAction* openFontButton_;
  QAction* openTextButton_;
  QAction* saveTextButton_;
  QAction* gapXButton_;
  QAction* gapYButton_;
  PaneSplitter* leftPane_;
  PaneSplitter* rightPane_;
  PaneSplitter* bodyPane_;
  FontListBox* kanjiList_;
  FontListBox* ankList_;
  QPlainTextEdit* kanjiAttrs_;
  QPlainTextEdit* ankAttrs_;
  QScrollArea* lcdScroll_;
  BitmapWidget* lcdView_;
  QPlainTextEdit* memo_;
  BitmapWidget* kanjiTable_;
  BitmapWidget* ankTable_;
  QStatusBar* statusBar_;
  QLabel* fontReadout_;  // the path of the font selected last
  QAction* lcdFrameInvertItem_;
  QAction* frameInvertItem_;
  QMenu* fontListMenu_;
  QComboBox* panelSelector_;
  QLabel* panelFitReadout_;
  QAction* viewGridItem_;
  // A reference to the window's own vector, not a copy of it.
  const std::vector<QAction*>& viewScaleItems_;  // 1x..8x
  Magnifier* magnifier_;
  const IconSet& toolIcons_;
  QAction* markMissingItem_;
  QLabel* missingReadout_;
  // Bound to the object Tally() returned at construction, not fetched again on later reads.
  const CoverageTally& tally;  // the memo's lines as the missing count sees them
};

inline MainWindowControls Ui(MainWindow& f) { return MainWindowControls(f); }
// Dereferences f unchecked, so the window must exist: with StartedForm, only after Start.
inline MainWindowControls Ui(const std::unique_ptr<MainWindow>& f) {
  return MainWindowControls(*f);
}

}  // namespace dotbento::test
