// Distance, road load, driver demand, the speed update and the brake
// override of the powertrain step; the route clock and its automatic driver,
// which work the pedals before the step.

#include <algorithm>
#include <cmath>

#include "sim/checked_math.h"
#include "sim/powertrain_internal.h"

namespace velorin::powertrain {

using namespace vehicle;

void step_time_and_distance(CarState& s, StepValues& w) {
    // speed_ms is the speed the previous step reached.
    assign(s.distance_m, s.distance_m + static_cast<double>(s.speed_ms) * w.step_s);
}

void road_load(CarState& s, const DriverInputs& in, StepValues& w) {
    s.battery_current_a = 0;
    assign(w.v_ms, static_cast<double>(s.speed_kmh) * 1000 / 3600);
    assign(w.aero_drag_n, aero_factor * (w.v_ms * w.v_ms));
    // A braked car standing on a hill is held.
    if (in.brake_pedal > 0 && s.speed_kmh == 0)
        w.grade_force_n = 0;
    else
        assign(w.grade_force_n, mass_kg * gravity_ms2 * in.slope);
    if (s.speed_kmh != 0)
        assign(w.rolling_resistance_n, mass_kg * gravity_ms2 * rolling_coefficient);
    else
        w.rolling_resistance_n = 0;
    assign(w.road_load_n, -(w.rolling_resistance_n + w.aero_drag_n + w.grade_force_n));
    if (s.speed_kmh != 0)
        w.brake_effective = in.brake_pedal;
    else
        w.brake_effective = 0;
}

void driver_demand(CarState& s, const DriverInputs& in, StepValues& w) {
    // Squared for a progressive pedal; the brake weighs 1.41 times the
    // accelerator.
    const double pedal = (in.accel_pedal - 1.41 * w.brake_effective) / 180;
    assign(s.drive_demand, pedal * pedal);
    if (w.brake_effective != 0) s.drive_demand = -s.drive_demand;
}

// The kinetic energy changes by the demand energy of the step less the
// road-load work, with the load taken at the mean of the old and new speed;
// the new speed is the larger root of that balance.
void speed_update(CarState& s, StepValues& w) {
    const double m = mass_kg;
    const double v = w.v_ms;
    const double force = -w.road_load_n;
    const double power = s.power_demand_w;
    assign(w.a, m / 2);
    assign(w.b, force * w.step_s / 2);
    assign(w.c, -power * w.step_s + force * v * w.step_s / 2 - m * (v * v) / 2);
    assign(w.disc, w.b * w.b - 4 * w.a * w.c);
    // Braking harder than the kinetic energy allows leaves no real root:
    // the car stops.
    if (w.disc >= 0) {
        if (auto q = divide((-w.b + std::sqrt(w.disc)) / 2, w.a)) assign(w.v_new, *q);
    } else {
        w.v_new = 0;
    }
    assign(w.speed_change_kmh, (w.v_new - v) * 3600 / 1000);
}

void brake_override(CarState& s, const DriverInputs& in, StepValues& w) {
    if (in.brake_pedal <= 0) return;
    // The brake wins over the accelerator until the panel writes it again.
    w.out.accelerator_released = true;
    if (s.speed_kmh < 0) s.speed_kmh = 0;
    // Braking holds back an engine start.
    if (s.hybrid_mode == HybridMode::EngineStart) assign(s.mg1_rpm, s.mg1_rpm - 400.0);
    // The direction of rotation does not change.
    if (s.mg2_rpm > 0)
        assign(s.mg2_rpm, 36 * static_cast<double>(s.speed_kmh));
    else
        assign(s.mg2_rpm, -36 * static_cast<double>(s.speed_kmh));
}

}  // namespace velorin::powertrain

namespace velorin {

void route_clock_and_auto_driver(CarState& s, DriverInputs& in) {
    if (!s.route_running) return;
    assign(s.route_time_s, s.route_time_s + 0.1);
    s.elapsed_time_s = s.route_time_s;

    if (s.segment_mode == SegmentMode::Student) return;
    // A skipped statement leaves 0, as for the step's working values.
    double error_kmh = 0;
    double command = 0;
    assign(error_kmh, static_cast<double>(s.target_speed_kmh) - s.speed_kmh);
    // Far below the target the accelerator saturates anyway; accumulating
    // there would only make the car overshoot once it gets close.
    if (error_kmh >= 5)
        s.auto_driver_integral = 0;
    else
        assign(s.auto_driver_integral, s.auto_driver_integral + 0.5 * error_kmh);
    assign(command, s.auto_driver_integral + 50 * error_kmh);
    if (command < 0) {
        assign(in.brake_pedal, std::min(-command, 180.0));
        in.accel_pedal = 0;
    } else {
        in.brake_pedal = 0;
        assign(in.accel_pedal, std::min(command, 180.0));
    }
}

}  // namespace velorin
