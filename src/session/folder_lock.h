#pragma once
// The data folder's lock (velorin.lock), taken by the program and by
// velorin-sim alike, so a copy in use and a run never share the panel and
// the levels file. The lock is the system's own lock on the open file, which
// the system drops when its holder ends however it ends: what the file
// holds (nothing, a number left by a power cut, garbage) means nothing, and
// neither does a process number, which the system may give again. A lock
// file that a power cut or a hand left as a link or an empty folder is
// replaced by a plain file. Released when the object goes.

#include <filesystem>
#include <memory>

namespace velorin {

class FolderLock {
public:
    enum class State {
        Held,         // ours until the object goes
        InUse,        // another process holds it
        Unavailable,  // no lock file can be had here (the folder takes no file, a folder of that name with files in it)
    };

    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State take();
    const std::filesystem::path& file() const { return file_; }

private:
    struct Held;
    std::filesystem::path file_;
    std::unique_ptr<Held> held_;
};

}  // namespace velorin
