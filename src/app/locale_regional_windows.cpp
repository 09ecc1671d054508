#ifdef _WIN32
// Windows answers from its own locale tables, so velorin-sim needs no Qt.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "app/locale_regional.h"

namespace velorin {

namespace {

// "es_ES.UTF-8" or "es_ES@euro" as Windows names it: "es-ES".
std::wstring windows_locale_name(const std::string& name) {
    std::wstring out;
    for (char c : name) {
        if (c == '.' || c == '@') break;
        out += c == '_' ? L'-' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    return out;
}

std::string locale_item(const wchar_t* locale, LCTYPE item) {
    wchar_t buffer[256];
    const int length = GetLocaleInfoEx(locale, item, buffer, 256);
    if (length <= 1) return {};
    std::string out;
    for (int i = 0; i + 1 < length; ++i) out += buffer[i] < 0x80 ? static_cast<char>(buffer[i]) : '?';
    return out;
}

}  // namespace

Regional regional_settings(const std::optional<std::string>& locale_name) {
    const std::wstring name = locale_name ? windows_locale_name(*locale_name) : std::wstring();
    const wchar_t* locale = locale_name ? name.c_str() : LOCALE_NAME_USER_DEFAULT;
    Regional r;
    // The English name of the language alone, as the program compares it:
    // "French", not "French (France)".
    r.language_name = locale_item(locale, LOCALE_SENGLISHLANGUAGENAME);
    const std::string point = locale_item(locale, LOCALE_SDECIMAL);
    r.decimal_separator = point.size() == 1 ? point[0] : '.';
    return r;
}

}  // namespace velorin
#endif
