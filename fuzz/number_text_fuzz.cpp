// The conversions from numbers to screen and file texts, on any double
// (NaN, infinities, subnormals, the extremes) and the program's kind of
// format patterns: no crash, and the text reads back to the value where the
// text can hold it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "texts/number_format.h"
#include "texts/round_trip_text.h"

using namespace velorin;

namespace {

bool digits_only(const std::string& s, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// A pattern as the program writes them: "#" and "0" before an optional point,
// "0" or "#" after it.
std::string pattern_of(uint8_t shape, int& zeros, int& decimals) {
    zeros = shape & 0x7;
    decimals = (shape >> 3) % 10;
    std::string pattern = "##" + std::string(static_cast<size_t>(zeros), '0');
    if (decimals > 0) pattern += "." + std::string(static_cast<size_t>(decimals), (shape & 0x80) ? '#' : '0');
    return pattern;
}

void check_format(double value, uint8_t shape, char sep) {
    int zeros = 0, decimals = 0;
    const std::string text = format_number(value, pattern_of(shape, zeros, decimals), sep);
    if (!std::isfinite(value) || std::fabs(value) >= 1e300) {  // shown in the general form
        if (text.empty()) std::abort();
        return;
    }
    // A pattern without a zero shows nothing at all for a value that rounds
    // to zero, as "##" does.
    if (text.empty()) {
        if (zeros != 0 || decimals != 0 || round_half_away(std::fabs(value)) != 0) std::abort();
        return;
    }
    const size_t start = text[0] == '-' ? 1 : 0;
    const size_t point = decimals > 0 ? text.find(sep) : text.size();
    if (point == std::string::npos || point - start < static_cast<size_t>(zeros) ||
        text.size() - point != static_cast<size_t>(decimals > 0 ? decimals + 1 : 0) ||
        !digits_only(text, start, point) || !digits_only(text, point + (decimals > 0), text.size()))
        std::abort();
    const auto back = parse_number(text, sep);
    if (!back) std::abort();
    if (*back == 0 && start == 1) std::abort();  // no "-0.0"
    // Rounded to the pattern's decimals: at most half a last place away, and
    // what a double of that size can tell apart.
    const double half = 0.5 * std::pow(10.0, -decimals);
    if (std::fabs(*back - value) > half * (1 + 1e-9) + 4e-16 * std::fabs(value)) std::abort();
}

void check_general(double value, char sep) {
    const std::string as_double = number_text(value, sep);
    const std::string as_float = number_text(static_cast<float>(value), sep);
    if (as_double.empty() || as_float.empty()) std::abort();
    // Fifteen digits of the very largest doubles round past the largest one.
    if (!std::isfinite(value) || std::fabs(value) < 1e-300 || std::fabs(value) > 1e300) return;
    const auto back = parse_number(as_double, sep);
    if (!back || std::fabs(*back - value) > 1e-14 * std::fabs(value)) std::abort();
    // The round-trip form of files and traces gives the float back exactly.
    const auto single = static_cast<float>(value);
    if (std::isfinite(single) && single != 0) {
        const auto exact = parse_number(round_trip_text(single), '.');
        if (!exact || static_cast<float>(*exact) != single) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < sizeof(double) + 1) return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const uint8_t shape = data[sizeof value];
    const char sep = (size > sizeof value + 1 && (data[sizeof value + 1] & 1)) ? ',' : '.';
    check_format(value, shape, sep);
    check_general(value, sep);
    // The rounding helpers stay whole numbers next to the value.
    if (std::isfinite(value)) {
        const double away = round_half_away(value), even = round_half_even(value);
        if (away != std::floor(away) || even != std::floor(even) || std::fabs(away - value) > 0.5 ||
            std::fabs(even - value) > 0.5)
            std::abort();
    }
    return 0;
}
