#pragma once
// What the powertrain step shows: Valores' figures and analog captions, the
// blinking warnings, the synoptic's compressor and flow arrows and the gear
// indicator. One-way: the displays never feed back into the step.

#include "sim/powertrain.h"

namespace velorin {

class Trainer;
namespace ui {
struct Principal;
}

void show_powertrain_outputs(Trainer& t, const PowertrainOutputs& out);

// The gear indicator shows the engaged gear alone.
void show_gear_indicator(ui::Principal& principal, Gear gear);

// Valores' figures at switch-off.
void show_powertrain_reset(Trainer& t);

}  // namespace velorin
