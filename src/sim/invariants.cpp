/*
 * Tests one state against numeric rules and returns the first that fails, so a later breach stays
 * hidden behind an earlier one. Finiteness comes first, then signs, ranges and the ties between
 * fields. The result carries the figures that disagree, and the state is left unchanged.
 */
#include "sim/invariants.h"

#include <cmath>

#include "sim/battery.h"
#include "sim/quantities.h"

namespace velorin {

namespace {

using Q = QuantityId;
// The float fields of the state, none of which may ever be a NaN or an infinity.
constexpr QuantityId kFiniteFields[] = {
    Q::AccelPedal,      Q::BrakePedal,         Q::Slope,           Q::SpeedKmh,        Q::SpeedMs,
    Q::DistanceM,       Q::Mg1Rpm,             Q::EngineRpm,       Q::Mg2Rpm,          Q::Mg1Torque,
    Q::EngineTorque,    Q::Mg2Torque,          Q::Mg1CurrentA,     Q::EngineTempC,     Q::DriveDemand,
    Q::PowerDemandW,    Q::AutoDriverIntegral, Q::BatteryWh,       Q::BatteryPercent,  Q::BatteryCurrentA,
    Q::BatteryVoltageV, Q::AcCurrentA,         Q::ChargeCurrentA,  Q::FuelLitres,      Q::FuelStartLitres,
    Q::AnalogOut1Volts, Q::AnalogZeroVolts,    Q::RouteTimeS,      Q::ElapsedTimeS,    Q::TargetSpeedKmh,
};

// The tolerance grows with b, the expected value: at 1800 it is 0.001 + 0.018 = 0.019.
bool close_to(double a, double b) { return std::fabs(a - b) <= 1e-3 + 1e-5 * std::fabs(b); }

InvariantViolation own_value(const char* field, double value) { return {field, {{nullptr, value}}}; }

InvariantViolation pair(const char* a, double x, const char* b, double y) { return {a, {{a, x}, {b, y}}}; }

}  // namespace

std::optional<InvariantViolation> check_invariants(const SimulationState& s, bool gear_phase_ran) {
    // Must run first: a NaN would pass the `< 0` and `>` tests below, as those comparisons are
    // false for it.
    for (QuantityId id : kFiniteFields) {
        const double value = quantity_value(id, s);
        if (!std::isfinite(value)) return own_value(quantity(id).name, value);
    }

    if (s.engine_rpm < 0) return own_value("engine_rpm", s.engine_rpm);
    // With the engine stopped MG1 must turn against MG2 at three times its speed: 1800 rpm on MG2
    // demands -5400 on MG1.
    if (s.engine_rpm == 0 && !close_to(s.mg1_rpm, -3.0 * s.mg2_rpm))
        return pair("mg1_rpm", s.mg1_rpm, "mg2_rpm", s.mg2_rpm);
    if (gear_phase_ran) {
        const double sign = s.gear == Gear::R ? -1 : 1;
        // 36 rpm per km/h: 50 km/h demands 1800 rpm in D or B and -1800 in R.
        if ((s.gear == Gear::D || s.gear == Gear::B || s.gear == Gear::R) && !close_to(s.mg2_rpm, sign * 36.0 * s.speed_kmh))
            return pair("mg2_rpm", s.mg2_rpm, "speed_kmh", s.speed_kmh);
    }
    if (s.battery_wh < 0 || s.battery_wh > vehicle::battery_capacity_wh) return own_value("battery_wh", s.battery_wh);
    if (s.fuel_litres < 0) return own_value("fuel_litres", s.fuel_litres);
    if (!close_to(s.battery_voltage_v, battery::terminal_v(s.battery_current_a)))
        return pair("battery_voltage_v", s.battery_voltage_v, "battery_current_a", s.battery_current_a);
    if (!close_to(s.speed_ms, s.speed_kmh / 3.6))
        return pair("speed_ms", s.speed_ms, "speed_kmh", s.speed_kmh);
    return std::nullopt;
}

}  // namespace velorin
