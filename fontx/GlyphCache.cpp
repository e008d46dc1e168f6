#include "GlyphCache.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <numeric>

#include "platform/Errors.h"

namespace dotbento {

// One font as the cache holds it: its reader (and so its open file), the
// file's state when opened, and its cells, found through pages of 256 codes.
struct GlyphCache::Entry {
  std::unique_ptr<FontxReader> reader;
  FileIdentity identity;
  int xsize = 0, ysize = 0;
  std::size_t cell = 0;            // pixels per cell
  std::unique_ptr<Pixel[]> blank;  // the cell of codes with no bytes
  std::unique_ptr<const Pixel*[]> pages[256];
  std::vector<std::unique_ptr<Pixel[]>> slabs;
  std::size_t slabCells = 0, slabFree = 0;
  std::size_t bytes = 0;
  std::uint64_t lastUse = 0;
  std::uint64_t serial = 0;
  std::uint64_t watch = 0;  // FileWatch's token while kept and watched
  bool kept = false;        // counted in the cache's bytes

  const Pixel* Find(std::uint16_t code) const {
    const auto& page = pages[code >> 8];
    return page ? page[code & 0xFF] : nullptr;
  }
};

namespace {

constexpr std::size_t kSlabBytes = 64u << 10;
constexpr std::int64_t kMaxGap = 4096;      // bytes between glyphs still read in one go
constexpr std::int64_t kMaxRead = 1 << 20;  // bytes of one read at most

// Shared by every cache, so that no two readings ever have the same serial.
std::atomic<std::uint64_t> gSerials{0};

}  // namespace

GlyphCache::GlyphCache(std::size_t capBytes, std::int64_t trustAfter)
    : cap_(capBytes), trustAfter_(trustAfter) {}

GlyphCache::~GlyphCache() = default;

GlyphCache& GlyphCache::Shared() {
  static GlyphCache cache;
  return cache;
}

std::mutex& GlyphCache::SharedLock() {
  static std::mutex lock;
  return lock;
}

GlyphCache::Font GlyphCache::Find(const std::string& path) {
  Font f;
  f.cache_ = this;
  f.path_ = path;
  const auto it = fonts_.find(path);
  // No word of a change from the kernel: the file is the one read.
  if (it != fonts_.end() && it->second->watch && !AnyFileBytesHeld() &&
      watch_.Unchanged(it->second->watch)) {
    f.seen_ = it->second->identity;
    f.entry_ = it->second;
    f.entry_->lastUse = ++clock_;
    return f;
  }
  f.seen_ = RegularFileIdentity(path);
  if (it == fonts_.end()) return f;
  if (f.seen_ && *f.seen_ == it->second->identity) {
    f.entry_ = it->second;
    f.entry_->lastUse = ++clock_;
    // Word of a change that left the file as it was (or bytes held elsewhere).
    if (f.entry_->watch && !watch_.Unchanged(f.entry_->watch)) {
      watch_.Unwatch(f.entry_->watch);
      f.entry_->watch = 0;
      Watch(path, *f.entry_);
    }
  } else {
    Forget(path);  // changed or gone: its open file goes too
  }
  return f;
}

void GlyphCache::Watch(const std::string& path, Entry& e) {
  // Held bytes are no file the kernel knows.
  if (e.identity.device == ~std::uint64_t{0}) return;
  e.watch = watch_.Watch(path);
  // A change before the watch began is not noticed: the disk is asked once more.
  if (e.watch && RegularFileIdentity(path) != std::optional<FileIdentity>(e.identity)) {
    watch_.Unwatch(e.watch);
    e.watch = 0;
  }
}

void GlyphCache::Font::Open() {
  if (entry_) return;
  // Taken before the open: what the file holds then is what is read later.
  const std::int64_t before = FileClockNow();
  auto e = std::make_shared<Entry>();
  e->reader = std::make_unique<FontxReader>(path_);
  e->serial = ++gSerials;
  ++cache_->opens_;
  e->identity = e->reader->Identity();
  e->xsize = e->reader->Info().xsize;
  e->ysize = e->reader->Info().ysize;
  e->cell = static_cast<std::size_t>(e->xsize) * static_cast<std::size_t>(e->ysize);
  e->blank.reset(new Pixel[std::max<std::size_t>(e->cell, 1)]);
  std::fill_n(e->blank.get(), std::max<std::size_t>(e->cell, 1), kWhite);
  e->slabCells = std::max<std::size_t>(1, kSlabBytes / (std::max<std::size_t>(e->cell, 1) * 4));
  e->bytes = sizeof(Entry) + sizeof(FontxReader) +
             e->reader->TableCount() * sizeof(FontxBlockEntry) +
             std::max<std::size_t>(e->cell, 1) * sizeof(Pixel);
  entry_ = e;
  const std::int64_t lastChange = std::max(e->identity.modified, e->identity.changed);
  if (lastChange < before - cache_->trustAfter_) {
    cache_->fonts_[path_] = e;
    cache_->Watch(path_, *e);
    e->kept = true;
    e->lastUse = ++cache_->clock_;
    cache_->bytes_ += e->bytes;
    cache_->Trim();
  }
}

const FontxHeader& GlyphCache::Font::Info() const { return entry_->reader->Info(); }
const FontxReader& GlyphCache::Font::Reader() const { return *entry_->reader; }

const Pixel* GlyphCache::Font::Held(std::uint16_t code) const { return entry_->Find(code); }

std::uint64_t GlyphCache::Font::Serial() const { return entry_ ? entry_->serial : 0; }

const Pixel* GlyphCache::Font::Cell(std::uint16_t code) const {
  const Pixel* p = entry_->Find(code);
  return p ? p : entry_->blank.get();
}

void GlyphCache::Font::Load(const std::vector<std::uint16_t>& wanted) {
  Entry& e = *entry_;
  std::vector<std::uint16_t> codes;
  for (std::uint16_t c : wanted)
    if (!e.Find(c)) codes.push_back(c);
  if (codes.empty()) return;
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());

