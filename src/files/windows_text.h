#pragma once
// Text as the Windows API takes and gives it: the program's UTF-8 to and
// from UTF-16, the system's message for an error code, and a program's
// arguments joined into the one command line a new process receives.
#ifdef _WIN32

#include <string>
#include <vector>

namespace velorin::windows {

std::wstring wide(const std::string& utf8);
std::string utf8(const std::wstring& wide_text);
// The system's text for GetLastError()'s `code`, without the line break.
std::string system_error(unsigned long code);
// Each argument quoted so the C runtime's parser hands it back unchanged.
std::wstring command_line(const std::vector<std::string>& args);

}  // namespace velorin::windows

#endif
