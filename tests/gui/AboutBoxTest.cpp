// The About box as its reader sees it: its texts, look and the place of each
// part, the version line on every show, which clicks hide it, and the
// home-page link.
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
#include "support/SeenAboutBox.h"
#include "support/WindowTest.h"
#include "version/Version.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// A click of button where the box shows point: on what lies there.
void ClickAt(QWidget& box, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
  QWidget* w = box.childAt(point);
  if (!w) w = &box;
  QTest::mouseClick(w, button, {}, w->mapFrom(&box, point));
}

class AboutBoxTest : public ::testing::Test {
 protected:
  // VersionLineFilledOnEveryShow writes to this global and may leave early on a failed assert, so
  // the next test must not depend on what it left there.
  void SetUp() override { AppVersion = {}; }
};

TEST_F(AboutBoxTest, CreatedHiddenWithItsTextsAndLook) {
  AboutBox box;
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.windowTitle(), u"Dotbento について"_s);
  const AboutBoxParts seen(box);
  ASSERT_TRUE(seen.product && seen.title && seen.link && seen.frame && seen.ok && seen.icon);
  EXPECT_EQ(seen.ok->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(seen.product->font().bold());
  EXPECT_EQ(seen.product->font().pixelSize(), 27);
  EXPECT_TRUE(seen.link->font().underline());
  EXPECT_EQ(seen.link->palette().color(QPalette::WindowText), QColor(Qt::blue));

  ASSERT_TRUE(ShowAndWait(box));
  const QImage shot = box.grab().toImage();
  EXPECT_EQ(shot.pixelColor(3, 3), QColor(255, 255, 242));  // 0x00F2FFFF, red lowest
  EXPECT_EQ(shot.pixelColor(20, 20),
            box.palette().color(QPalette::HighlightedText));  // inside the frame
}

TEST_F(AboutBoxTest, EachPartWhereTheBoxShowsIt) {
  AboutBox box;
  AppVersion.text = "1.2";
  ASSERT_TRUE(ShowAndWait(box));
  const AboutBoxParts seen(box);
  ASSERT_TRUE(seen.product && seen.title && seen.version && seen.author && seen.icon && seen.link &&
              seen.frame && seen.ok);
  const struct {
    const char* what;
    QWidget* part;
    QRect at;  // empty: only its top-left is known, its size is its text's
  } rows[] = {
      {"frame", seen.frame, {10, 6, 303, 174}},  {"picture", seen.icon, {24, 59, 32, 32}},
      {"link", seen.link, {74, 152, 103, 16}},   {"OK", seen.ok, {123, 192, 78, 20}},
      {"product", seen.product, {80, 25, 0, 0}}, {"title", seen.title, {80, 64, 0, 0}},
      {"version", seen.version, {86, 96, 0, 0}}, {"author", seen.author, {86, 115, 0, 0}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    if (r.at.isEmpty()) {
      EXPECT_EQ(AboutBoxParts::At(r.part).topLeft(), r.at.topLeft());
    } else {
      EXPECT_EQ(AboutBoxParts::At(r.part), r.at);
    }
    // Everything fits inside the box, and all but OK inside the frame.
    EXPECT_TRUE(box.rect().contains(AboutBoxParts::At(r.part)));
    if (r.part != seen.ok && r.part != seen.frame) {
      EXPECT_TRUE(AboutBoxParts::At(seen.frame).contains(AboutBoxParts::At(r.part)));
    }
  }
}

TEST_F(AboutBoxTest, VersionLineFilledOnEveryShow) {
  AboutBox box;
  AppVersion.text = "1.2.3.4.5";
  ASSERT_TRUE(ShowAndWait(box));
  QLabel* version = AboutBoxParts(box).version;
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text(), QStringLiteral("Version 1.2.3.4.5"));
  EXPECT_NE(AboutBoxParts(box).author, nullptr);
  // Sized to its text, not clipped.
  EXPECT_GE(version->width(), version->sizeHint().width());

  box.hide();
  AppVersion.text = "10.20.30.40";
  ASSERT_TRUE(ShowAndWait(box));
  EXPECT_EQ(version->text(), QStringLiteral("Version 10.20.30.40"));

  box.hide();
  AppVersion.text.clear();  // no version known: the bare prefix
  ASSERT_TRUE(ShowAndWait(box));
  EXPECT_EQ(version->text(), QStringLiteral("Version "));
}

TEST_F(AboutBoxTest, Clicks) {
  const struct {
    const char* what;
    std::function<QPoint(const AboutBoxParts&)> at;  // in the box
    Qt::MouseButton button;
    bool hides;
  } rows[] = {
      {"OK", [](const AboutBoxParts& s) { return AboutBoxParts::At(s.ok).center(); },
       Qt::LeftButton, true},
      {"the frame's free top", [](const AboutBoxParts&) { return QPoint(160, 14); }, Qt::LeftButton,
       true},
      {"box background", [](const AboutBoxParts&) { return QPoint(5, 200); }, Qt::LeftButton, true},
      {"background, right button", [](const AboutBoxParts&) { return QPoint(5, 200); },
       Qt::RightButton, false},
      {"picture", [](const AboutBoxParts& s) { return AboutBoxParts::At(s.icon).center(); },
       Qt::LeftButton, false},
      {"product label",
       [](const AboutBoxParts& s) { return AboutBoxParts::At(s.product).center(); }, Qt::LeftButton,
       false},
      {"title label", [](const AboutBoxParts& s) { return AboutBoxParts::At(s.title).center(); },
       Qt::LeftButton, false},
      {"version label",
       [](const AboutBoxParts& s) { return AboutBoxParts::At(s.version).center(); }, Qt::LeftButton,
       false},
      {"beside the version lines", [](const AboutBoxParts&) { return QPoint(261, 138); },
       Qt::LeftButton, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    AboutBox box;
    int opened = 0;
    box.SetUrlOpener([&opened](const QUrl&) { return ++opened > 0; });
    ASSERT_TRUE(ShowAndWait(box));
    const AboutBoxParts seen(box);
    ASSERT_TRUE(seen.ok && seen.icon && seen.product && seen.title && seen.version);
    ClickAt(box, r.at(seen), r.button);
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
  BevelFrame* link = AboutBoxParts(box).link;
  ASSERT_TRUE(link);
  QTest::mouseMove(&box, QPoint(2, 2));  // from off the link, whatever ran before
  QTest::mouseMove(link, link->rect().center());
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
  EXPECT_EQ(opened, QList<QUrl>{HomePageUrl()});
  EXPECT_TRUE(box.isVisible());
  ASSERT_NE(AboutBoxParts(box).failure, nullptr);
  EXPECT_TRUE(AboutBoxParts(box).failure->isHidden());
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
    const AboutBoxParts seen(box);
    BevelFrame* link = seen.link;
    QLabel* failure = seen.failure;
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
    const QRect ok = AboutBoxParts::At(seen.ok);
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
    // The relative path climbs out of bin with .., and the result must come back without it: QUrl
    // compares paths as text, so bin/../share would not equal share.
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
