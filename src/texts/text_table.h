#pragma once
// The interface texts: 161 numbered entries in each of the five languages.

#include <array>
#include <cstdint>
#include <string>

namespace velorin {

enum Language : int16_t { kSpanish = 0, kFrench = 1, kBasque = 2, kEnglish = 3, kPortuguese = 4 };
inline constexpr int kLanguageCount = 5;
inline constexpr int kTextCount = 161;

class TextTable {
public:
    // The table as shipped with the program (embedded at build time).
    static const TextTable& built_in();

    const std::string& text(int language, int number) const;

    // Reads the tab-separated form: a header line, then "index<TAB>es<TAB>fr
    // <TAB>eu<TAB>en<TAB>pt" per entry; "\0" stands for a NUL character and
    // "\\" for a backslash. Throws std::runtime_error naming the bad line.
    static TextTable parse(const std::string& tsv);

private:
    std::array<std::array<std::string, kTextCount>, kLanguageCount> texts_;
};

}  // namespace velorin
