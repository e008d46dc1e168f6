// Where the main window and the zoom window open: the stored placements,
// restored before the first show, and the first run's defaults.
#include "MainWindow.h"
#include "WindowPlacement.h"
#include "magnifier/Magnifier.h"
#include "platform/IniFile.h"

namespace dotbento {

void MainWindow::setVisible(bool visible) {
  if (visible && !placed_) {
    placed_ = true;
    Guard([&] { LoadPlacements(iniPath_); });
  }
  QMainWindow::setVisible(visible);
}

void MainWindow::LoadPlacements(const std::string& path) {
  const IniFile ini(path);
  const DesktopRect desktop = Desktop();
  // A file the start could not take (and not move aside) places nothing either.
  const bool stored = FileName::Exists(path) && !ini.Problem();
  const std::vector<ScreenRect> screens = Screens();
  const QSize whole = WholeLcdClientSize();
  placement_->Restore(
      stored            ? LoadWindowRect(ini, "Form1", desktop)
      : screens.empty() ? DefaultWindowRect(desktop)
                        : FirstWindowRect(desktop, screens.front(), whole.width(), whole.height()));
  magnifierAgainstMain_ = !stored;
  if (magnifierAgainstMain_)
    PlaceMagnifierAgainstMain();
  else
    magnifierPlacement_->Restore(LoadWindowRect(ini, "fmZoom", desktop));
}

void MainWindow::PlaceMagnifierAgainstMain() {
  // Against the main window's right edge, at its first size. Placed again
  // until the zoom is first shown, as the frame becomes known.
  if (!magnifierAgainstMain_) return;
  const QRect main = frameGeometry();
  magnifierPlacement_->Restore(
      {main.x() + main.width(), main.y(), Magnifier::kFirstSide, Magnifier::kFirstSide});
}

void MainWindow::ToggleMagnifier() {
  if (!magnifier_->isVisible()) {
    PlaceMagnifierAgainstMain();
    magnifierAgainstMain_ = false;
  }
  magnifier_->setVisible(!magnifier_->isVisible());
}

}  // namespace dotbento
