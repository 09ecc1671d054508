#pragma once
// What the windows show of the power-state machine IG-OFF, ACC, IG-ON, Ready:
// captions, gauges, buttons and the step timer of one transition (the
// transitions themselves are the core's, sim/panel_scan.h).

#include "sim/panel_scan.h"

namespace velorin {

class Trainer;

void show_power_transition(Trainer& t, const WindowChange& change);

}  // namespace velorin
