#pragma once
// The phases of the powertrain step and the working values they share.

#include "sim/powertrain.h"

namespace velorin {

namespace powertrain {

// Values that live for one step only. Every step starts from a fresh,
// all-zero set: a statement that is skipped (division by a speed of 0)
// leaves 0, or what an earlier statement of the same step gave it.
struct StepValues {
    double step_s = 0;

    // Road load, at the speed of the start of the step
    double v_ms = 0;
    double aero_drag_n = 0;
    double rolling_resistance_n = 0;
    double grade_force_n = 0;
    double road_load_n = 0;
    double brake_effective = 0;

    // Energy balance of the speed update
    double a = 0, b = 0, c = 0, disc = 0;
    double v_new = 0;
    double speed_change_kmh = 0;

    // Power split; the angular speeds are those of the start of the step
    double mg2_omega = 0;
    double engine_omega = 0;
    double mg1_omega = 0;
    double mg2_power_limit_w = 0;
    double mg2_power_w = 0;
    double engine_power_w = 0;
    double mg1_power_w = 0;
    double friction_brake_w = 0;
    double coast_demand = 0;
    double torque_ratio = 0;
    double engine_target_rpm = 0;

    // What the step gives, written where the caller receives it.
    PowertrainOutputs& out;
    // The panel's lines as last written; the step writes a line on changes.
    PanelLines& lines;
};

// Phase 3
void step_time_and_distance(CarState& s, StepValues& w);
// Phase 4
void road_load(CarState& s, const DriverInputs& in, StepValues& w);
// Phase 5
void warning_shapes(CarState& s, StepValues& w);
// Phase 6
void driver_demand(CarState& s, const DriverInputs& in, StepValues& w);
// Phase 7
void power_split(CarState& s, const DriverInputs& in, StepValues& w);
// Phase 8
void speed_update(CarState& s, StepValues& w);
// Phase 9
void air_conditioning_load(CarState& s, const DriverInputs& in, StepValues& w);
// Phase 10
void brake_override(CarState& s, const DriverInputs& in, StepValues& w);
// Phase 11
void machine_speeds_and_engine_control(CarState& s, const DriverInputs& in, StepValues& w);
// Phase 12
void engine_stop_normalisation(CarState& s);
// Phase 13
void torque_figures(CarState& s, const DriverInputs& in, StepValues& w);
// Phase 14
void fuel_use(CarState& s, const StepValues& w);
// Phase 15
void flow_lamps(CarState& s, StepValues& w);
// Phase 16
void battery_charge(CarState& s, const StepValues& w);
// Phase 18

}  // namespace powertrain
}  // namespace velorin
