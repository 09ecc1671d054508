/*
 * Runs a helper program on Windows with its standard input and output joined to one two-way named
 * pipe, and moves bytes over it under a deadline. start creates the pipe, opens the helper's end
 * and launches the process; write and read share transfer_all; end closes the pipe, collects the
 * exit code and kills a helper that outstays its grace. Every transfer waits on the same event, so
 * calls on one object must not overlap. After end, transfers return Closed.
 */
#ifdef _WIN32
#include "panel/host_process.h"

#include "files/windows_text.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>
#include <cstdio>

namespace velorin {

namespace {

// Windows ends a crashed process with an error status from 0xC0000000 up: an access violation
// reads "fault 0xC0000005", while a plain 86 reads "exit status 86".
std::string describe_exit_code(DWORD code) {
    if (code >= 0xC0000000u) {
        char text[32];
        std::snprintf(text, sizeof text, "fault 0x%08lX", static_cast<unsigned long>(code));
        return text;
    }
    return "exit status " + std::to_string(code);
}

}  // namespace

// Nothing here closes itself: start's failure paths, end and the destructor do it by hand. A null
// `process` marks a helper already ended, whose description stays in `ended`.
struct HostProcess::Handles {
    HANDLE process = nullptr;
    HANDLE pipe = INVALID_HANDLE_VALUE;  // our end, overlapped
    HANDLE event = nullptr;              // completes the overlapped calls
    std::string ended;
};

HostProcess::HostProcess(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

std::unique_ptr<HostProcess> HostProcess::start(const std::vector<std::string>& args, std::string& error) {
    // An anonymous pipe cannot wait with a time limit; a named pipe of our
    // own, opened once from each side, can.
    static std::atomic<unsigned> counter{0};
    // The process id separates running programs and the counter separates helpers of one program,
    // so names do not collide.
    const std::wstring name = L"\\\\.\\pipe\\velorin-panel-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(counter++);
    auto handles = std::make_unique<Handles>();
    handles->pipe = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                     PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                                     4096, 4096, 0, nullptr);
    if (handles->pipe == INVALID_HANDLE_VALUE) {
        error = windows::system_error(GetLastError());
        return nullptr;
    }
    // Only the helper's end is inheritable. If the helper also held our end, closing ours would
    // not break its pipe.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE child_end =
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr);
    if (child_end == INVALID_HANDLE_VALUE) {
        error = windows::system_error(GetLastError());
        CloseHandle(handles->pipe);
        return nullptr;
    }
    // Manual reset, so the event stays signalled until transfer_all resets it before the next
    // transfer.
    handles->event = CreateEventW(nullptr, TRUE, FALSE, nullptr);

    std::wstring command_line = windows::command_line(args);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = child_end;
    startup.hStdOutput = child_end;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION info{};
    const std::wstring program = windows::wide(args.at(0));
    // CreateProcessW may write into the command line, hence the mutable buffer. Handle inheritance
    // must be on for the helper to receive its pipe end.
    const BOOL started = CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info);
    // Saved at once, because CloseHandle may overwrite the last error.
    const DWORD start_error = GetLastError();
    // Our copy must go: while it stayed open, a dead helper would not break the pipe, and reads
    // would run to their deadline.
    CloseHandle(child_end);
    if (!started) {
        error = windows::system_error(start_error);
        CloseHandle(handles->event);
        CloseHandle(handles->pipe);
        return nullptr;
    }
    CloseHandle(info.hThread);
    handles->process = info.hProcess;
    return std::unique_ptr<HostProcess>(new HostProcess(std::move(handles)));
}

HostProcess::~HostProcess() {
    end(kEndGrace);
    if (handles_->event != nullptr) CloseHandle(handles_->event);
}

namespace {

// Moves all `size` bytes through overlapped transfers, each waiting at most
// until the deadline.
HostProcess::Io transfer_all(HostProcess::Handles& h, bool reading, unsigned char* bytes, std::size_t size,
                             HostProcess::Deadline deadline) {
    // A transfer may move only part: 20 of 32 bytes leaves 12 for the next round, under the same
    // deadline.
    while (size > 0) {
        if (h.pipe == INVALID_HANDLE_VALUE) return HostProcess::Io::Closed;
        OVERLAPPED overlapped{};
        overlapped.hEvent = h.event;
        ResetEvent(h.event);
        const DWORD wanted = static_cast<DWORD>(size);
        DWORD moved = 0;
        const BOOL done = reading ? ReadFile(h.pipe, bytes, wanted, nullptr, &overlapped)
                                  : WriteFile(h.pipe, bytes, wanted, nullptr, &overlapped);
        if (!done && GetLastError() != ERROR_IO_PENDING) return HostProcess::Io::Closed;
        if (!done && WaitForSingleObject(h.event, static_cast<DWORD>(HostProcess::milliseconds_until(deadline))) !=
                         WAIT_OBJECT_0) {
            // The transfer must be over before its buffer and OVERLAPPED go away.
            CancelIo(h.pipe);
            // Waits for the cancellation to finish. Bytes already moved are not reported, so after
            // TimedOut the caller cannot tell where in the stream it stands.
            GetOverlappedResult(h.pipe, &overlapped, &moved, TRUE);
            return HostProcess::Io::TimedOut;
        }
        // Zero bytes count as closed; otherwise the loop could repeat without progress.
        if (!GetOverlappedResult(h.pipe, &overlapped, &moved, FALSE) || moved == 0) return HostProcess::Io::Closed;
        bytes += moved;
        size -= moved;
    }
    return HostProcess::Io::Done;
}

}  // namespace

HostProcess::Io HostProcess::write(const void* data, std::size_t size, Deadline deadline) {
    // WriteFile only reads the buffer; the cast serves the shared loop.
    return transfer_all(*handles_, false, static_cast<unsigned char*>(const_cast<void*>(data)), size, deadline);
}

HostProcess::Io HostProcess::read(void* data, std::size_t size, Deadline deadline) {
    return transfer_all(*handles_, true, static_cast<unsigned char*>(data), size, deadline);
}

std::string HostProcess::end(std::chrono::milliseconds grace) {
    // A repeated call returns the stored text, so the destructor may follow an explicit end.
    if (handles_->process == nullptr) return handles_->ended;
    if (handles_->pipe != INVALID_HANDLE_VALUE) {
        CloseHandle(handles_->pipe);
        handles_->pipe = INVALID_HANDLE_VALUE;
    }
    if (WaitForSingleObject(handles_->process, static_cast<DWORD>(grace.count())) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(handles_->process, &code);
        handles_->ended = describe_exit_code(code);
    } else {
        TerminateProcess(handles_->process, 1);
        // TerminateProcess only requests the end; the wait makes sure the helper is gone before
        // this returns.
        WaitForSingleObject(handles_->process, INFINITE);
        handles_->ended = "killed";
    }
    CloseHandle(handles_->process);
    handles_->process = nullptr;
    return handles_->ended;
}

}  // namespace velorin
#endif
