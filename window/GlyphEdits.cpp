/*
 * Keeps the fonts being edited, one session per path, each with its own undo stack. A change is
 * checked first and then pushed as a step; the push runs it, which alters the font, holds its new
 * bytes under the path and emits FontChanged. Strokes are previewed without a step, and the state
 * before them is kept for the step that follows. Saving marks the stack clean and releases the
 * held bytes, so that the file is read from disk again. Closing settles each unsaved font by
 * saving or dropping it.
 */
#include "GlyphEdits.h"

#include <QUndoGroup>
#include <QUndoStack>
#include <QWidget>

#include "Dialogs.h"
#include "Widgets.h"
#include "platform/FileIO.h"

namespace dotbento {

using namespace Qt::Literals::StringLiterals;

// Lives on the heap and is moved by pointer, so its address stays the same under a new path; the
// undo steps and the pointers given out by Open depend on that.
struct GlyphEdits::Session {
  std::string path;
  EditableFont font;
  QUndoStack* stack = nullptr;  // the group's, owned by the edits
  // While a stroke goes on: the font before it, when the stroke added its code.
  std::optional<FontxFont> beforeStroke;
  // Set from a stroke's first preview until its step is made. An empty vector inside means the
  // font did not have the code.
  std::optional<std::vector<std::uint8_t>> glyphBeforeStroke;
  // Also the code last changed by any step, undo or redo, which is sent along when a save emits
  // FontChanged.
  std::uint16_t strokeCode = 0;
};

// One step: a glyph's bits, or the whole font when the step added its code
// (undoing an addition must give back the blocks exactly as they were).
class GlyphStep : public QUndoCommand {
 public:
  // session: the font's, which outlives its stack's steps (Save as keeps it).
  GlyphStep(GlyphEdits* edits, GlyphEdits::Session* session, std::uint16_t code,
            std::optional<FontxFont> wholeBefore, std::vector<std::uint8_t> before,
            std::vector<std::uint8_t> after, const QString& what)
      : QUndoCommand(what),
        edits_(edits),
        session_(session),
        code_(code),
        wholeBefore_(std::move(wholeBefore)),
        before_(std::move(before)),
        after_(std::move(after)) {}

  // QUndoStack::push calls this at once, so pushing a step is what makes the change. After a
  // stroke it sets the bits the preview has set already.
  void redo() override { edits_->Apply(*session_, code_, after_); }
  void undo() override {
    if (wholeBefore_)
      edits_->Restore(*session_, *wholeBefore_, code_);
    else
      edits_->Apply(*session_, code_, before_);
  }

