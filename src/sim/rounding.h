#pragma once
// Rounding to a whole number, as the step, the scan and the windows round
// their figures.

#include <cmath>
#include <cstdint>

namespace velorin {

// Below 2^52 a double may have a fraction; from there on every double is whole.
inline constexpr double kFirstWholeOnlyDouble = 4503599627370496.0;

// Round half away from zero, to a whole number, as the C standard's round().
// Done here because the step and the scan round every turn and the library's
// is a call away, and so that every platform gives the same: MinGW's round()
// gives 1 for 0.49999999999999994.
inline double round_half_away(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude < kFirstWholeOnlyDouble)) return x;  // whole already, inf or NaN
    double whole = static_cast<double>(static_cast<int64_t>(magnitude));
    if (magnitude - whole >= 0.5) whole += 1;  // the difference is exact
    return std::copysign(whole, x);
}

// Round half to even, to a whole number. Adding 2^52 leaves no room for a
// fraction, so the processor rounds the sum as nearbyint() would: to
// nearest, ties to even (the program never changes the rounding mode).
inline double round_half_even(double x) {
    const double magnitude = std::fabs(x);
    const double r = magnitude < kFirstWholeOnlyDouble
                         ? std::copysign((magnitude + kFirstWholeOnlyDouble) - kFirstWholeOnlyDouble, x)
                         : x;
    // A small negative value rounds to +0, never -0, as the traces and the
    // files have always shown it.
    return r == 0 && x != 0 ? 0.0 : r;
}

}  // namespace velorin
