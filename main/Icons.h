#pragma once
// The two image lists, painted by the program at start: ImageList1 (12 images
// of 32x32 for the tool bar) and imgList_small (5 of 16x16 for the menus).
// Needs a QGuiApplication; an index out of range gives an empty icon.
#include <QIcon>
#include <QPixmap>
#include <vector>

namespace dotbento {

class TImageList {
 public:
  explicit TImageList(std::vector<QPixmap> images) : images_(std::move(images)) {}
  int Count() const { return static_cast<int>(images_.size()); }
  QPixmap Pixmap(int index) const;
  QIcon Icon(int index) const { return QIcon(Pixmap(index)); }

 private:
  std::vector<QPixmap> images_;
};

// 0 "Aa", 1 note pad and pen, 2 floppy disk, 3 blank page, 4 round button "0",
// 5 round button "1", 6 purple X, 7 open folder, 8 font (three A), 9 open folder
// with documents, 10 tray with a downward arrow, 11 small red X.
TImageList MakeImageList1();
// 0 letter A, 1 folder with a document, 2 red X, 3 blue square with a plus,
// 4 grid of coloured squares.
TImageList MakeImgListSmall();

}  // namespace dotbento
