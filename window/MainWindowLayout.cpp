#include <QAction>
#include <QActionGroup>
#include <QFontDatabase>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "MainWindow.h"
#include "StatusBar.h"
#include "Widgets.h"
#include "render/AttrListing.h"

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

namespace {

// A proportional Japanese font for the window, a fixed-pitch one for the memos.
QFont WindowFont() {
  QFont f = QFontDatabase::hasFamily(u"IPAPGothic"_s)
                ? QFont(u"IPAPGothic"_s)
                : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  f.setPixelSize(12);
  return f;
}

QFont MemoFont() {
  QFont f = QFontDatabase::hasFamily(u"IPAGothic"_s)
                ? QFont(u"IPAGothic"_s)
                : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setFixedPitch(true);
  return f;
}

// font: MemoFont(), asked once for all memos (each question costs a font
// configuration lookup).
QPlainTextEdit* NewMemo(const QString& name, QFont font, int fontPixels, bool wrap, bool readOnly) {
  auto* m = new QPlainTextEdit;
  m->setObjectName(name);
  m->setFrameShape(QFrame::NoFrame);
  m->setReadOnly(readOnly);
  font.setPixelSize(fontPixels);
  m->setFont(font);
  m->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  if (wrap) m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return m;
}

BitmapWidget* NewPaintBox(const QString& name) {
  auto* p = new BitmapWidget;
  p->setObjectName(name);
  return p;
}

// Wide enough for every attribute line of a usual font (a kanji font under
// 1 MB, whose offsets have five hex digits) beside the memo's scroll bar.
int LeftPaneWidth(const QPlainTextEdit* memo) {
  const std::string widest = AttrBlockLine(93, {0x9F40, 0x9FFC, 0xFFFFF});
  const int text = QFontMetrics(memo->font()).horizontalAdvance(QString::fromStdString(widest));
  const int margins = 2 * static_cast<int>(std::ceil(memo->document()->documentMargin()));
  const int bar = memo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, memo);
  return std::max(148, text + margins + bar + 2);
}

// The glyph tables' panes below the memo.
constexpr int kKanjiTableHeight = 69, kAnkTableHeight = 94;

QWidget* Gap(int width) {
  auto* w = new QWidget;
  w->setFixedWidth(width);
  return w;
}

}  // namespace

void MainWindow::BuildLayout() {
  setFont(WindowFont());

  lboxFontKanji = new FontListBox(1);
  lboxFontKanji->setObjectName(u"lboxFontKanji"_s);
  lboxFontAnk = new FontListBox(0);
  lboxFontAnk->setObjectName(u"lboxFontAnk"_s);
  const QFont memoFont = MemoFont();
  mmAttrKanji = NewMemo(u"mmAttrKanji"_s, memoFont, 15, false, true);
  mmAttrAnk = NewMemo(u"mmAttrAnk"_s, memoFont, 15, true, true);
  for (FontListBox* box : {lboxFontKanji, lboxFontAnk}) {
    box->setProperty("Tag", box->Tag());
    box->setContextMenuPolicy(Qt::CustomContextMenu);
  }
  lboxFontKanji->SetHint(tr("漢字フォントをここにドロップできます"));
  lboxFontAnk->SetHint(tr("半角フォントをここにドロップできます"));

  pnLeft = new PaneSplitter(Qt::Vertical);
  pnLeft->setObjectName(u"pnLeft"_s);
  pnLeft->addWidget(lboxFontKanji);
  pnLeft->addWidget(mmAttrKanji);
  pnLeft->addWidget(lboxFontAnk);
  pnLeft->addWidget(mmAttrAnk);
  pnLeft->SetRestWidget(3);
  pnLeft->SetHandle(1, u"Sp02"_s, 2, QColor(), true);
  pnLeft->SetHandle(2, u"sp01"_s, 2, QColor(), true);
  pnLeft->SetHandle(3, u"Sp00"_s, 2, QColor(), true);

  pbLCD = NewPaintBox(u"pbLCD"_s);
  // Its paint covers every pixel: no background to clear first.
  pbLCD->setAttribute(Qt::WA_OpaquePaintEvent);
  pbLCD->setContextMenuPolicy(Qt::CustomContextMenu);
  lcdScroll = new QScrollArea;
  lcdScroll->setObjectName(u"lcdScroll"_s);
  lcdScroll->setFrameShape(QFrame::NoFrame);
  lcdScroll->setWidgetResizable(true);
  lcdScroll->setWidget(pbLCD);
  // Ctrl+wheel, over the LCD and beside it.
  pbLCD->installEventFilter(this);
  lcdScroll->viewport()->installEventFilter(this);
  memoText = NewMemo(u"memoText"_s, memoFont, 13, false, false);
  pbKanji = NewPaintBox(u"pbKanji"_s);
  pbAnk = NewPaintBox(u"pbAnk"_s);

  // Stacked from the bottom edge up: each splitter resizes the control below it.
  pnRight = new PaneSplitter(Qt::Vertical);
  pnRight->setObjectName(u"pnRight"_s);
  pnRight->addWidget(lcdScroll);
  pnRight->addWidget(memoText);
  pnRight->addWidget(pbKanji);
  pnRight->addWidget(pbAnk);
  pnRight->SetRestWidget(0);
  pnRight->SetHandle(1, u"sp_R_main"_s, 1, Qt::black, false);
  pnRight->SetHandle(2, u"Sp_R_02"_s, 2, Qt::cyan, false);
  pnRight->SetHandle(3, u"Sp_R_00"_s, 3, Qt::yellow, false);
  QPalette white = pnRight->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  pnRight->setPalette(white);
  pnRight->setAutoFillBackground(true);
  lcdScroll->viewport()->setAutoFillBackground(false);

  pnBody = new PaneSplitter(Qt::Horizontal);
  pnBody->setObjectName(u"pnBody"_s);
  pnBody->addWidget(pnLeft);
  pnBody->addWidget(pnRight);
  pnBody->SetRestWidget(1);
  pnBody->SetHandle(1, u"Sp03"_s, 2, QColor(), true);
  setCentralWidget(pnBody);
  ApplyPaneSizes();
  showStored_.push_back([this] { SetMemoHeight(settings_.memoHeight); });

  stBar = new StatusBar;
  stBar->setObjectName(u"stBar"_s);
  stBar->setFixedHeight(19);
  setStatusBar(stBar);
  // A path is known by its file name: cut in its middle.
  stFont = stBar->AddReadout(u"stFont"_s, Qt::ElideMiddle);
  stFont->hide();
}

