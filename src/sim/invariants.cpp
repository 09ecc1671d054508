#include "sim/invariants.h"

#include <cmath>
#include <utility>

#include "sim/battery.h"
#include "numerics/rounding.h"

namespace velorin {

namespace {

bool close_to(double a, double b) { return std::fabs(a - b) <= 1e-3 + 1e-5 * std::fabs(b); }

std::string pair_text(const char* a, double x, const char* b, double y) {
    return std::string(a) + "=" + round_trip_text(x) + " " + b + "=" + round_trip_text(y);
}

}  // namespace

std::optional<InvariantViolation> check_invariants(const SimulationState& s, bool gear_phase_ran) {
    const std::pair<const char*, float> fields[] = {
        {"accel_pedal", s.accel_pedal}, {"brake_pedal", s.brake_pedal}, {"slope", s.slope},
        {"speed_kmh", s.speed_kmh}, {"speed_ms", s.speed_ms}, {"distance_m", s.distance_m},
        {"mg1_rpm", s.mg1_rpm}, {"engine_rpm", s.engine_rpm}, {"mg2_rpm", s.mg2_rpm},
        {"mg1_torque", s.mg1_torque}, {"engine_torque", s.engine_torque}, {"mg2_torque", s.mg2_torque},
        {"mg1_current_a", s.mg1_current_a}, {"engine_temp_c", s.engine_temp_c},
        {"drive_demand", s.drive_demand}, {"power_demand_w", s.power_demand_w},
        {"auto_driver_integral", s.auto_driver_integral}, {"battery_wh", s.battery_wh},
        {"battery_percent", s.battery_percent}, {"battery_current_a", s.battery_current_a},
        {"battery_voltage_v", s.battery_voltage_v}, {"ac_current_a", s.ac_current_a},
        {"charge_current_a", s.charge_current_a}, {"fuel_litres", s.fuel_litres},
        {"fuel_start_litres", s.fuel_start_litres}, {"analog_out1_volts", s.analog_out1_volts},
        {"analog_zero_volts", s.analog_zero_volts}, {"route_time_s", s.route_time_s},
        {"elapsed_time_s", s.elapsed_time_s}, {"target_speed_kmh", s.target_speed_kmh},
    };
    for (const auto& [name, value] : fields)
        if (!std::isfinite(value)) return InvariantViolation{name, round_trip_text(value)};

    if (s.engine_rpm < 0) return InvariantViolation{"engine_rpm", round_trip_text(s.engine_rpm)};
    if (s.engine_rpm == 0 && !close_to(s.mg1_rpm, -3.0 * s.mg2_rpm))
        return InvariantViolation{"mg1_rpm", pair_text("mg1_rpm", s.mg1_rpm, "mg2_rpm", s.mg2_rpm)};
    if (gear_phase_ran) {
        const double sign = s.gear == Gear::R ? -1 : 1;
        if ((s.gear == Gear::D || s.gear == Gear::B || s.gear == Gear::R) && !close_to(s.mg2_rpm, sign * 36.0 * s.speed_kmh))
            return InvariantViolation{"mg2_rpm", pair_text("mg2_rpm", s.mg2_rpm, "speed_kmh", s.speed_kmh)};
    }
    if (s.battery_wh < 0 || s.battery_wh > vehicle::battery_capacity_wh) return InvariantViolation{"battery_wh", round_trip_text(s.battery_wh)};
    if (s.fuel_litres < 0) return InvariantViolation{"fuel_litres", round_trip_text(s.fuel_litres)};
    if (!close_to(s.battery_voltage_v, battery::terminal_v(s.battery_current_a)))
        return InvariantViolation{"battery_voltage_v",
                                  pair_text("battery_voltage_v", s.battery_voltage_v, "battery_current_a",
                                            s.battery_current_a)};
    if (!close_to(s.speed_ms, s.speed_kmh / 3.6))
        return InvariantViolation{"speed_ms", pair_text("speed_ms", s.speed_ms, "speed_kmh", s.speed_kmh)};
    return std::nullopt;
}

}  // namespace velorin
