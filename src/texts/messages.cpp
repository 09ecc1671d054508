#include "texts/messages.h"

#include <map>
#include <stdexcept>

#include "texts/text_table.h"
#include "texts/tsv.h"

extern const char messages_tsv[];
extern const char recording_messages_tsv[];
extern const char route_messages_tsv[];

namespace velorin {

namespace {

const std::map<std::string, std::vector<std::string>, std::less<>>& messages() {
    static const auto table = [] {
        std::map<std::string, std::vector<std::string>, std::less<>> m;
        for (const char* file : {messages_tsv, recording_messages_tsv, route_messages_tsv})
            for (auto& row : parse_tsv(file, 1 + kLanguageCount, "messages"))
                m.emplace(row[0], std::vector<std::string>(row.begin() + 1, row.end()));
        return m;
    }();
    return table;
}

}  // namespace

std::string message_text(std::string_view key, int language,
                         const std::vector<std::pair<std::string, std::string>>& values) {
    auto it = messages().find(key);
    if (it == messages().end()) throw std::out_of_range("no message " + std::string(key));
    std::string text = it->second.at(static_cast<size_t>(language));
    for (const auto& [name, value] : values) {
        const std::string placeholder = "{" + name + "}";
        for (size_t at; (at = text.find(placeholder)) != std::string::npos;) text.replace(at, placeholder.size(), value);
    }
    return text;
}

}  // namespace velorin
