/*
 * Builds the main window's panes, menus and tool bar and connects their events to the window's
 * commands. BuildLayout must run first: it creates the LCD controller and the status bar, which
 * the menu and tool bar builders connect to or add to. NewAction runs a command inside Act, while
 * painting, magnifying and memo changes run inside Guard. Widgets that show a setting start with a
 * provisional state and queue a step in showStored_ that brings in the stored value. The same pane
 * sizes serve ApplyPaneSizes and WholeLcdClientSize, which works out a window large enough for the
 * whole LCD.
 */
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

// Whether the system has the family. Qt reads the system's fonts first: asked
// before that, under a Japanese locale, it can miss a family that is there.
bool HasFamily(const QString& family) {
  // A static, so the family list is read on the first call only; the value itself is not used.
  [[maybe_unused]] static const bool read = !QFontDatabase::families().isEmpty();
  return QFontDatabase::hasFamily(family);
}

// A proportional Japanese font for the window, a fixed-pitch one for the memos.
QFont WindowFont() {
  QFont f = HasFamily(u"IPAPGothic"_s) ? QFont(u"IPAPGothic"_s)
                                       : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  // A size in pixels does not follow the screen's dots per inch as a point size would, and the
  // bars and panes around the text are sized in pixels too.
  f.setPixelSize(12);
  return f;
}

// Leaves the size open: NewMemo sets 15 pixels for the attribute listings and 13 for the text
// memo.
QFont MemoFont() {
  QFont f = HasFamily(u"IPAGothic"_s) ? QFont(u"IPAGothic"_s)
                                      : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setFixedPitch(true);
  return f;
}

// font: MemoFont(), asked once for all memos (each question costs a font
// configuration lookup).
QPlainTextEdit* NewMemo(const QString& name, QFont font, int fontPixels, bool wrap, bool readOnly) {
  // Created without a parent; the splitter it is added to takes it over.
  auto* m = new QPlainTextEdit;
  m->setObjectName(name);
  m->setFrameShape(QFrame::NoFrame);
  m->setReadOnly(readOnly);
  // font is this call's own copy, so the size does not reach the other memos made from the same
  // font.
  font.setPixelSize(fontPixels);
  m->setFont(font);
  m->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  // Wrapped lines fit the widget's width, so there is nothing to scroll sideways.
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
  // The width is measured from a sample line in the memo's own font, so it follows whichever font
  // MemoFont found. With a text width of 360, a margin of 4 and a bar of 16 the result is 360 + 8
  // + 16 + 2 = 386; anything below 148 is raised to 148.
  const std::string widest = AttrBlockLine(93, {0x9F40, 0x9FFC, 0xFFFFF});
  const int text = QFontMetrics(memo->font()).horizontalAdvance(QString::fromStdString(widest));
  // The document margin may be fractional and applies on both sides, so it is rounded up before it
  // is doubled.
  const int margins = 2 * static_cast<int>(std::ceil(memo->document()->documentMargin()));
  const int bar = memo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, memo);
  return std::max(148, text + margins + bar + 2);
}

// The glyph tables' panes below the memo.
constexpr int kKanjiTableHeight = 69, kAnkTableHeight = 94;

// The tool bar's layout spacing is 0, so the room between groups of buttons comes from these empty
// widgets.
QWidget* Gap(int width) {
  auto* w = new QWidget;
  w->setFixedWidth(width);
  return w;
}

}  // namespace