QSize MainWindow::WholeLcdClientSize() const {
  // The panes at their sizes beside an LCD view as large as the LCD: no scroll bar.
  const auto handles = [](const PaneSplitter* s) {
    int extent = 0;
    for (int i = 1; i < s->count(); ++i) {
      const QSize h = s->handle(i)->sizeHint();
      extent += s->orientation() == Qt::Vertical ? h.height() : h.width();
    }
    return extent;
  };
  const QSize lcd = LcdViewSize();
  const int below = settings_.memoHeight + kKanjiTableHeight + kAnkTableHeight;
  return {LeftPaneWidth(mmAttrKanji) + handles(pnBody) + lcd.width(),
          menuBar()->sizeHint().height() + ToolBar1->height() + lcd.height() + below +
              handles(pnRight) + stBar->height()};
}

void MainWindow::ApplyPaneSizes() {
  pnLeft->SetFixedSizes({128, 107, 113});
  pnRight->SetFixedSizes({settings_.memoHeight, kKanjiTableHeight, kAnkTableHeight});
  pnBody->SetFixedSizes({LeftPaneWidth(mmAttrKanji)});
}

QAction* MainWindow::NewAction(const QString& name, const QString& caption, MenuImage image,
                               std::function<void()> command) {
  auto* a = new QAction(caption, this);
  a->setObjectName(name);
  if (image != miNone) a->setIcon(imgList_small.Icon(image));
  if (command) {
    connect(a, &QAction::triggered, this,
            [this, command = std::move(command)] { Act([&] { command(); }); });
  }
  return a;
}

