/*
 * The gear handlers all pass through engage: the gear change fills a list of line writes, which go
 * to the device in order before the indicator picture changes.
 */
#include "panel/gear_selector.h"

#include "app/trainer.h"
#include "present/powertrain_display.h"
#include "sim/gear_change.h"

namespace velorin {

namespace {

void engage(Trainer& t, Gear gear, size_t image, size_t lamp_slot) {
    LineWrites lines;
    engage_gear(t.s, gear, lamp_slot, lines);
    for (const LineWrite& w : lines) t.device.write_digital_line(w.line, w.on);
    show_gear_indicator(t.principal, image);
}

}  // namespace

// Image numbers and lamp slots are numbered separately; slot 3 goes unused here.
void cambia_a_R(Trainer& t) { engage(t, Gear::R, 1, 0); }
void cambia_a_N(Trainer& t) { engage(t, Gear::N, 2, 1); }
void cambia_a_D(Trainer& t) { engage(t, Gear::D, 3, 2); }
void cambia_a_B(Trainer& t) { engage(t, Gear::B, 4, 4); }
void cambia_a_P(Trainer& t) { engage(t, Gear::P, 0, 5); }

}  // namespace velorin
