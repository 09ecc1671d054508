#pragma once
// The powertrain step: the handler of Timer_freno_aceleracion, every 100 ms
// while the vehicle is Ready.

namespace velorin {

class Trainer;

void powertrain_step(Trainer& t);

}  // namespace velorin