void MainWindow::BuildLayout() {
  setFont(WindowFont());

  kanjiList_ = new FontListBox(FontKind::kKanji);
  kanjiList_->setObjectName(u"kanjiList"_s);
  ankList_ = new FontListBox(FontKind::kAnk);
  ankList_->setObjectName(u"ankList"_s);
  const QFont memoFont = MemoFont();
  kanjiAttrs_ = NewMemo(u"kanjiAttrs"_s, memoFont, 15, false, true);
  ankAttrs_ = NewMemo(u"ankAttrs"_s, memoFont, 15, true, true);
  for (FontListBox* box : {kanjiList_, ankList_}) {
    box->setContextMenuPolicy(Qt::CustomContextMenu);
  }
  kanjiList_->SetHint(tr("漢字フォントをここにドロップできます"));
  ankList_->SetHint(tr("半角フォントをここにドロップできます"));

  leftPane_ = new PaneSplitter(Qt::Vertical);
  leftPane_->setObjectName(u"leftPane"_s);
  leftPane_->addWidget(kanjiList_);
  leftPane_->addWidget(kanjiAttrs_);
  leftPane_->addWidget(ankList_);
  leftPane_->addWidget(ankAttrs_);
  // Pane 3, ankAttrs_, takes the height that is left; ApplyPaneSizes gives sizes for the other
  // three.
  leftPane_->SetRestWidget(3);
  // Handle n lies between panes n - 1 and n, so numbering starts at 1.
  leftPane_->SetHandle(1, u"Sp02"_s, 2, QColor(), true);
  leftPane_->SetHandle(2, u"sp01"_s, 2, QColor(), true);
  leftPane_->SetHandle(3, u"Sp00"_s, 2, QColor(), true);

  lcdView_ = NewPaintBox(u"lcdView"_s);
  // Its paint covers every pixel: no background to clear first.
  lcdView_->setAttribute(Qt::WA_OpaquePaintEvent);
  lcdView_->setContextMenuPolicy(Qt::CustomContextMenu);
  lcdScroll_ = new QScrollArea;
  lcdScroll_->setObjectName(u"lcdScroll"_s);
  lcdScroll_->setFrameShape(QFrame::NoFrame);
  // The view fills the scroll area when there is room to spare, and scroll bars appear only when
  // its minimum size is larger.
  lcdScroll_->setWidgetResizable(true);
  lcdScroll_->setWidget(lcdView_);
  // The controller gets a function, not a finished layout, so each call sees the current settings
  // and font paths. That is why changing or clearing a path needs only UpdateLcd afterwards.
  lcd_ = new LcdViewController(
      lcdView_, lcdScroll_, [this] { return LayoutOf(settings_, ankFontPath_, kanjiFontPath_); },
      this);
  memo_ = NewMemo(u"memo"_s, memoFont, 13, false, false);
  kanjiTable_ = NewPaintBox(u"kanjiTable"_s);
  ankTable_ = NewPaintBox(u"ankTable"_s);

  // Stacked from the bottom edge up: each splitter resizes the control below it.
  rightPane_ = new PaneSplitter(Qt::Vertical);
  rightPane_->setObjectName(u"rightPane"_s);
  rightPane_->addWidget(lcdScroll_);
  rightPane_->addWidget(memo_);
  rightPane_->addWidget(kanjiTable_);
  rightPane_->addWidget(ankTable_);
  // Pane 0, the LCD, takes the height that is left, so enlarging the window enlarges the LCD's
  // part.
  rightPane_->SetRestWidget(0);
  rightPane_->SetHandle(1, u"sp_R_main"_s, 1, Qt::black, false);
  rightPane_->SetHandle(2, u"Sp_R_02"_s, 2, Qt::cyan, false);
  rightPane_->SetHandle(3, u"Sp_R_00"_s, 3, Qt::yellow, false);
  QPalette white = rightPane_->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  rightPane_->setPalette(white);
  rightPane_->setAutoFillBackground(true);
  lcdScroll_->viewport()->setAutoFillBackground(false);

  bodyPane_ = new PaneSplitter(Qt::Horizontal);
  bodyPane_->setObjectName(u"bodyPane"_s);
  bodyPane_->addWidget(leftPane_);
  bodyPane_->addWidget(rightPane_);
  bodyPane_->SetRestWidget(1);
  bodyPane_->SetHandle(1, u"Sp03"_s, 2, QColor(), true);
  setCentralWidget(bodyPane_);
  ApplyPaneSizes();
  // ApplyPaneSizes above used the memo height that settings_ held at this moment; the queued step
  // applies it again when the stored settings are shown.
  showStored_.push_back([this] { SetMemoHeight(settings_.memoHeight); });

  statusBar_ = new StatusBar;
  statusBar_->setObjectName(u"statusBar"_s);
  statusBar_->setFixedHeight(19);
  setStatusBar(statusBar_);
  // A path is known by its file name: cut in its middle.
  fontReadout_ = statusBar_->AddReadout(u"fontReadout"_s, Qt::ElideMiddle);
  // Stays hidden until ShowSelectedFont has a name to put in it.
  fontReadout_->hide();
}

