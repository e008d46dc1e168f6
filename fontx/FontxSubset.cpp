#include "FontxSubset.h"

#include <algorithm>

#include "fontx/fontx.h"
#include "platform/Errors.h"

namespace dotbento {
namespace {

constexpr std::size_t kMaxBlocks = 255;

// Runs of consecutive codes, merged across the narrowest gaps until at most
// kMaxBlocks remain: bridging the k narrowest gaps adds the fewest codes.
std::vector<FontxBlock> Runs(const std::vector<std::uint16_t>& sorted) {
  std::vector<FontxBlock> runs;
  for (std::uint16_t c : sorted) {
    if (!runs.empty() && runs.back().end + 1u == c)
      runs.back().end = c;
    else
      runs.push_back({c, c});
  }
  if (runs.size() <= kMaxBlocks) return runs;
  std::vector<std::size_t> gaps(runs.size() - 1);  // gap i lies after run i
  for (std::size_t i = 0; i < gaps.size(); ++i) gaps[i] = i;
  std::stable_sort(gaps.begin(), gaps.end(), [&](std::size_t a, std::size_t b) {
    return runs[a + 1].start - runs[a].end < runs[b + 1].start - runs[b].end;
  });
  std::vector<bool> bridged(gaps.size(), false);
  for (std::size_t k = 0; k < runs.size() - kMaxBlocks; ++k) bridged[gaps[k]] = true;
  std::vector<FontxBlock> merged = {runs[0]};
  for (std::size_t i = 1; i < runs.size(); ++i) {
    if (bridged[i - 1])
      merged.back().end = runs[i].end;
    else
      merged.push_back(runs[i]);
  }
  return merged;
}

}  // namespace

FontxSubset SubsetFontx(const std::string& fontPath, std::vector<std::uint16_t> codes) {
  TFONTX_FILE reader(fontPath);
  const Tfontx_info& info = reader.Info();
  if (info.codetype != 1)
    throw Error(ErrorKind::kNotFont, fontPath + ": not a double-byte (kanji) font", {fontPath});
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());

  FontxSubset out;
  std::vector<std::uint16_t> held;
  for (std::uint16_t c : codes) (reader.BlockOf(c) ? held : out.absent).push_back(c);

  FontxFont& f = out.font;
  f.name = info.name.substr(0, 8);
  f.xsize = info.xsize;
  f.ysize = info.ysize;
  f.codetype = 1;
  f.blocks = Runs(held);
  const std::size_t fb = f.GlyphBytes();
  f.glyph.assign(f.GlyphCount() * fb, 0);
  std::size_t i = 0;
  for (const FontxBlock& b : f.blocks) {
    for (std::uint32_t c = b.start; c <= b.end; ++c, ++i) {
      const auto code = static_cast<std::uint16_t>(c);
      // Bridged codes the font lacks stay blank; bytes the file lacks read as 0.
      if (const auto pos = reader.GlyphPosition(code); pos && *pos >= 0)
        reader.ReadBytes(*pos, f.Glyph(i), fb);
    }
  }
  return out;
}

}  // namespace dotbento
