/*
 * Runs a gear change through the core on t.s, then hands the collected outputs to
 * show_scan_outputs.
 */
#include "app/gear_selector.h"

#include "app/scan_outputs.h"
#include "app/trainer.h"
#include "sim/panel_scan.h"

namespace velorin {

namespace {

void engage(Trainer& t, Gear gear) {
    ScanOutputs out;
    // The third argument selects the core's overload, so this does not recurse.
    engage(t.s, gear, out);
    show_scan_outputs(t, out);
}

}  // namespace

void cambia_a_R(Trainer& t) { engage(t, Gear::R); }
void cambia_a_N(Trainer& t) { engage(t, Gear::N); }
void cambia_a_D(Trainer& t) { engage(t, Gear::D); }
void cambia_a_B(Trainer& t) { engage(t, Gear::B); }
void cambia_a_P(Trainer& t) { engage(t, Gear::P); }

}  // namespace velorin
