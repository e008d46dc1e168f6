/*
 * Checks the export of a FONTX font as a C header in three layers: the symbol taken from a file
 * name, the header text, and the file on disk. CArrayHeader gets the font's bytes and its
 * validation report separately, so the tests write the bytes to a temporary font first and
 * validate that. ExportCArray does both steps from a path, and its report tells whether a header
 * was written.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "export/FontxCArray.h"
#include "platform/Errors.h"
#include "support/FontBuilder.h"

namespace dotbento {
namespace {

using test::TempDir;
using test::WriteFile;

TEST(CSymbol, FileNamesBecomeIdentifiers) {
  // The directory goes first, then what cannot stand in an identifier turns into an underscore
  // byte by byte: the three UTF-8 bytes and the dot of the sixth row give four. A leading digit
  // gets a prefix, a reserved name a suffix, and an empty file name falls back to "font".
  const std::pair<const char*, const char*> rows[] = {
      {"ILGZ16XB.FNT", "ILGZ16XB_FNT"},
      {"/fonts/my font-16.fnt", "my_font_16_fnt"},
      {"fonts.d/16dot.fnt", "font_16dot_fnt"},
      {"int", "int_font"},
      {"main", "main_font"},
      {"\xe6\xbc\xa2.fnt", "____fnt"},
      {"dir/", "font"},
  };
  for (auto [path, symbol] : rows) {
    EXPECT_EQ(CSymbolFor(path), symbol) << path;
    EXPECT_TRUE(IsCIdentifier(CSymbolFor(path))) << path;
  }
}

TEST(CSymbol, OnlyIdentifiersPass) {
  for (const char* ok : {"a", "_x", "font16", "ILGZ16XB_FNT", "Int"})
    EXPECT_TRUE(IsCIdentifier(ok)) << ok;
  // "class" is a keyword in C++ only, yet refused, as a header may be included from either
  // language. "Int" passes above because keywords are case-sensitive.
  for (const char* bad : {"", "16dot", "a-b", "a b", "x.y", "int", "class", "\xe6\xbc\xa2"})
    EXPECT_FALSE(IsCIdentifier(bad)) << bad;
}

TEST(CArrayHeader, HoldsTheBytesSixteenALineUnderItsGuard) {
  TempDir dir;
  const std::string bytes = test::AnkFontBytes(8, 8);  // 17 + 2048 bytes
  const std::string font = WriteFile(dir / "tiny.fnt", bytes);
  const FontxReport report = ValidateFontx(font);
  const std::string h = CArrayHeader("x/odd\tname.fnt", bytes, report, {"tiny", false});
  EXPECT_EQ(
      h.substr(0, h.find('\n') + 1),
      "/* odd?name.fnt: ANK 8x8, single-byte, 256 codes, 256 glyphs with ink, 2,065 bytes */\n");
  EXPECT_NE(h.find("\n#ifndef tiny_FONTX_H\n#define tiny_FONTX_H\n"), std::string::npos);
  EXPECT_NE(h.find("\n#define tiny_LEN 2065\n"), std::string::npos);
  EXPECT_NE(h.find("\nconst unsigned char tiny[2065] = {\n"
                   "  0x46, 0x4F, 0x4E, 0x54, 0x58, 0x32, 0x54, 0x45,"),
            std::string::npos);
  // 2065 = 129 full lines and one of a single byte, with no comma after it.
  const std::size_t last = h.find("\n};\n");
  ASSERT_NE(last, std::string::npos);
  // Searching from last - 1 steps over the newline that ends the final row, so the match is the
  // one before that row.
  const std::size_t lineStart = h.rfind('\n', last - 1) + 1;
  EXPECT_EQ(
      h.substr(lineStart, last - lineStart), "  0x" + [&] {
        char b[3];
        // Without the cast a byte of 0x80 or more could sign-extend and print as FFFFFF80 instead
        // of 80.
        std::snprintf(b, sizeof b, "%02X", static_cast<unsigned char>(bytes.back()));
        return std::string(b);
      }());
  EXPECT_EQ(h.substr(last), "\n};\n#endif /* tiny_EXTERN */\n\n#endif /* tiny_FONTX_H */\n");
  // The declaration stands outside the tiny_EXTERN condition: with that macro defined, only it
  // remains and the array is left to another source file.
  EXPECT_NE(h.find("\nextern const unsigned char tiny[2065];\n\n#ifndef tiny_EXTERN\n"),
            std::string::npos);
  EXPECT_EQ(h.find("PROGMEM"), std::string::npos);
  EXPECT_NE(CArrayHeader("t.fnt", bytes, report, {"tiny", true})
                .find("const unsigned char tiny[2065] tiny_PROGMEM = {\n"),
            std::string::npos);
}

// Headers of symbols that differ in case only are included together: each
// needs a guard of its own, or the second array is dropped.
TEST(CArrayHeader, SymbolsDifferingInCaseGetGuardsOfTheirOwn) {
  TempDir dir;
  const std::string bytes = test::AnkFontBytes(8, 8);
  const FontxReport report = ValidateFontx(WriteFile(dir / "a.fnt", bytes));
  const auto guard = [&](const std::string& symbol) {
    const std::string h = CArrayHeader("a.fnt", bytes, report, {symbol, false});
    const std::size_t at = h.find("#ifndef ") + 8;
    return h.substr(at, h.find('\n', at) - at);
  };
  const std::pair<std::string, std::string> pairs[] = {
      {CSymbolFor("A.fnt"), CSymbolFor("a.fnt")}, {"font", "FONT"}, {"Font", "fONT"}};
  for (const auto& [one, other] : pairs) EXPECT_NE(guard(one), guard(other)) << one;
}

TEST(ExportCArray, WritesOnlyASoundFont) {
  TempDir dir;
  const std::string good =
      WriteFile(dir / "good.fnt", test::KanjiFontBytes(16, 16, {{0x8140, 0x8142}}));
  const std::string cut = WriteFile(dir / "cut.fnt", test::ReadFile(good).substr(0, 40));
  FontxReport r = ExportCArray(good, dir / "good.h", {"good", false});
  EXPECT_TRUE(r.Sound());
  // 118 = 17 header bytes + 1 for the block count + 4 for one block + 3 glyphs of 32 bytes. The 40
  // bytes of the cut font therefore end inside its first glyph.
  EXPECT_NE(test::ReadFile(dir / "good.h").find("const unsigned char good[118] = {"),
            std::string::npos);
  r = ExportCArray(cut, dir / "cut.h", {"cut", false});
  EXPECT_FALSE(r.Sound());
  EXPECT_FALSE(std::filesystem::exists(dir / "cut.h"));
  // A damaged font comes back as a report, but a font that cannot be opened or a header that
  // cannot be created throws.
  EXPECT_THROW(ExportCArray(dir / "none.fnt", dir / "none.h", {"none", false}), FileOpenError);
  EXPECT_THROW(ExportCArray(good, dir / "no/such/dir.h", {"good", false}), FileCreateError);
}

}  // namespace
}  // namespace dotbento
