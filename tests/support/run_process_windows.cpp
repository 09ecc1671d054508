#ifdef _WIN32
#include "support/run_process.h"

#include "files/windows_text.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cwchar>

namespace velorin::testing {

std::string build_machine_path(const std::filesystem::path& path) {
    // Wine's own export; a real Windows has no build machine behind it.
    using UnixName = char*(__cdecl*)(const wchar_t*);
    const auto unix_name = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unix_name == nullptr) return path.string();
    char* name = unix_name(std::filesystem::absolute(path).wstring().c_str());
    if (name == nullptr) return path.string();
    std::string out = name;
    HeapFree(GetProcessHeap(), 0, name);
    return out;
}

namespace {

bool same_name(const std::wstring& entry, const std::wstring& other) {
    const auto name = entry.find(L'=', 1);  // "=C:" entries start with their '='
    return name != std::wstring::npos && CompareStringOrdinal(entry.c_str(), static_cast<int>(name), other.c_str(),
                                                              static_cast<int>(other.find(L'=', 1)), TRUE) == CSTR_EQUAL;
}

// The test's environment, each of `environment` replacing the entry of its name.
std::wstring environment_block(const std::vector<std::string>& environment) {
    std::vector<std::wstring> entries;
    for (const auto& entry : environment) entries.push_back(windows::wide(entry));
    std::wstring block;
    wchar_t* own = GetEnvironmentStringsW();
    for (const wchar_t* e = own; *e != L'\0'; e += wcslen(e) + 1) {
        bool replaced = false;
        for (const auto& entry : entries) replaced = replaced || same_name(e, entry);
        if (!replaced) block.append(e).push_back(L'\0');
    }
    FreeEnvironmentStringsW(own);
    for (const auto& entry : entries) block.append(entry).push_back(L'\0');
    block.push_back(L'\0');
    return block;
}

// The started process, or nothing. Wine starts a program of the build
// machine (the Python that reads workbooks) without a process to wait on:
// its handle is then INVALID_HANDLE_VALUE, and the caller waits for the
// program's output instead.
HANDLE start(const std::vector<std::string>& args, const std::vector<std::string>& environment,
             const std::string& stderr_file) {
    std::wstring command_line = windows::command_line(args);
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE errors = INVALID_HANDLE_VALUE;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!stderr_file.empty()) {
        errors = CreateFileW(windows::wide(stderr_file).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (errors == INVALID_HANDLE_VALUE) return nullptr;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = errors;
    }
    // Without entries of its own the program inherits the test's environment
    // as it is (Wine starts the build machine's programs only that way).
    std::wstring block = environment.empty() ? std::wstring() : environment_block(environment);
    PROCESS_INFORMATION info{};
    const BOOL started =
        CreateProcessW(windows::wide(args.at(0)).c_str(), command_line.data(), nullptr, nullptr, TRUE,
                       block.empty() ? 0 : CREATE_UNICODE_ENVIRONMENT, block.empty() ? nullptr : block.data(), nullptr,
                       &startup, &info);
    if (errors != INVALID_HANDLE_VALUE) CloseHandle(errors);
    if (!started) return nullptr;
    if (info.hThread != nullptr) CloseHandle(info.hThread);
    return info.hProcess != nullptr ? info.hProcess : INVALID_HANDLE_VALUE;
}

int exit_code(HANDLE process) {
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return static_cast<int>(code);
}

}  // namespace

int run_process(const std::vector<std::string>& args, const std::string& stderr_file) {
    HANDLE process = start(args, {}, stderr_file);
    if (process == nullptr) return -1;
    if (process == INVALID_HANDLE_VALUE) return 0;
    WaitForSingleObject(process, INFINITE);
    const int code = exit_code(process);
    CloseHandle(process);
    return code;
}

Process::Process(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                 const std::string& stderr_file)
    : process_(start(args, environment, stderr_file)) {}

Process::~Process() {
    if (process_ == nullptr || process_ == INVALID_HANDLE_VALUE) return;
    if (!status_) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, INFINITE);
    }
    CloseHandle(process_);
}

std::optional<int> Process::wait_for(std::chrono::milliseconds timeout) {
    if (status_ || process_ == nullptr || process_ == INVALID_HANDLE_VALUE) return status_;
    if (WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) return std::nullopt;
    status_ = exit_code(process_);
    return status_;
}

}  // namespace velorin::testing
#endif
