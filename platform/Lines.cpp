/*
 * Cuts text into views of the caller's buffer without copying, so a result is valid only while
 * that buffer lives.
 */
#include "Lines.h"

#include <algorithm>
#include <thread>

namespace dotbento {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Steps over the LF of a CR LF, so "a\r\nb" gives two lines with no empty one between.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::size_t PartsWorthThreads(std::size_t size) {
  // hardware_concurrency may return 0, hence the inner max; 5 MB on four threads gives 2.
  return std::max<std::size_t>(
      1, std::min<std::size_t>({8, std::max(1u, std::thread::hardware_concurrency()),
                                size / (std::size_t{2} << 20)}));
}

std::vector<std::string_view> PartsAtNewlines(std::string_view text, std::size_t parts) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  for (std::size_t k = 1; k <= parts && from < text.size(); ++k) {
    std::size_t end = text.size();
    if (k < parts) {
      // A long line can carry from past the k-th mark; searching from the mark alone could find an
      // LF before from, and end - from would wrap.
      const std::size_t at = std::max(from, text.size() / parts * k);
      const std::size_t lf = text.find('\n', at);
      end = lf == std::string_view::npos ? text.size() : lf + 1;
    }
    out.push_back(text.substr(from, end - from));
    from = end;
  }
  return out;
}

}  // namespace dotbento
