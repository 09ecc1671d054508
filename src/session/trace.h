#pragma once
// The trace of velorin-sim: CSV, one row after every scan, step, clock tick,
// sampling tick and scenario event.

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "texts/round_trip_text.h"

namespace velorin {

class Trainer;
namespace ui {
class Timer;
}

extern const std::string kTraceHeader;
// Rows go to the trace file in blocks of about this size: an hour's trace in
// hundreds of writes, not tens of thousands.
constexpr size_t kTraceBlock = size_t{64} * 1024;

// A text field on one line: tabs, line ends, NULs and backslashes escaped
// as \t, \n, \r, \0 and \\.
std::string escaped_field(std::string_view field);

// Writes each row into one character buffer and hands the rows to the
// stream a block at a time; what is left goes on flush() or at the end.
// Most numbers repeat from one row to the next, so a column's text is
// reused while its bits stay the same.
class TraceWriter {
public:
    explicit TraceWriter(std::ostream& out) : out_(out) {}
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;
    ~TraceWriter() { write_out(); }
    // `lamps`: the sixteen digital lines as last written, D0 first.
    void write_row(int64_t t_ms, std::string_view handler, const Trainer& t, const std::array<bool, 16>& lamps);
    // Hands every row written so far to the stream, and flushes it.
    void flush() {
        write_out();
        out_.flush();
    }

private:
    void write_out();

    struct NumberColumn {
        bool written = false;
        uint32_t bits = 0;
        size_t length = 0;
        std::array<char, kRoundTripTextSize> text{};
    };
    char* add_number(char* at, size_t column, float value);

    std::ostream& out_;
    std::vector<char> rows_;  // the rows not yet handed to the stream, then room
    size_t used_ = 0;
    std::array<NumberColumn, 32> numbers_;
};

// One row without a writer of its own (nothing reused from row to row).
void write_trace_row(std::ostream& out, int64_t t_ms, std::string_view handler, const Trainer& t,
                     const std::array<bool, 16>& lamps);
// The handler column of a timer's tick: scan, step, clock or sample.
const char* trace_handler_name(const ui::Timer& timer);

}  // namespace velorin
