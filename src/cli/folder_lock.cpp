#ifndef _WIN32
// Qt Core's lock file, as the program takes it (Windows has its own,
// folder_lock_windows.cpp, so velorin-sim needs no Qt there).
#include "cli/folder_lock.h"

#include <QLockFile>
#include <QString>

#include "app/data_folder.h"

namespace velorin {

struct FolderLock::Held {
    explicit Held(const std::filesystem::path& path) : file(QString::fromStdString(path.string())) {}
    QLockFile file;
};

FolderLock::FolderLock(const std::filesystem::path& folder) : file_(folder / kInstanceLockName) {}
FolderLock::~FolderLock() = default;

FolderLock::State FolderLock::take() {
    auto held = std::make_unique<Held>(file_);
    held->file.setStaleLockTime(0);
    if (!held->file.tryLock(0))
        return held->file.error() == QLockFile::LockFailedError ? State::InUse : State::Unavailable;
    held_ = std::move(held);
    return State::Held;
}

}  // namespace velorin
#endif
