// check: the verdict on fonts and texts as lines, as JSON and as exit status.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/Process.h"

namespace dotbento {
namespace {

using test::AnkFontBytes;
using test::KanjiFontBytes;
using test::RunCli;
using test::TempDir;
using test::WriteFile;

class CheckCli : public ::testing::Test {
 protected:
  std::string Font(const std::string& name, const std::string& bytes) {
    return WriteFile(dir_ / name, bytes);
  }
  TempDir dir_;
};

TEST_F(CheckCli, EverySoundFontChecksOk) {
  const std::string a = Font("a.fnt", AnkFontBytes(8, 16));
  const std::string k = Font("k.fnt", KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81FC}}));
  const std::string s = Font("s.fnt", KanjiFontBytes(12, 12, {{0x889F, 0x88FC}}));
  const auto r = RunCli("check " + a + " " + k + " " + s);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, a + ": ok, ANK 8x16, single-byte, 256 glyphs, 4,113 bytes\n" + k +
                       ": ok, kanji 16x16, Shift-JIS, 188 glyphs in 2 blocks, 6,042 bytes\n" + s +
                       ": ok, kanji 12x12, Shift-JIS, 94 glyphs in 1 block, 2,278 bytes\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(CheckCli, ProblemsGiveStatusThreeAndUnreadableFilesOne) {
  const std::string kanji = KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81FC}});
  const std::string good = Font("good.fnt", AnkFontBytes(8, 8));
  const std::string cut = Font("cut.fnt", kanji.substr(0, kanji.size() - 40));
  const std::string extra = Font("extra.fnt", kanji + "abc");
  const std::string overlap =
      Font("overlap.fnt", KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8170, 0x81FC}}));
  const std::string missing = dir_ / "missing.fnt";

  auto r = RunCli("check " + cut);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, cut + ": error: 2 glyphs cut off by the end of the file, from code 0x81FB\n");

  // Warnings leave a font sound.
  r = RunCli("check " + extra + " " + good);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n', r.out.find('\n') + 1) + 1),
            extra + ": ok, kanji 16x16, Shift-JIS, 188 glyphs in 2 blocks, 6,045 bytes\n" + extra +
                ": warning: 3 bytes after the last glyph\n");

  r = RunCli("check " + good + " " + overlap);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.out.find(overlap + ": error: block 1 starts at 0x8170, inside block 0\n"),
            std::string::npos);

  // A file that cannot be read outranks a finding, and the others are still checked.
  r = RunCli("check " + cut + " " + missing + " " + good);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "dotbento-cli: " + missing + ": no such file\n");
  EXPECT_NE(r.out.find(cut + ": error:"), std::string::npos);
  EXPECT_NE(r.out.find(good + ": ok,"), std::string::npos);
}

TEST_F(CheckCli, JsonHoldsTheSameFacts) {
  const std::string kanji = KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8180, 0x81FC}});
  const std::string cut = Font("cut.fnt", kanji.substr(0, kanji.size() - 40));
  const std::string extra = Font("extra.fnt", AnkFontBytes(8, 16) + "z");
  const auto r = RunCli("check --json " + cut + " " + extra + " " + (dir_ / "none.fnt"));
  EXPECT_EQ(r.status, 1);
  const auto doc = nlohmann::json::parse(r.out);
  EXPECT_EQ(doc["status"], 1);
  ASSERT_EQ(doc["fonts"].size(), 3u);

  const auto& c = doc["fonts"][0];
  EXPECT_EQ(c["file"], cut);
  EXPECT_EQ(c["ok"], false);
  EXPECT_EQ(c["kind"], "kanji");
  EXPECT_EQ(c["width"], 16);
  EXPECT_EQ(c["height"], 16);
  EXPECT_EQ(c["codeTable"], "Shift-JIS");
  EXPECT_EQ(c["glyphs"], 188);
  EXPECT_EQ(c["blocks"], 2);
  EXPECT_EQ(c["bytes"], 6002);
  ASSERT_EQ(c["errors"].size(), 1u);
  EXPECT_EQ(c["errors"][0]["problem"], "glyphs-cut");
  EXPECT_EQ(c["errors"][0]["code"], "0x81FB");
  EXPECT_EQ(c["errors"][0]["count"], 2);
  EXPECT_EQ(c["errors"][0]["message"], "2 glyphs cut off by the end of the file, from code 0x81FB");
  EXPECT_TRUE(c["warnings"].empty());

  const auto& e = doc["fonts"][1];
  EXPECT_EQ(e["ok"], true);
  EXPECT_EQ(e["kind"], "ANK");
  EXPECT_EQ(e["codeTable"], "single-byte");
  EXPECT_FALSE(e.contains("blocks"));
  ASSERT_EQ(e["warnings"].size(), 1u);
  EXPECT_EQ(e["warnings"][0]["problem"], "extra-bytes");
  EXPECT_EQ(e["warnings"][0]["count"], 1);

  const auto& n = doc["fonts"][2];
  EXPECT_EQ(n["file"], dir_ / "none.fnt");
  EXPECT_EQ(n["ok"], false);
  EXPECT_TRUE(n["error"].is_string());
}

TEST_F(CheckCli, UsageErrors) {
  const std::string a = Font("a.fnt", AnkFontBytes(8, 16));
  const std::pair<std::string, std::string> rows[] = {
      {"check", "no font"},
      {"check --frob " + a, "--frob"},
  };
  for (const auto& [args, inErr] : rows) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find(inErr), std::string::npos) << args << "\n" << r.err;
  }
}

}  // namespace
}  // namespace dotbento
