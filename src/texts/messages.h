#pragma once
// Messages of the program's own that the text table does not hold (file
// problems), in the five languages, with {name} placeholders.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velorin {

// The message `key` in `language`, with each {name} replaced by its value.
// Throws std::out_of_range for an unknown key.
std::string message_text(std::string_view key, int language,
                         const std::vector<std::pair<std::string, std::string>>& values = {});

// A text taken from a file, as a message quotes it: a hostile file's name of
// an element or content of a cell can be kilobytes long, so only its first
// kMostQuotedBytes (whole UTF-8 characters) are quoted, then "…".
inline constexpr std::size_t kMostQuotedBytes = 60;
std::string quoted_excerpt(std::string_view text);

}  // namespace velorin
