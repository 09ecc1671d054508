#ifdef _WIN32
// The lock file opened for us alone: while the handle is open no other
// process (nor another open in this one) opens the file, and the system
// closes the handle when a process ends however it ends.
#include "session/folder_lock.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "app/data_folder.h"

namespace velorin {

namespace {

// A link or an empty folder in the lock file's place is removed, never
// followed: what a link names stays as it is. Whether to open again: also
// when the name is gone or leads to a plain file (another copy replaced the
// same leftover at this moment and holds the file it made), or when the
// removal failed for another reason than a folder with files in it (another
// copy is removing it at this moment; the system takes a while to let the
// name go).
bool clear_entry(const std::filesystem::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError() == ERROR_FILE_NOT_FOUND;
    if (!(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) return true;
    const bool removed = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(file.c_str()) != 0
                                                                 : DeleteFileW(file.c_str()) != 0;
    return removed || GetLastError() != ERROR_DIR_NOT_EMPTY;
}

HANDLE open_lock_file(const std::filesystem::path& file, bool& writable) {
    writable = true;
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
        // A read-only lock file (copied from a CD) locks as well as any.
        writable = false;
        handle = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_SHARING_VIOLATION) SetLastError(ERROR_ACCESS_DENIED);
    }
    return handle;
}

// The holder's process number, for a person looking; nobody reads it back.
void write_holder(HANDLE handle) {
    const std::string pid = std::to_string(GetCurrentProcessId()) + "\n";
    DWORD written = 0;
    SetEndOfFile(handle);
    WriteFile(handle, pid.data(), static_cast<DWORD>(pid.size()), &written, nullptr);
}

bool is_link(const std::filesystem::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

// The file goes once the handle is closed; a copy that opened it meanwhile
// holds it, and then it stays.
struct FolderLock::Held {
    HANDLE handle;
    std::filesystem::path file;
    ~Held() {
        CloseHandle(handle);
        DeleteFileW(file.c_str());
    }
};

FolderLock::FolderLock(const std::filesystem::path& folder) : file_(folder / kInstanceLockName) {}
FolderLock::~FolderLock() = default;

FolderLock::State FolderLock::take() {
    // 1 ms apart: a leftover that another copy removes at this moment is
    // gone within a few.
    constexpr int kAttempts = 200;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0) Sleep(1);
        // A link is never opened: opening follows it.
        if (is_link(file_)) {
            if (!clear_entry(file_)) return State::Unavailable;
            continue;
        }
        bool writable = true;
        const HANDLE handle = open_lock_file(file_, writable);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return State::InUse;
            if (error == ERROR_ACCESS_DENIED && clear_entry(file_)) continue;
            return State::Unavailable;
        }
        if (writable) write_holder(handle);
        held_.reset(new Held{handle, file_});
        return State::Held;
    }
    return State::Unavailable;
}

}  // namespace velorin
#endif