QSize MainWindow::WholeLcdClientSize() const {
  // The panes at their sizes beside an LCD view as large as the LCD: no scroll bar.
  const auto handles = [](const PaneSplitter* s) {
    int extent = 0;
    // Starts at 1 because a splitter keeps an unused, hidden handle before its first pane: four
    // panes have three handles that take up room.
    for (int i = 1; i < s->count(); ++i) {
      const QSize h = s->handle(i)->sizeHint();
      extent += s->orientation() == Qt::Vertical ? h.height() : h.width();
    }
    return extent;
  };
  const QSize lcd = lcd_->ViewSize();
  // A memo height of 100 gives 100 + 69 + 94 = 263 pixels below the LCD.
  const int below = settings_.memoHeight + kKanjiTableHeight + kAnkTableHeight;
  // LoadPlacements asks for this before the first show, when nothing has been laid out. The menu
  // bar is therefore asked for its size hint, while the tool bar and status bar have fixed
  // heights, 40 and 19, which height() already returns.
  return {LeftPaneWidth(kanjiAttrs_) + handles(bodyPane_) + lcd.width(),
          menuBar()->sizeHint().height() + toolBar_->height() + lcd.height() + below +
              handles(rightPane_) + statusBar_->height()};
}

// Each list holds the sizes of the panes other than the rest pane, in pane order. On the left they
// belong to panes 0 to 2, on the right to panes 1 to 3, so adding or moving a pane means changing
// these lists and the SetRestWidget index together.
void MainWindow::ApplyPaneSizes() {
  leftPane_->SetFixedSizes({128, 107, 113});
  rightPane_->SetFixedSizes({settings_.memoHeight, kKanjiTableHeight, kAnkTableHeight});
  bodyPane_->SetFixedSizes({LeftPaneWidth(kanjiAttrs_)});
}

// The window owns the action. An empty command leaves it unconnected. The command hangs on
// triggered, which setChecked() does not emit, so the Show methods can mark items without running
// their commands.
QAction* MainWindow::NewAction(const QString& name, const QString& caption, MenuImage image,
                               std::function<void()> command) {
  auto* a = new QAction(caption, this);
  a->setObjectName(name);
  if (image != miNone) a->setIcon(menuIcons_.Icon(image));
  if (command) {
    // The command is moved into the connection's own function object, so it lives as long as the
    // connection and does not depend on the caller's copy.
    connect(a, &QAction::triggered, this,
            [this, command = std::move(command)] { Act([&] { command(); }); });
  }
  return a;
}