void MainWindow::BuildToolBar() {
  ToolBar1 = new QToolBar;
  ToolBar1->setObjectName(u"ToolBar1"_s);
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(32, 32));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ToolBar1->setFixedHeight(40);
  ToolBar1->setContentsMargins(0, 0, 0, 0);
  ToolBar1->layout()->setSpacing(0);
  ToolBar1->layout()->setContentsMargins(0, 0, 0, 0);
  addToolBar(ToolBar1);

  auto button = [this](const QString& name, const QString& hint, ToolImage image,
                       std::function<void()> command) {
    QAction* a = NewAction(name, hint, miNone, std::move(command));
    a->setIcon(ImageList1.Icon(image));
    a->setToolTip(hint);
    ToolBar1->addAction(a);
    QWidget* w = ToolBar1->widgetForAction(a);
    w->setObjectName(name);
    w->setFixedSize(40, 38);
    return a;
  };
  const auto openFonts = [this] { ChooseFontsToOpen(); };
  const auto openText = [this] { ChooseTextToOpen(); };
  btnOpenFont = button(u"btnOpenFont"_s, tr("フォントを開く"), tiFont, openFonts);
  ToolBar1->addWidget(Gap(18));
  btnOpenText = button(u"btnOpenText"_s, tr("テキストを開く"), tiFolderOfTexts, openText);
  btnSaveText = button(u"btnSaveText"_s, tr("名前を付けてテキストを保存"), tiTrayDown,
                       [this] { SaveTextAs(); });
  ToolBar1->addWidget(Gap(40));
  btnGapX = button(u"btnGapX"_s, tr("文字の間を 1 ドット空ける (切り替え)"), tiButton0,
                   [this] { ToggleGapX(); });
  ToolBar1->addWidget(Gap(8));
  btnGapY = button(u"btnGapY"_s, tr("行の間を 1 ドット空ける (切り替え)"), tiButton0,
                   [this] { ToggleGapY(); });
  showStored_.push_back([this] { ShowGap(btnGapX, settings_.gapX); });
  showStored_.push_back([this] { ShowGap(btnGapY, settings_.gapY); });
  BuildPanelTools();
}

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(u"MainMenu1"_s);
  auto separator = [](QMenu* m, const QString& name) { m->addSeparator()->setObjectName(name); };

  QMenu* file = bar->addMenu(tr("ファイル(&F)"));
  file->setObjectName(u"mnFile"_s);
  file->setSeparatorsCollapsible(false);
  const auto openFonts = [this] { ChooseFontsToOpen(); };
  const auto openText = [this] { ChooseTextToOpen(); };
  file->addAction(NewAction(u"mnOpenFont"_s, tr("フォント 開く(&f)..."), miNone, openFonts));
  // Bound to the text-open command: a menu item that does nothing misleads.
  mnOpenText = NewAction(u"mnOpenText"_s, tr("テキスト　開く(&t)"), miNone, openText);
  file->addAction(mnOpenText);
  file->addAction(NewAction(u"mnSaveText"_s, tr("名前を付けてテキストを保存(&A)..."), miNone,
                            [this] { SaveTextAs(); }));
  separator(file, u"mnFileSeparator"_s);
  file->addAction(NewAction(u"mnExit"_s, tr("終了(&X)"), miNone, [this] { close(); }));
  BuildEditMenu(bar);

  struct Frame {
    const char16_t* mainName;
    const char16_t* popupName;
    const char* caption;
    MenuImage image;
  };
  static const Frame frames[] = {
      {u"mnFrameAll", u"pmFrameAll", QT_TR_NOOP("(&0) LCD枠を全表示"), miPlusSquare},
      {u"mnFrameNone", u"pmFrameNone", QT_TR_NOOP("(&1) LCD枠を全消去"), miRedX},
      {u"mnFrame128x64", u"pmFrame128x64", QT_TR_NOOP("(&2) 128x64"), miNone},
      {u"mnFrame128x128", u"pmFrame128x128", QT_TR_NOOP("(&3) 128x128"), miNone},
      {u"mnFrame128x160", u"pmFrame128x160", QT_TR_NOOP("(&4) 128x160"), miNone},
      {u"mnFrame160x128", u"pmFrame160x128", QT_TR_NOOP("(&5) 160x128"), miNone},
      {u"mnFrame320x240", u"pmFrame320x240", QT_TR_NOOP("(&6) 320x240"), miNone},
      {u"mnFrameBoth", u"pmFrameBoth", QT_TR_NOOP("(&7) (2)と(3)"), miNone},
  };
  QMenu* display = bar->addMenu(tr("表示(&D)"));
  display->setObjectName(u"mnDisplay"_s);
  pmnLCD = new QMenu(this);
  pmnLCD->setObjectName(u"pmnLCD"_s);
  for (QMenu* m : {display, pmnLCD}) {
    const bool main = m == display;
    // One mode at a time, the current one marked, in either menu.
    auto* modes = new QActionGroup(m);
    for (std::uint8_t n = 0; n < 8; ++n) {
      const Frame& f = frames[n];
      QAction* mode = NewAction(QString::fromUtf16(main ? f.mainName : f.popupName), tr(f.caption),
                                f.image, [this, n] { SetFrameMode(n); });
      mode->setData(n);
      mode->setCheckable(true);
      modes->addAction(mode);
      m->addAction(mode);
      frameModes_.push_back(mode);
    }
    m->addAction(NewAction(main ? u"mnFrameColor"_s : u"pmFrameColor"_s, tr("枠の色(&C)..."),
                           miColourGrid, [this] { ChooseFrameColor(); }));
    QAction* invert = NewAction(main ? u"mnFrameInvert"_s : u"pmFrameInvert"_s, tr("反転(&V)"),
                                miNone, [this] { ToggleFrameInvert(); });
    invert->setCheckable(true);
    m->addAction(invert);
    (main ? mnFrameInvert : pmFrameInvert) = invert;
  }
  showStored_.push_back([this] { ShowInvert(); });
  showStored_.push_back([this] { ShowFrameMode(); });
  BuildViewMenu(display);
  separator(pmnLCD, u"pmLcdSeparator"_s);
  pmnLCD->addAction(
      NewAction(u"pmLcdOpenFont"_s, tr("フォントを開く(&F)..."), miLetterA, openFonts));
  pmnLCD->addAction(
      NewAction(u"pmLcdOpenText"_s, tr("テキストを開く(&T)..."), miFolderOfText, openText));

  QMenu* help = bar->addMenu(tr("ヘルプ(&H)"));
  help->setObjectName(u"mnHelp"_s);
  help->addAction(
      NewAction(u"mnAbout"_s, tr("バージョン情報(&A)"), miNone, [this] { ShowAbout(); }));

  pmnFontKanji = new QMenu(this);
  pmnFontKanji->setObjectName(u"pmnFontKanji"_s);
  pmnFontKanji->addAction(
      NewAction(u"pmListOpenFont"_s, tr("フォントを開く(&F)..."), miLetterA, openFonts));
  pmnFontKanji->addAction(
      NewAction(u"pmListOpenText"_s, tr("テキストを開く(&T)..."), miFolderOfText, openText));
  separator(pmnFontKanji, u"pmListSeparator"_s);
  pmnFontKanji->addAction(NewAction(u"pmRemoveFont"_s, tr("選択したフォントをリストから削除(&d)"),
                                    miRedX, [this] { RemoveSelectedFont(); }));
  pmnFontKanji->addAction(NewAction(u"pmRemoveAllFonts"_s, tr("リストから全て削除(&A)"), miNone,
                                    [this] { RemoveAllFonts(); }));
  AddFirmwareMenus(file, display);
}

