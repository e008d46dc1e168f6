#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

Language ChooseLanguage(const QStringList& uiLanguages) {
  for (const QString& tag : uiLanguages) {
    const QString code = tag.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
    if (code == u"ja"_s) return Language::kJapanese;
    if (code == u"en"_s) return Language::kEnglish;
  }
  return Language::kEnglish;
}

Language SystemLanguage() { return ChooseLanguage(QLocale::system().uiLanguages()); }

void UseLanguage(Language language) {
  // Kept for the program's life: QCoreApplication only borrows them.
  static QTranslator window;
  static QTranslator qt;
  QCoreApplication::removeTranslator(&window);
  QCoreApplication::removeTranslator(&qt);
  if (language == Language::kEnglish) {
    // Embedded at build time: failing is a build fault, and the Japanese texts still serve.
    if (window.load(u":/i18n/dotbento_en.qm"_s))
      QCoreApplication::installTranslator(&window);
    else
      qWarning("the English translation is missing from this build");
  } else if (qt.load(QLocale(QLocale::Japanese), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qt);
  }
  SetMessageLanguage(language);
}

}  // namespace dotbento
