#include "app/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>

#include "panel/windows_text.h"
#else
#include <unistd.h>
#endif

namespace velorin {

std::optional<std::string> replace_file(const std::filesystem::path& file, std::string_view bytes) {
    // Kept a path, and opened by its wide name on Windows: through a narrow
    // string a folder such as C:\Users\Iñaki would lose its letters.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
#ifdef _WIN32
    std::FILE* out = _wfopen(temporary.wstring().c_str(), L"wb");
#else
    std::FILE* out = std::fopen(temporary.string().c_str(), "wb");
#endif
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
#ifdef _WIN32
    written = written && _commit(_fileno(out)) == 0;
#else
    written = written && fsync(fileno(out)) == 0;
#endif
    if (!written) write_errno = errno;
    written = (std::fclose(out) == 0) && written;
    std::error_code ec;
    if (!written) {
        std::filesystem::remove(temporary, ec);
        return std::string(std::strerror(write_errno ? write_errno : EIO));
    }
#ifdef _WIN32
    // Replaces the old file in one step, and returns only once the move is on the disk.
    if (!MoveFileExW(temporary.wstring().c_str(), file.wstring().c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        std::filesystem::remove(temporary, ec);
        return windows::system_error(error);
    }
#else
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        const std::string reason = ec.message();
        std::filesystem::remove(temporary, ec);
        return reason;
    }
#endif
    return std::nullopt;
}

}  // namespace velorin
