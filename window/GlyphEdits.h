#pragma once
// The fonts under edit, by path: each held whole in memory with its own undo
// stack (one stroke or tool one step), and shown to every view through the
// file layer's held bytes until it is saved or its edits are dropped. Saving
// writes the whole font atomically; a failure is said with the file and the
// reason, and Save as is offered. Questions go through the dialog seam.
#include <QObject>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fontx/FontxEdit.h"

class QUndoGroup;
class QUndoStack;
class QWidget;

namespace dotbento {

class Dialogs;

class GlyphEdits : public QObject {
  Q_OBJECT
 public:
  // window: the parent of the questions asked.
  GlyphEdits(Dialogs* dialogs, QWidget* window);
  ~GlyphEdits() override;

  // The font at path, loaded on first use; null, with the reason in why, when
  // it cannot be edited.
  EditableFont* Open(const std::string& path, QString* why = nullptr);
  EditableFont* Find(const std::string& path);
  QUndoStack* Stack(const std::string& path);
  QUndoGroup* Group() const { return group_; }
  bool Unsaved(const std::string& path) const;

  // code's glyph drawn as bits for the views while a stroke goes on: no step
  // yet. The font gains code if it lacked it.
  void Preview(const std::string& path, std::uint16_t code, const std::vector<std::uint8_t>& bits);
  // One step of the undo stack: code's glyph becomes bits (added when
  // missing); from, when given, is what it was before a preview began.
  // Nothing, or why not (a code the font has no place for).
  std::optional<QString> Change(const std::string& path, std::uint16_t code,
                                const std::vector<std::uint8_t>& bits, const QString& what);

  // Saves the font of path over its file; false when it failed (said, and
  // Save as offered) or was cancelled.
  // (Paths by value: a caller's own may change on the way, as Save as moves the font.)
  bool Save(std::string path);
  // Asks for a new file and saves there; the font is then edited under it.
  bool SaveAs(std::string path);
  // Before the font of path is left: with unsaved edits, asks to save,
  // discard or cancel. True: go on (saved, discarded, or nothing to lose).
  bool Settle(std::string path, const QString& title);
  // The same for every font with unsaved edits.
  bool SettleAll(const QString& title);

 signals:
  // The glyphs of path changed (an edit, undo, redo, a save, edits dropped).
  void FontChanged(const std::string& path, std::uint16_t code);
  // Save as wrote the font to another file, under which it is edited now.
  void FontMoved(const std::string& from, const std::string& to);

 private:
  friend class GlyphStep;
  struct Session;
  void Apply(Session& s, std::uint16_t code, const std::vector<std::uint8_t>& bits);
  void Restore(Session& s, const FontxFont& whole, std::uint16_t code);
  void Show(Session& s, std::uint16_t code);
  void Drop(const std::string& path);
  bool Write(Session& s, const std::string& target);

  Dialogs* dialogs_;
  QWidget* window_;
  QUndoGroup* group_;
  std::map<std::string, std::unique_ptr<Session>> sessions_;
};

}  // namespace dotbento
