#pragma once
// Glyph cells of FONTX2 fonts kept from one render to the next, as
// GlyphToPixels draws them (xsize x ysize pixels, rows contiguous). A font is
// known by its path and checked against the disk at every use with one stat:
// another file at the path, or another size, modification or status change
// time, and it is read afresh. A kept font the kernel can watch is checked
// with a stat only after it sent word of a change at the path or on the way
// to it (FileWatch), or while any file's bytes are held. An unchanged font is read on through the
// file the cache keeps open, so it is not opened again. A font changed shortly before it was read
// (within kTrustAfter) is not kept: a second change in the same tick of a coarse file clock would
// not show. Memory past the cap, and fonts past kMaxFonts, go least recently used first. Not
// thread-safe: the shared cache is used under SharedLock().
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "fontx/FontxReader.h"
#include "platform/Bitmap.h"
#include "platform/FileIO.h"
#include "platform/FileWatch.h"

namespace dotbento {

class GlyphCache {
  struct Entry;

 public:
  static constexpr std::size_t kDefaultCap = 64u << 20;
  static constexpr std::size_t kMaxFonts = 32;                // each holds its file open
  static constexpr std::int64_t kTrustAfter = 2'000'000'000;  // ns

  // capBytes: cells, indexes and readers of the fonts kept. trustAfter: how
  // long before its read a font's last change must lie for it to be kept (ns).
  explicit GlyphCache(std::size_t capBytes = kDefaultCap, std::int64_t trustAfter = kTrustAfter);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // One font for one render. Cells stay valid while the Font lives.
  class Font {
   public:
    // A regular file was at the path when the font was found.
    bool Exists() const { return seen_.has_value(); }
    // Readies the font: nothing to do when the cache holds it as it is on
    // disk, else the file is opened (once). Throws Error (FileOpenError, a
    // block table past 2 GB).
    void Open();
    // The header, once open.
    const FontxHeader& Info() const;
    // The font's reader, once open: its header and block table.
    const FontxReader& Reader() const;
    // Reads the cells of the codes the cache lacks, nearby glyphs in one read;
    // bytes the file lacks are blank. Throws FileReadError: the cells not read
    // stay blank, and the font is read afresh next time.
    void Load(const std::vector<std::uint16_t>& codes);
    // The cell of code, blank when Load has not read it.
    const Pixel* Cell(std::uint16_t code) const;
    // The cell of code when the cache holds it, else null.
    const Pixel* Held(std::uint16_t code) const;
    // Once open, a number no other reading of a font file shares: while it
    // is the same, a code's cell shows the same pixels. 0 before Open.
    std::uint64_t Serial() const;

   private:
    friend class GlyphCache;
    GlyphCache* cache_ = nullptr;
    std::string path_;
    std::optional<FileIdentity> seen_;
    std::shared_ptr<Entry> entry_;
  };

  // The font at path as the disk has it now (one stat).
  Font Find(const std::string& path);

  // What the kept fonts take, in bytes, and how many there are.
  std::size_t Bytes() const { return bytes_; }
  std::size_t FontCount() const { return fonts_.size(); }
  // Font files opened so far.
  std::size_t Opens() const { return opens_; }

  // The program's own cache, and the lock to take while using it.
  static GlyphCache& Shared();
  static std::mutex& SharedLock();

 private:
  void Forget(const std::string& path);
  void Grew(Entry& e, std::size_t bytes);
  void Trim();
  void Watch(const std::string& path, Entry& e);

  std::size_t cap_;
  std::int64_t trustAfter_;
  std::unordered_map<std::string, std::shared_ptr<Entry>> fonts_;
  std::size_t bytes_ = 0;
  std::size_t opens_ = 0;
  std::uint64_t clock_ = 0;  // ticks at each Find, for least recently used
  FileWatch watch_;
};

}  // namespace dotbento
