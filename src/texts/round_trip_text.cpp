#include "texts/round_trip_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "texts/powers_of_ten.h"

namespace velorin {

namespace {

constexpr int kDigits = 9;

// The nine significant digits of a positive normal `magnitude`, rounded to
// nearest, as a whole number in [1e8, 1e9), with the decimal exponent of the
// first digit. The scaled value lies below 1e9 < 2^30, so it is off the exact
// product by at most 2^-24; the rounding it gives is the exact one unless the
// exact product is that close to a half, which the margin below leaves to the
// exact conversion (as it leaves the magnitudes where 10^k is not exact).
bool nine_digits(double magnitude, uint32_t& digits, int& exponent) {
    constexpr double kLow = 1e8, kHigh = 1e9, kTieMargin = 1e-6;
    exponent = decimal_exponent_estimate(magnitude);
    double scaled = scaled_by_power_of_ten(magnitude, kDigits - 1 - exponent);
    if (scaled >= kHigh) scaled = scaled_by_power_of_ten(magnitude, kDigits - 1 - ++exponent);
    else if (scaled < kLow) scaled = scaled_by_power_of_ten(magnitude, kDigits - 1 - --exponent);
    if (!(scaled >= kLow && scaled < kHigh)) return false;
    // Truncation is the floor of a positive value, and cheaper without
    // SSE4.1's rounding instruction.
    const auto below = static_cast<uint32_t>(scaled);
    const double fraction = scaled - below;  // exact: both below 2^30
    if (std::fabs(fraction - 0.5) < kTieMargin) return false;
    digits = below + (fraction > 0.5 ? 1 : 0);
    if (digits == static_cast<uint32_t>(kHigh)) {  // 999999999.7 carries into a new digit
        digits = static_cast<uint32_t>(kLow);
        ++exponent;
    }
    return true;
}

char* exact_round_trip_text(double value, char* out) {
    return std::to_chars(out, out + kRoundTripTextSize, value, std::chars_format::general, kDigits).ptr;
}

constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The two digits of `n` below 100.
const char* digit_pair(uint32_t n) { return &kDigitPairs[size_t{2} * n]; }

// The nine digits of `whole` in [1e8, 1e9), two at a time.
void write_nine_digits(uint32_t whole, char* out) {
    out[0] = static_cast<char>('0' + whole / 100000000);
    const uint32_t high = whole % 100000000 / 10000, low = whole % 10000;
    std::memcpy(out + 1, digit_pair(high / 100), 2);
    std::memcpy(out + 3, digit_pair(high % 100), 2);
    std::memcpy(out + 5, digit_pair(low / 100), 2);
    std::memcpy(out + 7, digit_pair(low % 100), 2);
}

}  // namespace

char* write_round_trip_text(double value, char* out) {
    if (value == 0) {  // "0", or "-0" for a negative zero
        if (std::signbit(value)) *out++ = '-';
        *out++ = '0';
        return out;
    }
    // The exact conversion keeps infinities, NaNs, subnormals and the
    // magnitudes outside [1e-14, 1e30], which the trace hardly ever meets.
    const double magnitude = std::fabs(value);
    uint32_t whole = 0;
    int exponent = 0;
    if (!(magnitude >= 1e-14 && magnitude <= 1e30) || !nine_digits(magnitude, whole, exponent))
        return exact_round_trip_text(value, out);

    // The copies below move whole blocks of kBlock digits (more than are
    // kept) and then step over what was kept; `out` has room for them.
    constexpr int kBlock = 8;
    char digits[kDigits + kBlock] = {};
    write_nine_digits(whole, digits);
    int significant = kDigits;  // "%g" drops the trailing zeros
    while (digits[significant - 1] == '0') --significant;

    if (value < 0) *out++ = '-';
    if (exponent < -4 || exponent >= kDigits) {  // d.ddde+xx
        *out++ = digits[0];
        if (significant > 1) {
            *out = '.';
            std::memcpy(out + 1, digits + 1, kBlock);
            out += significant;
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int e = std::abs(exponent);
        if (e >= 100) *out++ = static_cast<char>('0' + e / 100);
        std::memcpy(out, digit_pair(static_cast<uint32_t>(e % 100)), 2);
        return out + 2;
    }
    if (exponent < 0) {  // 0.000ddd
        const int zeros = -exponent - 1;
        out[0] = '0';
        out[1] = '.';
        std::memset(out + 2, '0', 3);
        std::memcpy(out + 2 + zeros, digits, kDigits);
        return out + 2 + zeros + significant;
    }
    const int integer = exponent + 1;  // ddd.ddd
    std::memcpy(out, digits, kDigits);
    if (significant <= integer) return out + integer;
    out[integer] = '.';
    std::memcpy(out + integer + 1, digits + integer, kBlock);
    return out + significant + 1;
}

std::string round_trip_text(double value) {
    char text[kRoundTripTextSize];
    return std::string(text, write_round_trip_text(value, text));
}

}  // namespace velorin
