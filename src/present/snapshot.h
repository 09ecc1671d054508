#pragma once
// What the writers of the windows read: the car's state as the scan or the
// step has just left it, and how the class reads the windows (the language
// of the texts and the regional decimal separator). Plain values: a writer
// knows nothing of the program around it.

#include <cstdint>

#include "sim/simulation_state.h"

namespace velorin {

struct Snapshot {
    const SimulationState& car;
    int16_t language = 0;  // of the texts, 0..4
    char separator = '.';  // the regional decimal separator
};

}  // namespace velorin
