#pragma once
// Arithmetic that never lets inf or NaN into the state. A statement whose
// evaluation divides by zero, or whose result does not fit its field, is
// skipped as a whole: the target keeps its previous value.
//
//     if (auto q = divide(power, omega)) torque_ratio = *q;
//     assign(s.mg2_torque, value);

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

namespace velorin {

inline std::optional<double> divide(double numerator, double denominator) {
    if (denominator == 0) return std::nullopt;
    const double q = numerator / denominator;
    if (!std::isfinite(q)) return std::nullopt;
    return q;
}

// Stores a double into a 32-bit float field, rounding to the field's type.
// One comparison turns away inf and NaN as well as what is too large.
inline bool assign(float& field, double value) {
    if (!(std::fabs(value) <= FLT_MAX)) return false;
    field = static_cast<float>(value);
    return true;
}

inline bool assign(double& working, double value) {
    if (!std::isfinite(value)) return false;
    working = value;
    return true;
}

inline bool assign(int16_t& field, double value) {
    if (!std::isfinite(value) || value < INT16_MIN - 0.5 || value >= INT16_MAX + 0.5) return false;
    field = static_cast<int16_t>(std::nearbyint(value));
    return true;
}

}  // namespace velorin
