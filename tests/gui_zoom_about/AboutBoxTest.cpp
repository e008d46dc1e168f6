/*
 * Checks the about box as a user meets it: its texts, colours and geometry, the version line, what
 * a click on each area does, and where the home page link leads. Most tests build their own box,
 * show it, wait until it is exposed and then inspect named child widgets. Link clicks go to an
 * opener supplied by the test, which records the address. The version text comes from the global
 * AppVersion, which is reset before each test. Address resolution is tested without a box, against
 * a temporary directory tree.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "LoopSupport.h"
#include "about/AboutBox.h"
#include "about/HomePage.h"
#include "about/Panels.h"
#include "version/Version.h"

using dotbento::AppVersion;
using dotbento::HomePageUrl;
using dotbento::ResolveHomePage;
using dotbento::TAboutBox;
using dotbento::TPanel;

namespace {

// Searches all descendants by type and object name. A missing name or a wrong type ends the
// program through qFatal, so callers use the result without a null check.
template <class W = QWidget>
W* Find(QWidget& box, const char16_t* name) {
  W* w = box.findChild<W*>(QString::fromUtf16(name));
  if (!w) qFatal("no widget %s", qPrintable(QString::fromUtf16(name)));
  return w;
}

// QVERIFY returns from this helper alone: a window that is not exposed is recorded as a failure,
// but the calling test goes on.
void ShowAndWait(QWidget& w) {
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, and QFETCH reads the columns by name, so names and types must match in both.
class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and each data row, so a version set by one test
  // does not reach the next.
  void init() { AppVersion = {}; }
  void createdHiddenWithItsTextsAndLook();
  void layout_data();
  void layout();
  void versionLineFilledOnEveryShow();
  void clicks_data();
  void clicks();
  void homePageOpensConfiguredAddress();
  void homePageResolution_data();
  void homePageResolution();
  void doesNotKeepProgramRunning();
};

void AboutBoxTest::createdHiddenWithItsTextsAndLook() {
  TAboutBox box;
  QVERIFY(!box.isVisible());
  QCOMPARE(box.objectName(), QStringLiteral("AboutBox"));
  QCOMPARE(box.windowTitle(), QStringLiteral("Version"));
  QCOMPARE(Find<QLabel>(box, u"lbSoftname")->text(), QStringLiteral("Dotbento"));
  QCOMPARE(Find<QLabel>(box, u"lbTitle")->text(), QStringLiteral("Dotbento Viewer"));
  QCOMPARE(Find<TPanel>(box, u"pnHomePage")->Caption(), QStringLiteral("Go to HomePage"));
  auto* ok = Find<QPushButton>(box, u"btnOK");
  QCOMPARE(ok->text(), QStringLiteral("OK"));
  QCOMPARE(ok->focusPolicy(), Qt::NoFocus);
  QVERIFY(Find<QLabel>(box, u"lbSoftname")->font().bold());
  QCOMPARE(Find<QLabel>(box, u"lbSoftname")->font().pixelSize(), 27);
  QVERIFY(Find(box, u"pnHomePage")->font().underline());
  QCOMPARE(Find(box, u"pnHomePage")->palette().color(QPalette::WindowText), QColor(Qt::blue));
  QVERIFY(!Find<QLabel>(box, u"imgSoftIcon")->pixmap().isNull());

  ShowAndWait(box);
  const QImage shot = box.grab().toImage();
  // The two sample points lie on different surfaces: Panel1 starts at (10, 6), so (3, 3) is the
  // box's own background and (20, 20) is the panel. The colour's low byte FF is red, the next FF
  // green, and F2 is blue, 242.
  QCOMPARE(shot.pixelColor(3, 3), QColor(255, 255, 242));  // 0x00F2FFFF, red lowest
  QCOMPARE(shot.pixelColor(20, 20),
           box.palette().color(QPalette::HighlightedText));  // inside Panel1
}

// Positions are relative to each widget's parent, not to the box.
void AboutBoxTest::layout_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");
  QTest::newRow("Panel1") << QStringLiteral("Panel1") << QRect(10, 6, 303, 174);
  QTest::newRow("imgSoftIcon") << QStringLiteral("imgSoftIcon") << QRect(14, 53, 32, 32);
  QTest::newRow("Panel2") << QStringLiteral("Panel2") << QRect(51, 82, 238, 84);
  QTest::newRow("pnHomePage") << QStringLiteral("pnHomePage") << QRect(13, 64, 103, 16);
  QTest::newRow("btnOK") << QStringLiteral("btnOK") << QRect(123, 192, 78, 20);
}

void AboutBoxTest::layout() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  TAboutBox box;
  QWidget* w = box.findChild<QWidget*>(name);
  QVERIFY(w);
  QCOMPARE(w->geometry(), geometry);
  // Everything fits inside the box.
  QVERIFY(box.rect().contains(QRect(w->mapTo(&box, QPoint(0, 0)), w->size())));
}

void AboutBoxTest::versionLineFilledOnEveryShow() {
  TAboutBox box;
  auto* version = Find<QLabel>(box, u"lbVersion");
  // The box already exists when the version is set, so the expected text can appear only if the
  // label is filled on show.
  AppVersion.VerStr = "1.2.3.4.5";
  ShowAndWait(box);
  QCOMPARE(version->text(), QStringLiteral("Version 1.2.3.4.5"));
  QVERIFY(!Find<QLabel>(box, u"lbAuthor")->text().isEmpty());
  // Sized to its text, not clipped.
  QVERIFY(version->width() >= version->sizeHint().width());

  // Showing a visible widget again sends no show event, so the box is hidden before each new
  // version.
  box.hide();
  AppVersion.VerStr = "10.20.30.40";
  ShowAndWait(box);
  QCOMPARE(version->text(), QStringLiteral("Version 10.20.30.40"));

  box.hide();
  AppVersion.VerStr.clear();  // no version known: the bare prefix
  ShowAndWait(box);
  QCOMPARE(version->text(), QStringLiteral("Version "));
}

// The points are chosen to miss other widgets: (5, 200) is left of Panel1, which starts at x = 10,
// and below its end at y = 180. In Panel2, (200, 50) is clear of the area that pnHomePage's
// geometry covers, x 13 to 115 and y 64 to 79.
void AboutBoxTest::clicks_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<QPoint>("pos");  // in target; (-1, -1): its centre
  QTest::addColumn<int>("button");
  QTest::addColumn<bool>("hides");
  const QPoint centre(-1, -1);
  QTest::newRow("OK") << QStringLiteral("btnOK") << centre << int(Qt::LeftButton) << true;
  QTest::newRow("Panel1 free area")
      << QStringLiteral("Panel1") << QPoint(150, 8) << int(Qt::LeftButton) << true;
  QTest::newRow("box background") << QStringLiteral("AboutBox") << QPoint(5, 200)
                                  << int(Qt::LeftButton) << true;
  QTest::newRow("background, right button")
      << QStringLiteral("AboutBox") << QPoint(5, 200) << int(Qt::RightButton) << false;
  QTest::newRow("icon") << QStringLiteral("imgSoftIcon") << centre << int(Qt::LeftButton) << false;
  QTest::newRow("product label") << QStringLiteral("lbSoftname") << centre << int(Qt::LeftButton)
                                 << false;
  QTest::newRow("title label") << QStringLiteral("lbTitle") << centre << int(Qt::LeftButton)
                               << false;
  QTest::newRow("version label") << QStringLiteral("lbVersion") << centre << int(Qt::LeftButton)
                                 << false;
  QTest::newRow("Panel2") << QStringLiteral("Panel2") << QPoint(200, 50) << int(Qt::LeftButton)
                          << false;
}

void AboutBoxTest::clicks() {
  QFETCH(QString, target);
  QFETCH(QPoint, pos);
  QFETCH(int, button);
  QFETCH(bool, hides);
  TAboutBox box;
  int opened = 0;
  // Replacing the opener lets the test check that no click in this table opens the home page.
  box.SetUrlOpener([&opened](const QUrl&) { ++opened; });
  ShowAndWait(box);
  // findChild looks at descendants and does not return the box itself, so that name needs its own
  // case.
  QWidget* w = target == u"AboutBox" ? &box : box.findChild<QWidget*>(target);
  QVERIFY(w);
  if (pos == QPoint(-1, -1)) pos = w->rect().center();
  // Qt hands a mouse event that a widget ignores to its parent, so the rows for labels and the
  // icon also check that such a click does not close the box from there.
  QTest::mouseClick(w, Qt::MouseButton(button), {}, pos);
  QCOMPARE(box.isVisible(), !hides);
  QCOMPARE(opened, 0);
  if (hides) {  // it stays created and shows again
    ShowAndWait(box);
    QVERIFY(box.isVisible());
  }
}

void AboutBoxTest::homePageOpensConfiguredAddress() {
  TAboutBox box;
  QList<QUrl> opened;
  box.SetUrlOpener([&opened](const QUrl& url) { opened.append(url); });
  ShowAndWait(box);
  auto* link = Find(box, u"pnHomePage");
  QTest::mouseMove(link, link->rect().center());
  QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
  // Comparing the whole list checks the number of calls as well as the address: one click gives
  // exactly one opening.
  QCOMPARE(opened, QList<QUrl>{HomePageUrl()});
  QVERIFY(box.isVisible());
  // The default address is a README that exists, so the link works offline.
  if (QStringLiteral(DOTBENTO_HOMEPAGE).isEmpty()) {
    QVERIFY(HomePageUrl().isLocalFile());
    QVERIFY2(QFile::exists(HomePageUrl().toLocalFile()), qPrintable(HomePageUrl().toString()));
    QVERIFY(HomePageUrl().toLocalFile().endsWith(QStringLiteral("/README.md")));
  } else {
    QCOMPARE(HomePageUrl(), QUrl(QStringLiteral(DOTBENTO_HOMEPAGE)));
  }
}

// The rows fix the precedence: a configured address, then the installed README if it exists, then
// the one in the source tree.
void AboutBoxTest::homePageResolution_data() {
  QTest::addColumn<QString>("configured");
  QTest::addColumn<bool>("installed");
  QTest::addColumn<QString>("expected");  // relative to the temporary root, or a URL
  QTest::newRow("installed README")
      << QString() << true << QStringLiteral("share/doc/Dotbento/README.md");
  QTest::newRow("not installed: source README")
      << QString() << false << QStringLiteral("src/README.md");
  QTest::newRow("configured address wins") << QStringLiteral("https://example.org/dotbento") << true
                                           << QStringLiteral("https://example.org/dotbento");
}

void AboutBoxTest::homePageResolution() {
  QFETCH(QString, configured);
  QFETCH(bool, installed);
  QFETCH(QString, expected);
  QTemporaryDir root;
  QVERIFY(root.isValid());
  // Both directories are made for every row, so the rows without a configured address differ only
  // in whether the installed README exists.
  QDir(root.path()).mkpath(QStringLiteral("bin"));
  QDir(root.path()).mkpath(QStringLiteral("share/doc/Dotbento"));
  if (installed) {
    QFile f(root.filePath(QStringLiteral("share/doc/Dotbento/README.md")));
    // Opening for writing creates the file; its existence is what matters, so it stays empty.
    QVERIFY(f.open(QIODevice::WriteOnly));
  }
  // The installed path is given relative to bin. The result must have its ".." resolved, because
  // it is compared with the plain path under the root. The source README is expected even though
  // this test does not create it.
  const QUrl url = ResolveHomePage(configured, root.filePath(QStringLiteral("bin")),
                                   QStringLiteral("../share/doc/Dotbento/README.md"),
                                   root.filePath(QStringLiteral("src/README.md")));
  const QUrl want =
      configured.isEmpty() ? QUrl::fromLocalFile(root.filePath(expected)) : QUrl(expected);
  QCOMPARE(url, want);
}

void AboutBoxTest::doesNotKeepProgramRunning() {
  QWidget main;
  TAboutBox box;
  main.show();
  box.Popup();
  // The box must really be open when the loop starts, or closing the main window would prove
  // nothing. The helper closes main from inside the loop and gives up after 10 seconds.
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  QVERIFY2(dotbento::test::LoopEndsWhenMainCloses(main),
           "the loop kept running after the main window closed");
}

// Supplies main(), which creates the application object and runs the slots. The moc output is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
