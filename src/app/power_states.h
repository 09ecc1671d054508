#pragma once
// The transitions of the power-state machine IG-OFF, ACC, IG-ON, Ready,
// outside the scan, as the scan makes them: the core's transition, then its
// writes to the device and the windows.

namespace velorin {

class Trainer;

void go_to_acc(Trainer& t);    // T1
void go_to_ig_on(Trainer& t);  // T2
void go_to_ready(Trainer& t);  // T3
void switch_off_from_ig_on(Trainer& t);  // T4
void switch_off_from_ready(Trainer& t);  // T5

}  // namespace velorin
