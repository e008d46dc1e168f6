#include "CliPictures.h"

#include <QBuffer>
#include <QImage>
#include <cstring>

#include "CliArgs.h"
#include "fontx/fontx.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "render/GlyphTable.h"
#include "render/LcdFrame.h"
#include "render/TextLayout.h"

namespace dotbento::cli {
namespace {

constexpr long long kInt32Min = -2147483647LL - 1, kInt32Max = 2147483647LL;

// Whether the eight pixels from row on are all p; without branches, so that
// the compiler compares them at once.
bool AllEight(const Pixel* row, Pixel p) {
  bool same = true;
  for (int i = 0; i < 8; ++i) same &= row[i] == p;
  return same;
}

// The picture with a colour table when it has at most 256 colours (every LCD
// view and glyph table has a few): a quarter of the pixels to compress. Null
// when there are more. Taken run by run: most of a picture is long runs.
QImage PaletteImage(const Bitmap& bmp) {
  QImage image(bmp.Width(), bmp.Height(), QImage::Format_Indexed8);
  Pixel colours[256];
  int count = 0;
  const int w = bmp.Width();
  for (int y = 0; y < bmp.Height(); ++y) {
    const Pixel* row = bmp.Row(y);
    uchar* out = image.scanLine(y);
    for (int x = 0; x < w;) {
      const Pixel p = row[x];
      int i = 0;
      while (i < count && colours[i] != p) ++i;
      if (i == count) {
        if (count == 256) return {};
        colours[count++] = p;
      }
      int end = x + 1;
      while (end + 8 <= w && AllEight(row + end, p)) end += 8;
      while (end < w && row[end] == p) ++end;
      std::memset(out + x, i, static_cast<std::size_t>(end - x));
      x = end;
    }
  }
  QList<QRgb> table;
  for (int i = 0; i < count; ++i) table.append(0xFF000000u | colours[i]);
  image.setColorTable(table);
  return image;
}

void WritePng(const Bitmap& bmp, const std::string& path) {
  QImage image = PaletteImage(bmp);
  if (image.isNull())
    image = QImage(reinterpret_cast<const uchar*>(bmp.Data()), bmp.Width(), bmp.Height(),
                   bmp.Width() * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw FileCreateError(path, "PNG encoding failed");
  // Replaced whole, but not flushed: the picture can be made again.
  WriteFileAtomic(path, std::string(png.constData(), static_cast<std::size_t>(png.size())),
                  Flush::kNone);
}

// Walks "--name value" pairs; flags take no value.
class Options {
 public:
  explicit Options(const std::vector<std::string>& args) : args_(args) {}
  bool Next() { return ++i_ < args_.size(); }
  const std::string& Name() const { return args_[i_]; }
  const std::string& Value() {
    if (i_ + 1 >= args_.size()) throw UsageError(Name() + ": needs a value");
    return args_[++i_];
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t i_ = static_cast<std::size_t>(-1);
};

std::string ExistingFile(const std::string& option, const std::string& path) {
  if (!IsRegularFile(path)) throw UsageError(option + ": no such file: " + path);
  return path;
}

std::string FontOfKind(const std::string& option, const std::string& path, int codetype) {
  ExistingFile(option, path);
  if (CheckFontxFile(path) != codetype)
    throw UsageError(option + ": " + path + ": not a " +
                     (codetype == 0 ? "single-byte" : "double-byte") + " FONTX2 font");
  return path;
}

}  // namespace

int RenderCommand(const std::vector<std::string>& args) {
  std::string text, out;
  LayoutParams p;
  long long frame = wk320x240, color = 0xFF0000;
  bool invert = false;
  Size size{600, 600};
  for (Options o(args); o.Next();) {
    const std::string name = o.Name();
    if (name == "--text")
      text = ExistingFile(name, o.Value());
    else if (name == "--ank")
      p.ankFontPath = FontOfKind(name, o.Value(), 0);
    else if (name == "--kanji")
      p.kanjiFontPath = FontOfKind(name, o.Value(), 1);
    else if (name == "--gap-x")
      p.gapX = static_cast<std::int32_t>(OptionNumber(name, o.Value(), kInt32Min, kInt32Max));
    else if (name == "--gap-y")
      p.gapY = static_cast<std::int32_t>(OptionNumber(name, o.Value(), kInt32Min, kInt32Max));
    else if (name == "--tab")
      p.tabCount = static_cast<std::int32_t>(OptionNumber(name, o.Value(), kInt32Min, kInt32Max));
    else if (name == "--limit-x")
      p.limitX = static_cast<std::int32_t>(OptionNumber(name, o.Value(), kInt32Min, kInt32Max));
    else if (name == "--limit-y")
      p.limitY = static_cast<std::int32_t>(OptionNumber(name, o.Value(), kInt32Min, kInt32Max));
    else if (name == "--frame")
      frame = OptionNumber(name, o.Value(), 0, 255);
    else if (name == "--color")
      color = OptionNumber(name, o.Value(), 0, 0xFFFFFF);
    else if (name == "--invert")
      invert = true;
    else if (name == "--size")
      size = OptionSize(name, o.Value());
    else if (name == "-o")
      out = o.Value();
    else
      throw UsageError("render: unknown option " + name);
  }
  if (text.empty()) throw UsageError("render: --text FILE is required");
  if (out.empty()) throw UsageError("render: -o OUT.png is required");

  const std::string bytes = ReadFileBytes(text);
  Bitmap lcd(600, 600);
  DrawText(SplitLines(bytes), p, lcd);
  Bitmap view;
  ComposeLcd(lcd, size.width, size.height, static_cast<std::uint8_t>(frame),
             static_cast<std::uint32_t>(color), invert, view);
  WritePng(view, out);
  return 0;
}

int TableCommand(const std::vector<std::string>& args) {
  std::string font, out;
  long long start = 0x8B40;
  for (Options o(args); o.Next();) {
    const std::string name = o.Name();
    if (name == "--start")
      start = OptionNumber(name, o.Value(), 0, 0xFFFF);
    else if (name == "-o")
      out = o.Value();
    else if (!name.empty() && name[0] == '-')
      throw UsageError("table: unknown option " + name);
    else if (font.empty())
      font = ExistingFile("FONT", name);
    else
      throw UsageError("table: one font only");
  }
  if (font.empty()) throw UsageError("table: FONT is required");
  if (out.empty()) throw UsageError("table: -o OUT.png is required");

  const int codetype = CheckFontxFile(font);
  if (codetype != 0 && codetype != 1) throw Error(font + ": Unknown Codetype or not Fontx2 file");
  Bitmap table;
  TPAINT_INFO info{font, &table, codetype == 0 ? 32 : 16, codetype == 0 ? 8 : 4,
                   static_cast<std::uint16_t>(codetype == 0 ? 0 : start)};
  DrawGlyphTable(info);
  if (table.Empty()) throw Error(font + ": the table has no pixels (a glyph size is 0)");
  WritePng(table, out);
  return 0;
}

}  // namespace dotbento::cli
