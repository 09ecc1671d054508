#include <gtest/gtest.h>

#include <limits>

#include "texts/number_format.h"

namespace velorin {
namespace {

struct PatternCase {
    double value;
    const char* pattern;
    char separator;
    const char* expected;
};

TEST(NumberFormat, PatternsRoundTheExactValueHalfAwayFromZero) {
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

TEST(NumberFormat, GeneralConversionIsTheShortestForm) {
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
        EXPECT_EQ(static_cast<float>(std::stod(text)), v) << text;
        EXPECT_EQ(text.find(','), std::string::npos);
    }
    EXPECT_EQ(round_trip_text(static_cast<double>(2.508f)), "2.5079999");
}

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
