// bench_peer_window NAMES [FAMILY]: the peer of the viewer's memory figure. A
// minimal QMainWindow showing the two lists of NAMES (one name a line, the
// ANK list, an empty line, the kanji list) in FAMILY, until it is stopped.
#include <QApplication>
#include <QFile>
#include <QFont>

#include "PeerWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  QFile file(QFile::decodeName(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) return 1;
  QStringList lists[2];
  int list = 0;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.isEmpty())
      list = 1;
    else
      lists[list] << QFile::decodeName(line);
  }
  const QFont font = argc > 2 ? QFont(QString::fromLocal8Bit(argv[2])) : QFont();
  const auto w = dotbento::bench::ShowPeerWindow(lists[0], lists[1], font, QSize(800, 600));
  return app.exec();
}
