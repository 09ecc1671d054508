/*
 * Checks the conversion between numbers and their texts in both directions: patterns, the general
 * short form, typed input, units of the last shown place, and the rounding helpers. Tables pin
 * chosen ties, carries and signs, while reference_text works out the expected text independently
 * for the thousands of values that many_values draws. The generators have fixed seeds, so a
 * failure comes back on the next run of the same build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "texts/number_format.h"
#include "sim/rounding.h"
#include "texts/round_trip_text.h"

namespace velorin {
namespace {

struct PatternCase {
    double value;
    const char* pattern;
    char separator;
    const char* expected;
};

TEST(NumberFormat, PatternsRoundTheExactValueHalfAwayFromZero) {
    // Values cast from float carry the float's own binary value into the double, and it is that
    // value, not the decimal written here, that is rounded.
    const PatternCase cases[] = {
        {static_cast<double>(201.6f), "#####0.0", ',', "201,6"},
        {-1620, "##0", '.', "-1620"},
        {0, "##0.0", ',', "0,0"},
        {0.5, "####.0", '.', ".5"},              // no digit before the separator below 1
        {1500.25, "####.0", '.', "1500.3"},      // an exact tie goes away from zero
        {3.125, "###0.00", '.', "3.13"},         // where printf would give 3.12
        {static_cast<double>(3.675f), "###0.00", '.', "3.67"},  // the float lies below the tie
        {-2.5, "##0", '.', "-3"},
        {2.5, "##0", ',', "3"},
        {-0.04, "##0.0", '.', "0.0"},            // no minus on a value that rounds to zero
        {8, "#0.00", ',', "8,00"},
        {1.005, "##0.00", '.', "1.00"},          // 1.00499999... in binary
        {9.96, "##0.0", '.', "10.0"},            // carry into a new integer digit
        {123456789, "##0", '.', "123456789"},
        {0.0125, "##0.000", ',', "0,013"},
        {-12.5, "#0.0", ',', "-12,5"},
        {0.5, "##0", '.', "1"},
        {-0.5, "##0", '.', "-1"},
        {99.5, "#0", '.', "100"},                // a tie that carries into a new digit
        {0.05, "###0.0", '.', "0.1"},            // 0.05000000000000000277 is just above the tie
        {0.25, "0.0", '.', "0.3"},
        {1e12 + 0.5, "##0", '.', "1000000000001"},
        {0.05, "#0.00", '.', "0.05"},
        {0.004, "##0.000", ',', "0,004"},
        {0.0004, "##0.000", ',', "0,000"},
        {123.456, "###0", '.', "123"},
        {-7.25, "0.000", '.', "-7.250"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_number(c.value, c.pattern, c.separator), c.expected) << c.value << " " << c.pattern;
}

// Half away from zero on printf's exact digits (40 more than are kept), the
// way a reader checks a table by hand.
std::string reference_text(double value, const NumberPattern& pattern, char separator) {
    // With forty digits past the last kept one, printf's own rounding happens far from the digit
    // that decides here.
    constexpr int kGuard = 40;
    // A double has at most 309 integer digits; with the point, ten decimals and the guard digits
    // that still fits.
    char wide[512];
    const int n = std::snprintf(wide, sizeof wide, "%.*f", pattern.decimals + kGuard, std::fabs(value));
    // Cuts off the guard digits, and the point too when no decimals are kept. For 2.5 and "##0",
    // wide is "2.5" and 39 zeros, n is 42, and one character remains: "2".
    std::string digits(wide, static_cast<size_t>(n - kGuard - (pattern.decimals == 0 ? 1 : 0)));
    // The first dropped digit settles it alone, because an exact tie goes up in magnitude just as
    // anything above it does. In the example it is the 5, and "2" becomes "3".
    if (wide[n - kGuard] >= '5') {
        size_t i = digits.size();
        // Carries leftwards through nines and over the point. For 9.96 with one decimal, "9.9"
        // turns into "0.0", i reaches 0 and a 1 is put in front: "10.0".
        for (; i > 0; --i) {
            char& c = digits[i - 1];
            if (c == '.') continue;
            if (c != '9') break;
            c = '0';
        }
        if (i == 0) digits.insert(digits.begin(), '1');
        else ++digits[i - 1];
    }
    // Without a point find gives npos, and the minimum makes the whole string the integer part.
    const size_t point = std::min(digits.find('.'), digits.size());
    std::string integer = digits.substr(0, point);
    // Removes every leading zero, even the only one, so that 0.5 under "####.0" is left with no
    // integer digit. The padding below restores as many as the pattern demands.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (integer.size() < static_cast<size_t>(pattern.least_integer_digits))
        integer.insert(0, static_cast<size_t>(pattern.least_integer_digits) - integer.size(), '0');
    const std::string decimals = point < digits.size() ? digits.substr(point + 1) : "";
    // Looks at the rounded digits, not the value, so that -0.04 with one decimal is "0.0" without
    // a minus.
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + integer + (decimals.empty() ? "" : separator + decimals);
}

// 8,000 values for a pattern: magnitudes over many decades up to
// 10^`largest_exponent`, floats as the model holds them, and values on and
// beside the ties of the last kept digit, with both signs.
std::vector<double> many_values(NumberPattern pattern, std::mt19937_64& random, double largest_exponent) {
    // Drawing the exponent evenly gives each decade the same share; drawing the value itself would
    // leave hardly any small ones.
    std::uniform_real_distribution<double> exponent(-6, largest_exponent);
    std::uniform_int_distribution<int> whole(0, 99'999);
    const double step = std::pow(10.0, -pattern.decimals);
    std::vector<double> values;
    for (int i = 0; i < 8'000; ++i) {
        const double sign = i % 2 ? -1 : 1;
        // A whole number and a half of the last place: 312 with two decimals gives 3.125. Where
        // the step has no exact binary form, the product may fall just beside the tie.
        const double tie = (whole(random) + 0.5) * step;
        // The remainder by 4 picks the kind: a double, a float, a tie, or the double next to a
        // tie, which lies below it when i % 8 is 3 and above it when it is 7. The sign follows i's
        // parity, so doubles and ties are positive, floats and neighbours negative.
        values.push_back(sign * (i % 4 == 0   ? std::pow(10.0, exponent(random))
                                 : i % 4 == 1 ? static_cast<float>(std::pow(10.0, exponent(random)))
                                 : i % 4 == 2 ? tie
                                              : std::nextafter(tie, i % 8 == 3 ? 0.0 : 1e300)));
    }
    return values;
}

TEST(NumberFormat, PatternsMatchTheExactDigitsOverManyValues) {
    // The long patterns force zero padding to twenty integer digits and rounding at the tenth
    // decimal.
    const char* patterns[] = {"##0", "#0.0", "##0.0", "###0.00", "####.0", "##0.000", "0.0000", "#####0.0",
                              "0.000000000", "00000000000000000000.0", "0.0000000000"};
    // One generator serves all the patterns in turn, so adding or moving a pattern changes the
    // values that later ones get.
    std::mt19937_64 random(7);
    for (const char* text : patterns) {
        const NumberPattern pattern(text);
        for (double value : many_values(pattern, random, 12))
            ASSERT_EQ(format_number(value, pattern, ','), reference_text(value, pattern, ','))
                << std::hexfloat << value << " " << text;
    }
}

// A value kept as the units of its pattern's last place gives back the
// pattern's text and the number that text reads as, to the bit: what the
// test's recording keeps instead of its texts.
TEST(NumberFormat, ShownUnitsGiveThePatternsTextAndTheNumberItReadsAs) {
    const char* patterns[] = {"##0", "##0.0", "##0.00", "###0.00", "####0", "####.0", "0.0000", "0.000000000"};
    std::mt19937_64 random(11);
    for (const char* text : patterns) {
        const NumberPattern pattern(text);
        // Up to 10^11, so that some values exceed what units can hold and both outcomes of
        // shown_units occur.
        for (double value : many_values(pattern, random, 11)) {
            for (char sep : {',', '.'}) {
                const std::string shown = format_number(value, pattern, sep);
                // Units count the last shown place: 201.6 under "##0.0" is 2016. The limit tested
                // below lies half a unit above 2147483647, which leaves room for the rounding of
                // the product.
                const auto units = shown_units(value, pattern);
                const auto read = parse_number(shown, sep, NumberForm::Typed);
                ASSERT_TRUE(read) << shown;
                // Only a text past 2^31 - 1 of the last places is not kept as units.
                ASSERT_EQ(units.has_value(), std::fabs(*read) * std::pow(10.0, pattern.decimals) < 2147483647.5)
                    << std::hexfloat << value << " " << text;
                if (!units) continue;
                // Starts with other content to show that format_units replaces the string and does
                // not append to it.
                std::string again = "old text";
                format_units(again, *units, pattern, sep);
                ASSERT_EQ(again, shown) << std::hexfloat << value << " " << text;
                // Compared apart from the value, because -0.0 == 0.0 would hide a lost or added
                // sign.
                ASSERT_EQ(std::signbit(units_value(*units, pattern)), std::signbit(*read)) << shown;
                ASSERT_EQ(units_value(*units, pattern), *read) << shown;
            }
        }
    }
    // Values whose text is no number of units.
    for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), 1e300, -3e9})
        EXPECT_FALSE(shown_units(value, NumberPattern("##0"))) << value;
    EXPECT_EQ(shown_units(-0.004, NumberPattern("##0.00")), 0) << "a value that rounds to zero has no sign";
    EXPECT_EQ(shown_units(2147483647.0, NumberPattern("##0")), 2147483647);
}

TEST(NumberFormat, APatternWrittenOverAnOldCaptionLeavesNothingOfIt) {
    // Longer than the first texts written over it and with a sign, so leftovers would show. Each
    // pass then overwrites the one before, and "12345,3" follows the more than 300 digits of
    // 1e300.
    std::string caption = "-123456789,000 old caption";
    const NumberPattern pattern("##0.0");
    for (double value : {201.6, -0.04, 1e300, 12345.25}) {
        format_number(caption, value, pattern, ',');
        EXPECT_EQ(caption, format_number(value, "##0.0", ','));
    }
}

TEST(NumberFormat, GeneralConversionIsTheShortestForm) {
    // Floats show at most seven significant digits, which hides the tail of 201.6f and cuts 1/3 to
    // 0.3333333. Numbers with more than seven integer digits, and those that round below 0.00001,
    // take an exponent of at least two digits.
    EXPECT_EQ(number_text(0.0f, ','), "0");
    EXPECT_EQ(number_text(-0.0f, ','), "0");
    EXPECT_EQ(number_text(12.5f, ','), "12,5");
    EXPECT_EQ(number_text(12.5f, '.'), "12.5");
    EXPECT_EQ(number_text(-3.0f, '.'), "-3");
    EXPECT_EQ(number_text(201.6f, '.'), "201.6");  // not 201.600006
    EXPECT_EQ(number_text(4400.0f, '.'), "4400");
    EXPECT_EQ(number_text(1.0f / 3, '.'), "0.3333333");
    EXPECT_EQ(number_text(0.0001f, '.'), "0.0001");
    EXPECT_EQ(number_text(1.5e-7f, '.'), "1.5E-07");
    EXPECT_EQ(number_text(1234567.0f, '.'), "1234567");
    EXPECT_EQ(number_text(12345678.0f, '.'), "1.234568E+07");
    // The double sum is 0.30000000000000004, so the text for doubles also stops short of the
    // digits that would show the error.
    EXPECT_EQ(number_text(0.1 + 0.2, ','), "0,3");
    EXPECT_EQ(number_text(500.0, '.'), "500");
    EXPECT_EQ(number_text(9999999.6f, '.'), "1E+07");  // rounding carries into a new digit
    EXPECT_EQ(number_text(-1234.567f, ','), "-1234,567");
    EXPECT_EQ(number_text(static_cast<float>(201.6 - 0.3 * 12.5), '.'), "197.85");
    EXPECT_EQ(number_text(1e-5f, '.'), "0.00001");  // 9.99999975e-06 rounds up to the exponent -5
    EXPECT_EQ(number_text(1e-6f, '.'), "1E-06");
    EXPECT_EQ(number_text(3e20f, '.'), "3E+20");
}

TEST(NumberFormat, TypedNumbersFollowTheRegionalSeparator) {
    struct Case {
        const char* text;
        char separator;
        std::optional<double> expected;
    };
    // The separator that is not the regional one is refused, not taken for digit grouping. Spaces
    // around a number are allowed, but the whole text must be used up: "12a" and "1e" give nothing
    // rather than 12 or 1.
    const Case cases[] = {
        {"0,5", ',', 0.5},  {"0.5", '.', 0.5},  {"0,5", '.', std::nullopt}, {"1.5", ',', std::nullopt},
        {" -3 ", ',', -3},  {",5", ',', 0.5},   {"+7", '.', 7},             {"1e3", '.', 1000},
        {"", ',', std::nullopt}, {"  ", ',', std::nullopt}, {"abc", ',', std::nullopt},
        {"1,2,3", ',', std::nullopt}, {"12a", '.', std::nullopt}, {"-", '.', std::nullopt},
        {"1e", '.', std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_number(c.text, c.separator), c.expected) << '"' << c.text << '"';
}

TEST(NumberFormat, RoundTripTextKeepsAFloat) {
    const float values[] = {2.508f, -0.11f, 201.6f, 1e-9f, 4400.0f, 0.0f};
    for (float v : values) {
        const std::string text = round_trip_text(v);
        // The text is read as a double and then narrowed; it needs only enough digits to lead back
        // to the same float.
        EXPECT_EQ(static_cast<float>(std::stod(text)), v) << text;
        EXPECT_EQ(text.find(','), std::string::npos);
    }
    // The argument is a double, yet eight digits suffice, as they already single out the float it
    // came from.
    EXPECT_EQ(round_trip_text(static_cast<double>(2.508f)), "2.5079999");
}

// The two roundings part only at exact halves: 2.5 goes to the even 2 in one and to 3 in the
// other, while 3.5 goes up to 4 even under the first.
TEST(NumberFormat, HalfEvenRounding) {
    EXPECT_EQ(round_half_even(2.5), 2);
    EXPECT_EQ(round_half_even(3.5), 4);
    EXPECT_EQ(round_half_even(-2.5), -2);
    EXPECT_EQ(round_half_even(2.4999), 2);
    EXPECT_EQ(round_half_away(2.5), 3);
    EXPECT_EQ(round_half_away(-2.5), -3);
}

}  // namespace
}  // namespace velorin
