#pragma once
// Reading a file of outside origin without letting its size decide how much
// memory and time the program spends on it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace velorin {

struct LimitedRead {
    std::string bytes;          // at most the limit
    bool longer = false;        // the file holds more than the limit
    std::uintmax_t size = 0;    // the file's size as the system gives it
    std::optional<int> error;   // errno when it could not be read
};

enum class Beyond { Cut, Refuse };

// Reads at most `limit` bytes of `file` and tells whether there is more;
// with Beyond::Refuse a file whose size is over the limit is not read at all.
// Only a regular file (or a link to one) is opened: a pipe or a device
// could keep the program waiting, so it is refused as EINVAL. A missing
// file gives ENOENT, a folder EISDIR.
LimitedRead read_at_most(const std::filesystem::path& file, std::size_t limit, Beyond beyond);

}  // namespace velorin
