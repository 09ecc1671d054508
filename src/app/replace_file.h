#pragma once
// Writing a file the user can lose: the new content goes to a temporary file
// beside the target, is flushed to the disk, and only then renamed over the
// old file, so a failure at any point leaves the old file as it was.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

// Returns the reason when the file could not be replaced; no temporary file
// is left behind.
std::optional<std::string> replace_file(const std::filesystem::path& file, std::string_view bytes);

}  // namespace velorin
