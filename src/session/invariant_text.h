#pragma once
// A broken invariant's values as velorin-sim reports them: the value alone,
// or "name=value name=value", each to the digits that bring it back.

#include <string>

#include "sim/invariants.h"

namespace velorin {

std::string invariant_values_text(const InvariantViolation& violation);

}  // namespace velorin
