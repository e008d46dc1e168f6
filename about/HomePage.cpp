#include "HomePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace dotbento {

QUrl ResolveHomePage(const QString& configured, const QString& appDir, const QString& installedRel,
                     const QString& sourceReadme) {
  if (!configured.isEmpty()) return QUrl(configured);
  const QString installed = QDir::cleanPath(appDir + u'/' + installedRel);
  if (QFileInfo(installed).isFile()) return QUrl::fromLocalFile(installed);
  return QUrl::fromLocalFile(QDir::cleanPath(sourceReadme));
}

QUrl HomePageUrl() {
  return ResolveHomePage(QStringLiteral(DOTBENTO_HOMEPAGE), QCoreApplication::applicationDirPath(),
                         QStringLiteral(DOTBENTO_README_FROM_BINDIR),
                         QStringLiteral(DOTBENTO_README_SOURCE));
}

}  // namespace dotbento
