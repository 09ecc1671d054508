#pragma once
// The five procedures that engage a gear, outside the scan: the core's
// engage (gear lamp, the sign of the road gradient) and the indicator image.
// Callers check whether the change is allowed.

namespace velorin {

class Trainer;

void cambia_a_P(Trainer& t);
void cambia_a_R(Trainer& t);
void cambia_a_N(Trainer& t);
void cambia_a_D(Trainer& t);
void cambia_a_B(Trainer& t);

}  // namespace velorin
