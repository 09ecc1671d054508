#pragma once
// The trace of velorin-sim: CSV, one row after every scan, step, clock tick,
// sampling tick and scenario event.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace velorin {

class Trainer;
class ScriptedDevice;

extern const char* const kTraceHeader;

// A text field on one line: tabs, line ends, NULs and backslashes escaped
// as \t, \n, \r, \0 and \\.
std::string escaped_field(std::string_view field);

void write_trace_row(std::ostream& out, int64_t t_ms, std::string_view handler, const Trainer& t,
                     const ScriptedDevice& device);

}  // namespace velorin
