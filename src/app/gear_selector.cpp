/*
 * Engages a gear in one sequence shared by the five procedures: engage_gear works on the
 * simulation state and fills a list of line writes, which go to the device before the indicator is
 * shown.
 */
#include "app/gear_selector.h"

#include "app/trainer.h"
#include "present/powertrain_display.h"
#include "sim/gear_change.h"

namespace velorin {

namespace {

void engage(Trainer& t, Gear gear) {
    LineWrites lines;
    engage_gear(t.s, gear, lines);
    for (const LineWrite& w : lines) t.device.write_digital_line(w.line, w.on);
    show_gear_indicator(t.principal, gear);
}

}  // namespace

void cambia_a_R(Trainer& t) { engage(t, Gear::R); }
void cambia_a_N(Trainer& t) { engage(t, Gear::N); }
void cambia_a_D(Trainer& t) { engage(t, Gear::D); }
void cambia_a_B(Trainer& t) { engage(t, Gear::B); }
void cambia_a_P(Trainer& t) { engage(t, Gear::P); }

}  // namespace velorin
