#pragma once
// Valores (the numeric values) after a panel scan: the car's figures in its
// ten boxes, and the trip's figures beside them on Valores and Principal.

#include "present/pending_displays.h"
#include "present/snapshot.h"

namespace velorin {

// Text1..Text10: the fuel, the battery's voltage, current and charge, the
// pedals, the speed and the three machines' speeds.
void write_numeric_values(const Snapshot& s, ui::Valores& valores);

// The distance driven, and once the car has moved, the consumption per
// 100 km and the average speed.
void write_trip_labels(const Snapshot& s, ui::Principal& principal, ui::Valores& valores, PendingDisplays& pending);

}  // namespace velorin
