#pragma once
// AboutBox: product name, title, icon, version, credit line and a home-page
// link; shown without being modal and hidden again by OK or a click on its
// background. Pass the main window as parent; the box never keeps the program
// running on its own. Opening the home page goes through a replaceable opener.
#include <QUrl>
#include <QWidget>

#include <functional>

#include "Panels.h"

class QLabel;
class QPixmap;
class QPushButton;

namespace dotbento {

class TAboutBox : public QWidget {
  Q_OBJECT

 public:
  using UrlOpener = std::function<void(const QUrl&)>;

  explicit TAboutBox(QWidget* parent = nullptr);

  // Shows the box, or brings it forward when it is already shown.
  void Popup();
  // Replaces the drawn icon, e.g. with the one the main window uses.
  void SetIcon(const QPixmap& icon);
  // Default: QDesktopServices::openUrl; its result is not examined.
  void SetUrlOpener(UrlOpener opener);

  void ShowVersion();
  void FormShow();
  void btnOKClick();
  void pnHomePageClick();
  void pnHomePageMouseMove();
  void imgSoftIconClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TPanel* Panel1;
  QLabel* lbSoftname;
  QLabel* lbTitle;
  TImage* imgSoftIcon;
  QWidget* Panel2;
  QLabel* lbVersion;
  QLabel* lbAuthor;
  TPanel* pnHomePage;
  QPushButton* btnOK;
  UrlOpener opener_;
  ClickTracker click_;
};

}  // namespace dotbento
