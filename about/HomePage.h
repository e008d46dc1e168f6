#pragma once
// Where "Go to HomePage" leads: the address fixed at build time, else the
// README as installed beside the program (the build tree holds a copy at the
// same place), so the link works offline and never leads into the sources.
#include <QString>
#include <QUrl>

namespace dotbento {

// The configured address, or else appDir/installedRel as a file:// URL, whether
// or not that file exists (the box says so when it does not).
QUrl ResolveHomePage(const QString& configured, const QString& appDir, const QString& installedRel);

// ResolveHomePage with this build's settings and the running executable's folder.
QUrl HomePageUrl();

// The address as a user reads it: a local file's path, else the URL.
QString ShownAddress(const QUrl& url);

}  // namespace dotbento
