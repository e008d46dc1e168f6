// glyph FONT CODE [--set PICTURE -o OUT]: one glyph as text art, or a font
// with that glyph replaced (added where the font lacks the code).
#include <cstdio>
#include <iostream>
#include <iterator>

#include "CliArgs.h"
#include "Commands.h"
#include "fontx/FontxEdit.h"
#include "fontx/FontxReader.h"
#include "fontx/GlyphPicture.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"

namespace dotbento::cli {
namespace {

// Prints one glyph as text art, or writes a font with one glyph replaced or added. RunGlyph parses
// the arguments and branches on --set: without it, FontxReader fetches the glyph's bits and
// GlyphPicture draws them; with it, SetGlyph loads the font for editing, reads the picture against
// the font's cell, changes the glyph and writes the whole font. The output is written last, so a
// refused code or picture leaves it untouched.
constexpr const char* kName = "glyph";

// A picture is a few kilobytes; anything far larger is no picture.
constexpr std::int64_t kMaxPictureBytes = 1 << 20;

// Standard input is read to its end before its size is checked, as its length is not known
// beforehand. Exactly 1048576 bytes still pass; one more throws.
std::string ReadPicture(const std::string& path) {
  if (path != "-") return ReadFileBytes(ExistingFile("--set", path), kMaxPictureBytes);
  std::string text(std::istreambuf_iterator<char>(std::cin), {});
  if (static_cast<std::int64_t>(text.size()) > kMaxPictureBytes)
    throw FileTooLargeError(path, static_cast<std::int64_t>(text.size()), kMaxPictureBytes);
  return text;
}

int SetGlyph(const std::string& fontPath, std::uint16_t code, const std::string& picture,
             const std::string& out) {
  if (out.empty()) throw UsageError("glyph --set: needs -o OUT");
  // OUT may be FONT itself: the font is read whole first and replaced
  // atomically. Written over the picture it would be lost for nothing.
  if (picture != "-" && out != "-" && IsSameFile(out, picture))
    throw UsageError("glyph: -o " + out + " is the picture given to --set");
  const std::string text = ReadPicture(picture);
  if (!FontxKind(fontPath)) throw Error(fontPath + ": " + kNotFontx);
  auto loaded = EditableFont::Load(fontPath);
  if (auto* e = std::get_if<Error>(&loaded)) throw *e;
  // A reference into the variant, so the edit below changes the loaded font itself and not a copy.
  EditableFont& font = std::get<EditableFont>(loaded);
  // Asked before the picture is parsed: a code this font has no way to hold is a bad argument,
  // status 2, whatever the picture shows.
  if (std::optional<Error> e = font.CannotHold(code))
    throw UsageError(std::string("glyph: ") + e->what());
  // The picture has to match the font's cell, so this can only follow the loading of the font.
  const PictureRead read = ReadGlyphPicture(text, font.Width(), font.Height());
  if (!read.ok()) throw UsageError("glyph: " + picture + ": " + read.reason);
  // Must be asked before SetGlyph, after which the font has the code in either case.
  const bool added = !font.Has(code);
  if (std::optional<Error> e = font.SetGlyph(code, read.bits)) throw *e;
  WriteOutput(out, font.Bytes());
  if (added) {
    // Room for "0x", four digits and the terminator, 7 bytes in all, as in 0x8140; a 16-bit code
    // never needs a fifth digit.
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", code);
    // Standard error keeps the notice out of the font's bytes when OUT is standard output.
    std::cerr << out << ": " << hex << " added: " << fontPath << " had no glyph for it ("
              << font.Font().blocks.size() << " blocks now)\n";
  }
  return kExitOk;
}

struct GlyphArgs {
  std::string font, code;
  int operands = 0;
  // Optional, so that --set not given differs from --set with an empty value.
  std::optional<std::string> picture;
  std::string out;
};

// Both operands share one count, so a third is refused whichever rule receives it. The caller
// names the field to fill by a member pointer.
void TakeOperand(std::string GlyphArgs::*field, GlyphArgs& a, const std::string& v) {
  if (++a.operands > 2) throw UsageError("glyph: expected FONT CODE");
  a.*field = v;
}

const Rules<GlyphArgs>& GlyphRules() {
  using A = GlyphArgs;
  static const Rules<A> rules = {
      {Operand("FONT", "a FONTX2 font"),
       [](A& a, const std::string& v) { TakeOperand(&A::font, a, v); }},
      {Operand("CODE",
               "the character code, decimal or 0x hexadecimal (a Shift-JIS code in a kanji font, "
               "a code point in a Unicode one)"),
       [](A& a, const std::string& v) { TakeOperand(&A::code, a, v); }},
      {ValueOption("--set", "PICTURE",
                   "a file of rows of '#' and '.' as glyph prints them, the font's cell exactly "
                   "(- reads standard input); a code outside every block of a kanji font is "
                   "added to it"),
       [](A& a, const std::string& v) { a.picture = v; }},
      {ValueOption("-o", "OUT",
                   "with --set: the FONTX2 font to write, which may be FONT itself (replaced "
                   "whole, atomically); - writes it to standard output")
           .Required()
           .Inside("--set"),
       [](A& a, const std::string& v) { a.out = v; }},
  };
  return rules;
}

int RunGlyph(const std::vector<std::string>& args) {
  const GlyphArgs a = ParseArguments(kName, GlyphRules(), args);
  // Catches too few operands; too many have already thrown in TakeOperand.
  if (a.operands != 2) throw UsageError("glyph: expected FONT CODE");
  // The bounds 0 to 0xFFFF are those of the 16-bit type, so the cast drops nothing.
  const auto code = static_cast<std::uint16_t>(OptionNumber("CODE", a.code, 0, 0xFFFF));
  if (a.picture) return SetGlyph(a.font, code, *a.picture, a.out);
  if (!a.out.empty()) throw UsageError("glyph: -o needs --set PICTURE");
  if (!FontxKind(a.font)) throw Error(a.font + ": " + kNotFontx);
  FontxReader font(a.font);
  // Sized by the reader's own constant and not by this font's cell, since ReadGlyph is given only
  // a pointer and no length.
  std::vector<std::uint8_t> bits(FontxReader::kGlyphBufSize);
  font.ReadGlyph(code, bits.data());
  std::cout << GlyphPicture(bits.data(), font.Info().xsize, font.Info().ysize);
  return kExitOk;
}

}  // namespace

Command GlyphCommand() {
  return {kName,
          "Prints one glyph of a font as rows of '#' (ink) and '.'; with --set, writes the font "
          "with that glyph drawn as PICTURE shows it.",
          OptionsOf(GlyphRules()), RunGlyph};
}

}  // namespace dotbento::cli
