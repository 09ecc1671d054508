/*
 * Turns the figures that writers left on a window's controls into caption text, leaving alone
 * those whose text would come out the same.
 */
#include "present/number_caption.h"

#include <bit>

#include "texts/number_format.h"

namespace velorin {

namespace {

void build(ui::Control& c) {
    ui::Control::NumberCaption& n = c.number;
    // Cleared before the early return, so an unchanged figure is not looked at again until a
    // writer sets one.
    n.pending = false;
    if (n.shown == n.built && c.caption == n.built_caption) return;
    const ui::Control::NumberFigure& f = n.shown;
    const auto value = std::bit_cast<double>(f.value_bits);
    // Over the old caption, in its storage.
    if (f.pattern == kGeneralForm)
        c.caption = number_text(static_cast<float>(value), f.separator);
    else
        format_number(c.caption, value, NumberPattern(f.pattern), f.separator);
    c.caption += f.suffix;
    n.built = f;
    n.built_caption = c.caption;
}

}  // namespace

void build_number_captions(ui::WindowModel& window) {
    for (ui::Control* c : window.controls())
        if (c->number.pending) build(*c);
}

}  // namespace velorin
