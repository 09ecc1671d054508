#ifndef _WIN32
// Windows has its own (locale_regional_windows.cpp).
#include "app/locale_regional.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace velorin {

namespace {

// The regional decimal separators of the locale data that Qt's QLocale
// reads (the GUI's regional settings until velorin-sim stopped loading Qt
// for them; tests/gui/locale_regional_test.cpp holds the two together).
// A language not listed writes a period. The old codes in, mo, no and sh
// stand for id, ro, nb and sr.
constexpr std::string_view kCommaLanguages =
    " af agq ast az bas be bg br bs ca cs da de dsb dua dyo el eo es et eu ewo ff fi fo fr fur fy gl hr hsb hu"
    " hy ia id in is it jgo jv ka kab kea kgp kk kkj kl km ksf ksh ku ky lb ln lo lt lu lv mgh mk mo mua nb nds"
    " nl nmg nn nnh no os pl pt rn ro ru rw sah sc se seh sg sh shi sk sl smn sq sr su sv tg tk tr tt tzm uk uz"
    " vi wae wo yav yrl zgh ";
// The language's own territories that write the other separator.
constexpr std::string_view kOtherSeparatorLocales =
    " ar_DZ ar_LY ar_MA ar_TN az_IR de_CH de_LI en_AT en_BE en_DE en_DK en_FI en_NL en_SE en_SI en_ZA es_419 es_BR"
    " es_BZ es_CU es_DO es_GT es_HN es_MX es_NI es_PA es_PE es_PR es_SV es_US it_CH ms_BN ms_ID qu_BO sw_CD uz_AF ";

// The languages the program tells apart, by the English names it compares.
struct LanguageName {
    std::string_view code, english;
};
constexpr LanguageName kLanguageNames[] = {
    {"es", "Spanish"}, {"eu", "Basque"}, {"fr", "French"}, {"en", "English"}, {"pt", "Portuguese"}};

bool listed(std::string_view list, std::string_view word) {
    if (word.empty()) return false;
    for (size_t at = list.find(word); at != std::string_view::npos; at = list.find(word, at + 1))
        if (list[at - 1] == ' ' && list[at + word.size()] == ' ') return true;
    return false;
}

// "es_ES.UTF-8@euro", "es-ES", "sr_Latn_RS" or "es": the language in lower
// case and the territory (two letters or three digits) in upper case;
// the character set, the modifier and a script say nothing here.
struct LocaleId {
    std::string language, territory;
};
LocaleId locale_id(std::string_view name) {
    name = name.substr(0, std::min(name.find('.'), name.find('@')));
    LocaleId id;
    for (size_t part = 0; !name.empty(); ++part) {
        const size_t end = std::min(name.find('_'), name.find('-'));
        std::string word(name.substr(0, end));
        name = end == std::string_view::npos ? std::string_view() : name.substr(end + 1);
        if (part == 0) {
            for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const bool letters = std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
            if (!letters) return {};  // no language: the C locale
            id.language = word;
        } else if (word.size() == 2 || (word.size() == 3 && std::isdigit(static_cast<unsigned char>(word[0])))) {
            for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            id.territory = word;
            break;
        }
    }
    return id;
}

char decimal_separator_of(const LocaleId& id) {
    const bool comma = listed(kCommaLanguages, id.language);
    const bool other = !id.territory.empty() && listed(kOtherSeparatorLocales, id.language + "_" + id.territory);
    return comma != other ? ',' : '.';
}

std::string english_language_name(const LocaleId& id) {
    for (const LanguageName& l : kLanguageNames)
        if (l.code == id.language) return std::string(l.english);
    return {};
}

// The first of the environment's variables that is set and not empty.
std::string_view first_set(std::initializer_list<const char*> variables) {
    for (const char* variable : variables) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

// The user's language as the desktop names it: LC_ALL, LC_MESSAGES or LANG,
// unless the first language of LANGUAGE says otherwise (never for the C
// locale, which LANGUAGE does not override).
std::string_view environment_language_locale() {
    const std::string_view messages = first_set({"LC_ALL", "LC_MESSAGES", "LANG"});
    if (messages.empty() || messages == "C" || messages == "POSIX") return messages;
    const std::string_view languages = first_set({"LANGUAGE"});
    const std::string_view first = languages.substr(0, languages.find(':'));
    return first.empty() ? messages : first;
}

}  // namespace

Regional regional_settings(const std::optional<std::string>& name) {
    const LocaleId numbers = locale_id(name ? std::string_view(*name) : first_set({"LC_ALL", "LC_NUMERIC", "LANG"}));
    const LocaleId language = name ? numbers : locale_id(environment_language_locale());
    Regional r;
    r.language_name = english_language_name(language);
    r.decimal_separator = decimal_separator_of(numbers);
    return r;
}

}  // namespace velorin
#endif
