/*
 * Encodes a bitmap as PNG in memory, then writes the finished bytes to the path in one atomic
 * step.
 */
#include "CliCommon.h"

#include <QBuffer>
#include <QImage>

#include "guishared/BitmapImage.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"

namespace dotbento::cli {

void WritePng(const Bitmap& bmp, const std::string& path) {
  const QImage image = BitmapImage(bmp);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // Throwing here leaves the path untouched, as nothing is written yet.
  if (!image.save(&buffer, "PNG")) throw FileCreateError(path, "PNG encoding failed");
  WriteFileAtomic(path, std::string(png.constData(), static_cast<std::size_t>(png.size())));
}

}  // namespace dotbento::cli
