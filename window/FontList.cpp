#include "FontList.h"

#include <algorithm>
#include <utility>

#include "Widgets.h"

namespace dotbento {

namespace {

bool Below(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

}  // namespace

FontList::FontList(QObject* parent) : QObject(parent) {}

std::vector<std::string> FontList::Paths() const {
  std::vector<std::string> paths;
  paths.reserve(entries_.size());
  for (const Entry& e : entries_) paths.push_back(e.file->fullName);
  return paths;
}

int FontList::LowerBound(const QString& shown) const {
  // Stored lists come back in their order: each entry then goes last.
  if (!entries_.empty() && Below(entries_.back().shown, shown)) return Count();
  const auto at =
      std::lower_bound(entries_.begin(), entries_.end(), shown,
                       [](const Entry& e, const QString& s) { return Below(e.shown, s); });
  return static_cast<int>(at - entries_.begin());
}

bool FontList::NamedAt(int row, const QString& shown) const {
  return row < Count() && Shown(row).compare(shown, Qt::CaseInsensitive) == 0;
}

int FontList::IndexOf(const QString& shown) const {
  const int row = LowerBound(shown);
  return NamedAt(row, shown) ? row : -1;
}

void FontList::InsertAt(int row, Entry entry) {
  entries_.insert(entries_.begin() + row, std::move(entry));
  emit Inserted(row);
}

FontList::Added FontList::Add(const std::string& path) {
  QString shown = ShownName(GetFileName(path));
  Added added;
  added.row = LowerBound(shown);
  if (NamedAt(added.row, shown)) {
    if (File(added.row).fullName == path) return added;
    // The name's one entry goes; the new one takes its row.
    added.replaced = File(added.row).fullName;
    Remove(added.row);
  }
  InsertAt(added.row, {std::move(shown), std::make_unique<FileName>(path)});
  return added;
}

void FontList::Fill(const std::vector<std::string>& paths) {
  std::vector<Entry> given;
  given.reserve(paths.size());
  for (const std::string& p : paths) {
    auto file = std::make_unique<FileName>(p);
    QString shown = ShownName(file->name);
    given.push_back({std::move(shown), std::move(file)});
  }
  // In the list's order first, so that each entry goes last; stable, so that
  // of names equal but for case the first given is the one listed.
  const auto before = [](const Entry& a, const Entry& b) { return Below(a.shown, b.shown); };
  if (!std::is_sorted(given.begin(), given.end(), before))
    std::stable_sort(given.begin(), given.end(), before);
  entries_.reserve(entries_.size() + given.size());
  for (Entry& e : given) {
    const int row = LowerBound(e.shown);
    if (NamedAt(row, e.shown)) continue;
    InsertAt(row, std::move(e));
  }
}

void FontList::Remove(int row) {
  entries_.erase(entries_.begin() + row);
  emit Removed(row);
}

void FontList::Clear() {
  entries_.clear();
  emit Cleared();
}

}  // namespace dotbento
