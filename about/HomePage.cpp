/*
 * Picks the address the home-page link opens, with a local file as the fallback, and words it for
 * the user.
 */
#include "HomePage.h"

#include <QCoreApplication>
#include <QDir>

namespace dotbento {

QUrl ResolveHomePage(const QString& configured, const QString& appDir,
                     const QString& installedRel) {
  if (!configured.isEmpty()) return QUrl(configured);
  // cleanPath folds parent steps: /opt/app/bin with ../doc/readme gives /opt/app/doc/readme.
  return QUrl::fromLocalFile(QDir::cleanPath(appDir + u'/' + installedRel));
}

QUrl HomePageUrl() {
  return ResolveHomePage(QStringLiteral(DOTBENTO_HOMEPAGE), QCoreApplication::applicationDirPath(),
                         QStringLiteral(DOTBENTO_README_FROM_BINDIR));
}

QString ShownAddress(const QUrl& url) {
  return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

}  // namespace dotbento
