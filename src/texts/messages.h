#pragma once
// Messages of the program's own that the text table does not hold (file
// problems), in the five languages, with {name} placeholders.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velorin {

// The message `key` in `language`, with each {name} replaced by its value.
// Throws std::out_of_range for an unknown key.
std::string message_text(std::string_view key, int language,
                         const std::vector<std::pair<std::string, std::string>>& values = {});

}  // namespace velorin
