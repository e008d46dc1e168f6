#pragma once
// The program's one line splitter, for texts, settings files and the layout,
// and the cutting of a long text into parts to convert side by side.
#include <cstddef>
#include <string_view>
#include <vector>

namespace dotbento {

// Lines of a text: CR LF, LF and CR each end a line; a final line ending does
// not start another line. The views point into text.
std::vector<std::string_view> SplitLines(std::string_view text);

// How many parts of a text of size bytes pay for a thread each: one per 2 MB,
// at most 8 and the machine's threads; 1 for a short text.
std::size_t PartsWorthThreads(std::size_t size);
// Parts of a text that end after an LF, about size / parts long each: no
// character holds an LF, so each converts as it does within the whole.
std::vector<std::string_view> PartsAtNewlines(std::string_view text, std::size_t parts);

}  // namespace dotbento
