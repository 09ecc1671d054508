#pragma once
// The trace of velorin-sim: CSV, one row after every scan, step, clock tick,
// sampling tick and scenario event.

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace velorin {

class Trainer;
class ScriptedDevice;

// A text field on one line: tabs, line ends, NULs and backslashes escaped
// as \t, \n, \r, \0 and \\.
std::string escaped_field(std::string_view field);

// Writes the rows into one buffer each. Most numbers repeat from one row to
// the next, so a column's text is reused while its bits stay the same.
class TraceWriter {
public:
    explicit TraceWriter(std::ostream& out) : out_(out) {}
    void write_header();
    void write_row(int64_t t_ms, std::string_view handler, const Trainer& t, const ScriptedDevice& device);

private:
    struct NumberColumn {
        bool written = false;
        uint32_t bits = 0;
        std::string text;
    };
    void add_number(size_t column, float value);

    std::ostream& out_;
    std::string row_;
    std::array<NumberColumn, 32> numbers_;
};

}  // namespace velorin
