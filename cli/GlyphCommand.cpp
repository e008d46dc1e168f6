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

// A picture is a few kilobytes; anything far larger is no picture.
constexpr std::int64_t kMaxPictureBytes = 1 << 20;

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
  const int codetype = CheckFontxFile(fontPath);
  if (codetype != 0 && codetype != 1) throw Error(fontPath + ": " + kNotFontx);
  auto loaded = EditableFont::Load(fontPath);
  if (auto* e = std::get_if<Error>(&loaded)) throw *e;
  EditableFont& font = std::get<EditableFont>(loaded);
  if (std::optional<Error> e = font.CannotHold(code))
    throw UsageError(std::string("glyph: ") + e->what());
  const PictureRead read = ReadGlyphPicture(text, font.Width(), font.Height());
  if (!read.ok()) throw UsageError("glyph: " + picture + ": " + read.reason);
  const bool added = !font.Has(code);
  if (std::optional<Error> e = font.SetGlyph(code, read.bits)) throw *e;
  WriteOutput(out, font.Bytes());
  if (added) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", code);
    std::cerr << out << ": " << hex << " added: " << fontPath << " had no glyph for it ("
              << font.Font().blocks.size() << " blocks now)\n";
  }
  return kExitOk;
}

}  // namespace

int GlyphCommand(const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::optional<std::string> picture;
  std::string out;
  for (Options o(args); o.Next();) {
    if (o.Name() == "--set")
      picture = o.Value();
    else if (o.Name() == "-o")
      out = o.Value();
    else if (o.Name().size() > 1 && o.Name()[0] == '-')
      throw UsageError("glyph: unknown option: " + o.Name());
    else
      positional.push_back(o.Name());
  }
  if (positional.size() != 2) throw UsageError("glyph: expected FONT CODE");
  const auto code = static_cast<std::uint16_t>(OptionNumber("CODE", positional[1], 0, 0xFFFF));
  if (picture) return SetGlyph(positional[0], code, *picture, out);
  if (!out.empty()) throw UsageError("glyph: -o needs --set PICTURE");
  const int codetype = CheckFontxFile(positional[0]);
  if (codetype != 0 && codetype != 1) throw Error(positional[0] + ": " + kNotFontx);
  FontxReader font(positional[0]);
  std::vector<std::uint8_t> bits(FontxReader::kGlyphBufSize);
  font.ReadGlyph(code, bits.data());
  std::cout << GlyphPicture(bits.data(), font.Info().xsize, font.Info().ysize);
  return kExitOk;
}

}  // namespace dotbento::cli
