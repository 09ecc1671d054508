/*
 * Swaps new content into a file's place with one rename, so the path holds either the whole old
 * content or the whole new one. replace_file follows symbolic links to the real file, turns back
 * if that file is locked against writing, then fills a temporary in the same folder, because a
 * rename cannot cross file systems. Its temporaries follow one naming pattern, which
 * remove_temporary_leftovers recognises when it clears what an interrupted run left, so the
 * pattern and its test must change together.
 */
#include "app/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

namespace velorin {

namespace fs = std::filesystem;

namespace {

// Links followed before giving up, as the system's own limit on a path.
constexpr int kMostLinks = 40;
// Another name is tried only when the last one was taken, so running out of attempts reports
// EEXIST.
constexpr int kNameAttempts = 16;
constexpr std::string_view kTemporarySuffix = ".tmp";
// Must match the "%08x" that builds the name, or leftovers would no longer be recognised.
constexpr size_t kRandomDigits = 8;

std::string errno_text(int code) { return std::generic_category().message(code); }

// A write may take fewer bytes than it was given, so the loop goes on with the rest. Empty content
// succeeds without a write and gives an empty file.
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as a failure, since retrying it could loop for ever.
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
    // The two name forms differ in length by ten characters, so the length alone decides which one
    // to test.
    if (name.size() == file.size() + kTemporarySuffix.size())
        return name.substr(0, file.size()) == file && name.substr(file.size()) == kTemporarySuffix;
    // The tail is 1 + 8 + 4 = 13 characters, so for a file name of 10 the whole name has 1 + 10 +
    // 13 = 24.
    const size_t tail = 1 + kRandomDigits + kTemporarySuffix.size();
    // The length is compared first, which keeps the indexes and substrings that follow inside the
    // name.
    if (name.size() != 1 + file.size() + tail || name[0] != '.' || name.substr(1, file.size()) != file) return false;
    const std::string_view rest = name.substr(1 + file.size());
    return rest[0] == '.' && is_hex_digits(rest.substr(1, kRandomDigits)) &&
           rest.substr(1 + kRandomDigits) == kTemporarySuffix;
}

struct Temporary {
    fs::path path;
    int fd = -1;  // open for writing
};

// On success the caller owns the open descriptor and must close it; error is meaningful only when
// nothing is returned.
std::optional<Temporary> create_temporary_beside(const fs::path& target, int& error) {
    std::random_device random;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random()));
        const fs::path candidate =
            folder / ("." + target.filename().string() + suffix + std::string(kTemporarySuffix));
        // O_EXCL refuses whatever stands at the name, a planted link too.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return Temporary{candidate, fd};
        error = errno;
        // Other errors, such as a missing folder or no permission, would meet the next name too.
        if (error != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// The empty file stays on disk to hold the name, so the caller has to replace or remove it.
std::optional<fs::path> reserve_temporary_beside(const fs::path& target, int& error) {
    const auto temporary = create_temporary_beside(target, error);
    if (!temporary) return std::nullopt;
    ::close(temporary->fd);
    return temporary->path;
}

// A relative link counts from the folder of the link itself: /a/b pointing to c gives /a/c. A
// chain longer than the limit comes back still as a link, which replace_file reports as ELOOP.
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
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) return errno_text(ELOOP);
    // A file without write permission is a lock its owner put there: the
    // rename would get past it, and root would too.
    if (exists && S_ISREG(old.st_mode)) {
        // The mode bits are tested apart from access(), which lets root write whatever they say:
        // 0444 has none of the three write bits and gives EACCES.
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return errno_text(EACCES);
        if (::access(target.c_str(), W_OK) != 0) return errno_text(errno);
    }

    int error = 0;
    const auto temporary = create_temporary_beside(target, error);
    if (!temporary) return errno_text(error);
    // The new file keeps the permissions of the one it replaces.
    if (exists && S_ISREG(old.st_mode)) ::fchmod(temporary->fd, old.st_mode & 07777);
    // The flush comes before the rename; otherwise a crash could leave the final name on content
    // that never reached the disk.
    bool written = write_all(temporary->fd, bytes) && ::fsync(temporary->fd) == 0;
    // Saved at once, because close and unlink may change errno.
    int write_errno = errno;
    // close can report a late write error, but it does not displace the reason of an earlier
    // failure.
    if (::close(temporary->fd) != 0 && written) {
        written = false;
        write_errno = errno;
    }
    if (!written) {
        ::unlink(temporary->path.c_str());
        return errno_text(write_errno ? write_errno : EIO);
    }
    if (::rename(temporary->path.c_str(), target.c_str()) != 0) {
        const int rename_errno = errno;
        ::unlink(temporary->path.c_str());
        return errno_text(rename_errno);
    }
    return std::nullopt;
}

// A folder that cannot be read ends the loop at once without a report, as the clean-up is best
// effort.
void remove_temporary_leftovers(const fs::path& folder, std::initializer_list<std::string_view> files) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        bool ours = false;
        for (std::string_view file : files) ours = ours || is_temporary_of(name, file);
        if (!ours) continue;
        std::error_code status_ec;
        // The type is that of the entry itself, so a link is removed and not what it points to,
        // and a folder with a matching name stays.
        const fs::file_type type = it->symlink_status(status_ec).type();
        if (type == fs::file_type::regular || type == fs::file_type::symlink) fs::remove(it->path(), status_ec);
    }
}

}  // namespace velorin
