// The core's messages: the wording of the language in force, its placeholders
// filled in one pass.
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>

#include "platform/Errors.h"
#include "support/MessageLanguage.h"

namespace dotbento {
namespace {

TEST(Messages, EnglishUnlessAFrontEndChoseJapanese) {
  const Wording w{"Cannot open %1", "%1 を開けません"};
  EXPECT_EQ(MessageLanguage(), Language::kEnglish);
  EXPECT_EQ(Say(w, {"a.fnt"}), "Cannot open a.fnt");
  test::ScopedMessageLanguage japanese(Language::kJapanese);
  EXPECT_EQ(Say(w, {"a.fnt"}), "a.fnt を開けません");
}

TEST(Messages, PlaceholdersTakeTheirArgumentsOnce) {
  const struct {
    const char* text;
    std::initializer_list<std::string_view> args;
    std::string said;
  } rows[] = {
      {"%2 before %1", {"one", "two"}, "two before one"},
      {"%1 and %1", {"x"}, "x and x"},
      {"%1", {"%2"}, "%2"},  // an argument's own marker is not filled again
      {"%1 of %2", {"a"}, "a of %2"},
      {"100% and %0 and %", {}, "100% and %0 and %"},
      {"%9", {"1", "2", "3", "4", "5", "6", "7", "8", "nine"}, "nine"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(Say({r.text, r.text}, r.args), r.said);
  }
}

// The system's reasons follow the messages' language, not the process's locale.
TEST(Messages, SystemReasonsAreEnglishInEnglishWhateverTheLocale) {
  ASSERT_NE(std::setlocale(LC_ALL, "ja_JP.UTF-8"), nullptr)
      << "no ja_JP.UTF-8: run scripts/setup.sh";
  const std::string english = SystemReason(ENOENT);
  std::string japanese;
  {
    test::ScopedMessageLanguage in(Language::kJapanese);
    japanese = SystemReason(ENOENT);
  }
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(english, "No such file or directory");
  EXPECT_NE(japanese, english);  // glibc's own Japanese, where the locale has it
  EXPECT_EQ(SystemReason(0), "");
}

}  // namespace
}  // namespace dotbento
