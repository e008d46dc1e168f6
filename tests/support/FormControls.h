/*
 * Gives tests public access to a window's controls through a short-lived struct, built from the
 * window by an overload of Ui and used in one expression, as in Ui(form).stBar->currentMessage().
 * Pointers are copied and the other members are references into the window, so nothing here owns a
 * control. A struct kept past the window's end dangles, which happens when StartedForm::Start
 * resets its form.
 */
#pragma once
// The main window's controls for tests and benchmarks: the window keeps them
// private, so that only its handlers change them, and lets this accessor in.
#include <QComboBox>
#include <QLabel>
#include <memory>
#include <vector>

#include "about/AboutBox.h"
#include "fzoom/Zoom.h"
#include "main/MainWindow.h"
#include "main/Widgets.h"

namespace dotbento::test {

struct TForm1Controls {
  // The pointers are a snapshot: if the window later pointed a member at another control, this
  // struct would still hold the old one.
  explicit TForm1Controls(TForm1& f)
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
        scboxPiantBox(f.scboxPiantBox),
        pbLCD(f.pbLCD),
        memoText(f.memoText),
        pbKanji(f.pbKanji),
        pbAnk(f.pbAnk),
        stBar(f.stBar),
        mnWakuInvert(f.mnWakuInvert),
        mnWakuInvert1(f.mnWakuInvert1),
        pmnLCD(f.pmnLCD),
        pmnFontKanji(f.pmnFontKanji),
        cbPanel(f.cbPanel),
        lbPanelFit(f.lbPanelFit),
        mnViewGrid(f.mnViewGrid),
        mnViewScale(f.mnViewScale),
        fmZoom(f.fmZoom),
        AboutBox(f.AboutBox),
        ImageList1(f.ImageList1),
        imgList_small(f.imgList_small),
        mnMarkMissing(f.mnMarkMissing),
        stMissing(f.stMissing),
        tally(f.tally_) {}

  QToolBar* ToolBar1;
  QAction* btnOpenFont;
  QAction* btnOpenText;
  QAction* btnSaveText;
  QAction* btnGapX;
  QAction* btnGapY;
  TPaneSplitter* pnLeft;
  TPaneSplitter* pnRight;
  TPaneSplitter* pnBody;
  TFontListBox* lboxFontKanji;
  TFontListBox* lboxFontAnk;
  QPlainTextEdit* mmAttrKanji;
  QPlainTextEdit* mmAttrAnk;
  QScrollArea* scboxPiantBox;
  TPaintBox* pbLCD;
  QPlainTextEdit* memoText;
  TPaintBox* pbKanji;
  TPaintBox* pbAnk;
  QStatusBar* stBar;
  QAction* mnWakuInvert;
  QAction* mnWakuInvert1;
  QMenu* pmnLCD;
  QMenu* pmnFontKanji;
  QComboBox* cbPanel;
  QLabel* lbPanelFit;
  QAction* mnViewGrid;
  // A reference, so it follows later changes to the window's list; reference members also leave
  // the struct copyable but not assignable.
  const std::vector<QAction*>& mnViewScale;  // 1x..8x
  TfmZoom* fmZoom;
  TAboutBox* AboutBox;
  const TImageList& ImageList1;
  const TImageList& imgList_small;
  QAction* mnMarkMissing;
  QLabel* stMissing;
  // Const, so tests can read the live tally between edits but not alter it through here.
  const CoverageTally& tally;  // the memo's lines as the missing count sees them
};

inline TForm1Controls Ui(TForm1& f) { return TForm1Controls(f); }
// Takes StartedForm's form as it is; it must hold a window, since the pointer is dereferenced
// unchecked.
inline TForm1Controls Ui(const std::unique_ptr<TForm1>& f) { return TForm1Controls(*f); }

}  // namespace dotbento::test
