/*
 * Converts text between UTF-8 and UTF-16 for Windows calls, words system errors and builds command
 * lines, with wide and utf8 serving the other two.
 */
#ifdef _WIN32
#include "files/windows_text.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace velorin::windows {

std::wstring wide(const std::string& utf8_text) {
    // The first call, without a buffer, only measures; the second fills. The length is passed
    // explicitly, so no terminator is counted.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8_text.data(), static_cast<int>(utf8_text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8_text.data(), static_cast<int>(utf8_text.size()), out.data(), size);
    return out;
}

std::string utf8(const std::wstring& wide_text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide_text.data(), static_cast<int>(wide_text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide_text.data(), static_cast<int>(wide_text.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

std::string system_error(unsigned long code) {
    wchar_t* text = nullptr;
    // The system allocates the buffer and stores its address in text, hence the cast and the
    // LocalFree. Inserts are ignored because no arguments are given for them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::string message = length != 0 && text != nullptr ? utf8(std::wstring(text, length))
                                                         : "error " + std::to_string(code);
    if (text != nullptr) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
        message.pop_back();
    }
    return message;
}

std::wstring command_line(const std::vector<std::string>& args) {
    std::wstring line;
    for (const std::string& arg : args) {
        if (!line.empty()) line += L' ';
        line += L'"';
        std::size_t backslashes = 0;
        for (wchar_t c : wide(arg)) {
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            // Backslashes before a quote are doubled, and the quote escaped.
            if (c == L'"') backslashes = backslashes * 2 + 1;
            // Backslashes before other characters are written as they came.
            line.append(backslashes, L'\\');
            backslashes = 0;
            line += c;
        }
        line.append(backslashes * 2, L'\\');
        line += L'"';
    }
    return line;
}

}  // namespace velorin::windows
#endif
