// A font list's one entry per name, ignoring case as Qt compares it, and the
// list box following its changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <utility>
#include <vector>

#include "window/FontList.h"
#include "window/Widgets.h"

namespace dotbento::test {
namespace {

using Replaced = std::pair<std::string, std::string>;

// One scenario for the rule test: the paths that go in, and the state and reports that must come
// out. The fields are filled by position in the cases below, so a new field or a changed order
// means editing every case.
struct ListCase {
  const char* what;
  std::vector<std::string> stored;  // Fill takes them first
  std::vector<std::string> added;   // then Add, one by one
  std::vector<std::string> paths;   // the list's files after, in order
  // Each pair is the path that lost its entry, then the path that took it. It stays empty when the
  // same path is added again, since that displaces no other file.
  std::vector<Replaced> replaced;   // as Add said, in order
  // With nothing in added this must be -1, the value the test starts from before its loop.
  int lastRow;                      // Add's row for the last path added
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListCase. A failure then prints the case's name rather than the raw bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.what; }

class FontListRule : public ::testing::TestWithParam<ListCase> {};

// The box is attached while the list is still empty, so every row it shows at the end has come
// through Fill or Add notifying it. The list is declared before the box and therefore outlives it.
TEST_P(FontListRule, KeepsOneEntryPerNameInOrder) {
  const ListCase& c = GetParam();
  FontList list;
  FontListBox box(FontKind::kAnk);
  box.Show(&list);
  list.Fill(c.stored);
  std::vector<Replaced> replaced;
  int lastRow = -1;
  for (const std::string& p : c.added) {
    FontList::Added added = list.Add(p);
    // Chained replacements are recorded step by step: with /f/a.fnt stored, adding /g/A.fnt and
    // then /h/a.FNT gives two pairs, and the second starts from /g/A.fnt, not from the stored
    // path.
    if (!added.replaced.empty()) replaced.emplace_back(added.replaced, p);
    // Only the last row survives the loop. Adding c, b, A and a2 in turn ends with a2 behind A,
    // hence row 1 in the first case.
    lastRow = added.row;
  }
  EXPECT_EQ(list.Paths(), c.paths);
  EXPECT_EQ(replaced, c.replaced);
  EXPECT_EQ(lastRow, c.lastRow);
  // The box shows each entry's name with its path as the tip, row for row.
  ASSERT_EQ(box.count(), static_cast<int>(c.paths.size()));
  // The count was asserted just above, so i is a valid index into c.paths as well as into the box.
  for (int i = 0; i < box.count(); ++i) {
    EXPECT_EQ(box.item(i)->text(), ShownName(GetFileName(c.paths[static_cast<std::size_t>(i)])));
    EXPECT_EQ(box.item(i)->toolTip(), ShownName(c.paths[static_cast<std::size_t>(i)]));
    // Compares the path's own bytes, not its displayed form, so names that are not valid UTF-8
    // must come through unchanged.
    EXPECT_EQ(box.FileAt(i)->fullName, c.paths[static_cast<std::size_t>(i)]);
  }
}

// The last argument turns what into the test's name, so each what must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontListRule,
    ::testing::Values(ListCase{"sorted_ignoring_case_whatever_the_given_order",
                               {},
                               {"/f/c.FNT", "/f/b.fnt", "/f/A.fnt", "/f/a2.fnt"},
                               {"/f/A.fnt", "/f/a2.fnt", "/f/b.fnt", "/f/c.FNT"},
                               {},
                               1},
                      ListCase{"the_same_file_twice_keeps_its_entry",
                               {},
                               {"/f/a.fnt", "/f/b.fnt", "/f/a.fnt"},
                               {"/f/a.fnt", "/f/b.fnt"},
                               {},
                               0},
                      ListCase{"another_file_of_a_name_takes_its_place",
                               {},
                               {"/f/a.fnt", "/f/b.fnt", "/f/c.fnt", "/g/B.FNT"},
                               {"/f/a.fnt", "/g/B.FNT", "/f/c.fnt"},
                               {{"/f/b.fnt", "/g/B.FNT"}},
                               1},
                      ListCase{"each_replacement_said",
                               {"/f/a.fnt"},
                               {"/g/A.fnt", "/h/a.FNT"},
                               {"/h/a.FNT"},
                               {{"/f/a.fnt", "/g/A.fnt"}, {"/g/A.fnt", "/h/a.FNT"}},
                               0},
                      ListCase{"unicode_letters_fold",
                               {},
                               {"/f/\xC3\xA9.fnt", "/g/\xC3\x89.fnt"},  // é, É
                               {"/g/\xC3\x89.fnt"},
                               {{"/f/\xC3\xA9.fnt", "/g/\xC3\x89.fnt"}},
                               0},
                      ListCase{"final_sigma_folds_as_sigma",
                               {},
                               {"/f/\xCF\x82.fnt", "/g/\xCE\xA3.fnt"},  // ς, Σ
                               {"/g/\xCE\xA3.fnt"},
                               {{"/f/\xCF\x82.fnt", "/g/\xCE\xA3.fnt"}},
                               0},
                      ListCase{"kelvin_sign_folds_to_k",
                               {},
                               {"/f/k.fnt", "/g/\xE2\x84\xAA.fnt"},  // K (U+212A)
                               {"/g/\xE2\x84\xAA.fnt"},
                               {{"/f/k.fnt", "/g/\xE2\x84\xAA.fnt"}},
                               0},
                      // One unit for one unit: ß is not "ss", so both stay.
                      ListCase{"sharp_s_is_not_two_letters",
                               {},
                               {"/f/ss.fnt", "/g/\xC3\x9F.fnt"},
                               {"/f/ss.fnt", "/g/\xC3\x9F.fnt"},
                               {},
                               1},
                      // é in UTF-8 and the lone byte of another encoding are two names.
                      ListCase{"bytes_that_are_not_utf8_are_a_name_of_their_own",
                               {},
                               {"/f/\xC3\xA9.fnt", "/g/\xE9.fnt", "/h/\xC9.fnt"},
                               {"/f/\xC3\xA9.fnt", "/h/\xC9.fnt", "/g/\xE9.fnt"},
                               {},
                               1},
                      ListCase{"stored_names_equal_but_for_case_keep_the_first",
                               {"/f/b.fnt", "/f/A.fnt", "/g/B.fnt", "/g/a.FNT"},
                               {},
                               {"/f/A.fnt", "/f/b.fnt"},
                               {},
                               -1},
                      ListCase{"added_after_stored_go_to_their_place",
                               {"/f/a.fnt", "/f/c.fnt"},
                               {"/f/b.fnt", "/f/C.fnt"},
                               {"/f/a.fnt", "/f/b.fnt", "/f/C.fnt"},
                               {{"/f/c.fnt", "/f/C.fnt"}},
                               2}),
    [](const auto& info) { return std::string(info.param.what); });

// Here the list is filled before the box is attached, the reverse of the order in the rule test.
TEST(FontListBoxFollows, RemovalsAndClearing) {
  FontList list;
  list.Fill({"/f/a.fnt", "/f/b.fnt", "/f/c.fnt"});
  FontListBox box(FontKind::kKanji);
  box.Show(&list);  // what the list held before
  ASSERT_EQ(box.count(), 3);
  // Selects c.fnt, below the row about to go, so the removal has to shift the selection.
  box.SelectRow(2);
  list.Remove(1);
  ASSERT_EQ(box.count(), 2);
  EXPECT_EQ(box.item(1)->text(), QStringLiteral("c.fnt"));
  // The selection belongs to the entry, not to the row number: c.fnt moves from row 2 to row 1 and
  // stays selected, while row 2 no longer exists.
  EXPECT_EQ(box.Selected()->fullName, "/f/c.fnt");
  list.Clear();
  EXPECT_EQ(box.count(), 0);
  // With nothing selected the result is null, so callers must check it before reading fullName.
  EXPECT_EQ(box.Selected(), nullptr);
}

}  // namespace
}  // namespace dotbento::test