  std::size_t grown = 0;
  auto slot = [&](std::uint16_t code) -> const Pixel*& {
    auto& page = e.pages[code >> 8];
    if (!page) {
      page.reset(new const Pixel*[256]());
      grown += 256 * sizeof(const Pixel*);
    }
    return page[code & 0xFF];
  };
  auto newCell = [&]() -> Pixel* {
    if (e.slabFree == 0) {
      e.slabs.emplace_back(new Pixel[e.slabCells * e.cell]);
      e.slabFree = e.slabCells;
      grown += e.slabCells * e.cell * sizeof(Pixel);
    }
    return e.slabs.back().get() + (e.slabCells - e.slabFree--) * e.cell;
  };

  const FontxReader& reader = *e.reader;
  const std::size_t fb = static_cast<std::size_t>(reader.FontBytesPerGlyph());
  const std::size_t n = codes.size();
  // Glyphs the font lacks, or that lie wholly before the file, are blank.
  constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::min();
  std::vector<std::int64_t> pos(n, kNone);
  for (std::size_t i = 0; i < n; ++i)
    if (auto p = reader.GlyphPosition(codes[i]); p && *p + static_cast<std::int64_t>(fb) > 0)
      pos[i] = *p;
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](auto a, auto b) { return pos[a] < pos[b]; });

  std::vector<std::uint8_t> buf;
  try {
    for (std::size_t k = 0; k < n;) {
      if (pos[order[k]] == kNone || e.cell == 0) {
        slot(codes[order[k++]]) = e.blank.get();
        continue;
      }
      // One read for a run of glyphs lying close together in the file.
      const std::int64_t start = pos[order[k]];
      std::size_t end = k + 1;
      while (end < n && pos[order[end]] - pos[order[end - 1]] <= kMaxGap &&
             pos[order[end]] - start < kMaxRead)
        ++end;
      const std::size_t len = static_cast<std::size_t>(pos[order[end - 1]] - start) + fb;
      buf.assign(len, 0);  // bytes the file lacks, before or after it, stay zero
      reader.ReadBytes(start, buf.data(), len);
      for (; k < end; ++k) {
        Pixel* cell = newCell();
        GlyphToPixels(buf.data() + (pos[order[k]] - start), e.xsize, e.ysize, cell);
        slot(codes[order[k]]) = cell;
      }
    }
  } catch (const Error&) {
    cache_->Grew(e, grown);
    if (e.kept) cache_->Forget(path_);
    throw;
  }
  cache_->Grew(e, grown);
  cache_->Trim();
}

void GlyphCache::Grew(Entry& e, std::size_t bytes) {
  e.bytes += bytes;
  if (e.kept) bytes_ += bytes;
}

void GlyphCache::Forget(const std::string& path) {
  const auto it = fonts_.find(path);
  if (it == fonts_.end()) return;
  bytes_ -= it->second->bytes;
  it->second->kept = false;
  if (it->second->watch) watch_.Unwatch(it->second->watch);
  it->second->watch = 0;
  fonts_.erase(it);
}

void GlyphCache::Trim() {
  // Each pass removes one font, so the loop ends, with an empty cache if a single font exceeds the
  // cap.
  while (!fonts_.empty() && (bytes_ > cap_ || fonts_.size() > kMaxFonts)) {
    auto oldest = fonts_.begin();
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
      if (it->second->lastUse < oldest->second->lastUse) oldest = it;
    const std::string path = oldest->first;
    Forget(path);
  }
}

}  // namespace dotbento
