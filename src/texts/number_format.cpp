/*
 * Turns numbers into text and text back into numbers. Pattern output first tries scaled_whole,
 * which rounds the scaled value to a small integer, and falls back to the long decimal expansion
 * of fixed_digits when that integer is too large or too near a tie. shown_units takes the same two
 * steps but keeps the integer, from which format_units and units_value then work. The general form
 * has a similar pair: rounded_mantissa, then a scientific to_chars.
 */
#include "texts/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "texts/powers_of_ten.h"

namespace velorin {

namespace {

// Fixed-point digits of |value| with `decimals` places, rounded half away
// from zero, from the exact decimal expansion, written into `out` (no sign).
// Returns the length.
size_t fixed_digits(double magnitude, int decimals, char* out, size_t size) {
    // Extra digits decide: a tie shows as a 5 followed by zeros only.
    constexpr int kGuard = 25;
    std::array<char, 400> wide{};
    const auto res = std::to_chars(wide.data(), wide.data() + wide.size(), magnitude, std::chars_format::fixed,
                                   decimals + kGuard);
    // Drops the guard digits, and with no decimals the point as well. 12.5 becomes "12." and 25
    // digits, 28 characters, so keep is 28 - 25 - 1 = 2; the digit after the point, '5', then
    // rounds 12 up to 13.
    const size_t keep = static_cast<size_t>(res.ptr - wide.data()) - kGuard - (decimals == 0 ? 1 : 0);
    const bool round_up = wide[keep + (decimals == 0 ? 1 : 0)] >= '5';
    size_t n = std::min(keep, size);
    std::copy(wide.data(), wide.data() + n, out);
    // The carry runs leftwards over nines and steps across the point: 9.96 to one decimal is cut
    // to "9.9", turns into "0.0" with the carry left over, and the shift below makes it "10.0".
    // That shift needs one free character in `out`.
    if (round_up) {
        size_t i = n;
        while (i > 0) {
            char& c = out[i - 1];
            if (c == '.') {
                --i;
                continue;
            }
            if (c != '9') {
                ++c;
                break;
            }
            c = '0';
            --i;
        }
        if (i == 0) {  // carried past the first digit
            std::copy_backward(out, out + n, out + n + 1);
            out[0] = '1';
            ++n;
        }
    }
    return n;
}

// The `significant` leading digits of `magnitude`, rounded, and its decimal
// exponent, by integer arithmetic; false where that cannot be trusted (many
// digits, extreme exponents, values close to a rounding tie).
bool rounded_mantissa(double magnitude, int significant, char* mantissa, int& exponent) {
    // Fifteen digits are refused here, so number_text of a double goes through to_chars and only
    // the seven digits of a float come further.
    if (significant > 9 || magnitude < 1e-200 || magnitude > 1e200) return false;
    exponent = decimal_exponent_estimate(magnitude);
    auto scale = [&](int e) { return scaled_by_power_of_ten(magnitude, significant - 1 - e); };
    const double low = kPowersOfTen[significant - 1], high = kPowersOfTen[significant];
    // For 15 and seven digits the estimate is 0, which scales to 15000000, not below `high`;
    // exponent 1 then gives 1500000. A scale of -1 ends in refusal by the range check.
    double scaled = scale(exponent);
    if (scaled < low) scaled = scale(--exponent);  // the estimate may be one off
    else if (scaled >= high) scaled = scale(++exponent);
    if (scaled < low || scaled >= high) return false;
    const double below = std::floor(scaled), fraction = scaled - below;
    if (std::fabs(fraction - 0.5) < 1e-6) return false;
    auto whole = static_cast<uint64_t>(fraction > 0.5 ? below + 1 : below);
    // 9999999.7 rounds to 10000000, eight digits where seven are wanted; it becomes 1000000 with
    // the exponent one higher, so to_chars below fills exactly `significant` characters.
    if (whole >= static_cast<uint64_t>(high)) {
        whole /= 10;
        ++exponent;
    }
    std::to_chars(mantissa, mantissa + significant, whole);
    return true;
}

// |value| * 10^decimals rounded to a whole number below 1e9: away from a
// tie, plain rounding of the scaled value is exact (its error is under
// 2e-7). Nothing for ties, larger values and patterns longer than the text
// buffer, which take the exact expansion.
constexpr int kScaledDecimals = 9, kScaledIntegerDigits = 16;
constexpr size_t kScaledTextSize = 1 + kScaledIntegerDigits + 1 + kScaledDecimals;
std::optional<uint32_t> scaled_whole(double value, NumberPattern pattern) {
    if (pattern.decimals > kScaledDecimals || pattern.least_integer_digits > kScaledIntegerDigits) return std::nullopt;
    const double scaled = std::fabs(value) * kPowersOfTen[pattern.decimals];
    // Written as a negation so that NaN, which is not less than anything, is turned away along
    // with infinities and large values.
    if (!(scaled < 1e9)) return std::nullopt;
    const double below = std::floor(scaled);
    const double fraction = scaled - below;
    if (std::fabs(fraction - 0.5) <= 1e-6) return std::nullopt;
    return static_cast<uint32_t>(fraction > 0.5 ? below + 1 : below);
}

// The text of a whole number of the pattern's last places, written from the
// right, ending at `end`; returns where it begins.
const char* whole_text(uint32_t rounded, bool negative, NumberPattern pattern, char sep, char* end) {
    char* at = end;
    uint32_t rest = rounded;
    // Lowest digits first, with zeros once `rest` runs out: 1235 with two decimals gives '5', '3',
    // the separator, '2', '1', which reads 12.35.
    for (int i = 0; i < pattern.decimals; ++i, rest /= 10) *--at = static_cast<char>('0' + rest % 10);
    if (pattern.decimals > 0) *--at = sep;
    // Zeros are added only up to the pattern's minimum, so 5 is ".5" in "####.0" and "0.5" in
    // "##0.0".
    for (int i = 0; rest > 0 || i < pattern.least_integer_digits; ++i, rest /= 10)
        *--at = static_cast<char>('0' + rest % 10);
    if (negative && rounded != 0) *--at = '-';  // no minus on a value that rounds to zero
    return at;
}

const char* scaled_text(double value, NumberPattern pattern, char sep, char* end) {
    const auto rounded = scaled_whole(value, pattern);
    return rounded ? whole_text(*rounded, value < 0, pattern, sep, end) : nullptr;
}

// Gets the leading digits and a decimal exponent, then lays them out in one of three forms. Zero
// leaves first, so a negative zero is "0" as well.
std::string general_text(double value, int significant, char sep) {
    if (value == 0) return "0";
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
    char mantissa[24];
    size_t digits = static_cast<size_t>(significant);
    int exponent = 0;
    if (!rounded_mantissa(std::fabs(value), significant, mantissa, exponent)) {
        char sci[40];
        const auto res = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific,
                                       significant - 1);
        // d.ddddde[+-]xx: the mantissa digits without the point, and the exponent.
        digits = 0;
        const char* p = sci;
        for (; *p != 'e'; ++p)
            if (*p != '.') mantissa[digits++] = *p;
        // from_chars takes a minus but no plus, so the plus is stepped over: "e+07" is read from
        // the 0, "e-07" from the minus.
        std::from_chars(p + (p[1] == '+' ? 2 : 1), res.ptr, exponent);
    }
    while (digits > 1 && mantissa[digits - 1] == '0') --digits;

