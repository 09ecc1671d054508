#pragma once
// Tab-separated data files embedded in the program (texts a translator edits).

#include <string>
#include <vector>

namespace velorin {

// Rows after the header line, each with exactly `fields` fields; blank lines
// are skipped. "\0" stands for a NUL character and "\\" for a backslash.
// Throws std::runtime_error naming the bad line.
std::vector<std::vector<std::string>> parse_tsv(const std::string& text, size_t fields, const std::string& what);

}  // namespace velorin
