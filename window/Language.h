#pragma once
// The window's language. Its texts are written in Japanese; every other
// language gets the embedded English translation. Chosen once at start, after
// the application object exists and before any window is built.
#include <QStringList>

#include "platform/Messages.h"

namespace dotbento {

// The first of the user's languages, most wanted first as
// QLocale::uiLanguages() lists them ("ja-JP", "en", "C"...), that the window
// speaks; English when none is.
Language ChooseLanguage(const QStringList& uiLanguages);

// The choice for this session: QLocale::system(), which reads LANGUAGE, then
// LC_ALL, LC_MESSAGES and LANG.
Language SystemLanguage();

// Installs the translators for language in the running application (Qt's own
// dialog texts too, where the system has them) and sets the core messages'
// language. May be called again to switch; windows built before keep their texts.
void UseLanguage(Language language);

}  // namespace dotbento
