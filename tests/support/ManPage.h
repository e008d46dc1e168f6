#pragma once
// Test support: the outline of a manual page's roff source, so tests can hold
// the page to the options and commands the programs really have.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dotbento::test {

struct ManSection {
  std::string heading;             // .SH text, or "SH/SS" for a subsection
  std::vector<std::string> items;  // the first word of each .TP item
};

// The text of a roff line with its macro, fonts, escapes and quotes removed.
inline std::string RoffText(const std::string& line) {
  std::string s = line;
  if (!s.empty() && s[0] == '.') {
    const std::size_t space = s.find(' ');
    s = space == std::string::npos ? std::string() : s.substr(space + 1);
  }
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') continue;
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char e = s[++i];
      if (e == '-' || e == 'e') out += e == '-' ? '-' : '\\';
      if (e == 'f' && i + 1 < s.size()) ++i;  // a font change: \fB, \fR, ...
      continue;                               // \& and the like print nothing
    }
    out += s[i];
  }
  return out;
}

// "--gap-x" of "--gap-x N", "FONT" of "FONT ..." or "FONT...".
inline std::string FirstWord(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  in >> word;
  while (!word.empty() && (word.back() == '.' || word.back() == ',')) word.pop_back();
  return word;
}

// Sections and subsections in order; a subsection is "SECTION/NAME".
inline std::vector<ManSection> ReadManPage(const std::string& path) {
  std::ifstream in(path);
  std::vector<ManSection> sections;
  std::string line, section;
  bool itemNext = false;
  while (std::getline(in, line)) {
    if (line.rfind(".SH ", 0) == 0) {
      section = RoffText(line);
      sections.push_back({section, {}});
    } else if (line.rfind(".SS ", 0) == 0) {
      sections.push_back({section + "/" + RoffText(line), {}});
    } else if (line == ".TP") {
      itemNext = true;
      continue;
    } else if (itemNext && !sections.empty()) {
      sections.back().items.push_back(FirstWord(RoffText(line)));
    }
    itemNext = false;
  }
  return sections;
}

}  // namespace dotbento::test
