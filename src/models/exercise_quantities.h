#pragma once
// The quantities an exercise's goals are written on: the car's figures as
// Valores and the test variables show them, and what the exercise has added
// up since it started, as the route report counts it.

#include <optional>
#include <span>
#include <string_view>

#include "sim/simulation_state.h"
#include "sim/trip_accounts.h"

namespace velorin {

// What an exercise has added up since it started.
struct ExerciseTotals {
    double time_s = 0;  // of powertrain steps: the car Ready and not paused
    double distance_km = 0;
    double fuel_used_l = 0;
    TripAccounts trip;
    int32_t routes_finished_before = 0;  // the car's count when the exercise started
    // Where the previous step left the odometer and the tank (a route's
    // start puts the odometer back to zero).
    float distance_m_before = 0, fuel_litres_before = 0;
};

struct ExerciseQuantity {
    const char* name;     // as an exercise file writes it
    const char* unit;     // "" for a state that is 0 or 1
    const char* pattern;  // the decimals of its figure
    // Nothing while the quantity has no value yet (fuel per 100 km before the
    // car has gone anywhere): a condition on it does not hold.
    std::optional<double> (*value)(const SimulationState& s, const ExerciseTotals& totals);
};

std::span<const ExerciseQuantity> exercise_quantities();
// The index of the quantity called `name`, if there is one.
std::optional<int> find_quantity(std::string_view name);

// Starts the totals at the car's present state.
ExerciseTotals start_totals(const SimulationState& s);
// After a powertrain step of `step_s` seconds.
void add_step_to_totals(ExerciseTotals& totals, const SimulationState& s, double step_s);

}  // namespace velorin
