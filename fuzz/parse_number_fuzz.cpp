// Regional number parsing, under both separators: a number typed into a cell
// or read from a file is finite, reads the same whichever separator the
// user's region has, and survives the trip through the program's own text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "texts/number_format.h"

using namespace velorin;

namespace {

// The text with the other region's separator in place of `from`.
std::string swapped(std::string_view text, char from, char to) {
    std::string out(text);
    for (char& c : out)
        if (c == from) c = to;
    return out;
}

void check(std::string_view text, char sep, char other) {
    const auto value = parse_number(text, sep);
    if (!value) return;
    if (!std::isfinite(*value)) std::abort();
    // The same digits typed in the other region read the same.
    if (text.find(other) == std::string_view::npos) {
        const auto there = parse_number(swapped(text, sep, other), other);
        if (!there || *there != *value) std::abort();
    }
    // The program's own texts of the number read back to it, to their
    // precision: 15 significant digits for a double, 7 for a float (fifteen
    // digits of the very largest doubles round past the largest one).
    if (std::fabs(*value) >= 1e-300 && std::fabs(*value) <= 1e300) {
        const auto back = parse_number(number_text(*value, sep), sep);
        if (!back || std::fabs(*back - *value) > 1e-14 * std::fabs(*value)) std::abort();
    }
    const auto single = static_cast<float>(*value);
    if (std::isfinite(single) && std::fabs(single) >= 1e-37f) {
        const auto back = parse_number(number_text(single, sep), sep);
        if (!back || std::fabs(*back - static_cast<double>(single)) > 1e-6 * std::fabs(static_cast<double>(single)))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check(text, '.', ',');
    check(text, ',', '.');
    return 0;
}
