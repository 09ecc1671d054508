/*
 * Lets code outside the scan request a power transition. Each function names its target, and
 * transition runs the core on t.s before show_scan_outputs applies the collected outputs. The
 * current state is not checked here.
 */
#include "app/power_states.h"

#include "app/scan_outputs.h"
#include "app/trainer.h"
#include "sim/panel_scan.h"

namespace velorin {

namespace {

void transition(Trainer& t, PowerTransition to) {
    ScanOutputs out;
    power_transition(t.s, to, out);
    show_scan_outputs(t, out);
}

}  // namespace

void go_to_acc(Trainer& t) { transition(t, PowerTransition::ToAcc); }
void go_to_ig_on(Trainer& t) { transition(t, PowerTransition::ToIgOn); }
void go_to_ready(Trainer& t) { transition(t, PowerTransition::ToReady); }
void switch_off_from_ig_on(Trainer& t) { transition(t, PowerTransition::OffFromIgOn); }
void switch_off_from_ready(Trainer& t) { transition(t, PowerTransition::OffFromReady); }

}  // namespace velorin
