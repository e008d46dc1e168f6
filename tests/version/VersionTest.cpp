/*
 * Tests the parsing of dotted version texts and the version the program reports. Two table-driven
 * suites feed ParseVersion accepted and refused texts. The remaining tests cover the wrappers that
 * turn an error into a stream message and an exit status, and the process-wide AppVersion, which
 * starts out empty.
 */
#include "version/Version.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace dotbento {
namespace {

struct GoodRow {
  const char* text;
  std::uint32_t major, minor, release, build;
};

class ParseVersionGood : public ::testing::TestWithParam<GoodRow> {};

// The text is compared whole, so ".1.2.3.4." must keep its outer dots although the numbers come
// out as 1, 2, 3, 4.
TEST_P(ParseVersionGood, FillsNumbersAndKeepsText) {
  const GoodRow& row = GetParam();
  VersionInfo v;
  ParseVersion(row.text, v);
  EXPECT_EQ(v.major, row.major);
  EXPECT_EQ(v.minor, row.minor);
  EXPECT_EQ(v.release, row.release);
  EXPECT_EQ(v.build, row.build);
  EXPECT_EQ(v.text, row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ParseVersionGood,
    ::testing::Values(GoodRow{"0.2.0.82", 0, 2, 0, 82},
                      GoodRow{"1..2.3.4", 1, 2, 3, 4},      // empty part dropped
                      GoodRow{".1.2.3.4.", 1, 2, 3, 4},     // leading and trailing dots
                      GoodRow{"1.2.3.4.5.6", 1, 2, 3, 4},   // extra parts: text only
                      GoodRow{"1.2.3.4.beta", 1, 2, 3, 4},  // extra parts are never read
                      GoodRow{"007.0.0.10", 7, 0, 0, 10},   // leading zeros
                      GoodRow{"4294967295.0.0.0", 4294967295u, 0, 0, 0}));

// Empty parts are dropped before counting, so "1..2..3" has three parts and fails like "1.2.3";
// 4294967296 is one more than 32 bits hold.
class ParseVersionBad : public ::testing::TestWithParam<const char*> {};

TEST_P(ParseVersionBad, ThrowsAndLeavesRecordAlone) {
  VersionInfo v;
  // Marker values no row contains, so a partial write before the throw would show up below.
  v.major = 9;
  v.text = "9.9.9.9";
  try {
    ParseVersion(GetParam(), v);
    FAIL() << "no error for \"" << GetParam() << '"';
  } catch (const Error& e) {
    // The message names the offending text so a broken build is easy to trace.
    EXPECT_NE(std::string(e.what()).find(std::string("\"") + GetParam() + "\""), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(v.major, 9u);
  EXPECT_EQ(v.text, "9.9.9.9");
}

INSTANTIATE_TEST_SUITE_P(Rows, ParseVersionBad,
                         ::testing::Values("", "....", "1.2.3", "1..2..3", "1.2.-3.4", "1.2.+3.4",
                                           "1.2.3.4a", "1.2. 3.4", "0x1.2.3.4",
                                           "4294967296.0.0.0"));

TEST(VersionReport, ErrorGoesToStreamWithExitStatus) {
  VersionInfo v;
  std::ostringstream err;
  EXPECT_EQ(ParseVersionOrReport("1.2.3", v, err), kVersionErrorExit);
  // Searching backwards from position 0 can match only at the start, so this checks for a prefix.
  EXPECT_EQ(err.str().rfind("Dotbento: ", 0), 0u) << err.str();
  EXPECT_NE(err.str().find("\"1.2.3\""), std::string::npos);
  EXPECT_EQ(err.str().back(), '\n');

  std::ostringstream quiet;
  EXPECT_EQ(ParseVersionOrReport("1.2.3.4", v, quiet), 0);
  EXPECT_EQ(v.build, 4u);
  EXPECT_TRUE(quiet.str().empty());
}

// AppVersion is shared by the whole process, so the first two checks hold only if nothing has
// filled it earlier in the same run.
TEST(AppVersionTest, EmptyUntilFilledThenTheBuiltProjectVersion) {
  EXPECT_EQ(AppVersion.major, 0u);
  EXPECT_TRUE(AppVersion.text.empty());
  std::ostringstream err;
  ASSERT_EQ(GetVersionInfoOrReport(err), 0) << err.str();
  EXPECT_EQ(AppVersion.text, DOTBENTO_EXPECTED_VERSION);
}

}  // namespace
}  // namespace dotbento
