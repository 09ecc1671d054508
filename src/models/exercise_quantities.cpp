#include "models/exercise_quantities.h"

#include <algorithm>
#include <array>

namespace velorin {

namespace {

using Value = std::optional<double>;
using S = const SimulationState&;
using T = const ExerciseTotals&;

// Fuel per 100 km means something only once the car has gone some way.
constexpr double kLeastDistanceForConsumptionKm = 0.1;

double flag(bool on) { return on ? 1 : 0; }

constexpr std::array kQuantities{
    Quantity{"speed_kmh", "km/h", "0.0", [](S s, T) -> Value { return s.speed_kmh; }},
    Quantity{"engine_rpm", "rpm", "0", [](S s, T) -> Value { return s.engine_rpm; }},
    Quantity{"mg1_rpm", "rpm", "0", [](S s, T) -> Value { return s.mg1_rpm; }},
    Quantity{"mg2_rpm", "rpm", "0", [](S s, T) -> Value { return s.mg2_rpm; }},
    Quantity{"engine_torque_nm", "Nm", "0.0", [](S s, T) -> Value { return s.engine_torque; }},
    Quantity{"mg1_torque_nm", "Nm", "0.0", [](S s, T) -> Value { return s.mg1_torque; }},
    Quantity{"mg2_torque_nm", "Nm", "0.0", [](S s, T) -> Value { return s.mg2_torque; }},
    Quantity{"battery_percent", "%", "0.0", [](S s, T) -> Value { return s.battery_percent; }},
    Quantity{"battery_wh", "Wh", "0", [](S s, T) -> Value { return s.battery_wh; }},
    Quantity{"battery_current_a", "A", "0.0", [](S s, T) -> Value { return s.battery_current_a; }},
    Quantity{"battery_voltage_v", "V", "0.0", [](S s, T) -> Value { return s.battery_voltage_v; }},
    Quantity{"fuel_l", "L", "0.00", [](S s, T) -> Value { return s.fuel_litres; }},
    Quantity{"accelerator_percent", "%", "0", [](S s, T) -> Value { return s.accel_pedal * 100.0 / 180; }},
    Quantity{"brake_percent", "%", "0", [](S s, T) -> Value { return s.brake_pedal * 100.0 / 180; }},
    Quantity{"slope_percent", "%", "0.0", [](S s, T) -> Value { return s.slope * 100.0; }},
    Quantity{"engine_temp_c", "°C", "0", [](S s, T) -> Value { return s.engine_temp_c; }},
    Quantity{"ready", "", "0", [](S s, T) -> Value { return flag(s.vehicle_ready); }},
    Quantity{"ev_mode", "", "0", [](S s, T) -> Value { return flag(s.ev_mode); }},
    // MG1 turning the engine to start it.
    Quantity{"engine_starting", "", "0",
             [](S s, T) -> Value { return flag(s.hybrid_mode == HybridMode::EngineStart); }},
    Quantity{"park_charging", "", "0", [](S s, T) -> Value { return flag(s.park_charging); }},
    Quantity{"time_s", "s", "0.0", [](S, T t) -> Value { return t.time_s; }},
    Quantity{"distance_km", "km", "0.000", [](S, T t) -> Value { return t.distance_km; }},
    Quantity{"fuel_used_l", "L", "0.000", [](S, T t) -> Value { return t.fuel_used_l; }},
    Quantity{"l_per_100km", "L/100 km", "0.00",
             [](S, T t) -> Value {
                 if (t.distance_km < kLeastDistanceForConsumptionKm) return std::nullopt;
                 return t.fuel_used_l / t.distance_km * 100;
             }},
    Quantity{"battery_out_wh", "Wh", "0.0", [](S, T t) -> Value { return t.trip.battery_out_wh; }},
    Quantity{"battery_in_wh", "Wh", "0.0", [](S, T t) -> Value { return t.trip.battery_in_wh; }},
    Quantity{"regen_wh", "Wh", "0.0", [](S, T t) -> Value { return t.trip.regen_wh; }},
    Quantity{"ev_s", "s", "0.0", [](S, T t) -> Value { return t.trip.ev_s; }},
    Quantity{"engine_s", "s", "0.0", [](S, T t) -> Value { return t.trip.engine_s; }},
    Quantity{"route_done", "", "0",
             [](S s, T t) -> Value { return flag(s.routes_finished > t.routes_finished_before); }},
};

}  // namespace

std::span<const Quantity> exercise_quantities() { return kQuantities; }

std::optional<int> find_quantity(std::string_view name) {
    const auto it = std::find_if(kQuantities.begin(), kQuantities.end(),
                                 [&](const Quantity& q) { return name == q.name; });
    if (it == kQuantities.end()) return std::nullopt;
    return static_cast<int>(it - kQuantities.begin());
}

ExerciseTotals start_totals(const SimulationState& s) {
    ExerciseTotals t;
    t.trip = start_trip_accounts(s);
    t.routes_finished_before = s.routes_finished;
    t.distance_m_before = s.distance_m;
    t.fuel_litres_before = s.fuel_litres;
    return t;
}

void add_step_to_totals(ExerciseTotals& t, const SimulationState& s, double step_s) {
    t.time_s += step_s;
    const double metres = s.distance_m >= t.distance_m_before ? static_cast<double>(s.distance_m) - t.distance_m_before
                                                              : static_cast<double>(s.distance_m);
    t.distance_km += metres / 1000;
    t.distance_m_before = s.distance_m;
    if (s.fuel_litres < t.fuel_litres_before)
        t.fuel_used_l += static_cast<double>(t.fuel_litres_before) - s.fuel_litres;
    t.fuel_litres_before = s.fuel_litres;
    account_trip_step(t.trip, s, step_s);
}

}  // namespace velorin
