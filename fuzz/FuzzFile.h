#pragma once
// The fuzz input as a file on disk, since the code under test reads files.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace dotbento::fuzz {

inline const std::string& InputPath(const char* name) {
  static const std::string path = "/tmp/dotbento-fuzz-" + std::to_string(::getpid()) + "-" + name;
  return path;
}

inline const std::string& WriteInput(const char* name, const std::uint8_t* data, std::size_t n) {
  const std::string& path = InputPath(name);
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (n) std::fwrite(data, 1, n, f);
    std::fclose(f);
  }
  return path;
}

}  // namespace dotbento::fuzz
