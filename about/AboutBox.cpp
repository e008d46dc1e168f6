#include "AboutBox.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include "HomePage.h"
#include "Panels.h"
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

TAboutBox::TAboutBox(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      opener_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("Version"));
  setAttribute(Qt::WA_QuitOnClose, false);
  QFont boxFont;
  boxFont.setFamilies({QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")});
  boxFont.setPixelSize(12);
  setFont(boxFont);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, FromColorValue(0x00F2FFFF));
  setPalette(pal);
  setAutoFillBackground(true);
  // The outer 337x255 of the layout less a window frame.
  move(392, 168);
  resize(323, 222);

  Panel1 = Named(new TPanel(this), u"Panel1");
  Panel1->setGeometry(10, 6, 303, 174);
  Panel1->SetBevels(TPanel::Bevel::Raised, TPanel::Bevel::Lowered);
  // Qt has no title-bar text colour; the text drawn on a selection is its nearest kin.
  QPalette panelPal = Panel1->palette();
  panelPal.setColor(QPalette::Window, palette().color(QPalette::HighlightedText));
  Panel1->setPalette(panelPal);
  Panel1->onClick = [this] { btnOKClick(); };

  lbSoftname = MakeLabel(Panel1, u"lbSoftname", 70, 19, LabelFont(27, true));
  lbSoftname->setText(QStringLiteral("Dotbento"));
  lbTitle = MakeLabel(Panel1, u"lbTitle", 70, 58, LabelFont(12, true));
  lbTitle->setText(QStringLiteral("Dotbento Viewer"));

  imgSoftIcon = Named(new TImage(Panel1), u"imgSoftIcon");
  imgSoftIcon->setGeometry(14, 53, 32, 32);
  imgSoftIcon->setPixmap(QPixmap::fromImage(DrawProgramIcon()));
  imgSoftIcon->onClick = [this] { imgSoftIconClick(); };

  Panel2 = Named(new QWidget(Panel1), u"Panel2");
  Panel2->setGeometry(51, 82, 238, 84);

  lbVersion = MakeLabel(Panel2, u"lbVersion", 25, 8, LabelFont(11, false));
  lbAuthor = MakeLabel(Panel2, u"lbAuthor", 25, 27, LabelFont(11, false));

  pnHomePage = Named(new TPanel(Panel2), u"pnHomePage");
  pnHomePage->setGeometry(13, 64, 103, 16);
  pnHomePage->setAutoFillBackground(false);
  QFont linkFont = LabelFont(11, false);
  linkFont.setUnderline(true);
  pnHomePage->setFont(linkFont);
  QPalette linkPal = pnHomePage->palette();
  linkPal.setColor(QPalette::WindowText, Qt::blue);
  pnHomePage->setPalette(linkPal);
  pnHomePage->SetCaption(QStringLiteral("Go to HomePage"));
  pnHomePage->setMouseTracking(true);
  pnHomePage->onClick = [this] { pnHomePageClick(); };
  pnHomePage->onMouseMove = [this] { pnHomePageMouseMove(); };

  btnOK = Named(new QPushButton(QStringLiteral("OK"), this), u"btnOK");
  btnOK->setGeometry(123, 192, 78, 20);
  btnOK->setFont(LabelFont(12, true));
  btnOK->setFocusPolicy(Qt::NoFocus);
  btnOK->setAutoDefault(false);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

void TAboutBox::Popup() {
  show();
  raise();
  activateWindow();
}

void TAboutBox::SetIcon(const QPixmap& icon) { imgSoftIcon->setPixmap(icon); }

void TAboutBox::SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

void TAboutBox::ShowVersion() {
  lbVersion->setText(QStringLiteral("Version ") + QString::fromStdString(AppVersion.VerStr));
  lbVersion->adjustSize();
  lbAuthor->setText(QStringLiteral("Dotbento developers"));
  lbAuthor->adjustSize();
}

void TAboutBox::FormShow() { ShowVersion(); }

void TAboutBox::btnOKClick() { hide(); }

void TAboutBox::pnHomePageClick() {
  if (opener_) opener_(HomePageUrl());
}

void TAboutBox::pnHomePageMouseMove() { pnHomePage->setCursor(Qt::PointingHandCursor); }

void TAboutBox::imgSoftIconClick() {}

void TAboutBox::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TAboutBox::mousePressEvent(QMouseEvent* event) { click_.Press(this, event); }

void TAboutBox::mouseReleaseEvent(QMouseEvent* event) {
  if (click_.Release(this, event)) btnOKClick();
}

}  // namespace dotbento
