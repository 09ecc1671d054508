#pragma once
// What a screen reader says of each picture the windows draw (the gauges,
// the nomogram, the route profile, the test graph) and of the windows drawn
// as one picture (the dashboard, the synoptic), built from the figures those
// pictures are drawn from, in the class's language and regional notation.
// Only the windows on screen need them; velorin-sim never builds them.

#include <cstdint>

#include "present/display_windows.h"
#include "present/pending_displays.h"
#include "present/snapshot.h"
#include "texts/text_table.h"

namespace velorin {

// Writes every Reading of the window models, from the figures the pictures
// were last drawn from (`shown`) and the test's `test_samples` taken.
void write_readings(const Snapshot& s, const TextTable& texts, const PendingDisplays& shown, int32_t test_samples,
                    DisplayWindows w);

}  // namespace velorin
