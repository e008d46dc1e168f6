#include "CliCommon.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <png.h>

#include <QBuffer>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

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
  Pixel runColour = 0;
  int runIndex = -1;  // of runColour among c, once looked up
  for (; x + 16 <= w; x += 16) {
    // Sixteen pixels of one colour, most of a picture, take one compare per four.
    const __m128i* at = reinterpret_cast<const __m128i*>(row + x);
    if (row[x] != runColour) {
      runColour = row[x];
      runIndex = -1;
    }
    const __m128i run = _mm_set1_epi32(static_cast<int>(runColour));
    const __m128i same =
        _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(_mm_loadu_si128(at), run),
                                    _mm_cmpeq_epi32(_mm_loadu_si128(at + 1), run)),
                      _mm_and_si128(_mm_cmpeq_epi32(_mm_loadu_si128(at + 2), run),
                                    _mm_cmpeq_epi32(_mm_loadu_si128(at + 3), run)));
    if (_mm_movemask_epi8(same) == 0xFFFF) {
      if (runIndex < 0) {
        runIndex = 0;
        while (runIndex < 4 && c[runIndex] != runColour) ++runIndex;
        if (runIndex == 4) return false;
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                       _mm_set1_epi8(static_cast<char>(runIndex)));
      continue;
    }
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

// The picture's colour indices, a byte a pixel, and its colours, when it has
// at most 256 (every LCD view and glyph table has a few); false when more. A
// row like the one above is copied, and rows of at most four colours take
// the quick way.
bool ToIndexed(const Bitmap& bmp, std::vector<uchar>& index, std::vector<Pixel>& colours) {
  const auto w = static_cast<std::size_t>(bmp.Width());
  try {
    index.resize(w * static_cast<std::size_t>(bmp.Height()));
  } catch (const std::bad_alloc&) {
    throw PictureMemoryError(bmp.Width(), bmp.Height());
  }
  constexpr Pixel kUnused = 0xFF000000u;  // no pixel has a top byte
  Pixel four[4] = {kUnused, kUnused, kUnused, kUnused};
  colours.clear();
  for (int y = 0; y < bmp.Height(); ++y) {
    const Pixel* row = bmp.Row(y);
    uchar* out = index.data() + static_cast<std::size_t>(y) * w;
    if (y > 0 && std::memcmp(row, bmp.Row(y - 1), w * sizeof(Pixel)) == 0) {
      std::memcpy(out, out - w, w);
      continue;
    }
    if (colours.size() <= 4 && RowOfFour(row, bmp.Width(), four, out)) continue;
    for (std::size_t x = 0; x < w; ++x) {
      std::size_t i = 0;
      while (i < colours.size() && colours[i] != row[x]) ++i;
      if (i == colours.size()) {
        if (i == 256) return false;
        colours.push_back(row[x]);
        if (i < 4) four[i] = row[x];
      }
      out[x] = static_cast<uchar>(i);
    }
  }
  return true;
}

// A palette PNG of the picture through libpng's own writer, which stores a
// picture of at most four colours in 2 bits a pixel (sixteen: 4): a quarter
// of the bytes to compress. Empty when it has more than 256 colours.
std::string PalettePng(const Bitmap& bmp, const std::string& path) {
  std::vector<uchar> index;
  std::vector<Pixel> colours;
  if (!ToIndexed(bmp, index, colours)) return {};
  std::vector<png_byte> map;
  for (const Pixel c : colours)
    map.insert(map.end(), {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                           static_cast<png_byte>(c)});
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bmp.Width());
  image.height = static_cast<png_uint_32>(bmp.Height());
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(colours.size());
  char* bytes = nullptr;
  std::size_t size = 0;
  std::FILE* sink = ::open_memstream(&bytes, &size);
  if (!sink) throw PictureMemoryError(bmp.Width(), bmp.Height());
  const bool written = png_image_write_to_stdio(&image, sink, 0, index.data(), 0, map.data()) != 0;
  const bool closed = std::fclose(sink) == 0;
  std::string png = written && closed ? std::string(bytes, size) : std::string();
  std::free(bytes);
  png_image_free(&image);
  if (png.empty()) throw FileCreateError(path, "PNG encoding failed");
  return png;
}

}  // namespace

void NeedPictures(const char*) {}

void WritePng(const Bitmap& bmp, const std::string& path) {
  std::string png = bmp.Empty() ? std::string() : PalettePng(bmp, path);
  if (png.empty()) {
    QByteArray qt;
    QBuffer buffer(&qt);
    buffer.open(QIODevice::WriteOnly);
    if (!BitmapImage(bmp).save(&buffer, "PNG")) throw FileCreateError(path, "PNG encoding failed");
    png.assign(qt.constData(), static_cast<std::size_t>(qt.size()));
  }
  // Replaced whole, but not flushed: the picture can be made again.
  WriteOutput(path, png, Flush::kNone);
}

}  // namespace dotbento::cli
