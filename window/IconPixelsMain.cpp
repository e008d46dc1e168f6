// icon_pixels OUT: writes the window's pictures, as IconPainting paints them
// here, as C++ arrays of their ARGB32 premultiplied pixels for Icons.cpp.
#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "IconPainting.h"

namespace {

// Writes the pixel arrays first, as kTool0 and so on, since the closing table of Picture entries
// points to them by name.
void Write(std::FILE* out, const char* name, const std::vector<QImage>& images) {
  for (std::size_t i = 0; i < images.size(); ++i) {
    const QImage& im = images[i];
    std::fprintf(out, "constexpr std::uint32_t k%s%zu[] = {", name, i);
    for (int y = 0; y < im.height(); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(im.constScanLine(y));
      for (int x = 0; x < im.width(); ++x)
        std::fprintf(out, "%s0x%08x,", x % 8 ? "" : "\n", static_cast<unsigned>(row[x]));
    }
    std::fprintf(out, "};\n");
  }
  std::fprintf(out, "constexpr Picture k%s[] = {\n", name);
  // One number stands for both sides, so the pictures must be square.
  for (std::size_t i = 0; i < images.size(); ++i)
    std::fprintf(out, "    {%d, k%s%zu},\n", images[i].width(), name, i);
  std::fprintf(out, "};\n");
}

}  // namespace

// Exits with 2 for a wrong number of arguments and 1 when a file step fails. The output is written
// to OUT.new and takes OUT's name after fclose has succeeded, because buffered writes may fail as
// late as that; a failed open or close leaves an earlier OUT as it was.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  QGuiApplication app(argc, argv);
  const std::string path = argv[1];
  std::FILE* out = std::fopen((path + ".new").c_str(), "w");
  if (!out) return 1;
  std::fprintf(out, "// Made by icon_pixels.\n#include <cstdint>\n\n");
  std::fprintf(out, "struct Picture {\n  int size;\n  const std::uint32_t* argb;\n};\n");
  Write(out, "Tool", dotbento::PaintToolPictures());
  Write(out, "Menu", dotbento::PaintMenuPictures());
  if (std::fclose(out) != 0) return 1;
  return std::rename((path + ".new").c_str(), path.c_str()) == 0 ? 0 : 1;
}