    char out[48];
    size_t n = 0;
    if (value < 0) out[n++] = '-';
    // With seven digits 1234567 (exponent 6) stays plain and 12345678 becomes 1.234568E+07;
    // 0.00001 (exponent -5) stays plain and 0.0000015 becomes 1.5E-06.
    if (exponent >= significant || exponent < -5) {
        out[n++] = mantissa[0];
        if (digits > 1) {
            out[n++] = sep;
            for (size_t i = 1; i < digits; ++i) out[n++] = mantissa[i];
        }
        out[n++] = 'E';
        out[n++] = exponent < 0 ? '-' : '+';
        const int e = std::abs(exponent);
        if (e >= 100) out[n++] = static_cast<char>('0' + e / 100);
        out[n++] = static_cast<char>('0' + e / 10 % 10);
        out[n++] = static_cast<char>('0' + e % 10);
    } else if (exponent < 0) {
        out[n++] = '0';
        out[n++] = sep;
        for (int i = 0; i < -exponent - 1; ++i) out[n++] = '0';
        for (size_t i = 0; i < digits; ++i) out[n++] = mantissa[i];
    } else {
        // Trailing zeros were cut from the mantissa, so those of the integer part are put back:
        // 1200 arrives as "12" with exponent 3 and four places to fill.
        const size_t whole = static_cast<size_t>(exponent) + 1;
        for (size_t i = 0; i < whole; ++i) out[n++] = i < digits ? mantissa[i] : '0';
        if (digits > whole) {
            out[n++] = sep;
            for (size_t i = whole; i < digits; ++i) out[n++] = mantissa[i];
        }
    }
    return std::string(out, n);
}

}  // namespace

