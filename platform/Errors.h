#pragma once
// Failures the program shows to the user: what() is the message as shown.
#include <stdexcept>
#include <string>

namespace dotbento {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A file that exists but cannot be opened for reading.
struct FileOpenError : Error {
  explicit FileOpenError(const std::string& path, const std::string& reason = {});
};

// A file that cannot be created or written.
struct FileCreateError : Error {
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

// Arithmetic on counts and offsets that left its 32-bit range.
struct OverflowError : Error {
  OverflowError();
};

}  // namespace dotbento
