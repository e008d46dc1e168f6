/*
 * Keeps a tally of the memo's lines in step with its document and derives from it what a render
 * shows as missing. Line n of the tally has to stand for block n of the document, since later
 * edits are spliced in by block number. Follow replaces just the lines an edit touched, and falls
 * back to Retally when no splice can be worked out. Show remembers the cells it last reported, so
 * that it can tell which area changed.
 */
#include "Coverage.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>

namespace dotbento {
namespace {

Rect Bounds(const std::vector<Rect>& cells) {
  Rect all;
  for (const Rect& c : cells) all = Union(all, c);
  return all;
}

bool SameRects(const std::vector<Rect>& a, const std::vector<Rect>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

// The memo and bytes are referred to, not copied, so both must stay alive while this object is in
// use.
Coverage::Coverage(QPlainTextEdit* memo, const MemoText& bytes, QObject* parent)
    : QObject(parent), memo_(memo), bytes_(bytes) {}

void Coverage::ExpectLoaded(std::vector<std::string> sjis, std::string_view text) {
  loaded_ = Loaded{std::move(sjis), text};
}

std::vector<std::string> LinesUtf8(const QTextDocument& doc) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(doc.blockCount()));
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    lines.push_back(b.text().toUtf8().toStdString());
  return lines;
}

void Coverage::Retally() {
  std::vector<std::string> utf8 = LinesUtf8(*memo_->document());
  std::vector<std::string> sjis = bytes_.Encode(utf8);
  tally_.Replace(0, tally_.Lines().size(), std::move(sjis), std::move(utf8));
}

void Coverage::Follow(int position, int added) {
  // Qt's characterCount includes the separator that ends the last block, hence the 1 taken off
  // below: "abc" counts as 4. The line counts must agree too, or the stored bytes would be paired
  // with the wrong lines.
  const QTextDocument* doc = memo_->document();
  // A text loaded whole: its lines' bytes came with it.
  if (loaded_ && position == 0 && added >= doc->characterCount() - 1 &&
      static_cast<std::size_t>(doc->blockCount()) == loaded_->sjis.size()) {
    tally_.Replace(0, tally_.Lines().size(), std::move(loaded_->sjis),
                   MemoText::Split(loaded_->text));
    loaded_.reset();
    return;
  }
  // The blocks from the change's start to its end replace as many old lines
  // as leave the rest of the text where it was.
  QTextBlock first = doc->findBlock(position), last = doc->findBlock(position + added);
  // A position past the end finds no block, and the last one stands in.
  if (!first.isValid()) first = doc->lastBlock();
  if (!last.isValid()) last = doc->lastBlock();
  // For example, if blocks 3 to 5 of 12 changed and the tally has 10 lines, 6 blocks follow the
  // change, so 10 - 3 - 6 = 1 old line gives way to three new ones.
  const std::optional<LineSplice> splice = SpliceOfEdit(first.blockNumber(), last.blockNumber(),
                                                        doc->blockCount(), tally_.Lines().size());
  if (!splice) {
    Retally();
    return;
  }
  std::vector<std::string> utf8;
  for (QTextBlock b = first; b.isValid() && b.blockNumber() <= last.blockNumber(); b = b.next())
    utf8.push_back(b.text().toUtf8().toStdString());
  std::vector<std::string> sjis = bytes_.Encode(utf8, splice->from);
  tally_.Replace(splice->from, splice->removed, std::move(sjis), std::move(utf8));
}

// The count is made whether or not marking is on. With marking off the cell list is empty, so
// outlines shown earlier come back as a changed area and can be cleared.
Coverage::Shown Coverage::Show(const TextPlacement& placement, const LayoutParams& params,
                               bool marking) {
  Shown shown;
  shown.missing = tally_.MissingCount(params);
  std::vector<Rect> cells;
  if (marking) cells = tally_.MissingCells(placement, params);
  if (SameRects(cells, cells_)) return shown;
  // Both lists count, the old one for outlines to erase and the new one for outlines to draw, so
  // this has to come before cells_ is replaced.
  shown.changed = Union(Bounds(cells), Bounds(cells_));
  cells_ = std::move(cells);
  return shown;
}

}  // namespace dotbento
