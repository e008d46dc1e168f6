#pragma once
// The entries of one font list: each a file shown by its name, sorted by that
// name ignoring case, one entry per such name. Case is Qt's case-blind Unicode
// compare (É and é are one name), the one the list box sorts and finds by.
// The list box shows the entries and follows their changes.
#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileName.h"

namespace dotbento {

class FontList : public QObject {
  Q_OBJECT
 public:
  explicit FontList(QObject* parent = nullptr);

  int Count() const { return static_cast<int>(entries_.size()); }
  const FileName& File(int row) const { return *entries_[static_cast<std::size_t>(row)].file; }
  const QString& Shown(int row) const { return entries_[static_cast<std::size_t>(row)].shown; }
  std::vector<std::string> Paths() const;
  // Row of the entry whose name equals shown ignoring case, or -1.
  int IndexOf(const QString& shown) const;

  // The row of path's entry: a name not listed goes in at its sorted place,
  // and another file of a listed name takes that entry's place (replaced then
  // names the file it took it from).
  struct Added {
    int row = -1;
    std::string replaced;  // empty: none
  };
  Added Add(const std::string& path);
  // Stored paths into the list: a name listed already is left out, so that of
  // names equal but for case the first given stays.
  void Fill(const std::vector<std::string>& paths);
  void Remove(int row);
  void Clear();

 signals:
  void Inserted(int row);  // Shown(row) and File(row) are the new entry's
  void Removed(int row);
  void Cleared();

 private:
  struct Entry {
    QString shown;
    std::unique_ptr<FileName> file;  // apart, so that sorting and inserting move little
  };
  // The first row whose name is not below shown, ignoring case.
  int LowerBound(const QString& shown) const;
  // Whether the entry at row is named shown, ignoring case; false past the end.
  bool NamedAt(int row, const QString& shown) const;
  void InsertAt(int row, Entry entry);
  std::vector<Entry> entries_;
};

}  // namespace dotbento
