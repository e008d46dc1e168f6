/*
 * Makes PNG pictures from fonts and texts for two subcommands: one draws a text file in an LCD
 * view, the other a table of a font's glyphs. Both walk their arguments through Options, refuse
 * bad ones with UsageError, draw into a Bitmap and end in WritePng. That stores an indexed picture
 * if PaletteImage finds few enough colours and a full-colour one otherwise. Nothing is written
 * until the whole picture has been drawn and encoded.
 */
#include "CliPictures.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// The indices of a row whose pixels are all among the four colours c (a slot
// not in use holds a value no pixel has); false when one is not. Sixteen
// pixels at a time where SSE2 is there: most of a picture goes this way.
bool RowOfFour(const Pixel* row, int w, const Pixel (&c)[4], uchar* out) {
  int x = 0;
#ifdef __SSE2__
  __m128i colour[4];
  for (int i = 0; i < 4; ++i) colour[i] = _mm_set1_epi32(static_cast<int>(c[i]));
  const __m128i all = _mm_set1_epi32(-1);
  for (; x + 16 <= w; x += 16) {
    __m128i index[4], unknown = _mm_setzero_si128();
    for (int k = 0; k < 4; ++k) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 4 * k));
      __m128i known = _mm_cmpeq_epi32(p, colour[0]);
      // Index 0 is the starting value, so a match with colour 0 needs no OR and the loop begins at
      // 1. A pixel equal to c[2] gets 0 | 2 = 2.
      index[k] = _mm_setzero_si128();
      for (int i = 1; i < 4; ++i) {
        const __m128i is = _mm_cmpeq_epi32(p, colour[i]);
        known = _mm_or_si128(known, is);
        index[k] = _mm_or_si128(index[k], _mm_and_si128(is, _mm_set1_epi32(i)));
      }
      // Inverting known leaves bits set just for pixels that matched none of the four colours.
      unknown = _mm_or_si128(unknown, _mm_xor_si128(known, all));
    }
    if (_mm_movemask_epi8(unknown) != 0) return false;
    // Two packing steps narrow sixteen 32-bit indices to bytes in pixel order. The values are 0 to
    // 3, so saturation never changes them.
    const __m128i low = _mm_packs_epi32(index[0], index[1]);
    const __m128i high = _mm_packs_epi32(index[2], index[3]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
  }
#endif
  // Takes the pixels left over, or the whole row without SSE2. A row of 600 leaves 8 after 37
  // blocks of 16.
  for (; x < w; ++x) {
    int i = 0;
    while (i < 4 && c[i] != row[x]) ++i;
    if (i == 4) return false;
    out[x] = static_cast<uchar>(i);
  }
  return true;
}

// The picture with a colour table when it has at most 256 colours (every LCD
// view and glyph table has a few): a quarter of the pixels to compress. Null
// when there are more. A row like the one above is copied, and rows of at
// most four colours take the quick way.
QImage PaletteImage(const Bitmap& bmp) {
  QImage image(bmp.Width(), bmp.Height(), QImage::Format_Indexed8);
  constexpr Pixel kUnused = 0xFF000000u;  // no pixel has a top byte
  Pixel colours[256];
  // Mirrors the first four entries of colours, so both ways of indexing a row give the same
  // numbers.
  Pixel four[4] = {kUnused, kUnused, kUnused, kUnused};
  int count = 0;
  const std::size_t rowBytes = static_cast<std::size_t>(bmp.Width()) * sizeof(Pixel);
  for (int y = 0; y < bmp.Height(); ++y) {
    const Pixel* row = bmp.Row(y);
    uchar* out = image.scanLine(y);
    // Copying indices is right because colours are only ever appended, so an index given to an
    // earlier row keeps its meaning.
    if (y > 0 && std::memcmp(row, bmp.Row(y - 1), rowBytes) == 0) {
      std::memcpy(out, out - image.bytesPerLine(), static_cast<std::size_t>(bmp.Width()));
      continue;
    }
    // The first row always fails here, as no slot is in use yet, and the loop below collects its
    // colours. If it had two, later rows of those two pass here.
    if (count <= 4 && RowOfFour(row, bmp.Width(), four, out)) continue;
    for (int x = 0; x < bmp.Width(); ++x) {
      int i = 0;
      while (i < count && colours[i] != row[x]) ++i;
      if (i == count) {
        // An index must fit in one byte, so a 257th colour gives up with a null image, which
        // WritePng tests for.
        if (count == 256) return {};
        colours[count++] = row[x];
        if (i < 4) four[i] = row[x];
      }
      out[x] = static_cast<uchar>(i);
    }
  }
  QList<QRgb> table;
  // Pixels carry no alpha, so the top byte is set to make each table entry opaque.
  for (int i = 0; i < count; ++i) table.append(0xFF000000u | colours[i]);
  image.setColorTable(table);
  return image;
}

void WritePng(const Bitmap& bmp, const std::string& path) {
  QImage image = PaletteImage(bmp);
  // This QImage borrows the bitmap's pixels without copying them, so bmp must stay unchanged until
  // save is done.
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
  // Keeps a reference, so the argument vector must outlive this object.
  explicit Options(const std::vector<std::string>& args) : args_(args) {}
  bool Next() { return ++i_ < args_.size(); }
  const std::string& Name() const { return args_[i_]; }
  const std::string& Value() {
    // Steps onto the value, so the following Next() passes it by. Whatever comes next is taken,
    // even if it starts with a dash.
    if (i_ + 1 >= args_.size()) throw UsageError(Name() + ": needs a value");
    return args_[++i_];
  }

 private:
  const std::vector<std::string>& args_;
  // The largest value wraps to 0 on the first Next(), so Next() must come before Name().
  std::size_t i_ = static_cast<std::size_t>(-1);
};

std::string ExistingFile(const std::string& option, const std::string& path) {
  if (!IsRegularFile(path)) throw UsageError(option + ": no such file: " + path);
  return path;
}

std::string FontOfKind(const std::string& option, const std::string& path, int codetype) {
  // Checked first, so a missing file gets its own message and not the one about the font kind.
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
    // Read before any o.Value(), after which Name() would return the value instead.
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
  // Checked after the loop, since options may come in any order.
  if (text.empty()) throw UsageError("render: --text FILE is required");
  if (out.empty()) throw UsageError("render: -o OUT.png is required");

  const std::string bytes = ReadFileBytes(text);
  // The text is always laid out on 600 by 600; --size only changes the picture composed from it.
  Bitmap lcd(600, 600);
  DrawText(SplitLines(bytes), p, lcd);
  // The picture takes the text bitmap's place: no second picture to fill.
  ComposeLcd(lcd, size.width, size.height, static_cast<std::uint8_t>(frame),
             static_cast<std::uint32_t>(color), invert, lcd);
  WritePng(lcd, out);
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
  // Any codetype but 0 and 1 stops here, so the choices below need to tell only these two apart.
  if (codetype != 0 && codetype != 1) throw Error(font + ": Unknown Codetype or not Fontx2 file");
  Bitmap table;
  // --start counts only for a double-byte font; a single-byte table begins at code 0 whatever was
  // given. OptionNumber has already held start to 0xFFFF, so the cast loses nothing.
  TPAINT_INFO info{font, &table, codetype == 0 ? 32 : 16, codetype == 0 ? 8 : 4,
                   static_cast<std::uint16_t>(codetype == 0 ? 0 : start)};
  DrawGlyphTable(info);
  if (table.Empty()) throw Error(font + ": the table has no pixels (a glyph size is 0)");
  WritePng(table, out);
  return 0;
}

}  // namespace dotbento::cli
