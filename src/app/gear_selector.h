#pragma once
// The five procedures that engage a gear: indicator image, gear lamp and the
// sign of the road gradient. Callers check whether the change is allowed.

namespace velorin {

class Trainer;

void cambia_a_P(Trainer& t);
void cambia_a_R(Trainer& t);
void cambia_a_N(Trainer& t);
void cambia_a_D(Trainer& t);
void cambia_a_B(Trainer& t);

}  // namespace velorin
