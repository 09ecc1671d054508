/*
 * Splits tab-separated text into rows of unescaped strings, dropping the header and stopping with
 * an exception at the first malformed line. Tabs are split before escapes are decoded, and errors
 * carry the caller's name for the data with the line number.
 */
#include "texts/tsv.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace velorin {

namespace {

// The program reads its tables at every start: a field without an escape,
// as nearly all are, is taken as it stands.
std::string where(const std::string& what, int line_number) { return what + " line " + std::to_string(line_number); }

std::string unescape(std::string_view field, const std::string& what, int line_number) {
    if (field.find('\\') == std::string_view::npos) return std::string(field);
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (i + 1 < field.size() && field[i + 1] == '0')
            out += '\0';
        else if (i + 1 < field.size() && field[i + 1] == '\\')
            out += '\\';
        else
            throw std::runtime_error(where(what, line_number) + ": bad escape");
        // Steps over the escaped character, so two backslashes and a 0 give one backslash and a
        // plain 0.
        ++i;
    }
    return out;
}

}  // namespace

std::vector<std::vector<std::string>> parse_tsv(const std::string& text, size_t fields, const std::string& what) {
    std::vector<std::vector<std::string>> rows;
    const std::string_view all(text);
    int line_number = 0;
    for (size_t at = 0; at < all.size();) {
        // Without a final newline find returns npos, and the minimum makes the last line end with
        // the text.
        const size_t end = std::min(all.find('\n', at), all.size());
        const std::string_view line = all.substr(at, end - at);
        at = end + 1;
        // Counted before the header and blank lines are skipped, so errors give the true line in
        // the text.
        ++line_number;
        if (line_number == 1 || line.empty()) continue;  // header
        std::vector<std::string> row;
        row.reserve(fields);
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
            row.push_back(unescape(line.substr(start, tab - start), what, line_number));
        // The piece after the last tab, possibly empty, so n tabs give n + 1 fields.
        row.push_back(unescape(line.substr(start), what, line_number));
        if (row.size() != fields)
            throw std::runtime_error(where(what, line_number) + ": expected " + std::to_string(fields) + " fields");
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace velorin
