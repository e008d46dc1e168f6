/*
 * Puts a whole font file into a C header as a byte array, without picking or drawing glyphs.
 * ExportCArray packs its arguments into a request for Export with the format FontxC, whose Write
 * checks the request, reads and validates the file and passes the bytes with the report to
 * CArrayHeader. That function only builds text and checks nothing, so the checks must come before
 * it.
 */
#include "FontxCArray.h"

#include "export/CSource.h"
#include "export/ExportFormat.h"
#include "platform/Ascii.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "platform/FileName.h"
#include "platform/Messages.h"

namespace dotbento {

std::string CArrayHeader(const std::string& fileName, const std::string& bytes,
                         const FontxReport& report, const CArrayOptions& options) {
  const std::string& sym = options.symbol;
  // The symbol as it is: symbols differing only in case must not share a guard.
  const std::string guard = sym + "_FONTX_H";
  const std::string n = std::to_string(bytes.size());
  std::string description = DescribeFont(report);
  // Searching back from position 0 tests the prefix only, so the same words further on are left
  // alone.
  if (description.rfind("ok, ", 0) == 0) description.erase(0, 4);

  std::string out;
  // About six characters a byte (0x41, a comma and a separator), and 512 more for the fixed text.
  out.reserve(bytes.size() * 6 + 512);
  out += "/* " + CommentSafe(GetFileName(fileName)) + ": " + description + " */\n";
  // Included by several files of a program the array must be stored once.
  out += "/* Include it anywhere. The source file that includes it without " + sym +
         "_EXTERN\n   holds the array; define " + sym +
         "_EXTERN before including it in every other\n   file of the program, which then "
         "only declares it. */\n";
  out += "#ifndef " + guard + "\n#define " + guard + "\n\n";
  out += "#define " + sym + "_LEN " + n + "\n\n";
  std::string storage;
  if (options.progmem) {
    // Elsewhere the macro is empty, so the header compiles on any C compiler.
    out += "#if defined(__AVR__)\n#include <avr/pgmspace.h>\n#endif\n";
    // Tested after the include above, which defines PROGMEM on AVR. The macro's name carries the
    // symbol, so headers with different symbols do not redefine each other's.
    out += "#if defined(PROGMEM)\n#define " + sym + "_PROGMEM PROGMEM\n#else\n#define " + sym +
           "_PROGMEM\n#endif\n\n";
    storage = " " + sym + "_PROGMEM";
  }
  // Declared first, so C++ gives the array external linkage as C does.
  out += "extern const unsigned char " + sym + "[" + n + "]" + storage + ";\n\n";
  // The extern line above is seen by every file that includes the header; defining the _EXTERN
  // macro leaves out only the array's contents.
  out += "#ifndef " + sym + "_EXTERN\n";
  out += "const unsigned char " + sym + "[" + n + "]" + storage + " = {\n";
  AppendHexLines(out, bytes);
  out += "};\n#endif /* " + sym + "_EXTERN */\n\n#endif /* " + guard + " */\n";
  return out;
}

FontxReport ExportCArray(const std::string& fontPath, const std::string& outPath,
                         const CArrayOptions& options) {
  ExportRequest request;
  // The kanji path serves for either kind of font here, since Write treats whichever path is set
  // the same way.
  request.kanjiFontPath = fontPath;
  request.symbol = options.symbol;
  request.progmem = options.progmem;
  return Export(FontxCFormat(), request, outPath).fonts.front().second;
}

namespace {

// The font file's bytes as they are, either kind.
class FontxC : public ExportFormat {
 public:
  std::string_view Name() const override { return "fontx-c"; }
  std::string_view Title() const override { return "FONTX2 font as a C array"; }
  std::string_view Help() const override { return "the font file's bytes as a C array (export-c)"; }
  std::vector<std::string_view> Extensions() const override { return {"h"}; }
  ExportFonts Fonts() const override { return ExportFonts::kAnkOrKanji; }

  ExportResult Write(const ExportRequest& request, OutputSink& out) const override {
    // Equal emptiness means neither path is set or both are; exactly one is needed.
    if (request.ankFontPath.empty() == request.kanjiFontPath.empty())
      throw Error(ErrorKind::kUsage,
                  Say({"fontx-c: one font, ANK or kanji", "fontx-c: ANK か漢字のフォント一つ"}));
    if (request.text)
      throw Error(ErrorKind::kUsage,
                  Say({"fontx-c: the whole font file is written, not the characters of a text",
                       "fontx-c: テキストの文字だけでなくフォントファイル全体を書き出します"}));
    const std::string& path =
        request.ankFontPath.empty() ? request.kanjiFontPath : request.ankFontPath;
    // Read first, so a file above the limit throws before it is validated.
    const std::string bytes = ReadFileBytes(path, kMaxCArrayFontBytes);
    ExportResult result;
    result.fonts.emplace_back(path, ValidateFontx(path));
    const FontxReport& report = result.fonts.back().second;
    // A font with errors does not throw: the caller gets its report, and nothing goes to out.
    if (!report.Sound()) return result;
    CArrayOptions options{request.symbol.empty() ? CSymbolFor(path) : request.symbol,
                          request.progmem};
    out.Write(CArrayHeader(path, bytes, report, options));
    result.glyphs = static_cast<std::size_t>(report.glyphs);
    result.written = true;
    return result;
  }
};

}  // namespace

const ExportFormat& FontxCFormat() {
  static const FontxC format;
  return format;
}

}  // namespace dotbento
