#pragma once
// What the powertrain step shows: Valores' figures and analog captions, the
// blinking warnings, the synoptic's compressor and flow arrows and the gear
// indicator. One-way: the displays never feed back into the step.

#include "present/pending_displays.h"
#include "present/snapshot.h"
#include "sim/powertrain.h"

namespace velorin {

void show_powertrain_outputs(const Snapshot& s, const PowertrainOutputs& out, ui::Principal& principal,
                             ui::Sinoptico& sinoptico, ui::Valores& valores, PendingDisplays& pending);

// The gear indicator shows the engaged gear alone.
void show_gear_indicator(ui::Principal& principal, Gear gear);

// Valores' figures at switch-off.
void show_powertrain_reset(ui::Valores& valores, char separator);

}  // namespace velorin