void format_number(std::string& text, double value, NumberPattern pattern, char sep) {
    char buffer[kScaledTextSize];
    char* const end = buffer + sizeof buffer;
    if (const char* begin = scaled_text(value, pattern, sep, end)) {
        text.assign(begin, static_cast<size_t>(end - begin));
        return;
    }
    if (!std::isfinite(value) || std::fabs(value) >= 1e300) {
        text = general_text(value, 15, sep);
        return;
    }

    const int decimals = pattern.decimals;
    char digits[400];
    const size_t length = fixed_digits(std::fabs(value), decimals, digits, sizeof digits);
    const size_t dot = decimals > 0 ? length - static_cast<size_t>(decimals) - 1 : length;
    size_t first = 0;  // the integer part without its leading zeros
    while (first < dot && digits[first] == '0') ++first;
    // True when nothing but zeros is left after rounding, which suppresses the minus: -1e-12 with
    // ten decimals is written without one.
    bool zero = first == dot;
    for (size_t i = dot + 1; zero && i < length; ++i) zero = digits[i] == '0';

    char out[420];
    size_t n = 0;
    if (value < 0 && !zero) out[n++] = '-';
    for (size_t pad = dot - first; pad < static_cast<size_t>(pattern.least_integer_digits); ++pad) out[n++] = '0';
    for (size_t i = first; i < dot; ++i) out[n++] = digits[i];
    if (decimals > 0) {
        out[n++] = sep;
        for (size_t i = dot + 1; i < length; ++i) out[n++] = digits[i];
    }
    text.assign(out, n);
}

std::string format_number(double value, NumberPattern pattern, char sep) {
    std::string text;
    format_number(text, value, pattern, sep);
    return text;
}

std::optional<int32_t> shown_units(double value, NumberPattern pattern) {
    if (const auto rounded = scaled_whole(value, pattern))
        return value < 0 ? -static_cast<int32_t>(*rounded) : static_cast<int32_t>(*rounded);
    // The limits are tested again because scaled_whole gives no reason for refusing. 0.125 in
    // "0.00" is a tie that goes on: "0.13" is read back below as 13.
    if (!std::isfinite(value) || std::fabs(value) >= 1e300 || pattern.decimals > kScaledDecimals ||
        pattern.least_integer_digits > kScaledIntegerDigits)
        return std::nullopt;
    // A tie or a large value: the digits of the exact expansion, as format_number writes them.
    char digits[400];
    const size_t length = fixed_digits(std::fabs(value), pattern.decimals, digits, sizeof digits);
    int64_t whole = 0;
    for (size_t i = 0; i < length; ++i) {
        if (digits[i] == '.') continue;
        whole = whole * 10 + (digits[i] - '0');
        // Checked after each digit, so `whole` never passes 21474836479 and the 64-bit product
        // cannot overflow.
        if (whole > INT32_MAX) return std::nullopt;
    }
    return static_cast<int32_t>(value < 0 ? -whole : whole);
}

// The pattern must keep to the limits shown_units enforces, since the buffer holds no more and
// nothing is checked here.
void format_units(std::string& text, int32_t units, NumberPattern pattern, char sep) {
    char buffer[kScaledTextSize];
    char* const end = buffer + sizeof buffer;
    // Negating as unsigned is defined even for INT32_MIN, where negating the signed value would
    // overflow.
    const uint32_t magnitude = units < 0 ? 0u - static_cast<uint32_t>(units) : static_cast<uint32_t>(units);
    const char* begin = whole_text(magnitude, units < 0, pattern, sep, end);
    text.assign(begin, static_cast<size_t>(end - begin));
}

// Both operands are exact doubles, so the single division yields the double nearest the decimal
// text: 1235 with two decimals gives 12.35.
double units_value(int32_t units, NumberPattern pattern) { return units / kPowersOfTen[pattern.decimals]; }

std::string number_text(float value, char sep) { return general_text(value, 7, sep); }
std::string number_text(double value, char sep) { return general_text(value, 15, sep); }

// Copies the text into `normal` piece by piece, because from_chars wants a period and refuses a
// leading plus. A second separator stops the scan and is refused by the length check.
std::optional<double> parse_number(std::string_view text, char sep, NumberForm form) {
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos) return std::nullopt;
    size_t e = form == NumberForm::General ? text.find_last_not_of(" \t") : text.size() - 1;
    text = text.substr(b, e - b + 1);

    std::string normal;  // in the form from_chars reads
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-') normal += '-';
        ++i;
    }
    bool digits = false, seen_separator = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            normal += c;
            digits = true;
        } else if (c == sep && !seen_separator) {
            normal += '.';
            seen_separator = true;
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    if (form == NumberForm::General && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
        bool exp_digits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            normal += text[i];
            exp_digits = true;
        }
        if (!exp_digits) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    // ".5" becomes "0.5" and "-.5" becomes "-0.5"; inserting at the point keeps the minus in
    // front.
    if (normal.starts_with('.') || normal.starts_with("-.")) normal.insert(normal.find('.'), "0");
    double value = 0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec != std::errc{} || end != normal.data() + normal.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace velorin
