#pragma once
// File drops anywhere on a window: a filter on the window and on every child
// (a text box's viewport included) takes drops of local files before the child
// sees them, so that no text box inserts them as text. Other drops pass on.
#include <QObject>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

class QMimeData;
class QWidget;

namespace dotbento {

// The local path bytes of a file URL, taken from its percent-encoded form so
// that file names that are not UTF-8 survive; empty for other URLs.
std::string LocalPathBytes(const QUrl& url);

// The local files of a drop, in drop order.
std::vector<std::string> DroppedFiles(const QMimeData* mime);

class FileDropFilter : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void(std::vector<std::string>)>;
  // Filters root and every widget below it; onDrop runs from the event loop
  // once the drop event has been accepted and has returned.
  FileDropFilter(QWidget* root, Handler onDrop);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QWidget* w);
  Handler onDrop_;
};

}  // namespace dotbento
