/*
 * Turns a quantity's name into a figure through one constant table, whose rows hold the name, the
 * unit, the decimals and a function that reads the value. Car figures come straight from the
 * simulation state, while sums such as distance and fuel come from the totals. start_totals has to
 * open those totals, and add_step_to_totals then moves them on after a powertrain step.
 * find_quantity gives the row number by which a goal's term refers to the table.
 */
#include "models/exercise_quantities.h"

#include <algorithm>
#include <array>

#include "sim/quantities.h"

namespace velorin {

namespace {

using Value = std::optional<double>;
using S = const SimulationState&;
using T = const ExerciseTotals&;

// Fuel per 100 km means something only once the car has gone some way.
constexpr double kLeastDistanceForConsumptionKm = 0.1;

// A quantity of the car, read from its state, under the name exercise files
// give it; `pattern` where an exercise shows it with other decimals than
// the windows do.
template <QuantityId id>
Value of_car(S s, T) {
    return quantity_value(id, s);
}
template <QuantityId id>
constexpr ExerciseQuantity car(const char* name, const char* pattern = quantity(id).pattern) {
    // The id is a template argument, so of_car<id> is a function of its own and a plain pointer to
    // it is enough for a table built at compile time.
    return {name, quantity(id).unit, pattern, &of_car<id>};
}

using Q = QuantityId;
// A row's position is the index that find_quantity returns and Term::quantity keeps, so inserting
// a row shifts the index of those after it.
constexpr std::array kExerciseQuantities{
    car<Q::SpeedKmh>("speed_kmh", "0.0"),
    car<Q::EngineRpm>("engine_rpm"),
    car<Q::Mg1Rpm>("mg1_rpm"),
    car<Q::Mg2Rpm>("mg2_rpm"),
    car<Q::EngineTorque>("engine_torque_nm"),
    car<Q::Mg1Torque>("mg1_torque_nm"),
    car<Q::Mg2Torque>("mg2_torque_nm"),
    car<Q::BatteryPercent>("battery_percent"),
    car<Q::BatteryWh>("battery_wh", "0"),
    car<Q::BatteryCurrentA>("battery_current_a"),
    car<Q::BatteryVoltageV>("battery_voltage_v"),
    car<Q::FuelLitres>("fuel_l", "0.00"),
    car<Q::AcceleratorPercent>("accelerator_percent", "0"),
    car<Q::BrakePercent>("brake_percent", "0"),
    car<Q::SlopePercent>("slope_percent"),
    car<Q::EngineTempC>("engine_temp_c"),
    car<Q::VehicleReady>("ready"),
    car<Q::EvMode>("ev_mode"),
    car<Q::EngineStarting>("engine_starting"),
    car<Q::ParkCharging>("park_charging"),
    ExerciseQuantity{"time_s", "s", "0.0", [](S, T t) -> Value { return t.time_s; }},
    ExerciseQuantity{"distance_km", "km", "0.000", [](S, T t) -> Value { return t.distance_km; }},
    ExerciseQuantity{"fuel_used_l", "L", "0.000", [](S, T t) -> Value { return t.fuel_used_l; }},
    ExerciseQuantity{"l_per_100km", "L/100 km", "0.00",
                     [](S, T t) -> Value {
                         // This also keeps the division below away from zero. Past the limit, 0.3
                         // L over 5 km gives 0.3 / 5 * 100 = 6.
                         if (t.distance_km < kLeastDistanceForConsumptionKm) return std::nullopt;
                         return t.fuel_used_l / t.distance_km * 100;
                     }},
    ExerciseQuantity{"battery_out_wh", "Wh", "0.0", [](S, T t) -> Value { return t.trip.battery_out_wh; }},
    ExerciseQuantity{"battery_in_wh", "Wh", "0.0", [](S, T t) -> Value { return t.trip.battery_in_wh; }},
    ExerciseQuantity{"regen_wh", "Wh", "0.0", [](S, T t) -> Value { return t.trip.regen_wh; }},
    ExerciseQuantity{"ev_s", "s", "0.0", [](S, T t) -> Value { return t.trip.ev_s; }},
    ExerciseQuantity{"engine_s", "s", "0.0", [](S, T t) -> Value { return t.trip.engine_s; }},
    ExerciseQuantity{"route_done", "", "0",
                     [](S s, T t) -> Value { return s.routes_finished > t.routes_finished_before ? 1.0 : 0.0; }},
};

}  // namespace

std::span<const ExerciseQuantity> exercise_quantities() { return kExerciseQuantities; }

std::optional<int> find_quantity(std::string_view name) {
    // The whole name has to match, capitals included.
    const auto it = std::find_if(kExerciseQuantities.begin(), kExerciseQuantities.end(),
                                 [&](const ExerciseQuantity& q) { return name == q.name; });
    if (it == kExerciseQuantities.end()) return std::nullopt;
    return static_cast<int>(it - kExerciseQuantities.begin());
}

// The present odometer, tank and route count become the baselines, so what the car did earlier
// adds nothing; route_done turns 1 once the count passes the one kept here.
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
    // A reading below the last one means the odometer went back to zero, so the whole new reading
    // counts: from 1500 m to 12 m adds 12 m, as does 1500 m to 1512 m.
    const double metres = s.distance_m >= t.distance_m_before ? static_cast<double>(s.distance_m) - t.distance_m_before
                                                              : static_cast<double>(s.distance_m);
    t.distance_km += metres / 1000;
    t.distance_m_before = s.distance_m;
    // A tank that rises adds no use. Its level still becomes the new baseline below, so after
    // filling from 19.5 L to 40 L the next use counts from 40 L.
    if (s.fuel_litres < t.fuel_litres_before)
        t.fuel_used_l += static_cast<double>(t.fuel_litres_before) - s.fuel_litres;
    t.fuel_litres_before = s.fuel_litres;
    account_trip_step(t.trip, s, step_s);
}

}  // namespace velorin
