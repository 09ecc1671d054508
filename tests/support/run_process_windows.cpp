#ifdef _WIN32
#include "support/run_process.h"

#include "panel/windows_text.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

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

int run_process(const std::vector<std::string>& args, const std::string& stderr_file) {
    std::wstring command_line = windows::command_line(args);
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE errors = INVALID_HANDLE_VALUE;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!stderr_file.empty()) {
        errors = CreateFileW(windows::wide(stderr_file).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (errors == INVALID_HANDLE_VALUE) return -1;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = errors;
    }
    PROCESS_INFORMATION info{};
    const BOOL started = CreateProcessW(windows::wide(args.at(0)).c_str(), command_line.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &info);
    if (errors != INVALID_HANDLE_VALUE) CloseHandle(errors);
    if (!started) return -1;
    CloseHandle(info.hThread);
    WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hProcess);
    return static_cast<int>(code);
}

}  // namespace velorin::testing
#endif