void MainWindow::BindEvents() {
  for (FontListBox* box : {lboxFontKanji, lboxFontAnk}) {
    box->OnClick = [this](FontListBox* b) { lboxFontClick(b); };
    box->OnMouseDown = [this](FontListBox* b, QMouseEvent* e) {
      ClearMessage();  // a click on the selected entry starts an action too
      lboxFontMouseDown(b, e);
    };
    // Selection, not the current row: the current row moves before the selection does.
    connect(box, &QListWidget::itemSelectionChanged, this, [this, box] {
      if (!box->ProgramChange()) Act([&] { lboxFontClick(box); });
    });
    connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& pos) {
      lastListBox = box;  // also when opened from the keyboard
      pmnFontKanji->popup(box->viewport()->mapToGlobal(pos));
    });
  }
  connect(pbLCD, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { pmnLCD->popup(pbLCD->mapToGlobal(pos)); });
  for (BitmapWidget* box : {pbLCD, pbKanji, pbAnk}) {
    box->OnMouseDown = [this](BitmapWidget* b, QMouseEvent* e) {
      Guard([&] { pbKanjiMouseDown(b, e); });
    };
    box->OnMouseMove = [this](BitmapWidget* b, QMouseEvent* e) {
      Guard([&] { pbKanjiMouseMove(b, e); });
    };
  }
  pbLCD->OnPaint = [this](BitmapWidget* b, QPainter& p) { Guard([&] { pbLCDPaint(b, p); }); };
  pbKanji->OnPaint = [this](BitmapWidget* b, QPainter& p) { Guard([&] { pbKanjiPaint(b, p); }); };
  pbAnk->OnPaint = [this](BitmapWidget* b, QPainter& p) { Guard([&] { pbAnkPaint(b, p); }); };
  connect(memoText, &QPlainTextEdit::textChanged, this,
          [this] { Guard([&] { memoTextChange(memoText); }); });
  BindCoverage();
}

}  // namespace dotbento
