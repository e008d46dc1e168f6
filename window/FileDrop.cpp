/*
 * Lets files be dropped anywhere on a window by placing one event filter on the root widget and
 * those below it. Drags and drops that carry a local file are answered here; others go on to the
 * widget's own handling. The handler receives the paths later, from the event loop.
 */
#include "FileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace dotbento {

std::string LocalPathBytes(const QUrl& url) {
  if (!url.isLocalFile()) return {};
  // The path is taken percent-encoded, which is plain ASCII, and decoded straight to bytes, so a
  // name that is not UTF-8 survives: "%FF" becomes the byte 0xFF.
  const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
  return QByteArray::fromPercentEncoding(encoded).toStdString();
}

std::vector<std::string> DroppedFiles(const QMimeData* mime) {
  std::vector<std::string> paths;
  if (!mime || !mime->hasUrls()) return paths;
  for (const QUrl& url : mime->urls()) {
    std::string p = LocalPathBytes(url);
    if (!p.empty()) paths.push_back(std::move(p));
  }
  return paths;
}

FileDropFilter::FileDropFilter(QWidget* root, Handler onDrop)
    : QObject(root), onDrop_(std::move(onDrop)) {
  Watch(root);
  for (QWidget* w : root->findChildren<QWidget*>()) Watch(w);
}

// Watching a widget twice does no harm, since Qt keeps a filter object installed only once per
// target.
void FileDropFilter::Watch(QWidget* w) {
  w->installEventFilter(this);
  w->setAcceptDrops(true);
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded: {
      // Widgets made later (a scroll bar, a viewport) are watched too.
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) Watch(static_cast<QWidget*>(child));
      return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // Qt's drag enter and drag move events both derive from QDropEvent, so one cast serves for
      // both.
      auto* e = static_cast<QDropEvent*>(event);
      // Returning false leaves other drags, such as plain text, to the widget.
      if (DroppedFiles(e->mimeData()).empty()) return false;
      e->setDropAction(Qt::CopyAction);
      e->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      // The paths are copied out now because the mime data is not ours to keep after the event.
      // The queued call owns them, and Qt drops that call if this filter is destroyed first.
      std::vector<std::string> paths = DroppedFiles(e->mimeData());
      if (paths.empty()) return false;
      e->setDropAction(Qt::CopyAction);
      e->accept();
      // The drop is finished with before its files are taken in.
      QMetaObject::invokeMethod(
          this, [this, paths = std::move(paths)]() mutable { onDrop_(std::move(paths)); },
          Qt::QueuedConnection);
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace dotbento
