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

struct MainWindowControls {
  explicit MainWindowControls(MainWindow& f)
      : ToolBar1(f.ToolBar1),
        btnOpenFont(f.btnOpenFont),
        btnOpenText(f.btnOpenText),
        btnSaveText(f.btnSaveText),
        btnGapX(f.btnGapX),
        btnGapY(f.btnGapY),
        pnLeft(f.pnLeft),
        pnRight(f.pnRight),
        pnBody(f.pnBody),
        lboxFontKanji(f.lboxFontKanji),
        lboxFontAnk(f.lboxFontAnk),
        mmAttrKanji(f.mmAttrKanji),
        mmAttrAnk(f.mmAttrAnk),
        lcdScroll(f.lcdScroll),
        pbLCD(f.pbLCD),
        memoText(f.memoText),
        pbKanji(f.pbKanji),
        pbAnk(f.pbAnk),
        stBar(f.stBar),
        stFont(f.stFont),
        pmFrameInvert(f.pmFrameInvert),
        mnFrameInvert(f.mnFrameInvert),
        pmnLCD(f.pmnLCD),
        pmnFontKanji(f.pmnFontKanji),
        cbPanel(f.cbPanel),
        lbPanelFit(f.lbPanelFit),
        mnViewGrid(f.mnViewGrid),
        mnViewScale(f.mnViewScale),
        fmZoom(f.fmZoom),
        aboutBox_(f.aboutBox_),
        ImageList1(f.ImageList1),
        imgList_small(f.imgList_small),
        mnMarkMissing(f.mnMarkMissing),
        stMissing(f.stMissing),
        tally(f.coverage_->Tally()) {}

  QToolBar* ToolBar1;
  QAction* btnOpenFont;
  QAction* btnOpenText;
  QAction* btnSaveText;
  QAction* btnGapX;
  QAction* btnGapY;
  PaneSplitter* pnLeft;
  PaneSplitter* pnRight;
  PaneSplitter* pnBody;
  FontListBox* lboxFontKanji;
  FontListBox* lboxFontAnk;
  QPlainTextEdit* mmAttrKanji;
  QPlainTextEdit* mmAttrAnk;
  QScrollArea* lcdScroll;
  BitmapWidget* pbLCD;
  QPlainTextEdit* memoText;
  BitmapWidget* pbKanji;
  BitmapWidget* pbAnk;
  QStatusBar* stBar;
  QLabel* stFont;  // the path of the font selected last
  QAction* pmFrameInvert;
  QAction* mnFrameInvert;
  QMenu* pmnLCD;
  QMenu* pmnFontKanji;
  QComboBox* cbPanel;
  QLabel* lbPanelFit;
  QAction* mnViewGrid;
  const std::vector<QAction*>& mnViewScale;  // 1x..8x
  Magnifier* fmZoom;
  AboutBox* aboutBox_;
  const IconSet& ImageList1;
  const IconSet& imgList_small;
  QAction* mnMarkMissing;
  QLabel* stMissing;
  const CoverageTally& tally;  // the memo's lines as the missing count sees them
};

inline MainWindowControls Ui(MainWindow& f) { return MainWindowControls(f); }
inline MainWindowControls Ui(const std::unique_ptr<MainWindow>& f) {
  return MainWindowControls(*f);
}

}  // namespace dotbento::test
