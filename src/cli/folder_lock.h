#pragma once
// The data folder's lock (velorin.lock) as velorin-sim takes it: the same
// lock the program takes, so a run and a copy in use never share the levels
// file. Only a lock whose holder is gone (a crash) is stale, never one that
// is merely old. Released when the object goes.

#include <filesystem>
#include <memory>

namespace velorin {

class FolderLock {
public:
    enum class State {
        Held,         // ours until the object goes
        InUse,        // another process holds it
        Unavailable,  // the lock file could not be created
    };

    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State take();

private:
    struct Held;
    std::filesystem::path file_;
    std::unique_ptr<Held> held_;
};

}  // namespace velorin
