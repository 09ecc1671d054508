#include "texts/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace velorin {

namespace {

// Exact in double up to 1e22.
constexpr double kPowersOfTen[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Fixed-point digits of |value| with `decimals` places, rounded half away
// from zero, written into `out` (no sign). Returns the length.
size_t fixed_digits(double magnitude, int decimals, char* out, size_t size) {
    // Away from a tie, plain rounding of the scaled value is exact enough
    // while it stays below 1e9 (its error is then under 2e-7); ties, and
    // larger values, take the exact decimal expansion below.
    if (decimals < 10 && magnitude * kPowersOfTen[decimals] < 1e9) {
        const double scaled = magnitude * kPowersOfTen[decimals];
        const double below = std::floor(scaled);
        const double fraction = scaled - below;
        if (std::fabs(fraction - 0.5) > 1e-6) {
            const auto whole = static_cast<uint64_t>(fraction > 0.5 ? below + 1 : below);
            char integer[24];
            const size_t length =
                static_cast<size_t>(std::to_chars(integer, integer + sizeof integer, whole).ptr - integer);
            const size_t width = std::max(length, static_cast<size_t>(decimals) + 1);  // a digit before the point
            const size_t point = width - static_cast<size_t>(decimals);
            size_t n = 0;
            for (size_t i = 0; i < width; ++i) {
                if (decimals > 0 && i == point) out[n++] = '.';
                out[n++] = i < width - length ? '0' : integer[i - (width - length)];
            }
            return n;
        }
    }

    // Extra digits decide: a tie shows as a 5 followed by zeros only.
    constexpr int kGuard = 25;
    std::array<char, 400> wide{};
    const auto res = std::to_chars(wide.data(), wide.data() + wide.size(), magnitude, std::chars_format::fixed,
                                   decimals + kGuard);
    const size_t keep = static_cast<size_t>(res.ptr - wide.data()) - kGuard - (decimals == 0 ? 1 : 0);
    const bool round_up = wide[keep + (decimals == 0 ? 1 : 0)] >= '5';
    size_t n = std::min(keep, size);
    std::copy(wide.data(), wide.data() + n, out);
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
    if (significant > 9 || magnitude < 1e-200 || magnitude > 1e200) return false;
    // The decimal exponent by table: cheaper than a logarithm for the
    // magnitudes a screen shows; the check below corrects it either way.
    exponent = 0;
    if (magnitude >= 1) {
        while (exponent < 22 && magnitude >= kPowersOfTen[exponent + 1]) ++exponent;
    } else {
        while (exponent > -22 && magnitude * kPowersOfTen[-exponent] < 1) --exponent;
    }
    auto scale = [&](int e) {
        const int k = significant - 1 - e;
        if (k > 22 || k < -22) return -1.0;
        return k >= 0 ? magnitude * kPowersOfTen[k] : magnitude / kPowersOfTen[-k];
    };
    const double low = kPowersOfTen[significant - 1], high = kPowersOfTen[significant];
    double scaled = scale(exponent);
    if (scaled >= 0 && scaled < low) scaled = scale(--exponent);  // log10 may be one off
    else if (scaled >= high) scaled = scale(++exponent);
    if (scaled < low || scaled >= high) return false;
    const double below = std::floor(scaled), fraction = scaled - below;
    if (std::fabs(fraction - 0.5) < 1e-6) return false;
    auto whole = static_cast<uint64_t>(fraction > 0.5 ? below + 1 : below);
    if (whole >= static_cast<uint64_t>(high)) {
        whole /= 10;
        ++exponent;
    }
    std::to_chars(mantissa, mantissa + significant, whole);
    return true;
}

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
        std::from_chars(p + (p[1] == '+' ? 2 : 1), res.ptr, exponent);
    }
    while (digits > 1 && mantissa[digits - 1] == '0') --digits;

    char out[48];
    size_t n = 0;
    if (value < 0) out[n++] = '-';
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

std::string format_number(double value, std::string_view pattern, char sep) {
    int decimals = 0;
    size_t min_integer = 0;
    bool after_point = false;
    for (char c : pattern) {
        if (c == '.') after_point = true;
        else if (after_point) ++decimals;
        else if (c == '0') ++min_integer;
    }
    if (!std::isfinite(value) || std::fabs(value) >= 1e300) return general_text(value, 15, sep);

    char digits[400];
    const size_t length = fixed_digits(std::fabs(value), decimals, digits, sizeof digits);
    const size_t dot = decimals > 0 ? length - static_cast<size_t>(decimals) - 1 : length;
    size_t first = 0;  // the integer part without its leading zeros
    while (first < dot && digits[first] == '0') ++first;
    bool zero = first == dot;
    for (size_t i = dot + 1; zero && i < length; ++i) zero = digits[i] == '0';

    char out[420];
    size_t n = 0;
    if (value < 0 && !zero) out[n++] = '-';
    for (size_t pad = dot - first; pad < min_integer; ++pad) out[n++] = '0';
    for (size_t i = first; i < dot; ++i) out[n++] = digits[i];
    if (decimals > 0) {
        out[n++] = sep;
        for (size_t i = dot + 1; i < length; ++i) out[n++] = digits[i];
    }
    return std::string(out, n);
}

std::string number_text(float value, char sep) { return general_text(value, 7, sep); }
std::string number_text(double value, char sep) { return general_text(value, 15, sep); }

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
    if (normal.starts_with('.') || normal.starts_with("-.")) normal.insert(normal.find('.'), "0");
    double value = 0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec != std::errc{} || end != normal.data() + normal.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace velorin
