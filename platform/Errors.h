#pragma once
// Failures the program shows to the user. what() is the message as shown;
// Kind(), Path(), SysErrno() and the sizes say the same as data, so callers
// decide by kind and a window in another language can word its own message.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace dotbento {

enum class ErrorKind : std::uint8_t {
  kOther,        // only the message
  kNotFound,     // no file at Path()
  kCannotOpen,   // the file exists but cannot be opened (SysErrno())
  kCannotRead,   // a read failed part way (SysErrno()): never the end of the file
  kTooLarge,     // Size() bytes, more than Limit()
  kCannotWrite,  // cannot be created, written or put in place (SysErrno() when the OS said why)
  kNotFont,      // not a FONTX2 file (signature or code type)
  kFontHeader,   // a FONTX2 file too short for its header
  kFontBlocks,   // the block table is cut off by the end of the file
  kFontTooFar,   // the block table points past 2 GB
  kBadName,      // a settings name or value that would add lines or sections
  kRange,        // a value outside the range it is meant for
  kIndex,        // Size() is an index past the end of a list
  kOverflow,     // arithmetic on counts and offsets left its 32-bit range
  kUsage,        // a command line that cannot be carried out
  kVersion,      // a version text that is not four numbers
  kCodec,        // a code conversion the system does not offer
  kNotText,      // a NUL byte or a control character where text belongs, at offset Size()
  kMemory,       // an allocation failed
  kNotRegular,   // Path() is a folder, device, FIFO or socket where a regular file belongs
};

// What a message is built from, beyond its kind.
struct ErrorDetail {
  std::string path;        // the file concerned; empty when none
  int sysErrno = 0;        // the system's errno; 0 when it said nothing
  std::int64_t size = 0;   // kTooLarge: the file's size; kIndex: the index
  std::int64_t limit = 0;  // kTooLarge: the largest size taken
};

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : Error(ErrorKind::kOther, message) {}
  Error(ErrorKind kind, const std::string& message, ErrorDetail detail = {})
      : std::runtime_error(message), kind_(kind), detail_(std::move(detail)) {}

  ErrorKind Kind() const { return kind_; }
  const std::string& Path() const { return detail_.path; }
  int SysErrno() const { return detail_.sysErrno; }
  std::int64_t Size() const { return detail_.size; }
  std::int64_t Limit() const { return detail_.limit; }

 private:
  ErrorKind kind_;
  ErrorDetail detail_;
};

// The system's text for errno err ("" for 0).
std::string SystemReason(int err);

// A file that cannot be opened for reading: kNotFound for ENOENT, else
// kCannotOpen. The message names the path, then the system's reason.
struct FileOpenError : Error {
  FileOpenError(const std::string& path, int err);
  // With the program's own words for err.
  FileOpenError(const std::string& path, int err, const std::string& reason);
  // With a reason of the program's own (no errno).
  explicit FileOpenError(const std::string& path, const std::string& reason = {});

 protected:
  FileOpenError(ErrorKind kind, const std::string& message, ErrorDetail detail)
      : Error(kind, message, std::move(detail)) {}
};

// A folder, device, FIFO or socket where a regular file was to be read
// (kNotRegular): "PATH is not a regular file".
struct NotRegularFileError : FileOpenError {
  explicit NotRegularFileError(const std::string& path);
};

// A file whose read failed part way (kCannotRead).
struct FileReadError : Error {
  FileReadError(const std::string& path, int err);
};

// A file larger than the program takes (kTooLarge).
struct FileTooLargeError : Error {
  FileTooLargeError(const std::string& path, std::int64_t size, std::int64_t limit);
};

// A file that holds a byte no text file has, at offset (kNotText).
struct NotTextError : Error {
  NotTextError(const std::string& path, std::int64_t offset);
};

// A file that cannot be created or written (kCannotWrite).
struct FileCreateError : Error {
  FileCreateError(const std::string& path, int err);
  explicit FileCreateError(const std::string& path, const std::string& reason = {});
};

// A value outside the range of the variable or index it is meant for.
struct RangeError : Error {
  RangeError();
};

// An index past the end of a list.
struct IndexError : Error {
  explicit IndexError(long long index);
};

// A picture of width x height pixels that memory cannot hold (kMemory).
struct PictureMemoryError : Error {
  PictureMemoryError(long long width, long long height);
};

// Arithmetic on counts and offsets that left its 32-bit range.
struct OverflowError : Error {
  OverflowError();
};

}  // namespace dotbento
