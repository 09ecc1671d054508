#pragma once
// The trace of velorin-sim: CSV, one row after every scan, step, clock tick,
// sampling tick and scenario event.

#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>

namespace velorin {

class Trainer;
namespace ui {
struct Timer;
}

extern const char* const kTraceHeader;

// `lamps`: the sixteen digital lines as last written, D0 first.
void write_trace_row(std::ostream& out, int64_t t_ms, std::string_view handler, const Trainer& t,
                     const std::array<bool, 16>& lamps);
// The handler column of a timer's tick: scan, step, clock or sample.
const char* trace_handler_name(const ui::Timer& timer);

}  // namespace velorin
