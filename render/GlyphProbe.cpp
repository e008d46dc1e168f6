#include "GlyphProbe.h"

#include <algorithm>

#include "fontx/CodeLookup.h"
#include "platform/FileIO.h"

namespace dotbento {
namespace {

constexpr std::int64_t kWholeFontBytes = std::int64_t{8} << 20;

}  // namespace

GlyphProbe::GlyphProbe(const std::string& path, FontSlot slot, std::optional<CodeTable> table) {
  if (path.empty()) return;
  const bool missing = !IsRegularFile(path);
  try {
    reader_ = std::make_unique<FontxReader>(path);
    table_ = table.value_or(DetectCodeTable(*reader_));
    fb_ = static_cast<std::size_t>(reader_->FontBytesPerGlyph());
    buf_.resize(fb_);
    state_.assign(0x10000, kUnknown);
    // One read of a font of usual size instead of one for each glyph.
    try {
      whole_ = ReadFileBytes(path, kWholeFontBytes);
      haveWhole_ = true;
    } catch (const Error&) {
    }
  } catch (const Error& e) {
    failure_.emplace(FontFailure{slot, e, missing, false});
    reader_.reset();
  }
}

GlyphProbe::State GlyphProbe::Look(std::uint16_t code) {
  const auto pos = reader_->GlyphPosition(code);
  if (!pos) return kAbsent;
  std::fill(buf_.begin(), buf_.end(), 0);
  // A glyph before the file's start has zeros for its missing head.
  const std::size_t skip =
      *pos < 0
          ? static_cast<std::size_t>(std::min<std::int64_t>(-*pos, static_cast<std::int64_t>(fb_)))
          : 0;
  std::size_t got = 0;
  try {
    if (skip < fb_) got = Read(std::max<std::int64_t>(*pos, 0), buf_.data() + skip, fb_ - skip);
  } catch (const Error&) {
    return kAbsent;  // an I/O error: the layout draws it blank too
  }
  if (got == 0 && skip == 0 && fb_ > 0) return kAbsent;  // cut off by the file's end
  return HasInk() ? kInk : kBlank;
}

std::size_t GlyphProbe::Read(std::int64_t pos, std::uint8_t* out, std::size_t n) const {
  if (!haveWhole_) return reader_->ReadBytes(pos, out, n);
  if (pos >= static_cast<std::int64_t>(whole_.size())) return 0;
  const std::size_t at = static_cast<std::size_t>(pos), got = std::min(n, whole_.size() - at);
  std::copy_n(whole_.data() + at, got, out);
  return got;
}

bool GlyphProbe::HasInk() const {
  return GlyphHasInk(buf_.data(), reader_->Info().xsize, reader_->Info().ysize);
}

std::optional<std::uint16_t> GlyphProbe::KanjiCode(std::uint16_t sjis, char32_t cp) const {
  if (!reader_) return std::nullopt;
  return KanjiGlyphCode(*reader_, table_, sjis, cp);
}

}  // namespace dotbento
