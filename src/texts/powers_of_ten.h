#pragma once
// Scaling by powers of ten in one exact step, for the number texts.

#include <bit>
#include <cstdint>

namespace velorin {

// Exact in double up to 1e22.
inline constexpr double kPowersOfTen[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr int kLargestExactPowerOfTen = 22;

// magnitude * 10^k in one correctly rounded multiplication or division by an
// exact power of ten, so within half a unit in the last place of the result;
// -1 where 10^|k| is not exact.
inline double scaled_by_power_of_ten(double magnitude, int k) {
    if (k > kLargestExactPowerOfTen || k < -kLargestExactPowerOfTen) return -1;
    return k >= 0 ? magnitude * kPowersOfTen[k] : magnitude / kPowersOfTen[-k];
}

// The decimal exponent of a positive normal `magnitude` (floor of its
// logarithm) from its binary exponent, possibly one off: callers check it.
inline int decimal_exponent_estimate(double magnitude) {
    const int binary_exponent = static_cast<int>((std::bit_cast<uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
    return (binary_exponent * 78913) >> 18;  // floor(binary_exponent * log10(2))
}

}  // namespace velorin
