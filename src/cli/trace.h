#pragma once
// The trace of velorin-sim: CSV, one row after every scan, step, clock tick,
// sampling tick and scenario event.

#include <cstdint>
#include <ostream>
#include <string_view>

namespace velorin {

class Trainer;
class ScriptedDevice;

extern const char* const kTraceHeader;

void write_trace_row(std::ostream& out, int64_t t_ms, std::string_view handler, const Trainer& t,
                     const ScriptedDevice& device);

}  // namespace velorin
