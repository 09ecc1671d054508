#pragma once
// The program keeps every text, file names included, in UTF-8. A path made
// from such a text, or turned into one, goes through these two: Windows'
// C++ library would read and write a plain std::string in the ANSI code
// page, so "C:\Users\Begoña\..." became another folder there.

#include <filesystem>
#include <string>
#include <string_view>

namespace velorin {

inline std::filesystem::path path_from_utf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace velorin
