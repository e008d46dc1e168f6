#include "CliCommon.h"

#include <QBuffer>
#include <QImage>

#include "CliArgs.h"
#include "fontx/fontx.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "render/PanelPicture.h"
#include "settings/MemoText.h"

namespace dotbento::cli {
namespace {

constexpr long long kInt32Min = -2147483647LL - 1, kInt32Max = 2147483647LL;

std::int32_t Int32(const std::string& name, Options& o) {
  return static_cast<std::int32_t>(OptionNumber(name, o.Value(), kInt32Min, kInt32Max));
}

}  // namespace

const std::string& Options::Value() {
  if (i_ + 1 >= args_.size()) throw UsageError(Name() + ": needs a value");
  return args_[++i_];
}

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

bool LayoutOption(Options& o, LayoutParams& p) {
  const std::string name = o.Name();
  if (name == "--gap-x")
    p.gapX = Int32(name, o);
  else if (name == "--gap-y")
    p.gapY = Int32(name, o);
  else if (name == "--tab")
    p.tabCount = Int32(name, o);
  else if (name == "--limit-x")
    p.limitX = Int32(name, o);
  else if (name == "--limit-y")
    p.limitY = Int32(name, o);
  else
    return false;
  return true;
}

bool PanelOption(Options& o, PanelOptions& p) {
  const std::string name = o.Name();
  if (name == "--panel") {
    const PanelSizeCheck c = CheckPanelSize(o.Value());
    if (!c.size) throw UsageError(name + ": " + c.message);
    p.panel = c.size;
  } else if (name == "--scale") {
    p.scale = static_cast<int>(OptionNumber(name, o.Value(), 1, kMaxPanelScale));
  } else if (name == "--grid") {
    p.grid = true;
  } else {
    return false;
  }
  return true;
}

std::vector<std::string_view> ReadTextLines(const std::string& path, std::string& storage) {
  storage = ReadFileBytes(path, kMaxTextFileBytes);
  return SplitLines(storage);
}

void WritePng(const Bitmap& bmp, const std::string& path) {
  const QImage image(reinterpret_cast<const uchar*>(bmp.Data()), bmp.Width(), bmp.Height(),
                     bmp.Width() * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw FileCreateError(path, "PNG encoding failed");
  WriteFileAtomic(path, std::string(png.constData(), static_cast<std::size_t>(png.size())));
}

}  // namespace dotbento::cli
