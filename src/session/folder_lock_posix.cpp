#ifndef _WIN32
// flock(): it belongs to the open file, so two opens in one process exclude
// each other as two processes do, and a lock that Qt's lock file took on
// the same file (it takes one too) keeps us out.
#include "session/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "app/data_folder.h"

namespace velorin {

namespace {

// Copies taking or releasing the lock at the same moment take turns on the
// folder's own flock: a leftover link is looked at, then removed, and
// between the two another copy must not make the file that the removal
// would then take away from under its lock. A folder that takes no flock
// (some network shares) is used without turns.
class FolderTurn {
public:
    explicit FolderTurn(const std::filesystem::path& folder)
        : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        constexpr int kTries = 2000;  // 1 ms apart: a turn lasts a few system calls
        for (int tries = 0; fd_ >= 0 && tries < kTries; ++tries) {
            if (flock(fd_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
            usleep(1000);
        }
    }
    ~FolderTurn() {
        if (fd_ >= 0) close(fd_);
    }
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;

private:
    int fd_;
};

// A link (dangling or not) or an empty folder in the lock file's place is
// removed, never followed: what a link names stays as it is.
bool clear_entry(const std::filesystem::path& file) {
    struct stat entry {};
    if (lstat(file.c_str(), &entry) != 0) return errno == ENOENT;
    if (S_ISLNK(entry.st_mode)) return unlink(file.c_str()) == 0 || errno == ENOENT;
    if (S_ISDIR(entry.st_mode)) return rmdir(file.c_str()) == 0 || errno == ENOENT;
    return false;
}

int open_lock_file(const std::filesystem::path& file) {
    constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
    const int fd = open(file.c_str(), O_RDWR | kFlags, 0644);
    // A read-only lock file (copied from a CD) locks as well as any.
    if (fd < 0 && errno == EACCES) return open(file.c_str(), O_RDONLY | kFlags, 0644);
    return fd;
}

// Whether the name still leads to the file we hold: a copy that replaced a
// link or folder at the same moment holds another file of that name.
bool still_named(int fd, const std::filesystem::path& file) {
    struct stat held {}, named {};
    return fstat(fd, &held) == 0 && lstat(file.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// The holder's process number, for a person looking; nobody reads it back.
void write_holder(int fd) {
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
}

}  // namespace

// The file goes with the lock, which is still held while it goes: a taker
// that opened it meanwhile finds it no longer named so, and starts again.
// Only our own file goes: one that a hand deleted may have been made again
// by another copy, which holds it.
struct FolderLock::Held {
    int fd;
    std::filesystem::path file;
    ~Held() {
        {
            const FolderTurn turn(file.parent_path());
            if (still_named(fd, file)) unlink(file.c_str());
        }
        close(fd);
    }
};

FolderLock::FolderLock(const std::filesystem::path& folder) : file_(folder / kInstanceLockName) {}
FolderLock::~FolderLock() = default;

FolderLock::State FolderLock::take() {
    const FolderTurn turn(file_.parent_path());
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = open_lock_file(file_);
        if (fd < 0) {
            if ((errno == ELOOP || errno == EISDIR) && clear_entry(file_)) continue;
            return State::Unavailable;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool in_use = errno == EWOULDBLOCK;
            close(fd);
            return in_use ? State::InUse : State::Unavailable;
        }
        if (!still_named(fd, file_)) {
            close(fd);
            continue;
        }
        write_holder(fd);
        held_.reset(new Held{fd, file_});
        return State::Held;
    }
    return State::Unavailable;
}

}  // namespace velorin
#endif
