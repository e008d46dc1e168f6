#pragma once
// AboutBox: product name, title, icon, version, credit line and a home-page
// link; a dialog shown without being modal, centred over its parent and kept
// above it, and hidden again by OK, Esc or a click on its background. Pass the
// main window as parent; the box never keeps the program running on its own. Opening the home page
// goes through a replaceable opener; when it fails the box shows the address it could not open.
#include <QDialog>
#include <QUrl>

#include <functional>

#include "AboutWidgets.h"

class QLabel;
class QPixmap;
class QPushButton;

namespace dotbento {

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  // True when something took the address.
  using UrlOpener = std::function<bool(const QUrl&)>;

  explicit AboutBox(QWidget* parent = nullptr);

  // Shows the box, or brings it forward when it is already shown.
  void Popup();
  // Replaces the drawn icon, e.g. with the one the main window uses.
  void SetIcon(const QPixmap& icon);
  // Default: QDesktopServices::openUrl.
  void SetUrlOpener(UrlOpener opener);
  // Default: HomePageUrl().
  void SetHomePage(const QUrl& url) { homePage_ = url; }

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowVersion();
  void Dismiss();  // OK, Esc, a click on the background
  void OpenHomePage();
  void ShowLinkCursor();
  // Shows why the link led nowhere, or hides the line again for an empty text.
  void ShowLinkFailure(const QString& text);

  BevelFrame* panel_;
  QLabel* productName_;
  QLabel* title_;
  ImageLabel* icon_;
  QWidget* credits_;
  QLabel* version_;
  QLabel* author_;
  BevelFrame* homePageLink_;
  QLabel* linkFailure_;
  QPushButton* okButton_;
  UrlOpener opener_;
  QUrl homePage_;
  ClickTracker click_;
};

}  // namespace dotbento
