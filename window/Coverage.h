#pragma once
// The memo's characters the fonts lack, kept as the memo changes: each edit
// costs the lines it touched, a loaded text comes with its lines' bytes, and
// a render asks how many are missing and which cells to mark.
#include <QObject>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/CoverageTally.h"
#include "settings/MemoText.h"

class QPlainTextEdit;
class QTextDocument;

namespace dotbento {

// The lines of a document in UTF-8, without their line ends.
std::vector<std::string> LinesUtf8(const QTextDocument& doc);

class Coverage : public QObject {
  Q_OBJECT
 public:
  Coverage(QPlainTextEdit* memo, const MemoText& bytes, QObject* parent);

  // The lines of the text about to be loaded, for the change that loads it;
  // text views into the text the memo gets. Forget drops them once it did.
  void ExpectLoaded(std::vector<std::string> sjis, std::string_view text);
  void ForgetLoaded() { loaded_.reset(); }

  // The whole memo tallied again.
  void Retally();
  // The memo changed from position on, added characters put in.
  void Follow(int position, int added);

  const CoverageTally& Tally() const { return tally_; }
  CoverageTally& Tally() { return tally_; }

  // What a render of the memo shows of it: how many characters are missing,
  // and (marking) the cells to outline; the part of the LCD whose outlines changed.
  struct Shown {
    std::size_t missing = 0;
    Rect changed;
  };
  Shown Show(const TextPlacement& placement, const LayoutParams& params, bool marking);
  const std::vector<Rect>& MissingCells() const { return cells_; }

 private:
  QPlainTextEdit* memo_;
  const MemoText& bytes_;
  CoverageTally tally_;
  struct Loaded {
    std::vector<std::string> sjis;
    std::string_view text;  // the memo's text in UTF-8, lines joined by '\n'
  };
  std::optional<Loaded> loaded_;
  std::vector<Rect> cells_;  // outlined while marking
};

}  // namespace dotbento
