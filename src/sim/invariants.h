#pragma once
// What must hold after every powertrain step. Used by the headless runner's
// --check-invariants and by the property tests.

#include <optional>
#include <string>
#include <vector>

#include "sim/simulation_state.h"

namespace velorin {

struct InvariantViolation {
    struct Value {
        const char* name;  // nullptr for the field's own value alone
        double value;
    };
    std::string field;
    std::vector<Value> values;  // the values involved
};

// `gear_phase_ran`: the step ran its per-gear phase (it skips it with an
// empty battery), so MG2 must follow the road speed in D, B and R.
std::optional<InvariantViolation> check_invariants(const SimulationState& s, bool gear_phase_ran);

}  // namespace velorin
