/*
 * Splits both traces into lines and cells and walks them row by row, left to right, until a cell
 * differs. The header lines must be equal as text, since the columns are matched by position and
 * the expected header names the column in the message.
 */
#include "support/trace_compare.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

namespace velorin::testing {

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> cells_of(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

// Only a cell that is a number to its last character counts, so "12 km" and an empty cell are
// compared as text. from_chars ignores the locale, so a comma-decimal one does not change the
// result.
std::optional<double> number(const std::string& cell) {
    double v = 0;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    if (ec != std::errc{} || end != cell.data() + cell.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<std::string> compare_traces(const std::string& expected, const std::string& actual) {
    const auto want = lines_of(expected), got = lines_of(actual);
    if (want.empty() || got.empty()) return "empty trace";
    const auto header = cells_of(want[0]);
    if (want[0] != got[0]) return "headers differ";
    // Running to the longer trace reports a surplus or missing row, but only after the rows both
    // have were found to match.
    for (size_t row = 1; row < std::max(want.size(), got.size()); ++row) {
        if (row >= want.size()) return "extra row " + std::to_string(row) + ": " + got[row];
        if (row >= got.size()) return "missing row " + std::to_string(row) + ": " + want[row];
        const auto a = cells_of(want[row]), b = cells_of(got[row]);
        if (a.size() != b.size()) return "row " + std::to_string(row) + " has another column count";
        for (size_t col = 0; col < a.size(); ++col) {
            if (a[col] == b[col]) continue;
            auto x = number(a[col]), y = number(b[col]);
            // The tolerance is relative to the expected value and never below 0.0001: 200 accepts
            // 200.01, as 0.02 is allowed, while 0.5 does not accept 0.501.
            if (x && y && std::fabs(*x - *y) <= 1e-4 * std::max(1.0, std::fabs(*x))) continue;
            return "row " + std::to_string(row) + " (t=" + a[0] + ") column " + header[col] + ": expected " + a[col] +
                   ", got " + b[col];
        }
    }
    return std::nullopt;
}

}  // namespace velorin::testing
