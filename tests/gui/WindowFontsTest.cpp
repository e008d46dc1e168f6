// Under a Japanese locale the system's font families go by Japanese names:
// the first window of a process still takes the IPA fonts where they are
// installed. Each test runs in a process of its own, this one first in it.
#include <QFontDatabase>
#include <QFontInfo>

#include "support/FormTest.h"

namespace dotbento::test {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(WindowFonts, TheFirstWindowUnderAJapaneseLocaleTakesTheIpaFonts) {
  // Set here, before the first use of a font reads it.
  qputenv("LANG", "ja_JP.UTF-8");
  qunsetenv("LC_ALL");
  StartedForm started;
  started.Start();
  // Asked now, after the window has read the system's fonts.
  const struct {
    const char* what;
    QWidget* widget;
    QString family;
  } rows[] = {
      {"window", started.form.get(), u"IPAPGothic"_s},
      {"memo", Ui(started.form).memo_, u"IPAGothic"_s},
      {"kanji font's attributes", Ui(started.form).kanjiAttrs_, u"IPAGothic"_s},
  };
  for (const auto& row : rows) {
    if (!QFontDatabase::hasFamily(row.family)) GTEST_SKIP() << "no " << row.family.toStdString();
    EXPECT_EQ(row.widget->font().family(), row.family) << row.what;
  }
}

}  // namespace
}  // namespace dotbento::test
