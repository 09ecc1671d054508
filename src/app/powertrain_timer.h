#pragma once
// Timer_freno_aceleracion: one powertrain step, then the panel's lines and
// analog outputs and the displays it changed.

namespace velorin {

class Trainer;

void powertrain_step(Trainer& t);

}  // namespace velorin
