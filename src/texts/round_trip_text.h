#pragma once
// The text of a number to the nine significant digits that bring a 32-bit
// float back unchanged.

#include <cstddef>
#include <string>

namespace velorin {

// A float in the form of printf's "%.9g" with a period, so that a 32-bit value
// round-trips (files, traces, diagnostics).
std::string round_trip_text(double value);

// The same text written at `out`, which has room for kRoundTripTextSize
// characters; returns the end of the text.
constexpr size_t kRoundTripTextSize = 32;
char* write_round_trip_text(double value, char* out);

}  // namespace velorin
