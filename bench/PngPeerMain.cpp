// bench_png_peer IN OUT.png: the peer of the command-line render. The
// plainest Qt program that writes a picture as an 8-bit palette PNG: IN holds
// width, height and colour count (32-bit each, native order), the colours
// (0x00RRGGBB) and one index byte per pixel, rows top-down.
#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in) return 1;
  std::uint32_t head[3];
  if (std::fread(head, sizeof head, 1, in) != 1) return 1;
  std::vector<std::uint32_t> colours(head[2]);
  std::vector<uchar> indices(static_cast<std::size_t>(head[0]) * head[1]);
  if (std::fread(colours.data(), 4, colours.size(), in) != colours.size() ||
      std::fread(indices.data(), 1, indices.size(), in) != indices.size())
    return 1;
  std::fclose(in);
  QImage image(indices.data(), static_cast<int>(head[0]), static_cast<int>(head[1]),
               static_cast<int>(head[0]), QImage::Format_Indexed8);
  QList<QRgb> table;
  for (std::uint32_t c : colours) table << (0xFF000000u | c);
  image.setColorTable(table);
  return image.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