void MainWindow::BuildToolBar() {
  toolBar_ = new QToolBar;
  toolBar_->setObjectName(u"toolBar"_s);
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(32, 32));
  toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  toolBar_->setFixedHeight(40);
  toolBar_->setContentsMargins(0, 0, 0, 0);
  toolBar_->layout()->setSpacing(0);
  toolBar_->layout()->setContentsMargins(0, 0, 0, 0);
  addToolBar(toolBar_);

  // Passes miNone to NewAction because the picture comes from toolIcons_ instead of the menu's
  // icons. The hint serves as both the caption and the tool tip.
  auto button = [this](const QString& name, const QString& hint, ToolImage image,
                       std::function<void()> command) {
    QAction* a = NewAction(name, hint, miNone, std::move(command));
    a->setIcon(toolIcons_.Icon(image));
    a->setToolTip(hint);
    toolBar_->addAction(a);
    // The bar creates the button when the action is added, so it can be looked up only after
    // addAction.
    QWidget* w = toolBar_->widgetForAction(a);
    w->setObjectName(name);
    w->setFixedSize(40, 38);
    return a;
  };
  const auto openFonts = [this] { ChooseFontsToOpen(); };
  const auto openText = [this] { ChooseTextToOpen(); };
  openFontButton_ = button(u"openFontButton"_s, tr("フォントを開く"), tiFont, openFonts);
  toolBar_->addWidget(Gap(18));
  openTextButton_ = button(u"openTextButton"_s, tr("テキストを開く"), tiFolderOfTexts, openText);
  saveTextButton_ = button(u"saveTextButton"_s, tr("名前を付けてテキストを保存"), tiTrayDown,
                           [this] { SaveTextAs(); });
  toolBar_->addWidget(Gap(40));
  gapXButton_ = button(u"gapXButton"_s, tr("文字の間を 1 ドット空ける (切り替え)"), tiButton0,
                       [this] { ToggleGapX(); });
  toolBar_->addWidget(Gap(8));
  gapYButton_ = button(u"gapYButton"_s, tr("行の間を 1 ドット空ける (切り替え)"), tiButton0,
                       [this] { ToggleGapY(); });
  // Both buttons were created with tiButton0. These steps only show the stored gap; ToggleGapX and
  // ToggleGapY would flip it.
  showStored_.push_back([this] { ShowGap(gapXButton_, settings_.gapX); });
  showStored_.push_back([this] { ShowGap(gapYButton_, settings_.gapY); });
  // Adds to the end of the same bar, so calling it last places the panel tools after the gap
  // buttons.
  BuildPanelTools();
}

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(u"MainMenu1"_s);
  auto separator = [](QMenu* m, const QString& name) { m->addSeparator()->setObjectName(name); };

  QMenu* file = bar->addMenu(tr("ファイル(&F)"));
  file->setObjectName(u"fileMenu"_s);
  // Otherwise Qt hides separators that stand at the end of a menu or next to each other.
  file->setSeparatorsCollapsible(false);
  const auto openFonts = [this] { ChooseFontsToOpen(); };
  const auto openText = [this] { ChooseTextToOpen(); };
  file->addAction(NewAction(u"openFontItem"_s, tr("フォント 開く(&f)..."), miNone, openFonts));
  // Bound to the text-open command: a menu item that does nothing misleads.
  openTextItem_ = NewAction(u"openTextItem"_s, tr("テキスト　開く(&t)"), miNone, openText);
  file->addAction(openTextItem_);
  file->addAction(NewAction(u"saveTextItem"_s, tr("名前を付けてテキストを保存(&A)..."), miNone,
                            [this] { SaveTextAs(); }));
  separator(file, u"fileSeparator"_s);
  file->addAction(NewAction(u"exitItem"_s, tr("終了(&X)"), miNone, [this] { close(); }));
  BuildEditMenu(bar);

  // One row for each frame mode, with an object name for each of the two menus. The row's index is
  // the mode number given to SetFrameMode, so the order of the rows is fixed and their count must
  // match the loop's 8.
  struct Frame {
    const char16_t* mainName;
    const char16_t* popupName;
    const char* caption;
    MenuImage image;
  };
  static const Frame frames[] = {
      {u"frameAllItem", u"lcdFrameAllItem", QT_TR_NOOP("(&0) LCD枠を全表示"), miPlusSquare},
      {u"frameNoneItem", u"lcdFrameNoneItem", QT_TR_NOOP("(&1) LCD枠を全消去"), miRedX},
      {u"frame128x64Item", u"lcdFrame128x64Item", QT_TR_NOOP("(&2) 128x64"), miNone},
      {u"frame128x128Item", u"lcdFrame128x128Item", QT_TR_NOOP("(&3) 128x128"), miNone},
      {u"frame128x160Item", u"lcdFrame128x160Item", QT_TR_NOOP("(&4) 128x160"), miNone},
      {u"frame160x128Item", u"lcdFrame160x128Item", QT_TR_NOOP("(&5) 160x128"), miNone},
      {u"frame320x240Item", u"lcdFrame320x240Item", QT_TR_NOOP("(&6) 320x240"), miNone},
      {u"frameBothItem", u"lcdFrameBothItem", QT_TR_NOOP("(&7) (2)と(3)"), miNone},
  };
  QMenu* display = bar->addMenu(tr("表示(&D)"));
  display->setObjectName(u"displayMenu"_s);
  lcdMenu_ = new QMenu(this);
  lcdMenu_->setObjectName(u"lcdMenu"_s);
  // Both menus get actions of their own, since an action has one object name and belongs to one
  // group. The loop adds 16 mode actions to frameModes_, and ShowFrameMode marks them by their
  // data: mode 2 marks one item in each menu.
  for (QMenu* m : {display, lcdMenu_}) {
    const bool main = m == display;
    // One mode at a time, the current one marked, in either menu.
    auto* modes = new QActionGroup(m);
    for (std::uint8_t n = 0; n < 8; ++n) {
      const Frame& f = frames[n];
      QAction* mode = NewAction(QString::fromUtf16(main ? f.mainName : f.popupName), tr(f.caption),
                                f.image, [this, n] { SetFrameMode(n); });
      // ShowFrameMode compares this number with the controller's mode.
      mode->setData(n);
      mode->setCheckable(true);
      modes->addAction(mode);
      m->addAction(mode);
      frameModes_.push_back(mode);
    }
    m->addAction(NewAction(main ? u"frameColorItem"_s : u"lcdFrameColorItem"_s, tr("枠の色(&C)..."),
                           miColourGrid, [this] { ChooseFrameColor(); }));
    QAction* invert = NewAction(main ? u"frameInvertItem"_s : u"lcdFrameInvertItem"_s,
                                tr("反転(&V)"), miNone, [this] { ToggleFrameInvert(); });
    // A click flips the check mark of the clicked item only; ShowInvert sets the marks of both
    // menus from the controller's state.
    invert->setCheckable(true);
    m->addAction(invert);
    (main ? frameInvertItem_ : lcdFrameInvertItem_) = invert;
  }
  // Connected before BuildViewMenu, which ends with lcd_->Show(): a signal sent earlier would not
  // reach the menu items.
  connect(lcd_, &LcdViewController::FramesChanged, this, [this] {
    ShowInvert();
    ShowFrameMode();
  });
  BuildViewMenu(display);
  separator(lcdMenu_, u"lcdSeparator"_s);
  lcdMenu_->addAction(
      NewAction(u"lcdOpenFontItem"_s, tr("フォントを開く(&F)..."), miLetterA, openFonts));
  lcdMenu_->addAction(
      NewAction(u"lcdOpenTextItem"_s, tr("テキストを開く(&T)..."), miFolderOfText, openText));

  QMenu* help = bar->addMenu(tr("ヘルプ(&H)"));
  help->setObjectName(u"helpMenu"_s);
  help->addAction(
      NewAction(u"aboutItem"_s, tr("バージョン情報(&A)"), miNone, [this] { ShowAbout(); }));

  // One menu serves both font lists; lastList_ tells the remove commands which list it was opened
  // for.
  fontListMenu_ = new QMenu(this);
  fontListMenu_->setObjectName(u"fontListMenu"_s);
  fontListMenu_->addAction(
      NewAction(u"listOpenFontItem"_s, tr("フォントを開く(&F)..."), miLetterA, openFonts));
  fontListMenu_->addAction(
      NewAction(u"listOpenTextItem"_s, tr("テキストを開く(&T)..."), miFolderOfText, openText));
  separator(fontListMenu_, u"listSeparator"_s);
  fontListMenu_->addAction(NewAction(u"removeFontItem"_s,
                                     tr("選択したフォントをリストから削除(&d)"), miRedX,
                                     [this] { RemoveSelectedFont(); }));
  fontListMenu_->addAction(NewAction(u"removeAllFontsItem"_s, tr("リストから全て削除(&A)"), miNone,
                                     [this] { RemoveAllFonts(); }));
  AddFirmwareMenus(file, display);
}

