#pragma once
// Captions that show one number. A writer gives the caption its figure; the
// caption is built from it when someone looks (build_number_captions), so
// nothing is formatted while nobody looks, and the last figure given is the
// one shown. Most figures stay the same from one scan or step to the next,
// so a caption is only built again when its value, its pattern, its suffix
// or the decimal separator changed (or when something else wrote the
// caption meanwhile).

#include <bit>
#include <cstdint>

#include "ui/controls.h"

namespace velorin {

// Stands for the general form of a float among the patterns.
inline constexpr char kGeneralForm[] = "";

// format_number(value, pattern, separator) followed by `suffix`. `pattern`
// and `suffix` must be string literals: they are told apart by address.
// Inline: the step and the scan give a dozen figures each turn.
inline void set_number_caption(ui::Control& control, double value, const char* pattern, char separator,
                               const char* suffix = "") {
    control.number.shown = {std::bit_cast<uint64_t>(value), pattern, suffix, separator};
    control.number.pending = true;
}

// number_text(value, separator), the general form of a single-precision
// figure.
inline void set_general_caption(ui::Control& control, float value, char separator) {
    set_number_caption(control, value, kGeneralForm, separator);
}

// Builds every caption of the window that has a figure not yet built.
void build_number_captions(ui::WindowModel& window);

}  // namespace velorin
