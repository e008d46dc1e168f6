#pragma once
// The two image lists: toolIcons_ (12 images of 32x32 for the tool bar) and
// menuIcons_ (5 of 16x16 for the menus), indexed by ToolImage and MenuImage,
// painted at build time (IconPainting.h).
// Needs a QGuiApplication; an index out of range gives an empty icon.
#include <QIcon>
#include <QPixmap>
#include <vector>

namespace dotbento {

class IconSet {
 public:
  explicit IconSet(std::vector<QPixmap> images) : images_(std::move(images)) {}
  int Count() const { return static_cast<int>(images_.size()); }
  QPixmap Pixmap(int index) const;
  QIcon Icon(int index) const { return QIcon(Pixmap(index)); }

 private:
  std::vector<QPixmap> images_;
};

// The pictures of toolIcons_, by what they show, in index order.
enum ToolImage : int {
  tiAa,             // "Aa"
  tiNotePad,        // note pad and pen
  tiFloppy,         // floppy disk
  tiBlankPage,      // blank page
  tiButton0,        // round button "0": a gap of 0
  tiButton1,        // round button "1": any other gap
  tiPurpleX,        // large purple X
  tiFolder,         // open folder
  tiFont,           // three letters A: open a font
  tiFolderOfTexts,  // open folder with documents: open a text
  tiTrayDown,       // tray with a downward arrow: save the text
  tiRedX,           // small red X
  tiCount
};
// The pictures of menuIcons_, likewise.
enum MenuImage : int {
  miNone = -1,     // no picture
  miLetterA,       // letter A: open a font
  miFolderOfText,  // folder with a document: open a text
  miRedX,          // red X: delete, no frames
  miPlusSquare,    // blue square with a plus: every frame
  miColourGrid,    // grid of coloured squares: the frame colour
  miCount
};

IconSet MakeImageList1();
IconSet MakeImgListSmall();

}  // namespace dotbento
