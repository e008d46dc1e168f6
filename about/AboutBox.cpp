/*
 * Builds the whole box once, at fixed pixel positions and without a layout, then only hides and
 * shows it. Each show refreshes the version lines and folds away a link failure left from before.
 * Clicks that ClickTracker accepts on the panel or the bare background end in Dismiss, while the
 * link goes to OpenHomePage, whose result ShowLinkFailure turns into text and box height.
 */
#include "AboutBox.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include "AboutWidgets.h"
#include "HomePage.h"
#include "ProgramIcon.h"
#include "platform/Bitmap.h"
#include "version/Version.h"

namespace dotbento {
namespace {

QFont LabelFont(int pixels, bool bold) {
  QFont f;
  // DejaVu Sans shares Verdana's wide, open shapes where Verdana is missing.
  f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
  // Pixels rather than points, so the text fits the fixed geometry whatever the screen's DPI.
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// Height without the failure line: the OK button ends at 192 + 20 = 212, with 10 pixels below it.
constexpr int kClientHeight = 222;

QColor FromColorValue(std::uint32_t bgr) { return QColor::fromRgb(ColorToPixel(bgr)); }

template <class W>
W* Named(W* w, const char16_t* name) {
  w->setObjectName(QString::fromUtf16(name));
  return w;
}

QLabel* MakeLabel(QWidget* parent, const char16_t* name, int left, int top, const QFont& font) {
  QLabel* l = Named(new QLabel(parent), name);
  l->setFont(font);
  l->move(left, top);
  return l;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      opener_([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      homePage_(HomePageUrl()) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(tr("Dotbento について"));
  setAttribute(Qt::WA_QuitOnClose, false);
  QFont boxFont;
  boxFont.setFamilies({QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")});
  boxFont.setPixelSize(12);
  setFont(boxFont);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, FromColorValue(0x00F2FFFF));
  setPalette(pal);
  setAutoFillBackground(true);
  // Not moved: each show centres it over the main window.
  resize(323, kClientHeight);

  panel_ = Named(new BevelFrame(this), u"panel");
  panel_->setGeometry(10, 6, 303, 174);
  panel_->SetBevels(BevelFrame::Bevel::Raised, BevelFrame::Bevel::Lowered);
  // Qt has no title-bar text colour; the text drawn on a selection is its nearest kin.
  QPalette panelPal = panel_->palette();
  panelPal.setColor(QPalette::Window, palette().color(QPalette::HighlightedText));
  panel_->setPalette(panelPal);
  // The panel accepts left presses on its free area, so the box's own mouse handlers don't see
  // them.
  panel_->onClick = [this] { Dismiss(); };

  productName_ = MakeLabel(panel_, u"productName", 70, 19, LabelFont(27, true));
  productName_->setText(QStringLiteral("Dotbento"));
  title_ = MakeLabel(panel_, u"title", 70, 58, LabelFont(12, true));
  title_->setText(tr("Dotbento Viewer"));

  // No onClick is set here, so the icon swallows its clicks and the box stays open.
  icon_ = Named(new ImageLabel(panel_), u"icon");
  icon_->setGeometry(14, 53, 32, 32);
  icon_->setPixmap(QPixmap::fromImage(DrawProgramIcon()));

  // A plain widget lets mouse events go up to the panel, whose childAt() test finds this one and
  // refuses the click, so clicking among the credits closes nothing.
  credits_ = Named(new QWidget(panel_), u"credits");
  credits_->setGeometry(51, 82, 238, 84);

  version_ = MakeLabel(credits_, u"version", 25, 8, LabelFont(11, false));
  author_ = MakeLabel(credits_, u"author", 25, 27, LabelFont(11, false));

  homePageLink_ = Named(new BevelFrame(credits_), u"homePageLink");
  homePageLink_->setGeometry(13, 64, 103, 16);
  homePageLink_->setAutoFillBackground(false);
  QFont linkFont = LabelFont(11, false);
  linkFont.setUnderline(true);
  homePageLink_->setFont(linkFont);
  QPalette linkPal = homePageLink_->palette();
  linkPal.setColor(QPalette::WindowText, Qt::blue);
  homePageLink_->setPalette(linkPal);
  homePageLink_->SetCaption(tr("Go to HomePage"));
  // Without tracking, Qt reports moves only while a button is held, and hovering would not set the
  // cursor.
  homePageLink_->setMouseTracking(true);
  homePageLink_->onClick = [this] { OpenHomePage(); };
  homePageLink_->onMouseMove = [this] { ShowLinkCursor(); };

  okButton_ = Named(new QPushButton(tr("OK"), this), u"okButton");
  okButton_->setGeometry(123, 192, 78, 20);
  okButton_->setFont(LabelFont(12, true));
  // Space needs focus and Enter a default button, so neither presses OK.
  okButton_->setFocusPolicy(Qt::NoFocus);
  okButton_->setAutoDefault(false);
  connect(okButton_, &QPushButton::clicked, this, [this] { Dismiss(); });

  // Below the OK button, shown only when the link failed; selectable, so the
  // address can be copied into a browser.
  linkFailure_ = MakeLabel(this, u"linkFailure", 10, kClientHeight, LabelFont(11, false));
  // ShowLinkFailure measures the wrapped text at this same width; change both together.
  linkFailure_->setFixedWidth(303);
  linkFailure_->setWordWrap(true);
  linkFailure_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  linkFailure_->hide();
}

void AboutBox::Popup() {
  // Has no effect on a box already visible: no show event comes, so a failure line stays.
  show();
  raise();
  activateWindow();
}

void AboutBox::SetIcon(const QPixmap& icon) { icon_->setPixmap(icon); }

void AboutBox::SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

// No layout sizes these labels, so each needs adjustSize() after its text changes.
void AboutBox::ShowVersion() {
  version_->setText(tr("Version %1").arg(QString::fromStdString(AppVersion.text)));
  version_->adjustSize();
  author_->setText(tr("Dotbento developers"));
  author_->adjustSize();
}

void AboutBox::Dismiss() { hide(); }

// Each path ends in ShowLinkFailure, so a success also clears the message of an earlier failed
// click. An empty opener counts as a failure.
void AboutBox::OpenHomePage() {
  const QUrl& url = homePage_;
  // A missing file would still start a viewer that then fails unseen.
  if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isFile())
    ShowLinkFailure(tr("%1 を開けません: そのファイルはありません。").arg(ShownAddress(url)));
  else if (!opener_ || !opener_(url))
    ShowLinkFailure(tr("%1 を開けません: 開くプログラムがありません。").arg(ShownAddress(url)));
  else
    ShowLinkFailure(QString());
}

void AboutBox::ShowLinkFailure(const QString& text) {
  if (text.isEmpty() && linkFailure_->isHidden()) return;
  linkFailure_->setText(text);
  linkFailure_->setVisible(!text.isEmpty());
  // Measured after setText(), as it depends on the new text. For a wrapped height of 28, extra is
  // 36: the label takes 28 pixels from y 222 and the box grows to 258, leaving 8 below.
  const int extra = text.isEmpty() ? 0 : linkFailure_->heightForWidth(303) + 8;
  linkFailure_->setFixedHeight(extra == 0 ? 0 : extra - 8);
  resize(width(), kClientHeight + extra);
}

void AboutBox::ShowLinkCursor() { homePageLink_->setCursor(Qt::PointingHandCursor); }

void AboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ShowVersion();
  ShowLinkFailure(QString());  // a failure belongs to the click that had it
}

void AboutBox::mousePressEvent(QMouseEvent* event) { click_.Press(this, event); }

void AboutBox::mouseReleaseEvent(QMouseEvent* event) {
  if (click_.Release(this, event)) Dismiss();
}

// Plain Esc goes to Dismiss instead of QDialog's reject(), so no rejected or finished signal is
// sent.
void AboutBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
    Dismiss();
  else
    QDialog::keyPressEvent(event);
}

}  // namespace dotbento
