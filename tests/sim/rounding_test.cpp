#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "sim/rounding.h"
#include "texts/round_trip_text.h"

namespace velorin {
namespace {

// printf's "%.9g", except that a NaN keeps its sign as the traces have always
// written it (not every C library's printf shows the sign of a NaN).
std::string printf_text(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// The fast digits must give printf's bytes wherever they are taken; the cases
// below sit on the edges of what they take.
TEST(RoundTripText, EdgeCasesMatchPrintf) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> values = {
        0.0, -0.0, inf, -inf, nan, -nan, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, DBL_MAX, DBL_MIN, DBL_TRUE_MIN,
        1e-5, 1e-4, 1e8, 1e9, 99999.9995, 0.000099999999, 0.0000999999995, 999999999.0, 999999999.5,
        999999999.49, 999999999.51, 123456789.5, 123456788.5, 0.5, 1.5, 2.5, 0.1, 1.0 / 3, 2.0 / 3,
        1e-14, 1e-15, 1e30, 1.0000001e30, 9.9999999e-15, 16777217.0, 1234567936.0,
        static_cast<double>(2.508f), static_cast<double>(201.6f), static_cast<double>(0.1f),
        std::nextafter(1e8, 0.0), std::nextafter(1e9, 0.0), std::nextafter(1e-4, 0.0), std::nextafter(1e-5, 0.0),
    };
    for (int e = -45; e <= 38; ++e) {
        const double p = std::pow(10.0, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, inf),
                                     static_cast<double>(static_cast<float>(p)), -p, 9.999999995 * p,
                                     1.000000005 * p, 9.9999999949 * p, 9.9999999951 * p});
    }
    for (double v : values) EXPECT_EQ(round_trip_text(v), printf_text(v)) << std::hexfloat << v;
}

// A tie only shows in the tenth digit of an exact decimal value: floats with
// ten significant digits and a 5 at the end (and their neighbours).
TEST(RoundTripText, TiesInTheTenthDigitMatchPrintf) {
    for (uint32_t n = 0; n < 2000; ++n) {
        for (int shift = 0; shift <= 40; ++shift) {
            const double tie = std::ldexp(2.0 * n + 1, -shift - 1);  // ends in 5 once shift + 1 digits out
            for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)})
                ASSERT_EQ(round_trip_text(v), printf_text(v)) << std::hexfloat << v;
        }
    }
    for (double v : {1000000005.0, 1234567895.0, 9999999995.0, 0.0001220703125, 1.0000000050000000, 0.1234567895})
        EXPECT_EQ(round_trip_text(v), printf_text(v)) << std::hexfloat << v;
}

TEST(RoundTripText, RandomFloatsAndDoublesMatchPrintf) {
    std::mt19937_64 random(12);
    for (int i = 0; i < 150'000; ++i) {
        const auto f = std::bit_cast<float>(static_cast<uint32_t>(random()));
        ASSERT_EQ(round_trip_text(f), printf_text(f)) << std::hexfloat << f;
    }
    // The magnitudes the trace meets, evenly over their exponents.
    std::uniform_real_distribution<double> exponent(-16, 32);
    for (int i = 0; i < 100'000; ++i) {
        const double v = (i % 2 ? -1 : 1) * std::pow(10.0, exponent(random));
        const auto f = static_cast<float>(v);
        ASSERT_EQ(round_trip_text(v), printf_text(v)) << std::hexfloat << v;
        ASSERT_EQ(round_trip_text(f), printf_text(f)) << std::hexfloat << f;
    }
    for (int i = 0; i < 100'000; ++i) {
        const auto d = std::bit_cast<double>(static_cast<uint64_t>(random()));
        ASSERT_EQ(round_trip_text(d), printf_text(d)) << std::hexfloat << d;
    }
}

// The rounding as the traces were first made with it: floor, then the rest
// against one half, ties to the even neighbour.
double floor_and_compare(double x) {
    const double below = std::floor(x);
    const double rest = x - below;
    if (rest > 0.5) return below + 1;
    if (rest < 0.5) return below;
    return std::fmod(below, 2) == 0 ? below : below + 1;
}

// Ties, values near ties, whole numbers up to 2^39, the edges of 2^52 and
// random floats of every magnitude.
std::vector<double> rounding_cases() {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.3,
                                  -0.49999999999999994, 4503599627370495.5, -4503599627370495.5, 4503599627370496.0,
                                  4503599627370497.0, 2251799813685248.5, 1e300, -1e300, inf, -inf,
                                  std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
                                  -DBL_MIN};
    std::mt19937_64 random(12);
    for (int i = 0; i < 100000; ++i) {
        const double whole = std::ldexp(static_cast<double>(random() % 2000000) - 1000000, static_cast<int>(random() % 20));
        values.push_back(whole + 0.5);  // ties
        values.push_back(whole + std::uniform_real_distribution<double>(-1, 1)(random));
        values.push_back(static_cast<float>(std::bit_cast<double>(random())));
    }
    return values;
}

void expect_same_bits(double expected, double got, double x) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << x;
    } else {
        EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(expected)) << std::hexfloat << x;
    }
}

TEST(RoundHalfEven, GivesTheSameBitsAsFloorAndCompare) {
    for (double x : rounding_cases()) expect_same_bits(floor_and_compare(x), round_half_even(x), x);
}

// round() as the C standard defines it, on the magnitude, whose distance to
// its floor is exact. Not the C library's own: MinGW's gives 1 for
// 0.49999999999999994, where glibc and the standard give 0.
double floor_and_compare_away(double x) {
    const double magnitude = std::fabs(x);
    const double below = std::floor(magnitude);
    return std::copysign(magnitude - below >= 0.5 ? below + 1 : below, x);
}

TEST(RoundHalfAway, GivesTheSameBitsAsFloorAndCompare) {
    struct Case {
        double x, rounded;
    };
    for (const Case& c : {Case{0.5, 1}, Case{-0.5, -1}, Case{2.5, 3}, Case{-2.5, -3}, Case{0.49999999999999994, 0},
                          Case{-0.3, -0.0}, Case{4503599627370495.5, 4503599627370496.0}})
        expect_same_bits(c.rounded, round_half_away(c.x), c.x);
    for (double x : rounding_cases()) expect_same_bits(floor_and_compare_away(x), round_half_away(x), x);
}

}  // namespace
}  // namespace velorin
