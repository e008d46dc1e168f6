#pragma once
// Where "Go to HomePage" leads. The address is fixed at build time; the default
// is the README installed beside the program, or the source tree's README when
// the program runs from its build folder, so the link works offline.
#include <QString>
#include <QUrl>

namespace dotbento {

// The configured address, or for an empty one: appDir/installedRel when that file
// exists, else sourceReadme, both as file:// URLs.
QUrl ResolveHomePage(const QString& configured, const QString& appDir, const QString& installedRel,
                     const QString& sourceReadme);

// ResolveHomePage with this build's settings and the running executable's folder.
QUrl HomePageUrl();

}  // namespace dotbento
