/*
 * Draws one text once per tile and arranges the panel pictures, framed and captioned, in a grid on
 * a single bitmap. Captions are read and measured first, because the widest line and the largest
 * line count set one cell size for the whole sheet. The sheet's size is checked before its bitmap
 * is made, and the tiles are then drawn row by row, each recording where its picture and caption
 * went.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "fontx/FontxReader.h"
#include "fontx/FontxValidate.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "platform/FileName.h"
#include "platform/Messages.h"
#include "render/CaptionFont.h"
#include "render/PanelPicture.h"

namespace dotbento {
namespace {

constexpr int kMargin = 8;

}  // namespace

std::vector<std::string> SheetCaption(const std::string& fontPath) {
  const ReadOnlyFile file(fontPath);
  FontxHeader info;
  ReadFontxInfo(file, info);
  return {GetFileName(fontPath), std::to_string(info.xsize) + "x" + std::to_string(info.ysize) +
                                     ", " + GroupedNumber(file.Size()) + " bytes"};
}

ContactSheet MakeContactSheet(const std::vector<TextLine>& lines,
                              const std::vector<SheetTile>& tiles, const SheetOptions& options) {
  // Without tiles the column count would be 0 and the row count below would divide by it.
  if (tiles.empty()) throw std::invalid_argument("a contact sheet needs a tile");
  const int n = static_cast<int>(tiles.size());
  ContactSheet sheet;
  // Both counts round up: 5 tiles give ceil(2.24) = 3 columns and (5 + 2) / 3 = 2 rows.
  sheet.columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  sheet.rows = (n + sheet.columns - 1) / sheet.columns;

  CheckPanelPicture(options.panel, options.scale);
  std::vector<std::vector<std::string>> captions;
  for (const SheetTile& tile : tiles) captions.push_back(SheetCaption(tile.captionFont));
  const int zoom = options.scale >= 4 ? 2 : 1;  // captions stay legible beside large pixels
  const int lineHeight = kCaptionCellHeight * zoom;
  int captionWidth = 0, captionLines = 0;
  for (const auto& c : captions) {
    captionLines = std::max(captionLines, static_cast<int>(c.size()));
    for (const std::string& line : c)
      captionWidth = std::max(captionWidth, CaptionWidth(line, zoom));
  }
  const int picW = options.panel.width * options.scale, picH = options.panel.height * options.scale;
  const long long cellW = std::max(picW + 2LL, static_cast<long long>(captionWidth));
  const long long cellH =
      picH + 2LL + 3LL * zoom + static_cast<long long>(captionLines) * lineHeight;
  // One margin comes first and one follows each cell. A 320x240 panel at scale 1 with two-line
  // captions no wider than the frame has cells of 322 x (242 + 3 + 16 = 261), so a 2 x 2 sheet
  // takes 668 x 546 pixels.
  const long long sheetW = kMargin + sheet.columns * (cellW + kMargin);
  const long long sheetH = kMargin + sheet.rows * (cellH + kMargin);
  if (sheetW * sheetH > kMaxSheetPixels)
    throw Error(ErrorKind::kRange,
                Say({"the sheet would be %1x%2 pixels, too large: choose a smaller scale or panel",
                     "シートは %1x%2 ピクセルになり大きすぎます: 倍率かパネルを小さくしてください"},
                    {std::to_string(sheetW), std::to_string(sheetH)}));
  sheet.picture.SetSize(static_cast<int>(sheetW), static_cast<int>(sheetH));

  Bitmap lcd(600, 600);
  for (int i = 0; i < n; ++i) {
    const int x = static_cast<int>(kMargin + (i % sheet.columns) * (cellW + kMargin));
    const int y = static_cast<int>(kMargin + (i / sheet.columns) * (cellH + kMargin));
    DrawText(lines, tiles[i].layout, lcd);
    // The frame is filled as a solid block and the picture laid over it one pixel in, which leaves
    // the ring.
    sheet.picture.FillRect(x, y, picW + 2, picH + 2, kSheetFrame);
    sheet.picture.CopyFrom(
        PanelPicture(lcd, options.panel, options.invert, options.scale, options.grid), x + 1,
        y + 1);
    SheetPlace place;
    place.picture = {x + 1, y + 1, picW, picH};
    const int captionTop = y + picH + 2 + 3 * zoom;
    int width = 0;
    for (std::size_t k = 0; k < captions[i].size(); ++k) {
      DrawCaption(sheet.picture, x, captionTop + static_cast<int>(k) * lineHeight, captions[i][k],
                  zoom, kBlack);
      width = std::max(width, CaptionWidth(captions[i][k], zoom));
    }
    place.caption = {x, captionTop, width, static_cast<int>(captions[i].size()) * lineHeight};
    // The move comes last, since the drawing and the caption's height above still read these
    // lines.
    place.captionLines = std::move(captions[i]);
    sheet.places.push_back(std::move(place));
  }
  return sheet;
}

}  // namespace dotbento
