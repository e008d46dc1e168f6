#pragma once
// The program's one line splitter, for texts, settings files and the layout.
#include <string_view>
#include <vector>

namespace dotbento {

// Lines of a text: CR LF, LF and CR each end a line; a final line ending does
// not start another line. The views point into text.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace dotbento