void MainWindow::BindEvents() {
  for (FontListBox* box : {kanjiList_, ankList_}) {
    box->onClick = [this](FontListBox* b) { ShowSelectedFont(b); };
    box->onMouseDown = [this](FontListBox* b, QMouseEvent* e) {
      ClearMessage();  // a click on the selected entry starts an action too
      SelectFontUnderPointer(b, e);
    };
    // Selection, not the current row: the current row moves before the selection does.
    connect(box, &QListWidget::itemSelectionChanged, this, [this, box] {
      // Selection changes made by code are skipped, so refilling a list does not open a font.
      if (!box->ChangedByProgram()) Act([&] { ShowSelectedFont(box); });
    });
    connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& pos) {
      lastList_ = box;  // also when opened from the keyboard
      // An item view reports the position relative to its viewport, so it is mapped from there and
      // not from the box.
      fontListMenu_->popup(box->viewport()->mapToGlobal(pos));
    });
  }
  connect(lcdView_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { lcdMenu_->popup(lcdView_->mapToGlobal(pos)); });
  // The LCD and both glyph tables share the magnifier: a left press on one of them toggles it, and
  // mouse moves supply the picture to enlarge.
  for (BitmapWidget* box : {lcdView_, kanjiTable_, ankTable_}) {
    box->onMouseDown = [this](BitmapWidget* b, QMouseEvent* e) {
      Guard([&] { MagnifyAtPress(b, e); });
    };
    box->onMouseMove = [this](BitmapWidget* b, QMouseEvent* e) {
      Guard([&] { MagnifyAtMove(b, e); });
    };
  }
  lcdView_->onPaint = [this](BitmapWidget* b, QPainter& p) { Guard([&] { PaintLcd(b, p); }); };
  kanjiTable_->onPaint = [this](BitmapWidget* b, QPainter& p) {
    Guard([&] { PaintKanjiTable(b, p); });
  };
  ankTable_->onPaint = [this](BitmapWidget* b, QPainter& p) {
    Guard([&] { PaintAnkTable(b, p); });
  };
  // Qt emits textChanged for text set by code as well as for typing, unless signals are blocked,
  // so a loaded text can reach the LCD by this route too.
  connect(memo_, &QPlainTextEdit::textChanged, this, [this] { Guard([&] { FollowMemo(memo_); }); });
  BindCoverage();
}

}  // namespace dotbento
