// Window tests run inside the program's own application object, on the
// offscreen platform unless another one is asked for, in Japanese whatever the
// locale, so they check the texts as written.
#include <gtest/gtest.h>

#include "support/WindowTest.h"
#include "version/Version.h"
#include "window/Language.h"

#ifndef DOTBENTO_TEST_ENV
#define DOTBENTO_TEST_ENV ""  // a test under a window manager has ctest's
#endif

namespace dotbento::test {
FakeDialogs* gAppDialogs = nullptr;
}

int main(int argc, char** argv) {
  // The program's own VAR=VALUE settings, '|' between them.
  for (const QByteArray& setting : QByteArray(DOTBENTO_TEST_ENV).split('|')) {
    const qsizetype equals = setting.indexOf('=');
    if (equals > 0) qputenv(setting.left(equals), setting.mid(equals + 1));
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  // Whatever a window converts lands here, never in the user's own folder.
  const dotbento::test::TempDir data;
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path()));
  dotbento::GetVersionInfo();
  dotbento::test::FakeDialogs appDialogs;
  dotbento::test::gAppDialogs = &appDialogs;
  dotbento::Application app(argc, argv, &appDialogs);
  dotbento::UseLanguage(dotbento::Language::kJapanese);
  return RUN_ALL_TESTS();
}
