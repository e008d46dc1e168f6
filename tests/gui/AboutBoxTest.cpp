// The About box: its texts, look and layout, the version line on every show,
// which clicks hide it, and the home-page link.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

#include "about/AboutBox.h"
#include "about/AboutWidgets.h"
#include "about/HomePage.h"
#include "support/FormTest.h"
#include "support/WindowTest.h"
#include "version/Version.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

template <class W = QWidget>
W* Find(QWidget& box, const char16_t* name) {
  W* w = box.findChild<W*>(QString::fromUtf16(name));
  if (!w) ADD_FAILURE() << "no widget " << QString::fromUtf16(name).toStdString();
  return w;
}

class AboutBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { AppVersion = {}; }
};

TEST_F(AboutBoxTest, CreatedHiddenWithItsTextsAndLook) {
  AboutBox box;
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.objectName(), QStringLiteral("AboutBox"));
  EXPECT_EQ(box.windowTitle(), u"Dotbento について"_s);
  ASSERT_TRUE(Find<QLabel>(box, u"lbSoftname") && Find<QLabel>(box, u"lbTitle") &&
              Find<BevelFrame>(box, u"pnHomePage") && Find<QPushButton>(box, u"btnOK") &&
              Find<QLabel>(box, u"imgSoftIcon"));
  EXPECT_EQ(Find<QLabel>(box, u"lbSoftname")->text(), QStringLiteral("Dotbento"));
  EXPECT_EQ(Find<QLabel>(box, u"lbTitle")->text(), QStringLiteral("Dotbento Viewer"));
  EXPECT_EQ(Find<BevelFrame>(box, u"pnHomePage")->Caption(), QStringLiteral("Go to HomePage"));
  auto* ok = Find<QPushButton>(box, u"btnOK");
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  EXPECT_EQ(ok->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(Find<QLabel>(box, u"lbSoftname")->font().bold());
  EXPECT_EQ(Find<QLabel>(box, u"lbSoftname")->font().pixelSize(), 27);
  EXPECT_TRUE(Find(box, u"pnHomePage")->font().underline());
  EXPECT_EQ(Find(box, u"pnHomePage")->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_FALSE(Find<QLabel>(box, u"imgSoftIcon")->pixmap().isNull());

  ASSERT_TRUE(ShowAndWait(box));
  const QImage shot = box.grab().toImage();
  EXPECT_EQ(shot.pixelColor(3, 3), QColor(255, 255, 242));  // 0x00F2FFFF, red lowest
  EXPECT_EQ(shot.pixelColor(20, 20),
            box.palette().color(QPalette::HighlightedText));  // inside Panel1
}

TEST_F(AboutBoxTest, Layout) {
  const struct {
    const char* name;
    QRect geometry;
  } rows[] = {
      {"Panel1", {10, 6, 303, 174}}, {"imgSoftIcon", {14, 53, 32, 32}},
      {"Panel2", {51, 82, 238, 84}}, {"pnHomePage", {13, 64, 103, 16}},
      {"btnOK", {123, 192, 78, 20}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    AboutBox box;
    QWidget* w = box.findChild<QWidget*>(QString::fromLatin1(r.name));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->geometry(), r.geometry);
    // Everything fits inside the box.
    EXPECT_TRUE(box.rect().contains(QRect(w->mapTo(&box, QPoint(0, 0)), w->size())));
  }
}

TEST_F(AboutBoxTest, VersionLineFilledOnEveryShow) {
  AboutBox box;
  auto* version = Find<QLabel>(box, u"lbVersion");
  ASSERT_TRUE(version && Find<QLabel>(box, u"lbAuthor"));
  AppVersion.VerStr = "1.2.3.4.5";
  ASSERT_TRUE(ShowAndWait(box));
  EXPECT_EQ(version->text(), QStringLiteral("Version 1.2.3.4.5"));
  EXPECT_FALSE(Find<QLabel>(box, u"lbAuthor")->text().isEmpty());
  // Sized to its text, not clipped.
  EXPECT_GE(version->width(), version->sizeHint().width());

  box.hide();
  AppVersion.VerStr = "10.20.30.40";
  ASSERT_TRUE(ShowAndWait(box));
  EXPECT_EQ(version->text(), QStringLiteral("Version 10.20.30.40"));

  box.hide();
  AppVersion.VerStr.clear();  // no version known: the bare prefix
  ASSERT_TRUE(ShowAndWait(box));
  EXPECT_EQ(version->text(), QStringLiteral("Version "));
}

TEST_F(AboutBoxTest, Clicks) {
  const QPoint centre(-1, -1);
  const struct {
    const char* what;
    const char* target;
    QPoint pos;  // in target; (-1, -1): its centre
    Qt::MouseButton button;
    bool hides;
  } rows[] = {
      {"OK", "btnOK", centre, Qt::LeftButton, true},
      {"Panel1 free area", "Panel1", {150, 8}, Qt::LeftButton, true},
      {"box background", "AboutBox", {5, 200}, Qt::LeftButton, true},
      {"background, right button", "AboutBox", {5, 200}, Qt::RightButton, false},
      {"icon", "imgSoftIcon", centre, Qt::LeftButton, false},
      {"product label", "lbSoftname", centre, Qt::LeftButton, false},
      {"title label", "lbTitle", centre, Qt::LeftButton, false},
      {"version label", "lbVersion", centre, Qt::LeftButton, false},
      {"Panel2", "Panel2", {200, 50}, Qt::LeftButton, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    AboutBox box;
    int opened = 0;
    box.SetUrlOpener([&opened](const QUrl&) { return ++opened > 0; });
    ASSERT_TRUE(ShowAndWait(box));
    const QString target = QString::fromLatin1(r.target);
    QWidget* w = target == u"AboutBox" ? &box : box.findChild<QWidget*>(target);
    ASSERT_TRUE(w);
    const QPoint pos = r.pos == centre ? w->rect().center() : r.pos;
    QTest::mouseClick(w, r.button, {}, pos);
    EXPECT_EQ(box.isVisible(), !r.hides);
    EXPECT_EQ(opened, 0);
    if (r.hides) {  // it stays created and shows again
      ASSERT_TRUE(ShowAndWait(box));
      EXPECT_TRUE(box.isVisible());
    }
  }
}

TEST_F(AboutBoxTest, EscHides) {
  AboutBox box;
  ASSERT_TRUE(ShowAndWait(box));
  QTest::keyClick(&box, Qt::Key_Escape, Qt::ShiftModifier);
  EXPECT_TRUE(box.isVisible());
  QTest::keyClick(&box, Qt::Key_Escape);
  EXPECT_FALSE(box.isVisible());
}

TEST_F(AboutBoxTest, HomePageOpensConfiguredAddress) {
  AboutBox box;
  QList<QUrl> opened;
  box.SetUrlOpener([&opened](const QUrl& url) {
    opened.append(url);
    return true;
  });
  ASSERT_TRUE(ShowAndWait(box));
  auto* link = Find(box, u"pnHomePage");
  ASSERT_TRUE(link);
  QTest::mouseMove(link, link->rect().center());
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
  EXPECT_EQ(opened, QList<QUrl>{HomePageUrl()});
  EXPECT_TRUE(box.isVisible());
  EXPECT_TRUE(Find(box, u"lbHomePageFailure")->isHidden());
  // The default address is the README as installed; the build tree holds a copy
  // at the same place, so the link works there too and never leads into the sources.
  if (QStringLiteral(DOTBENTO_HOMEPAGE).isEmpty()) {
    EXPECT_TRUE(HomePageUrl().isLocalFile());
    EXPECT_TRUE(QFile::exists(HomePageUrl().toLocalFile()))
        << HomePageUrl().toString().toStdString();
    EXPECT_TRUE(
        HomePageUrl().toLocalFile().endsWith(QStringLiteral("/share/doc/dotbento/README.md")));
    EXPECT_NE(QFileInfo(HomePageUrl().toLocalFile()).canonicalFilePath(),
              QFileInfo(QStringLiteral(DOTBENTO_SOURCE_DIR "/README.md")).canonicalFilePath());
  } else {
    EXPECT_EQ(HomePageUrl(), QUrl(QStringLiteral(DOTBENTO_HOMEPAGE)));
  }
}

TEST_F(AboutBoxTest, ALinkThatLeadsNowhereShowsItsAddress) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString readme = root.filePath(QStringLiteral("README.md"));
  const struct {
    const char* what;
    QUrl url;
    bool opens;     // what the opener answers
    QString shown;  // empty: no failure line
  } rows[] = {
      {"no such file", QUrl::fromLocalFile(readme), true,
       readme + u" を開けません: そのファイルはありません。"_s},
      {"nothing opens it", QUrl(u"https://example.org/dotbento"_s), false,
       u"https://example.org/dotbento を開けません: 開くプログラムがありません。"_s},
      {"opened", QUrl(u"https://example.org/dotbento"_s), true, QString()},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    AboutBox box;
    int asked = 0;
    box.SetHomePage(r.url);
    box.SetUrlOpener([&](const QUrl&) {
      ++asked;
      return r.opens;
    });
    ASSERT_TRUE(ShowAndWait(box));
    const QSize before = box.size();
    auto* link = Find(box, u"pnHomePage");
    auto* failure = Find<QLabel>(box, u"lbHomePageFailure");
    ASSERT_TRUE(link && failure);
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    EXPECT_EQ(asked, r.url.isLocalFile() ? 0 : 1);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(failure->isVisible(), !r.shown.isEmpty());
    if (r.shown.isEmpty()) {
      EXPECT_EQ(box.size(), before);
      continue;
    }
    EXPECT_EQ(failure->text(), r.shown);
    // All of it in view, below the OK button, and selectable for copying.
    const QRect ok = Find(box, u"btnOK")->geometry();
    EXPECT_GE(failure->geometry().top(), ok.bottom());
    EXPECT_TRUE(box.rect().contains(failure->geometry())) << box.height();
    EXPECT_TRUE(failure->textInteractionFlags() & Qt::TextSelectableByMouse);
    // A click on it selects rather than hides; the next showing starts clean.
    QTest::mouseClick(failure, Qt::LeftButton, {}, failure->rect().center());
    EXPECT_TRUE(box.isVisible());
    box.hide();
    ASSERT_TRUE(ShowAndWait(box));
    EXPECT_FALSE(failure->isVisible());
    EXPECT_EQ(box.size(), before);
  }
}

TEST_F(AboutBoxTest, HomePageResolution) {
  const struct {
    const char* what;
    QString configured;
    bool installed;
    QString expected;  // relative to the temporary root, or a URL
  } rows[] = {
      {"installed README", {}, true, QStringLiteral("share/doc/dotbento/README.md")},
      // Still where it belongs, for the box to name; never the source tree's.
      {"README missing", {}, false, QStringLiteral("share/doc/dotbento/README.md")},
      {"configured address wins", QStringLiteral("https://example.org/dotbento"), true,
       QStringLiteral("https://example.org/dotbento")},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("bin"));
    QDir(root.path()).mkpath(QStringLiteral("share/doc/dotbento"));
    if (r.installed) {
      QFile f(root.filePath(QStringLiteral("share/doc/dotbento/README.md")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QUrl url = ResolveHomePage(r.configured, root.filePath(QStringLiteral("bin")),
                                     QStringLiteral("../share/doc/dotbento/README.md"));
    const QUrl want =
        r.configured.isEmpty() ? QUrl::fromLocalFile(root.filePath(r.expected)) : QUrl(r.expected);
    EXPECT_EQ(url, want);
  }
}

// Opened from the Help menu as a dialog of the main window: centred over it
// wherever it is, and kept above it by the window manager (its transient parent).
TEST_F(AboutBoxTest, ADialogCentredOverTheMainWindowAndKeptAboveIt) {
  StartedForm f;
  f.Start();
  for (const QPoint at : {QPoint(40, 30), QPoint(300, 200)}) {
    SCOPED_TRACE(at.x());
    f.form->move(at);
    QApplication::processEvents();
    QAction* about = MenuItem(f.form.get(), {u"ヘルプ"_s, u"バージョン情報"_s});
    ASSERT_NE(about, nullptr);
    about->trigger();
    auto* box = f.form->findChild<AboutBox*>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    EXPECT_EQ(box->windowType(), Qt::Dialog);
    EXPECT_FALSE(box->isModal());
    ASSERT_NE(box->windowHandle(), nullptr);
    EXPECT_EQ(box->windowHandle()->transientParent(), f.form->windowHandle());
    const QPoint off = box->frameGeometry().center() - f.form->frameGeometry().center();
    EXPECT_LE(off.manhattanLength(), 4) << off.x() << "," << off.y();
    box->hide();
  }
}

TEST_F(AboutBoxTest, DoesNotKeepProgramRunning) {
  QWidget main;
  AboutBox box;
  main.show();
  box.Popup();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  EXPECT_TRUE(LoopEndsWhenMainCloses(main)) << "the loop kept running after the main window closed";
}

}  // namespace
}  // namespace dotbento::test
