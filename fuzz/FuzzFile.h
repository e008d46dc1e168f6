#pragma once
// The fuzz input as a file on disk, since the code under test reads files.
// Each process keeps its files in a folder of its own under $TMPDIR (or /tmp),
// removed when the process exits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace dotbento::fuzz {

class InputFolder {
 public:
  InputFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/dotbento-fuzz-XXXXXX";
    if (!::mkdtemp(tmpl.data())) std::abort();  // no input, no fuzzing
    path_ = tmpl;
  }
  ~InputFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  InputFolder(const InputFolder&) = delete;
  InputFolder& operator=(const InputFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A path of the given name in this process's folder; each name its own file.
inline std::string InputPath(const char* name) {
  static const InputFolder folder;
  return folder.Path() + "/" + name;
}

inline std::string WriteInput(const char* name, const std::uint8_t* data, std::size_t n) {
  std::string path = InputPath(name);
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (n) std::fwrite(data, 1, n, f);
    std::fclose(f);
  }
  return path;
}

}  // namespace dotbento::fuzz
