/*
 * Rounds doubles to whole numbers and prints them with up to nine significant digits, enough for a
 * 32-bit float to survive the round trip.
 */
#include "sim/rounding.h"

#include <array>
#include <charconv>
#include <cmath>

namespace velorin {

double round_half_away(double x) { return std::round(x); }

double round_half_even(double x) {
    double below = std::floor(x);
    double rest = x - below;
    if (rest > 0.5) return below + 1;
    if (rest < 0.5) return below;
    // A tie: 2.5 gives 2, 3.5 gives 4.
    return std::fmod(below, 2) == 0 ? below : below + 1;
}

std::string round_trip_text(double value) {
    std::array<char, 40> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 9);
    return std::string(buf.data(), res.ptr);
}

}  // namespace velorin
