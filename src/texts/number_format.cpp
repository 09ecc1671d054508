#include "texts/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace velorin {

namespace {

// Decimal digits of |value| rounded half away from zero to `decimals` places,
// as an integer-part string and a fraction string.
void rounded_digits(double value, int decimals, std::string& integer_part, std::string& fraction) {
    // Extra digits decide the rounding of the exact binary value: a tie shows
    // as a 5 followed by zeros only, which to_chars' own rounding would send
    // to the even neighbour.
    constexpr int kGuard = 25;
    std::array<char, 512> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::fixed,
                             decimals + kGuard);
    std::string digits(buf.data(), res.ptr);
    size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string frac = digits.substr(point + 1, static_cast<size_t>(decimals));
    bool round_up = digits[point + 1 + static_cast<size_t>(decimals)] >= '5';
    std::string all = whole + frac;
    if (round_up) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<size_t>(i)] == '9') all[static_cast<size_t>(i--)] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[static_cast<size_t>(i)];
    }
    integer_part = all.substr(0, all.size() - static_cast<size_t>(decimals));
    fraction = all.substr(all.size() - static_cast<size_t>(decimals));
}

std::string general_text(double value, int significant, char sep) {
    if (value == 0 || !std::isfinite(value)) return value == 0 ? "0" : (std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf"));
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::scientific,
                             significant - 1);
    std::string sci(buf.data(), res.ptr);  // d.ddddde[+-]xx
    size_t e = sci.find('e');
    int exponent = 0;
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    std::string mantissa;
    for (char c : sci.substr(0, e))
        if (c != '.') mantissa += c;
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string out = value < 0 ? "-" : "";
    if (exponent >= significant || exponent < -5) {
        out += mantissa.substr(0, 1);
        if (mantissa.size() > 1) out += sep + mantissa.substr(1);
        std::string exp_digits = std::to_string(std::abs(exponent));
        if (exp_digits.size() < 2) exp_digits.insert(0, "0");
        out += (exponent < 0 ? "E-" : "E+") + exp_digits;
    } else if (exponent < 0) {
        out += "0";
        out += sep;
        out += std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    } else {
        size_t whole = static_cast<size_t>(exponent) + 1;
        if (mantissa.size() <= whole) {
            out += mantissa + std::string(whole - mantissa.size(), '0');
        } else {
            out += mantissa.substr(0, whole);
            out += sep;
            out += mantissa.substr(whole);
        }
    }
    return out;
}

}  // namespace

std::string format_number(double value, std::string_view pattern, char sep) {
    size_t point = pattern.find('.');
    int decimals = point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    std::string_view integer_pattern = pattern.substr(0, point);
    size_t min_integer = static_cast<size_t>(std::count(integer_pattern.begin(), integer_pattern.end(), '0'));
    if (!std::isfinite(value)) return general_text(value, 15, sep);

    std::string integer_part, fraction;
    rounded_digits(value, decimals, integer_part, fraction);
    size_t first = integer_part.find_first_not_of('0');
    integer_part = first == std::string::npos ? "" : integer_part.substr(first);
    if (integer_part.size() < min_integer) integer_part.insert(0, min_integer - integer_part.size(), '0');

    bool zero = integer_part.find_first_not_of('0') == std::string::npos &&
                fraction.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !zero) ? "-" : "";
    out += integer_part;
    if (decimals > 0) {
        out += sep;
        out += fraction;
    }
    return out;
}

std::string number_text(float value, char sep) { return general_text(value, 7, sep); }
std::string number_text(double value, char sep) { return general_text(value, 15, sep); }

std::optional<double> parse_number(std::string_view text, char sep) {
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos) return std::nullopt;
    size_t e = text.find_last_not_of(" \t");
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
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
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
    if (normal.starts_with('.') || normal.starts_with("-.")) normal.insert(normal.find('.'), "0");
    double value = 0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec != std::errc{} || end != normal.data() + normal.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

double round_half_away(double x) { return std::round(x); }

double round_half_even(double x) {
    double below = std::floor(x);
    double rest = x - below;
    if (rest > 0.5) return below + 1;
    if (rest < 0.5) return below;
    return std::fmod(below, 2) == 0 ? below : below + 1;
}

}  // namespace velorin

namespace velorin {

std::string round_trip_text(double value) {
    std::array<char, 40> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 9);
    return std::string(buf.data(), res.ptr);
}

}  // namespace velorin
