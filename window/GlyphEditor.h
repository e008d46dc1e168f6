#pragma once
// The glyph editor's window: one glyph's cell of one font at a large scale
// with a pixel grid, drawn on with the mouse (left ink, right paper), the
// tools that change the whole glyph, the clipboard, stepping through codes,
// going to a typed character or code (added when the font lacks it), undo
// and redo, saving. The edits and their files belong to GlyphEdits; this
// window only shows one of them. Controls carry objectNames for tests.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;

namespace dotbento {

class GlyphEdits;
class EditableFont;

// The cell at a scale, with a grid; strokes are handed to the editor.
class GlyphCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit GlyphCanvas(QWidget* parent = nullptr);
  void SetGlyph(const std::vector<std::uint8_t>& bits, int xsize, int ysize);
  int Scale() const { return scale_; }
  // A stroke: every pixel it crosses, set to ink or paper; then its end.
  std::function<void(int x, int y, bool ink)> onStroke;
  std::function<void()> onStrokeEnd;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool PixelAt(const QPoint& p, int& x, int& y) const;
  std::vector<std::uint8_t> bits_;
  int xsize_ = 0, ysize_ = 0, scale_ = 16;
  bool stroking_ = false, ink_ = true;
  int lastX_ = -1, lastY_ = -1;
};

class GlyphEditor : public QWidget {
  Q_OBJECT
 public:
  // parent: the main window, which the editor stays above.
  GlyphEditor(GlyphEdits* edits, QWidget* parent);

  // Shows code of the font at path; false, with the reason in the note line,
  // when the font cannot be edited.
  bool ShowGlyph(const std::string& path, std::uint16_t code);
  // A typed character (its kind picks the ANK or the kanji font) or a code
  // ("0x8740", "U+2460") of the font shown; a code the font lacks is added.
  // False, with the reason in the note line, when it cannot be.
  bool GoTo(const QString& text);
  // The window's ANK and kanji fonts now, for a typed character.
  std::function<std::string()> ankFont, kanjiFont;

  const std::string& Path() const { return path_; }
  std::uint16_t Code() const { return code_; }
  QString Note() const;
  // The code and character line, as shown.
  QString Caption() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildTools();
  void Refresh();
  void FollowFont(const std::string& path, std::uint16_t code);
  void Stroke(int x, int y, bool ink);
  void EndStroke();
  void Change(const std::vector<std::uint8_t>& bits, const QString& what);
  void Step(int direction);
  void Copy();
  void Paste();
  void Say(const QString& note);
  std::vector<std::uint8_t> Bits() const;
  EditableFont* Font() const;

  GlyphEdits* edits_;
  std::string path_;
  std::uint16_t code_ = 0;
  std::vector<std::uint8_t> stroke_;  // the glyph as the stroke under way draws it
  bool stroking_ = false;
  GlyphCanvas* canvas_ = nullptr;
  QLabel* fontLabel_ = nullptr;
  QLabel* caption_ = nullptr;
  QLabel* note_ = nullptr;
  QLineEdit* goTo_ = nullptr;
};

}  // namespace dotbento
