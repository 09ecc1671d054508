#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>

#include "files/windows_text.h"
#else
#include <unistd.h>
#endif

namespace velorin {

namespace fs = std::filesystem;

namespace {

// Links followed before giving up, as the system's own limit on a path.
constexpr int kMostLinks = 40;
constexpr int kNameAttempts = 16;
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kRandomDigits = 8;

std::string errno_text(int code) { return std::generic_category().message(code); }

// The few file calls that differ between the systems, on a C runtime file
// descriptor in both. Paths go to Windows by their wide name: through a
// narrow string a folder such as C:\Users\Iñaki would lose its letters.
#ifdef _WIN32
// _O_EXCL is CreateFileW's CREATE_NEW, which refuses whatever stands at the
// name, a planted link too.
int create_new(const fs::path& path) {
    return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
int write_some(int fd, std::string_view bytes) {
    return ::_write(fd, bytes.data(), static_cast<unsigned>(std::min<size_t>(bytes.size(), INT_MAX)));
}
int flush_to_disk(int fd) { return ::_commit(fd); }
int close_file(int fd) { return ::_close(fd); }
void remove_file(const fs::path& path) { ::_wunlink(path.c_str()); }

// Why `target` may not be replaced: a read-only file is a lock its owner put there.
std::optional<std::string> refusal_to_replace(const fs::path& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return errno_text(EACCES);
    return std::nullopt;
}

void keep_permissions(int, const fs::path&) {}  // a writable file has no more to keep

// Replaces the old file in one step, and returns only once the move is on the disk.
std::optional<std::string> move_over(const fs::path& from, const fs::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return std::nullopt;
    return windows::system_error(GetLastError());
}
#else
int create_new(const fs::path& path) {
    // O_EXCL refuses whatever stands at the name, a planted link too.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}
ssize_t write_some(int fd, std::string_view bytes) { return ::write(fd, bytes.data(), bytes.size()); }
int flush_to_disk(int fd) { return ::fsync(fd); }
int close_file(int fd) { return ::close(fd); }
void remove_file(const fs::path& path) { ::unlink(path.c_str()); }

std::optional<std::string> refusal_to_replace(const fs::path& target) {
    struct stat old {};
    if (::lstat(target.c_str(), &old) != 0) return std::nullopt;
    if (S_ISLNK(old.st_mode)) return errno_text(ELOOP);
    if (!S_ISREG(old.st_mode)) return std::nullopt;
    // A file without write permission is a lock its owner put there: the
    // rename would get past it, and root would too.
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return errno_text(EACCES);
    if (::access(target.c_str(), W_OK) != 0) return errno_text(errno);
    return std::nullopt;
}

// The new file keeps the permissions of the one it replaces.
void keep_permissions(int fd, const fs::path& target) {
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
}

// The rename is on the disk only once the folder that holds the name is:
// until then a power cut may bring the old file back.
std::optional<std::string> move_over(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return errno_text(errno);
    const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // a file system that cannot flush a folder orders its renames itself
        ::close(fd);
    }
    return std::nullopt;
}
#endif

// Whether `target` is a file that holds `bytes` already: then there is
// nothing to write, flush or rename.
bool holds_already(const fs::path& target, std::string_view bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(target, ec) || fs::file_size(target, ec) != bytes.size() || ec) return false;
    std::ifstream in(target, std::ios::binary);
    std::string content(bytes.size(), '\0');
    return in.read(content.data(), static_cast<std::streamsize>(content.size())) && content == bytes;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto n = write_some(fd, bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool is_hex_digits(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// ".<file>.<8 hex>.tmp", or the "<file>.tmp" of older releases.
bool is_temporary_of(std::string_view name, std::string_view file) {
    if (name.size() == file.size() + kTemporarySuffix.size())
        return name.substr(0, file.size()) == file && name.substr(file.size()) == kTemporarySuffix;
    const size_t tail = 1 + kRandomDigits + kTemporarySuffix.size();
    if (name.size() != 1 + file.size() + tail || name[0] != '.' || name.substr(1, file.size()) != file) return false;
    const std::string_view rest = name.substr(1 + file.size());
    return rest[0] == '.' && is_hex_digits(rest.substr(1, kRandomDigits)) &&
           rest.substr(1 + kRandomDigits) == kTemporarySuffix;
}

struct Temporary {
    fs::path path;
    int fd = -1;  // open for writing
};

std::optional<Temporary> create_temporary_beside(const fs::path& target, int& error) {
    std::random_device random;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random()));
        // Appended as paths, so a wide name on Windows keeps its letters.
        fs::path candidate = folder / ".";
        candidate += target.filename();
        candidate += suffix;
        candidate += kTemporarySuffix;
        const int fd = create_new(candidate);
        if (fd >= 0) return Temporary{candidate, fd};
        error = errno;
        if (error != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> reserve_temporary_beside(const fs::path& target, int& error) {
    const auto temporary = create_temporary_beside(target, error);
    if (!temporary) return std::nullopt;
    close_file(temporary->fd);
    return temporary->path;
}

fs::path link_target(const fs::path& file) {
    fs::path at = file;
    std::error_code ec;
    for (int hop = 0; hop < kMostLinks && fs::is_symlink(at, ec); ++hop) {
        const fs::path to = fs::read_symlink(at, ec);
        if (ec) break;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return at;
}

std::optional<std::string> replace_file(const fs::path& file, std::string_view bytes) {
    const fs::path target = link_target(file);
    if (auto refusal = refusal_to_replace(target)) return refusal;
    if (holds_already(target, bytes)) return std::nullopt;

    int error = 0;
    const auto temporary = create_temporary_beside(target, error);
    if (!temporary) return errno_text(error);
    keep_permissions(temporary->fd, target);
    bool written = write_all(temporary->fd, bytes) && flush_to_disk(temporary->fd) == 0;
    int write_errno = errno;
    if (close_file(temporary->fd) != 0 && written) {
        written = false;
        write_errno = errno;
    }
    if (!written) {
        remove_file(temporary->path);
        return errno_text(write_errno ? write_errno : EIO);
    }
    if (auto failure = move_over(temporary->path, target)) {
        remove_file(temporary->path);
        return failure;
    }
    return std::nullopt;
}

void remove_temporary_leftovers(const fs::path& folder, std::initializer_list<std::string_view> files) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        bool ours = false;
        for (std::string_view file : files) ours = ours || is_temporary_of(name, file);
        if (!ours) continue;
        std::error_code status_ec;
        const fs::file_type type = it->symlink_status(status_ec).type();
        if (type == fs::file_type::regular || type == fs::file_type::symlink) fs::remove(it->path(), status_ec);
    }
}

}  // namespace velorin
