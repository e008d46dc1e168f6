/*
 * Turns font findings, text coverage and exceptions into text lines and into JSON. The text side
 * builds up in steps: CharText describes a character, CharUseText adds its count and place, and
 * the Print functions put the path in front. The JSON side does the same with CharJson,
 * MissingJson and CoverageJson, and with FindingJson inside FontReportJson. The builders return
 * values and keep no state; PrintJson writes a finished document. A change to a reported fact
 * usually has to be made on both sides.
 */
#include "CliReport.h"

#include <cstdio>
#include <iostream>

#include "platform/Errors.h"

namespace dotbento::cli {
namespace {

using json = nlohmann::ordered_json;

// These names are the "problem" values in the JSON, so renaming one breaks scripts that compare
// them. A value outside the listed cases gives "unknown".
const char* ProblemName(FontxProblem p) {
  switch (p) {
    case FontxProblem::kNotFontx:
      return "not-fontx";
    case FontxProblem::kSignature:
      return "signature";
    case FontxProblem::kHeaderCut:
      return "header-cut";
    case FontxProblem::kCodeType:
      return "code-type";
    case FontxProblem::kEmptyCell:
      return "empty-cell";
    case FontxProblem::kNoBlocks:
      return "no-blocks";
    case FontxProblem::kTableCut:
      return "table-cut";
    case FontxProblem::kInverted:
      return "inverted-block";
    case FontxProblem::kUnordered:
      return "unordered-blocks";
    case FontxProblem::kOverlapping:
      return "overlapping-blocks";
    case FontxProblem::kBadCode:
      return "bad-code";
    case FontxProblem::kGlyphsCut:
      return "glyphs-cut";
    case FontxProblem::kExtraBytes:
      return "extra-bytes";
  }
  return "unknown";
}

json FindingJson(const FontxReport& r, const FontxFinding& f) {
  json j = {{"problem", ProblemName(f.problem)}, {"message", DescribeFinding(r, f)}};
  // A negative index means the finding concerns no such block, and the key is left out. Block 0 is
  // a real block and is kept.
  if (f.block >= 0) j["block"] = f.block;
  if (f.other >= 0) j["other"] = f.other;
  // An unknown code type is written as a plain number, while character codes become hex text of
  // four digits for a kanji font and two for an ANK one. Other problems get no "code" key.
  switch (f.problem) {
    case FontxProblem::kCodeType:
      j["code"] = f.code;
      break;
    case FontxProblem::kUnordered:
    case FontxProblem::kOverlapping:
    case FontxProblem::kBadCode:
    case FontxProblem::kGlyphsCut:
      j["code"] = HexCode(f.code, r.IsKanji() ? 4 : 2);
      break;
    default:
      break;
  }
  // The count is written for these problems alone, so a script does not meet a meaningless number
  // elsewhere. A bad code has both "code" and "count", a cut header has "count" only, and
  // unordered blocks have "code" only.
  if (f.problem == FontxProblem::kHeaderCut || f.problem == FontxProblem::kTableCut ||
      f.problem == FontxProblem::kBadCode || f.problem == FontxProblem::kGlyphsCut ||
      f.problem == FontxProblem::kExtraBytes)
    j["count"] = f.count;
  if (f.problem == FontxProblem::kSignature) j["signature"] = f.text;
  return j;
}

std::string UnicodeText(char32_t cp) {
  char buf[16];
  // Four digits are the least, not the most: 0x41 gives U+0041 and 0x1F600 gives U+1F600. Even
  // eight digits fit the buffer.
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

// The width follows twoByte and not the value, so a single-byte 0x41 is written with two digits
// and a two-byte code with four.
std::string SjisText(const TextChar& c) { return HexCode(c.code, c.twoByte ? 4 : 2); }

// "SJIS 0x8ABF", or that Shift-JIS has no code for it.
std::string SjisWords(const TextChar& c) {
  return c.hasSjisCode ? "SJIS " + SjisText(c) : "(no Shift-JIS code)";
}

json CharJson(const TextChar& c) {
  json j;
  // Empty utf8 marks a code without a Unicode character, and codePoint is then not used. The keys
  // stay, with null, so that every character has the same set of keys.
  if (c.utf8.empty()) {
    j["char"] = nullptr;
    j["unicode"] = nullptr;
  } else {
    j["char"] = c.utf8;
    j["unicode"] = UnicodeText(c.codePoint);
  }
  if (c.hasSjisCode)
    j["sjis"] = SjisText(c);
  else
    j["sjis"] = nullptr;
  j["count"] = c.count;
  j["line"] = c.line;
  j["column"] = c.column;
  return j;
}

}  // namespace

std::string CharText(const TextChar& c) {
  if (c.utf8.empty()) return "SJIS " + SjisText(c) + " (no Unicode character)";
  // Spaces and controls would not show: their code point says what they are.
  const char32_t cp = c.codePoint;
  // Covers the controls and the space up to 0x20, then DEL, the C1 controls and the no-break space
  // (0x7F to 0xA0), and the ideographic space 0x3000. The last one starts with "U+3000" and no
  // character before it.
  const bool unseen = cp <= 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0x3000;
  return (unseen ? "" : c.utf8 + " ") + UnicodeText(c.codePoint) + " " + SjisWords(c);
}

std::string CharUseText(const char* word, const TextChar& c) {
  return std::string(word) + " " + CharText(c) + ": " + GroupedNumber(c.count) +
         (c.count == 1 ? " time" : " times") + ", first at " + std::to_string(c.line) + ":" +
         std::to_string(c.column);
}

std::string MissingText(const MissingChar& c) {
  std::string text = CharUseText("missing", c);
  // A glyph that is there but shows nothing is told from one that is not there.
  if (c.reason == MissingReason::kBlank) text.insert(text.find(": "), " (blank glyph)");
  return text;
}

void PrintMissing(std::ostream& out, const std::string& path,
                  const std::vector<MissingChar>& missing) {
  for (const MissingChar& m : missing) out << path << ": " << MissingText(m) << "\n";
}

void PrintCoverage(std::ostream& out, const std::string& path, const CoverageReport& r,
                   const std::optional<PanelSize>& panel) {
  // Missing characters come first, then broken bytes, then cut lines. The "ok" line depends on
  // Sound(), as the "ok" of CoverageJson does, so text and JSON give the same verdict.
  PrintMissing(out, path, r.missing);
  for (const BrokenByte& b : r.broken) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", b.byte);
    out << path << ": broken byte " << hex << " at " << b.line << ":" << b.column
        << " (a lead byte without its trail byte)\n";
  }
  for (const PanelCutLine& c : r.cuts)
    out << path << ": line " << c.line << " cut after column " << c.afterColumn
        << (c.rows ? ", " + std::to_string(c.rowsShown) + " of its " + std::to_string(c.rows) +
                         " rows on the panel"
                   : std::string())
        << "\n";
  if (r.Sound())
    out << path << ": ok, " << GroupedNumber(static_cast<std::int64_t>(r.characters))
        << (r.characters == 1 ? " character" : " characters") << ", none missing"
        << (panel ? ", all on the " + PanelName(*panel) + " panel" : std::string()) << "\n";
}

// The character's own keys come from CharJson; the reason is added last. Like the problem names,
// these words are what scripts compare.
json MissingJson(const MissingChar& m) {
  json j = CharJson(m);
  switch (m.reason) {
    case MissingReason::kNotInFont:
      j["reason"] = "not-in-font";
      break;
    case MissingReason::kNoFont:
      j["reason"] = "no-font";
      break;
    case MissingReason::kNoSjisCode:
      j["reason"] = "no-sjis-code";
      break;
    case MissingReason::kBlank:
      j["reason"] = "blank";
      break;
  }
  return j;
}

json CoverageJson(const std::string& path, const CoverageReport& r,
                  const std::optional<PanelSize>& panel) {
  json j = {{"file", path}, {"ok", r.Sound()}, {"characters", r.characters}};
  // Made as an array from the start: a default json is null, and a text without missing characters
  // would then print null in place of [].
  json missing = json::array();
  for (const MissingChar& m : r.missing) missing.push_back(MissingJson(m));
  j["missing"] = std::move(missing);
  json broken = json::array();
  for (const BrokenByte& b : r.broken)
    broken.push_back({{"line", b.line}, {"column", b.column}, {"byte", b.byte}});
  j["broken"] = std::move(broken);
  // "panel" and "cuts" appear only when a panel was given, so a missing "cuts" means not checked
  // and an empty one means nothing was cut.
  if (panel) {
    j["panel"] = PanelName(*panel);
    json cuts = json::array();
    for (const PanelCutLine& c : r.cuts)
      cuts.push_back(c.rows ? json{{"line", c.line},
                                   {"afterColumn", c.afterColumn},
                                   {"rowsShown", c.rowsShown},
                                   {"rows", c.rows}}
                            : json{{"line", c.line}, {"afterColumn", c.afterColumn}});
    j["cuts"] = std::move(cuts);
  }
  return j;
}

json FontReportJson(const std::string& path, const FontxReport& r) {
  json j = {{"file", path}, {"ok", r.Sound()}};
  // Without a header there is no kind, size or glyph count to report, and these keys are left out.
  // The file size and the findings are written in either case.
  if (r.HasHeader()) {
    j["kind"] = r.IsKanji() ? "kanji" : "ANK";
    j["width"] = r.info.xsize;
    j["height"] = r.info.ysize;
    j["codeTable"] = r.IsKanji() ? CodeTableName(r.table) : "single-byte";
    j["glyphs"] = r.glyphs;
    if (r.IsKanji()) j["blocks"] = r.blocks.size();
  }
  j["bytes"] = r.fileSize;
  json errors = json::array(), warnings = json::array();
  // The conditional yields a reference to one of the two arrays, so push_back fills that array
  // itself and not a copy. The findings keep their order within each.
  for (const FontxFinding& f : r.findings)
    (f.error ? errors : warnings).push_back(FindingJson(r, f));
  j["errors"] = std::move(errors);
  j["warnings"] = std::move(warnings);
  return j;
}

void PrintFontReport(std::ostream& out, const std::string& path, const FontxReport& report,
                     bool summary) {
  // summary governs this line alone; findings are printed whatever its value.
  if (summary && report.Sound()) out << path << ": " << DescribeFont(report) << "\n";
  for (const FontxFinding& f : report.findings)
    out << path << (f.error ? ": error: " : ": warning: ") << DescribeFinding(report, f) << "\n";
}

// Writes to standard error, which keeps the findings apart from a document or report on standard
// output.
void PrintFontFindings(const std::string& path, const FontxReport& report) {
  for (const FontxFinding& f : report.findings)
    std::cerr << "dotbento-cli: " << path << (f.error ? ": error: " : ": warning: ")
              << DescribeFinding(report, f) << "\n";
}

std::string ErrorText(const std::exception& e) {
  // Exceptions of other types, and Errors without a path, have nothing to build a sentence from
  // and keep their what().
  const auto* err = dynamic_cast<const Error*>(&e);
  if (!err || err->Path().empty()) return e.what();
  // An errno of 0 means the system gave no reason, and the text then ends without a second colon.
  // Opening, reading and writing use it; the other kinds say enough by themselves.
  const std::string reason = err->SysErrno() ? ": " + SystemReason(err->SysErrno()) : "";
  switch (err->Kind()) {
    case ErrorKind::kNotFound:
      return err->Path() + ": no such file";
    case ErrorKind::kCannotOpen:
      return err->Path() + ": cannot open" + reason;
    case ErrorKind::kCannotRead:
      return err->Path() + ": read failed" + reason;
    case ErrorKind::kTooLarge:
      return err->Path() + ": too large (" + GroupedNumber(err->Size()) + " bytes, at most " +
             GroupedNumber(err->Limit()) + ")";
    case ErrorKind::kNotRegular:
      return err->Path() + " is not a regular file";
    case ErrorKind::kCannotWrite:
      return err->Path() + ": cannot write" + reason;
    default:
      return e.what();
  }
}

// Has the "file" and "ok" keys of the other reports, so a script can test "ok" first for any file.
json ErrorJson(const std::string& path, const std::exception& e) {
  return {{"file", path}, {"ok", false}, {"error", ErrorText(e)}};
}

void PrintJson(const json& doc) {
  // By default dump throws on bytes that are not UTF-8, which a file name may hold; the replace
  // handler prevents that. The false leaves characters beyond ASCII as they are instead of
  // escaping them.
  std::cout << doc.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
}

}  // namespace dotbento::cli
