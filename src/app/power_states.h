#pragma once
// What the windows show of the power-state machine IG-OFF, ACC, IG-ON, Ready;
// the transitions themselves are the core's (sim/panel_scan.h).

#include "sim/panel_scan.h"

namespace velorin {

class Trainer;

// The captions, gauges, buttons and the step timer of one transition.
void show_power_transition(Trainer& t, const WindowChange& change);

// One transition outside the scan, as the scan would make it.
void go_to_acc(Trainer& t);    // T1
void go_to_ig_on(Trainer& t);  // T2
void go_to_ready(Trainer& t);  // T3
void switch_off_from_ig_on(Trainer& t);  // T4
void switch_off_from_ready(Trainer& t);  // T5

}  // namespace velorin
