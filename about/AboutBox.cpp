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
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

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

  Panel1 = Named(new BevelFrame(this), u"Panel1");
  Panel1->setGeometry(10, 6, 303, 174);
  Panel1->SetBevels(BevelFrame::Bevel::Raised, BevelFrame::Bevel::Lowered);
  // Qt has no title-bar text colour; the text drawn on a selection is its nearest kin.
  QPalette panelPal = Panel1->palette();
  panelPal.setColor(QPalette::Window, palette().color(QPalette::HighlightedText));
  Panel1->setPalette(panelPal);
  Panel1->onClick = [this] { btnOKClick(); };

  lbSoftname = MakeLabel(Panel1, u"lbSoftname", 70, 19, LabelFont(27, true));
  lbSoftname->setText(QStringLiteral("Dotbento"));
  lbTitle = MakeLabel(Panel1, u"lbTitle", 70, 58, LabelFont(12, true));
  lbTitle->setText(tr("Dotbento Viewer"));

  imgSoftIcon = Named(new ImageLabel(Panel1), u"imgSoftIcon");
  imgSoftIcon->setGeometry(14, 53, 32, 32);
  imgSoftIcon->setPixmap(QPixmap::fromImage(DrawProgramIcon()));
  imgSoftIcon->onClick = [this] { imgSoftIconClick(); };

  Panel2 = Named(new QWidget(Panel1), u"Panel2");
  Panel2->setGeometry(51, 82, 238, 84);

  lbVersion = MakeLabel(Panel2, u"lbVersion", 25, 8, LabelFont(11, false));
  lbAuthor = MakeLabel(Panel2, u"lbAuthor", 25, 27, LabelFont(11, false));

  pnHomePage = Named(new BevelFrame(Panel2), u"pnHomePage");
  pnHomePage->setGeometry(13, 64, 103, 16);
  pnHomePage->setAutoFillBackground(false);
  QFont linkFont = LabelFont(11, false);
  linkFont.setUnderline(true);
  pnHomePage->setFont(linkFont);
  QPalette linkPal = pnHomePage->palette();
  linkPal.setColor(QPalette::WindowText, Qt::blue);
  pnHomePage->setPalette(linkPal);
  pnHomePage->SetCaption(tr("Go to HomePage"));
  pnHomePage->setMouseTracking(true);
  pnHomePage->onClick = [this] { pnHomePageClick(); };
  pnHomePage->onMouseMove = [this] { pnHomePageMouseMove(); };

  btnOK = Named(new QPushButton(tr("OK"), this), u"btnOK");
  btnOK->setGeometry(123, 192, 78, 20);
  btnOK->setFont(LabelFont(12, true));
  btnOK->setFocusPolicy(Qt::NoFocus);
  btnOK->setAutoDefault(false);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });

  // Below the OK button, shown only when the link failed; selectable, so the
  // address can be copied into a browser.
  lbHomePageFailure =
      MakeLabel(this, u"lbHomePageFailure", 10, kClientHeight, LabelFont(11, false));
  lbHomePageFailure->setFixedWidth(303);
  lbHomePageFailure->setWordWrap(true);
  lbHomePageFailure->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lbHomePageFailure->hide();
}

void AboutBox::Popup() {
  show();
  raise();
  activateWindow();
}

void AboutBox::SetIcon(const QPixmap& icon) { imgSoftIcon->setPixmap(icon); }

void AboutBox::SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

void AboutBox::ShowVersion() {
  lbVersion->setText(tr("Version %1").arg(QString::fromStdString(AppVersion.VerStr)));
  lbVersion->adjustSize();
  lbAuthor->setText(tr("Dotbento developers"));
  lbAuthor->adjustSize();
}

void AboutBox::FormShow() {
  ShowVersion();
  ShowLinkFailure(QString());  // a failure belongs to the click that had it
}

void AboutBox::btnOKClick() { hide(); }

void AboutBox::pnHomePageClick() {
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
  if (text.isEmpty() && lbHomePageFailure->isHidden()) return;
  lbHomePageFailure->setText(text);
  lbHomePageFailure->setVisible(!text.isEmpty());
  const int extra = text.isEmpty() ? 0 : lbHomePageFailure->heightForWidth(303) + 8;
  lbHomePageFailure->setFixedHeight(extra == 0 ? 0 : extra - 8);
  resize(width(), kClientHeight + extra);
}

void AboutBox::pnHomePageMouseMove() { pnHomePage->setCursor(Qt::PointingHandCursor); }

void AboutBox::imgSoftIconClick() {}

void AboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void AboutBox::mousePressEvent(QMouseEvent* event) { click_.Press(this, event); }

void AboutBox::mouseReleaseEvent(QMouseEvent* event) {
  if (click_.Release(this, event)) btnOKClick();
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
    btnOKClick();
  else
    QDialog::keyPressEvent(event);
}

}  // namespace dotbento
