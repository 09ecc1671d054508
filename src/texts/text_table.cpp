/*
 * Parses the embedded table into one string per language and entry, and hands out references into
 * it.
 */
#include "texts/text_table.h"

#include "texts/tsv.h"

#include <charconv>
#include <stdexcept>
#include <utility>

extern const char text_table_tsv[];

namespace velorin {


const TextTable& TextTable::built_in() {
    // Built on the first call; a parse that throws leaves it unbuilt for the next call to retry.
    static const TextTable table = parse(text_table_tsv);
    return table;
}

const std::string& TextTable::text(int language, int number) const {
    // A negative index converts to a huge one, so `at` throws for it too.
    return texts_.at(static_cast<size_t>(language)).at(static_cast<size_t>(number));
}

TextTable TextTable::parse(const std::string& tsv) {
    TextTable table;
    // An entry without a row stays empty; a repeated number overwrites the earlier row.
    for (auto& row : parse_tsv(tsv, 1 + kLanguageCount, "text table")) {
        int number = -1;
        auto [end, ec] = std::from_chars(row[0].data(), row[0].data() + row[0].size(), number);
        if (ec != std::errc{} || end != row[0].data() + row[0].size() || number < 0 || number >= kTextCount)
            throw std::runtime_error("text table: bad index " + row[0]);
        for (int language = 0; language < kLanguageCount; ++language)
            table.texts_[static_cast<size_t>(language)][static_cast<size_t>(number)] =
                std::move(row[static_cast<size_t>(language) + 1]);
    }
    return table;
}

}  // namespace velorin
