#ifdef _WIN32
// The lock file opened for us alone: while the handle is open no other
// process opens the file, and the system closes the handle when a process
// ends however it ends, so a crash leaves no lock behind.
#include "cli/folder_lock.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "app/data_folder.h"

namespace velorin {

struct FolderLock::Held {
    HANDLE handle;
    ~Held() { CloseHandle(handle); }
};

FolderLock::FolderLock(const std::filesystem::path& folder) : file_(folder / kInstanceLockName) {}
FolderLock::~FolderLock() = default;

FolderLock::State FolderLock::take() {
    const HANDLE handle = CreateFileW(file_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? State::InUse : State::Unavailable;
    }
    // The holder's process number, as the program's own lock file gives it.
    const std::string pid = std::to_string(GetCurrentProcessId()) + "\n";
    DWORD written = 0;
    SetEndOfFile(handle);
    WriteFile(handle, pid.data(), static_cast<DWORD>(pid.size()), &written, nullptr);
    held_.reset(new Held{handle});
    return State::Held;
}

}  // namespace velorin
#endif
