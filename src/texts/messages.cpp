/*
 * Finds a message by key and language in tables parsed once, on the first call, then fills its
 * placeholders from the caller's pairs. Text quoted from files is shortened separately, before a
 * caller passes it in as a value.
 */
#include "texts/messages.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>
#include <utility>

#include "texts/text_table.h"
#include "texts/tsv.h"

extern const char messages_tsv[];
extern const char recording_messages_tsv[];
extern const char route_messages_tsv[];
extern const char display_messages_tsv[];
extern const char exercise_messages_tsv[];

namespace velorin {

namespace {

const std::map<std::string, std::vector<std::string>, std::less<>>& messages() {
    static const auto table = [] {
        std::map<std::string, std::vector<std::string>, std::less<>> m;
        // The order matters for a key that occurs twice: emplace keeps the row read first.
        for (const char* file :
             {messages_tsv, recording_messages_tsv, route_messages_tsv, display_messages_tsv, exercise_messages_tsv})
            for (auto& row : parse_tsv(file, 1 + kLanguageCount, "messages"))
                m.emplace(std::move(row[0]), std::vector<std::string>(std::make_move_iterator(row.begin() + 1),
                                                                      std::make_move_iterator(row.end())));
        return m;
    }();
    return table;
}

}  // namespace

std::string message_text(std::string_view key, int language,
                         const std::vector<std::pair<std::string, std::string>>& values) {
    auto it = messages().find(key);
    if (it == messages().end()) throw std::out_of_range("no message " + std::string(key));
    // Language 0 is the first column after the key; at() throws std::out_of_range for a number
    // past the last, and for a negative one, which the cast makes huge.
    const std::string& pattern = it->second.at(static_cast<size_t>(language));
    // One pass over the message: a value that holds a brace name of its own
    // (a file or folder named so, an item of a file) is never substituted
    // again.
    std::string text;
    for (size_t at = 0; at < pattern.size();) {
        const size_t open = pattern.find('{', at);
        text.append(pattern, at, open == std::string::npos ? std::string::npos : open - at);
        if (open == std::string::npos) break;
        const size_t close = pattern.find('}', open);
        const std::string_view name =
            close == std::string::npos ? std::string_view() : std::string_view(pattern).substr(open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
        // An unknown name stays as written. Only its brace is copied and the search resumes right
        // behind it, so "{a{n}" with n = 5 becomes "{a5".
        if (value == values.end()) {
            text += '{';
            at = open + 1;
        } else {
            text += value->second;
            at = close + 1;
        }
    }
    return text;
}

std::string quoted_excerpt(std::string_view text) {
    if (text.size() <= kMostQuotedBytes) return std::string(text);
    // The cut moves back to the start of a character: if a three-byte one begins at byte 59,
    // text[60] is a continuation byte and 59 bytes are kept.
    std::size_t end = kMostQuotedBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // not inside a character
    return std::string(text.substr(0, end)) + "\xE2\x80\xA6";
}

}  // namespace velorin
