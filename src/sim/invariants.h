#pragma once
// What must hold after every powertrain step. Used by the headless runner's
// --check-invariants and by the property tests.

#include <optional>
#include <string>

#include "sim/simulation_state.h"

namespace velorin {

struct InvariantViolation {
    std::string field;
    std::string values;  // the values involved, readable
};

// `gear_phase_ran`: the step ran its per-gear phase (it skips it with an
// empty battery), so MG2 must follow the road speed in D, B and R.
std::optional<InvariantViolation> check_invariants(const SimulationState& s, bool gear_phase_ran);

}  // namespace velorin
