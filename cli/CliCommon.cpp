#include "CliCommon.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <QBuffer>
#include <QImage>
#include <cstring>

#include "guishared/BitmapImage.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"

namespace dotbento::cli {

namespace {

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
      index[k] = _mm_setzero_si128();
      for (int i = 1; i < 4; ++i) {
        const __m128i is = _mm_cmpeq_epi32(p, colour[i]);
        known = _mm_or_si128(known, is);
        index[k] = _mm_or_si128(index[k], _mm_and_si128(is, _mm_set1_epi32(i)));
      }
      unknown = _mm_or_si128(unknown, _mm_xor_si128(known, all));
    }
    if (_mm_movemask_epi8(unknown) != 0) return false;
    const __m128i low = _mm_packs_epi32(index[0], index[1]);
    const __m128i high = _mm_packs_epi32(index[2], index[3]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
  }
#endif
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
  // Qt says a failed allocation with a null image only.
  if (image.isNull() && !bmp.Empty()) throw PictureMemoryError(bmp.Width(), bmp.Height());
  constexpr Pixel kUnused = 0xFF000000u;  // no pixel has a top byte
  Pixel colours[256];
  Pixel four[4] = {kUnused, kUnused, kUnused, kUnused};
  int count = 0;
  const std::size_t rowBytes = static_cast<std::size_t>(bmp.Width()) * sizeof(Pixel);
  for (int y = 0; y < bmp.Height(); ++y) {
    const Pixel* row = bmp.Row(y);
    uchar* out = image.scanLine(y);
    if (y > 0 && std::memcmp(row, bmp.Row(y - 1), rowBytes) == 0) {
      std::memcpy(out, out - image.bytesPerLine(), static_cast<std::size_t>(bmp.Width()));
      continue;
    }
    if (count <= 4 && RowOfFour(row, bmp.Width(), four, out)) continue;
    for (int x = 0; x < bmp.Width(); ++x) {
      int i = 0;
      while (i < count && colours[i] != row[x]) ++i;
      if (i == count) {
        if (count == 256) return {};
        colours[count++] = row[x];
        if (i < 4) four[i] = row[x];
      }
      out[x] = static_cast<uchar>(i);
    }
  }
  QList<QRgb> table;
  for (int i = 0; i < count; ++i) table.append(0xFF000000u | colours[i]);
  image.setColorTable(table);
  return image;
}

}  // namespace

void NeedPictures(const char*) {}

void WritePng(const Bitmap& bmp, const std::string& path) {
  QImage image = PaletteImage(bmp);
  if (image.isNull()) image = BitmapImage(bmp);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw FileCreateError(path, "PNG encoding failed");
  // Replaced whole, but not flushed: the picture can be made again.
  WriteOutput(path, std::string(png.constData(), static_cast<std::size_t>(png.size())),
              Flush::kNone);
}

}  // namespace dotbento::cli
