#pragma once
// Test support: a font made in memory, written and read back as the viewer
// reads it, its cells as rows of '#' (ink) and '.'; and a folder's file names.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fontx/FontxReader.h"
#include "fontx/FontxWriter.h"
#include "support/FontBuilder.h"

namespace dotbento::test {

using Rows = std::vector<std::string>;

class WrittenFont {
 public:
  explicit WrittenFont(const FontxFont& font) : path_(dir_ / "out.fnt") {
    WriteFontxFile(path_, font);
  }
  Rows Cell(std::uint16_t code) const {
    FontxReader f(path_);
    const Bitmap& g = f.GetGlyph(code);
    Rows rows;
    for (int y = 0; y < g.Height(); ++y) {
      std::string row;
      for (int x = 0; x < g.Width(); ++x) row += g.At(x, y) == kBlack ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }

 private:
  TempDir dir_;
  std::string path_;
};

// The names of the entries of a folder, sorted.
inline std::vector<std::string> FileNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace dotbento::test
