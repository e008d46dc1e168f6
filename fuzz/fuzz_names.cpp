// File-name splitting on both separator sets, and the Shift-JIS codec both
// ways, on any bytes.
#include <cstdint>
#include <string>

#include "platform/FileName.h"
#include "platform/SjisCodec.h"

using namespace dotbento;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (const PathRules* rules : {&kPosixRules, &kWindowsRules}) {
    FileName f(input, *rules);
    // Only a leading mark is the settings file's; every other '#' is the path's.
    const std::string unmarked = !input.empty() && input[0] == '#' ? input.substr(1) : input;
    Check(f.fullName == unmarked);
    Check(f.iniName == "#" + f.fullName);
    Check(EndsWith(f.fullName, f.name));
    Check(f.path.size() <= f.fullName.size());
    Check(f.ext.empty() || f.ext[0] == '.');
    Check(EndsWith(f.name, f.ext));
    FileName again(f.iniName, *rules);
    Check(again.fullName == f.fullName);
    f.ChangeExt("ini");
    GetFileName(input, *rules);
    GetFilePath(input, *rules);
    GetFileExt(input, *rules);
  }
  Check(RemoveAll(input, "#").find('#') == std::string::npos);

  const SjisDecoded decoded = SjisToUtf8(input);
  std::size_t unmappable = 0;
  const std::string back = Utf8ToSjis(decoded.utf8, &unmappable);
  Check(unmappable == 0);              // everything decoded has a code again
  Check(back.size() == input.size());  // duplicates re-encode to codes of equal length
  Utf8ToSjis(input, &unmappable);      // arbitrary bytes as UTF-8
  return 0;
}
