/*
 * Puts a number into a control's caption and records next to it what the text was built from. Both
 * public functions hand their own text builder to one shared routine, which returns early as long
 * as that record and the caption still agree.
 */
#include "present/number_caption.h"

#include <bit>

#include "texts/number_format.h"

namespace velorin {

namespace {

// Stands for the general form among the patterns.
constexpr char kGeneralForm[] = "";

template <typename Build>
void set_caption(ui::Control& c, double value, const char* pattern, char separator, const char* suffix,
                 Build build) {
    ui::Control::NumberSource& source = c.number_source;
    // Comparing bits rather than values lets a NaN match itself, so it is not built again on every
    // call, while 0.0 and -0.0 count as different.
    const auto bits = std::bit_cast<uint64_t>(value);
    if (source.pattern == pattern && source.suffix == suffix && source.separator == separator &&
        source.value_bits == bits && c.caption == source.caption)
        return;
    build(c.caption);  // over the old caption, in its storage
    c.caption += suffix;
    source.value_bits = bits;
    source.pattern = pattern;
    source.suffix = suffix;
    source.separator = separator;
    source.caption = c.caption;
}

}  // namespace

void set_number_caption(ui::Control& control, double value, const char* pattern, char separator,
                        const char* suffix) {
    set_caption(control, value, pattern, separator, suffix,
                [&](std::string& text) { format_number(text, value, NumberPattern(pattern), separator); });
}

void set_general_caption(ui::Control& control, float value, char separator) {
    set_caption(control, value, kGeneralForm, separator, "",
                [&](std::string& text) { text = number_text(value, separator); });
}

}  // namespace velorin
