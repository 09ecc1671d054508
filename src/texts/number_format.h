#pragma once
// Number texts, one implementation for the whole program. Screen texts take
// the decimal separator of the user's regional settings; files always use a
// period. Nothing here depends on the C library's locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>


namespace velorin {

// Format patterns such as "##0.0", "###0.00", "####.0": as many decimals as
// the pattern has digits after its point, at least as many integer digits as
// it has zeros before the point, no thousands separator, a leading minus for
// negative values. Rounds the exact value half away from zero.
struct NumberPattern {
    int decimals = 0;
    int least_integer_digits = 0;

    constexpr explicit NumberPattern(std::string_view pattern) {
        bool after_point = false;
        for (char c : pattern) {
            if (c == '.') after_point = true;
            else if (after_point) ++decimals;
            else if (c == '0') ++least_integer_digits;
        }
    }
};

// The text of `value` in `pattern`, written over `text` (whose storage is
// reused, so a caption built again allocates nothing).
void format_number(std::string& text, double value, NumberPattern pattern, char decimal_separator);
std::string format_number(double value, NumberPattern pattern, char decimal_separator);
inline std::string format_number(double value, std::string_view pattern, char decimal_separator) {
    return format_number(value, NumberPattern(pattern), decimal_separator);
}

// A number as a pattern shows it, kept as the signed whole number of the
// pattern's last places (12.345 in "##0.00" shows as 1235 hundredths, -0.004
// as 0): its text and the number that text reads back as come from it
// without rounding again. Nothing where the text is no such number (not
// finite, 1e300 or more, a magnitude past 2^31 - 1 of the last places, a
// pattern of more than 9 decimals).
std::optional<int32_t> shown_units(double value, NumberPattern pattern);
// The text of `units`: what format_number writes of the value they stand for.
void format_units(std::string& text, int32_t units, NumberPattern pattern, char decimal_separator);
// The number the text of `units` reads as (parse_number of it).
double units_value(int32_t units, NumberPattern pattern);

// The general number-to-text conversion: the shortest form with at most 7
// significant digits (single precision) or 15 (double), no trailing zeros,
// a minus sign only for negative numbers, exponent form for very large or
// very small magnitudes ("1.5E-07").
std::string number_text(float value, char decimal_separator);
std::string number_text(double value, char decimal_separator);

// Reads a number typed by the user or held in a cell: optional blanks, an
// optional sign, digits with at most one decimal separator (a digit before it
// is optional). `General` also takes an exponent and blanks after it (the
// form files and the general conversion may hold); `Typed` takes nothing
// after the digits, as a test's period and duration and the cells of an
// exported table are read.
enum class NumberForm { General, Typed };
std::optional<double> parse_number(std::string_view text, char decimal_separator,
                                   NumberForm form = NumberForm::General);

}  // namespace velorin
