#include "app/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace velorin {

std::optional<std::string> replace_file(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    std::FILE* out = std::fopen(temporary.string().c_str(), "wb");
    if (!out) {
        const int error = errno;
        // Something left where the temporary file goes (a folder) is named,
        // so that it can be found.
        std::error_code ec;
        if (std::filesystem::exists(temporary, ec)) return temporary.filename().string() + ": " + std::strerror(error);
        return std::string(std::strerror(error));
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    int write_errno = errno;
#ifndef _WIN32
    written = written && fsync(fileno(out)) == 0;
    if (!written) write_errno = errno;
#endif
    written = (std::fclose(out) == 0) && written;
    if (!written) {
        std::remove(temporary.string().c_str());
        return std::string(std::strerror(write_errno ? write_errno : EIO));
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::remove(temporary.string().c_str());
        return ec.message();
    }
    return std::nullopt;
}

}  // namespace velorin
