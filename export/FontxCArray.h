#pragma once
// A FONTX2 file as a C header for firmware (the format fontx-c): its bytes,
// exactly, in a const array, with an include guard and a line saying what font
// it is. Plain text in, text out; the file functions throw what
// platform/FileIO throws.
#include <cstdint>
#include <string>

#include "export/CSource.h"
#include "fontx/FontxValidate.h"

namespace dotbento {

// The largest font file exported: more than any flash holds, and its header
// (six times the size) still fits in memory.
inline constexpr std::int64_t kMaxCArrayFontBytes = std::int64_t{16} << 20;

struct CArrayOptions {
  std::string symbol;    // an identifier (IsCIdentifier); the array's name
  bool progmem = false;  // place the array in AVR program memory where PROGMEM exists
};

// The header for bytes, the whole font file named fileName that report
// describes: a comment line, a guard, symbol_LEN and the array, 16 bytes a line.
std::string CArrayHeader(const std::string& fileName, const std::string& bytes,
                         const FontxReport& report, const CArrayOptions& options);

// Validates the font at fontPath and, when it is sound, writes its header to
// outPath atomically. Returns the report; nothing is written when it has errors.
// Throws FileTooLargeError above kMaxCArrayFontBytes.
FontxReport ExportCArray(const std::string& fontPath, const std::string& outPath,
                         const CArrayOptions& options);

class ExportFormat;
const ExportFormat& FontxCFormat();

}  // namespace dotbento
