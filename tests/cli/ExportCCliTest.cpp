// export-c: the header compiles as C and C++ and holds the font's bytes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/Process.h"

namespace dotbento {
namespace {

using test::RunCli;
using test::RunShell;
using test::TempDir;
using test::WriteFile;

// A program that includes the header twice (the guard) and writes the array
// out, sizeof NAME bytes, after checking NAME_LEN against it.
std::string ProgramFor(const std::string& header, const std::string& sym) {
  // The program returns 1 both when sizeof and _LEN disagree and when fwrite comes up short, so a
  // status of 0 means stdout holds the whole array. Comparing sizeof with _LEN needs the complete
  // array type, which a bare pointer or an unsized declaration would not give.
  return "#include <stdio.h>\n#include \"" + header + "\"\n#include \"" + header +
         "\"\nint main(void) {\n  if (sizeof " + sym + " != " + sym +
         "_LEN) return 1;\n  return fwrite(" + sym + ", 1, sizeof " + sym + ", stdout) == sizeof " +
         sym + " ? 0 : 1;\n}\n";
}

// The source's extension matters as well as the command, because gcc and g++ choose the language
// by it; -Werror turns a mere warning in the generated header into a failed build.
struct Compiler {
  const char* what;
  std::string command;  // the source file and the executable follow
  const char* source;
};

// The round trip goes from font to header to compiled program to stdout, and the bytes that come
// out are compared with the ones that went in. The 66 glyphs lie in two blocks, so the block table
// is carried through as well.
TEST(ExportCCli, TheHeaderCompilesAndHoldsTheExactBytes) {
  TempDir dir;
  const std::string kanji = test::KanjiFontBytes(16, 16, {{0x8140, 0x817E}, {0x8180, 0x8182}});
  // The space calls for the quotes in the command below. The space, the dot and the leading digit
  // cannot stand as they are in a C identifier, hence font_12dot_kanji_fnt with its prefix.
  const std::string font = WriteFile(dir / "12dot kanji.fnt", kanji);
  const Compiler compilers[] = {
      {"C99", "gcc -std=c99 -Wall -Wextra -pedantic -Werror", "main.c"},
      {"C++17", "g++ -std=c++17 -Wall -Wextra -pedantic -Werror", "main.cpp"},
  };
  // Nothing here defines PROGMEM, so the second pass also shows that a --progmem header builds
  // with an ordinary host compiler.
  for (const bool progmem : {false, true}) {
    const std::string header = dir / "font.h";
    const auto r = RunCli("export-c '" + font + "' -o " + header + (progmem ? " --progmem" : ""));
    ASSERT_EQ(r.status, 0) << r.err;
    // With a file as OUT, standard output stays empty; the header goes there only for "-o -".
    EXPECT_EQ(r.out, "");
    // The default symbol is the file name made an identifier.
    const std::string sym = "font_12dot_kanji_fnt";
    for (const Compiler& c : compilers) {
      WriteFile(dir / c.source, ProgramFor(header, sym));
      const auto built = RunShell(c.command + " " + (dir / c.source) + " -o " + (dir / "prog"));
      ASSERT_EQ(built.status, 0) << c.what << (progmem ? " --progmem\n" : "\n") << built.err;
      const auto ran = RunShell(dir / "prog");
      ASSERT_EQ(ran.status, 0) << c.what;
      const std::string& bytes = ran.out;
      EXPECT_EQ(bytes.size(), kanji.size()) << c.what;
      // EXPECT_TRUE rather than EXPECT_EQ keeps a mismatch from printing the whole binary font;
      // the size check before it already tells a short output from altered bytes.
      EXPECT_TRUE(bytes == kanji) << c.what;
    }
  }
}

// Two source files of one program include the header: the one without
// NAME_EXTERN holds the array, the other only declares it; it is stored once.
TEST(ExportCCli, TheHeaderLinksFromSeveralFilesWithTheArrayStoredOnce) {
  TempDir dir;
  const std::string bytes = test::AnkFontBytes(8, 8);
  const std::string font = WriteFile(dir / "a.fnt", bytes);
  for (const bool progmem : {false, true}) {
    // A short fixed symbol lets the C sources below and the nm pattern name the array literally.
    ASSERT_EQ(RunCli("export-c " + font + " --symbol ank8 -o " + (dir / "a.h") +
                     (progmem ? " --progmem" : ""))
                  .status,
              0);
    const std::string include = "#include \"" + (dir / "a.h") + "\"\n";
    const struct {
      const char* what;
      std::string compiler, ext;
    } languages[] = {{"C99", "gcc -std=c99 -Wall -Wextra -pedantic -Werror", ".c"},
                     {"C++17", "g++ -std=c++17 -Wall -Wextra -pedantic -Werror", ".cpp"}};
    for (const auto& l : languages) {
      SCOPED_TRACE(std::string(l.what) + (progmem ? " --progmem" : ""));
      // main.c reads the array directly and compares its last byte with the one other.c returns,
      // so both files must reach the same data. 'F' is the first letter of the FONTX2 signature
      // that opens a font.
      const std::string main = WriteFile(
          dir / ("main" + l.ext), include +
                                      "#include <stdio.h>\nunsigned char last(void);\n"
                                      "int main(void) {\n  return ank8[0] == 'F' && last() == "
                                      "ank8[ank8_LEN - 1] ? 0 : 1;\n}\n");
      // The define has to come before the include, since the header tests it while being read. In
      // C++ a const array is private to its file unless declared extern, so this link also depends
      // on the header giving the array external linkage.
      const std::string other = WriteFile(
          dir / ("other" + l.ext), "#define ank8_EXTERN\n" + include +
                                       "unsigned char last(void) { return ank8[ank8_LEN - 1]; }\n");
      const auto built = RunShell(l.compiler + " " + main + " " + other + " -o " + (dir / "prog"));
      ASSERT_EQ(built.status, 0) << built.err;
      EXPECT_EQ(RunShell(dir / "prog").status, 0);
      // The space and the $ match the bare name alone. A second definition in C would already have
      // failed to link; a copy private to a C++ file would be listed by g++ under a mangled name
      // and not be counted.
      const auto symbols = RunShell("nm " + (dir / "prog") + " | grep -c ' ank8$'");
      EXPECT_EQ(symbols.out, "1\n");
    }
  }
}

TEST(ExportCCli, ProgmemPutsTheArrayWherePROGMEMSays) {
  // An AVR toolchain defines PROGMEM as a section attribute; any gcc can.
  TempDir dir;
  const std::string font = WriteFile(dir / "a.fnt", test::AnkFontBytes(8, 8));
  ASSERT_EQ(RunCli("export-c " + font + " --symbol ank8 --progmem -o " + (dir / "a.h")).status, 0);
  WriteFile(dir / "use.c",
            "#include \"" + (dir / "a.h") + "\"\nunsigned char first(void) { return ank8[0]; }\n");
  // The single quotes keep the shell from taking the parentheses and inner double quotes for its
  // own. -c stops at the object file, as use.c has no main, and the section name can be read there
  // before any linker script moves it.
  const auto built = RunShell(
      "gcc -std=c99 -Wall -Werror -c '-DPROGMEM=__attribute__((section(\".fontflash\")))' " +
      (dir / "use.c") + " -o " + (dir / "use.o"));
  ASSERT_EQ(built.status, 0) << built.err;
  const auto symbols = RunShell("objdump -t " + (dir / "use.o"));
  ASSERT_EQ(symbols.status, 0) << symbols.err;
  const std::string& log = symbols.out;
  EXPECT_NE(log.find(".fontflash"), std::string::npos) << log;
  EXPECT_NE(log.find("ank8"), std::string::npos) << log;
}

TEST(ExportCCli, StandardOutputSymbolAndRefusals) {
  TempDir dir;
  const std::string good = WriteFile(dir / "good.fnt", test::AnkFontBytes(8, 8));
  // 100 bytes less the 17-byte header leave 83, which is ten whole 8-byte glyphs and three bytes
  // of the next. Codes 0x00 to 0x09 survive, so 256 - 10 = 246 are cut off, from 0x0A.
  const std::string cut = WriteFile(dir / "cut.fnt", test::AnkFontBytes(8, 8).substr(0, 100));
  auto r = RunCli("export-c " + good + " --symbol myFont -o -");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(RunCli("export-c " + good + " --symbol myFont -o " + (dir / "f.h")).status, 0);
  // Same font and symbol, so the text must not depend on where it is written.
  EXPECT_EQ(r.out, test::ReadFile(dir / "f.h"));
  // 2065 is the 17-byte header plus 256 glyphs of 8 bytes.
  EXPECT_NE(r.out.find("const unsigned char myFont[2065] = {"), std::string::npos);
  EXPECT_NE(r.out.find("#define myFont_LEN 2065"), std::string::npos);

  struct Row {
    std::string args;
    int status;
    std::string inErr;
  };
  // The statuses tell the failures apart: 3 for a damaged font, 1 for a file that cannot be read
  // or written, 2 for a wrong command line. "int" is well formed as an identifier but a C keyword,
  // so it is refused like "9lives".
  const Row rows[] = {
      {"export-c " + cut + " -o " + (dir / "cut.h"), 3,
       cut + ": error: 246 glyphs cut off by the end of the file, from code 0x0A"},
      {"export-c " + cut + " -o -", 3, cut + ": not exported"},
      {"export-c " + (dir / "none.fnt") + " -o " + (dir / "none.h"), 1, dir / "none.fnt"},
      {"export-c " + good + " -o " + (dir / "no/dir.h"), 1, dir / "no/dir.h"},
      {"export-c " + good + " --symbol 9lives -o -", 2, "--symbol"},
      {"export-c " + good + " --symbol int -o -", 2, "--symbol"},
      {"export-c " + good, 2, "-o"},
      {"export-c -o -", 2, "FONT"},
      {"export-c " + good + " " + good + " -o -", 2, "one font"},
  };
  for (const Row& row : rows) {
    r = RunCli(row.args);
    EXPECT_EQ(r.status, row.status) << row.args << "\n" << r.err;
    EXPECT_NE(r.err.find(row.inErr), std::string::npos) << row.args << "\n" << r.err;
    // A refused export must leave standard output empty, or a script redirecting it would keep
    // part of a header.
    if (row.args.find(" -o -") != std::string::npos) {
      EXPECT_EQ(r.out, "") << row.args;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "cut.h"));
  EXPECT_FALSE(std::filesystem::exists(dir / "none.h"));
}

// Past the file-size limit (as a full disk would) the write fails with its
// reason, instead of a signal ending the program with its temporary file.
TEST(ExportCCli, AWritePastTheFileSizeLimitFailsWithItsReason) {
  TempDir dir;
  const std::string font =
      WriteFile(dir / "k.fnt", test::KanjiFontBytes(16, 16, {{0x8140, 0x81FC}}));
  // The limit is set in the shell because the command inherits it, and && keeps the command from
  // running without it. The font alone has 189 glyphs of 32 bytes, over 6000 bytes, so its header
  // is well past one block.
  const auto r = RunShell("ulimit -f 1 && " + std::string(DOTBENTO_BIN_DIR) +
                          "/dotbento-cli export-c " + font + " -o " + (dir / "k.h"));
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find(dir / "k.h"), std::string::npos) << r.err;
  // A process that does not ignore or handle SIGXFSZ is killed at the limit and never sees EFBIG,
  // so finding this text shows the write returned an error.
  EXPECT_NE(r.err.find(std::strerror(EFBIG)), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "k.h"));
  // Only the input font may remain, which also catches a temporary file under whatever name.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename(), "k.fnt");
}

}  // namespace
}  // namespace dotbento
