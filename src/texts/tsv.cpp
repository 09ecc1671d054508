/*
 * Splits tab-separated text into rows of unescaped fields, stopping at the first malformed line
 * with an exception that names it.
 */
#include "texts/tsv.h"

#include <sstream>
#include <stdexcept>

namespace velorin {

namespace {

std::string unescape(const std::string& field, const std::string& where) {
    std::string out;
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
            throw std::runtime_error(where + ": bad escape");
        // Steps over the second character of the pair, so two backslashes followed by 0 give a
        // backslash and a plain 0, not a NUL.
        ++i;
    }
    return out;
}

}  // namespace

std::vector<std::vector<std::string>> parse_tsv(const std::string& text, size_t fields, const std::string& what) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    int line_number = 0;
    while (std::getline(in, line)) {
        ++line_number;
        // Skipped lines have already been counted, so the number in an error message matches the
        // line in the text.
        if (line_number == 1 || line.empty()) continue;  // header
        const std::string where = what + " line " + std::to_string(line_number);
        std::vector<std::string> row;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            row.push_back(unescape(line.substr(start, tab - start), where));
        // What follows the last tab is a field even when empty: a line with two tabs always yields
        // three fields.
        row.push_back(unescape(line.substr(start), where));
        if (row.size() != fields)
            throw std::runtime_error(where + ": expected " + std::to_string(fields) + " fields");
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace velorin
