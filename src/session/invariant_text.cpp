/*
 * Joins a violation's values into one line with a blank between two; a value whose name is null
 * stands without an equals sign.
 */
#include "session/invariant_text.h"

#include "texts/round_trip_text.h"

namespace velorin {

std::string invariant_values_text(const InvariantViolation& violation) {
    std::string text;
    for (const InvariantViolation::Value& v : violation.values) {
        if (!text.empty()) text += ' ';
        if (v.name) text += std::string(v.name) + "=";
        text += round_trip_text(v.value);
    }
    return text;
}

}  // namespace velorin