 private:
  GlyphEdits* edits_;
  GlyphEdits::Session* session_;
  std::uint16_t code_;
  std::optional<FontxFont> wholeBefore_;
  std::vector<std::uint8_t> before_, after_;
};

GlyphEdits::GlyphEdits(Dialogs* dialogs, QWidget* window)
    : QObject(window), dialogs_(dialogs), window_(window), group_(new QUndoGroup(this)) {}

GlyphEdits::~GlyphEdits() {
  // Bytes are held by path outside this object, so they would otherwise outlast the edits.
  for (const auto& [path, s] : sessions_) ReleaseFileBytes(path);
}

EditableFont* GlyphEdits::Open(const std::string& path, QString* why) {
  // A font already open comes back with its unsaved changes; the disk is not read again.
  if (EditableFont* f = Find(path)) return f;
  auto loaded = EditableFont::Load(path);
  if (const Error* e = std::get_if<Error>(&loaded)) {
    if (why) *why = QString::fromUtf8(e->what());
    return nullptr;
  }
  auto s = std::make_unique<Session>(
      Session{path, std::get<EditableFont>(std::move(loaded)), new QUndoStack(this), {}, {}, 0});
  group_->addStack(s->stack);
  // Back where the file stands: the disk is read again.
  connect(s->stack, &QUndoStack::cleanChanged, this, [this, stack = s->stack](bool clean) {
    for (const auto& [p, session] : sessions_)
      if (session->stack == stack && clean) {
        ReleaseFileBytes(p);
        emit FontChanged(p, session->strokeCode);
      }
  });
  // Taken before s is moved away; the font itself stays where it is.
  EditableFont* font = &s->font;
  sessions_[path] = std::move(s);
  return font;
}

EditableFont* GlyphEdits::Find(const std::string& path) {
  const auto it = sessions_.find(path);
  return it == sessions_.end() ? nullptr : &it->second->font;
}

QUndoStack* GlyphEdits::Stack(const std::string& path) {
  const auto it = sessions_.find(path);
  return it == sessions_.end() ? nullptr : it->second->stack;
}

bool GlyphEdits::Unsaved(const std::string& path) const {
  const auto it = sessions_.find(path);
  // Judged by the stack, so a stroke in preview does not count until its step is pushed.
  return it != sessions_.end() && !it->second->stack->isClean();
}

void GlyphEdits::Show(Session& s, std::uint16_t code) {
  s.strokeCode = code;
  // Held before the signal, so that whoever reads the font by its path in answer gets the edited
  // bytes.
  HoldFileBytes(s.path, s.font.Bytes());
  emit FontChanged(s.path, code);
}

void GlyphEdits::Apply(Session& s, std::uint16_t code, const std::vector<std::uint8_t>& bits) {
  if (s.font.SetGlyph(code, bits)) return;  // refused before the step was made
  Show(s, code);
}

void GlyphEdits::Restore(Session& s, const FontxFont& whole, std::uint16_t code) {
  // Assigned in place, so pointers to the session's font stay valid.
  s.font = EditableFont(whole, s.font.Table());
  Show(s, code);
}

void GlyphEdits::Preview(const std::string& path, std::uint16_t code,
                         const std::vector<std::uint8_t>& bits) {
  const auto it = sessions_.find(path);
  if (it == sessions_.end()) return;
  Session& s = *it->second;
  // The first preview of a stroke stores the state before it, while the font is still untouched;
  // later ones for the same code leave that alone.
  if (!s.glyphBeforeStroke || s.strokeCode != code) {
    s.beforeStroke.reset();
    if (!s.font.Has(code)) s.beforeStroke = s.font.Font();
    s.glyphBeforeStroke = s.font.Glyph(code).value_or(std::vector<std::uint8_t>());
  }
  Apply(s, code, bits);
}

std::optional<QString> GlyphEdits::Change(const std::string& path, std::uint16_t code,
                                          const std::vector<std::uint8_t>& bits,
                                          const QString& what) {
  const auto it = sessions_.find(path);
  if (it == sessions_.end()) return QString();
  Session& s = *it->second;
  // Refusals must be found here, because a step's redo has no way to report one.
  if (std::optional<Error> e = s.font.CannotHold(code)) return QString::fromUtf8(e->what());
  std::optional<FontxFont> whole;
  std::vector<std::uint8_t> before;
  // The stored state is taken out as it is used, so that the next change does not start from this
  // stroke.
  if (s.glyphBeforeStroke && s.strokeCode == code) {
    // A stroke already shown: the step starts from before it.
    whole = std::exchange(s.beforeStroke, std::nullopt);
    before = *std::exchange(s.glyphBeforeStroke, std::nullopt);
  } else {
    // State left from a stroke on another code would be wrong for this one.
    s.glyphBeforeStroke.reset();
    if (!s.font.Has(code)) whole = s.font.Font();
    before = s.font.Glyph(code).value_or(std::vector<std::uint8_t>());
  }
  // The stack owns the step from here on and runs it before push returns.
  s.stack->push(new GlyphStep(this, &s, code, std::move(whole), std::move(before), bits, what));
  return std::nullopt;
}

bool GlyphEdits::Write(Session& s, const std::string& target) {
  if (std::optional<Error> e = s.font.Save(target)) {
    const QString text = tr("フォントを保存できません。\n%1\n\n別の名前で保存しますか？")
                             .arg(QString::fromUtf8(e->what()));
    // True may therefore mean that the font now has another path, so callers look their path up
    // again.
    if (dialogs_->AskYesNo(window_, tr("フォントを保存"), text)) return SaveAs(s.path);
    return false;
  }
  return true;
}

// The path is a copy: a caller may pass a string that its own FontMoved handler changes during the
// call.
bool GlyphEdits::Save(std::string path) {
  const auto it = sessions_.find(path);
  if (it == sessions_.end()) return true;
  Session& s = *it->second;
  if (!Write(s, path)) return false;
  // Save as from the failure may have moved the font already.
  if (sessions_.count(path) == 0) return true;
  s.stack->setClean();
  ReleaseFileBytes(path);
  // Sent here as well, since setClean emits nothing when the stack was clean already.
  emit FontChanged(path, s.strokeCode);
  return true;
}

bool GlyphEdits::SaveAs(std::string path) {
  const auto it = sessions_.find(path);
  if (it == sessions_.end()) return false;
  const std::string target =
      dialogs_->SaveFile(window_, tr("名前を付けてフォントを保存"),
                         {tr("FONTX2 フォント (*.fnt)"), tr("すべてのファイル (*)")});
  if (target.empty()) return false;
  Session& s = *it->second;
  if (target == path) return Save(path);
  if (!Write(s, target)) return false;
  if (sessions_.count(path) == 0) return true;  // saved under yet another name
  // The font is edited under its new name from now on; the old file stays as it was.
  std::unique_ptr<Session> moved = std::move(it->second);
  sessions_.erase(it);
  // A session open on the target goes with its steps, because its file has just been overwritten.
  Drop(target);
  ReleaseFileBytes(path);
  moved->path = target;
  // The session is out of the map here, so the cleanChanged handler finds no match and no
  // FontChanged goes out ahead of FontMoved.
  moved->stack->setClean();
  sessions_[target] = std::move(moved);
  emit FontMoved(path, target);
  emit FontChanged(target, sessions_[target]->strokeCode);
  return true;
}

void GlyphEdits::Drop(const std::string& path) {
  const auto it = sessions_.find(path);
  if (it == sessions_.end()) return;
  QUndoStack* stack = it->second->stack;
  sessions_.erase(it);
  // Out of the group, the undo actions can no longer reach steps that point to the erased session.
  // No signal is sent; that is left to the callers.
  group_->removeStack(stack);
  stack->deleteLater();
  ReleaseFileBytes(path);
}

bool GlyphEdits::Settle(std::string path, const QString& title) {
  if (!Unsaved(path)) return true;
  const UnsavedChoice choice = dialogs_->AskUnsaved(
      window_, title,
      tr("フォント %1 のグリフが変更されています。保存しますか？").arg(ShownName(path)));
  if (choice == UnsavedChoice::Cancel) return false;
  if (choice == UnsavedChoice::Save) return Save(path);
  Drop(path);
  // Sent after the drop, so that a listener finds no session and opens the font afresh from disk.
  emit FontChanged(path, 0);
  return true;
}

bool GlyphEdits::SettleAll(const QString& title) {
  // Paths are gathered first, because settling may erase or rename sessions and upset a loop over
  // them. A cancel midway leaves the fonts before it settled.
  std::vector<std::string> paths;
  for (const auto& [path, s] : sessions_)
    if (!s->stack->isClean()) paths.push_back(path);
  for (const std::string& p : paths)
    if (!Settle(p, title)) return false;
  return true;
}

}  // namespace dotbento
