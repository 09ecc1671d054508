/*
 * Reads a file into memory up to a limit, checking its kind and size before opening it and
 * reporting failures as errno values in the result.
 */
#include "files/read_limited.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace velorin {

namespace fs = std::filesystem;

LimitedRead read_at_most(const fs::path& file, std::size_t limit, Beyond beyond) {
    LimitedRead read;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec) {
        read.error = ec.value();
        return read;
    }
    if (fs::is_directory(status)) {
        read.error = EISDIR;
        return read;
    }
    if (!fs::is_regular_file(status)) {
        read.error = EINVAL;
        return read;
    }
    read.size = fs::file_size(file, ec);
    if (beyond == Beyond::Refuse && read.size > limit) {
        read.longer = true;
        return read;
    }
    // The stream gives no error code of its own, so errno is cleared first; a value found
    // afterwards comes from this open, and EIO stands in if there is none.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        read.error = errno ? errno : EIO;
        return read;
    }
    // One byte past the limit tells a file that grew since its size was taken.
    read.bytes.resize(limit + 1);
    in.read(read.bytes.data(), static_cast<std::streamsize>(limit + 1));
    if (in.bad()) {
        read.bytes.clear();
        read.error = EIO;
        return read;
    }
    read.bytes.resize(static_cast<size_t>(in.gcount()));
    // With a limit of 10, a file of 12 bytes yields 11, is marked longer and is cut to 10.
    read.longer = read.bytes.size() > limit || read.size > limit;
    if (read.bytes.size() > limit) read.bytes.resize(limit);
    return read;
}

}  // namespace velorin
