#pragma once
// The car's quantities, one row each: the name its field has in the trace
// and the invariants, its unit, the decimals it is usually shown with, and
// how it is read from the car's state. The test variables, the analog
// outputs, Valores, the invariants, the trace columns and the exercises each
// select from it by id, in their own order; a format or unit a list shows
// otherwise, and the names of the text table, stay with that list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/simulation_state.h"

namespace velorin {

enum class QuantityId : uint8_t {
    // Power state and lever
    IgnitionState,
    VehicleReady,
    Gear,
    // Driver and road
    AccelPedal,
    BrakePedal,
    AcceleratorPercent,
    BrakePercent,
    Slope,
    SlopePercent,
    EvMode,
    AcOn,
    // Motion
    SpeedKmh,
    SpeedMs,
    DistanceM,
    DistanceKm,
    // Machines
    Mg1Rpm,
    EngineRpm,
    Mg2Rpm,
    Mg1Torque,
    EngineTorque,
    Mg2Torque,
    Mg2TorqueAsDriven,
    HybridMode,
    EngineStarting,
    ParkCharging,
    Mg1CurrentA,
    EngineTempC,
    // Demand
    DriveDemand,
    PowerDemandW,
    AutoDriverIntegral,
    // Energy stores
    BatteryWh,
    BatteryPercent,
    BatteryCurrentA,
    BatteryVoltageV,
    AcCurrentA,
    ChargeCurrentA,
    FuelLitres,
    FuelStartLitres,
    // Time, lever hold and route
    ElapsedTimeS,
    ShiftHoldS,
    RouteRunning,
    RouteSegment,
    RouteTimeS,
    TargetSpeedKmh,
    // Analog outputs
    AnalogZeroVolts,
    AnalogOut1Volts,
};

struct Quantity {
    QuantityId id;
    const char* name;     // the field's name, as the trace and the invariants write it
    const char* unit;     // "" for a state, a count or a flag
    // The decimals of its figure as a number format reads them ("0.0": one),
    // "" where no window shows it as a figure.
    const char* pattern;
    // Flags read 0 or 1, states and the gear their enumerator's number.
    double (*value)(const SimulationState& s);
};

namespace quantity_table {
using S = const SimulationState&;
constexpr double flag(bool on) { return on ? 1 : 0; }
constexpr double percent_of_pedal(float pedal) { return pedal * 100.0 / 180; }

inline constexpr std::array kQuantities{
    Quantity{QuantityId::IgnitionState, "ignition_state", "", "0", [](S s) -> double { return static_cast<int>(s.ignition_state); }},
    Quantity{QuantityId::VehicleReady, "vehicle_ready", "", "0", [](S s) { return flag(s.vehicle_ready); }},
    Quantity{QuantityId::Gear, "gear", "", "", [](S s) -> double { return static_cast<int>(s.gear); }},
    Quantity{QuantityId::AccelPedal, "accel_pedal", "", "", [](S s) -> double { return s.accel_pedal; }},
    Quantity{QuantityId::BrakePedal, "brake_pedal", "", "", [](S s) -> double { return s.brake_pedal; }},
    Quantity{QuantityId::AcceleratorPercent, "accelerator_percent", "%", "0.0", [](S s) { return percent_of_pedal(s.accel_pedal); }},
    Quantity{QuantityId::BrakePercent, "brake_percent", "%", "0.0", [](S s) { return percent_of_pedal(s.brake_pedal); }},
    Quantity{QuantityId::Slope, "slope", "", "", [](S s) -> double { return s.slope; }},
    Quantity{QuantityId::SlopePercent, "slope_percent", "%", "0.0", [](S s) { return s.slope * 100.0; }},
    Quantity{QuantityId::EvMode, "ev_mode", "", "0", [](S s) { return flag(s.ev_mode); }},
    Quantity{QuantityId::AcOn, "ac_on", "", "0", [](S s) { return flag(s.ac_on); }},
    Quantity{QuantityId::SpeedKmh, "speed_kmh", "km/h", "0", [](S s) -> double { return s.speed_kmh; }},
    Quantity{QuantityId::SpeedMs, "speed_ms", "m/s", "", [](S s) -> double { return s.speed_ms; }},
    Quantity{QuantityId::DistanceM, "distance_m", "m", "", [](S s) -> double { return s.distance_m; }},
    Quantity{QuantityId::DistanceKm, "distance_km", "km", "0.00", [](S s) { return s.distance_m / 1000.0; }},
    Quantity{QuantityId::Mg1Rpm, "mg1_rpm", "rpm", "0", [](S s) -> double { return s.mg1_rpm; }},
    Quantity{QuantityId::EngineRpm, "engine_rpm", "rpm", "0", [](S s) -> double { return s.engine_rpm; }},
    Quantity{QuantityId::Mg2Rpm, "mg2_rpm", "rpm", "0", [](S s) -> double { return s.mg2_rpm; }},
    Quantity{QuantityId::Mg1Torque, "mg1_torque", "Nm", "0.0", [](S s) -> double { return s.mg1_torque; }},
    Quantity{QuantityId::EngineTorque, "engine_torque", "Nm", "0.0", [](S s) -> double { return s.engine_torque; }},
    Quantity{QuantityId::Mg2Torque, "mg2_torque", "Nm", "0.0", [](S s) -> double { return s.mg2_torque; }},
    // In reverse MG2 turns backwards: the driver sees its torque with the
    // sign of the direction of travel.
    Quantity{QuantityId::Mg2TorqueAsDriven, "mg2_torque_as_driven", "Nm", "0", [](S s) {
        return s.gear == Gear::R ? -static_cast<double>(s.mg2_torque) : s.mg2_torque; }},
    Quantity{QuantityId::HybridMode, "hybrid_mode", "", "0", [](S s) -> double { return static_cast<int>(s.hybrid_mode); }},
    // MG1 turning the engine to start it.
    Quantity{QuantityId::EngineStarting, "engine_starting", "", "0", [](S s) { return flag(s.hybrid_mode == HybridMode::EngineStart); }},
    Quantity{QuantityId::ParkCharging, "park_charging", "", "0", [](S s) { return flag(s.park_charging); }},
    Quantity{QuantityId::Mg1CurrentA, "mg1_current_a", "A", "", [](S s) -> double { return s.mg1_current_a; }},
    Quantity{QuantityId::EngineTempC, "engine_temp_c", "°C", "0", [](S s) -> double { return s.engine_temp_c; }},
    Quantity{QuantityId::DriveDemand, "drive_demand", "", "", [](S s) -> double { return s.drive_demand; }},
    Quantity{QuantityId::PowerDemandW, "power_demand_w", "W", "", [](S s) -> double { return s.power_demand_w; }},
    Quantity{QuantityId::AutoDriverIntegral, "auto_driver_integral", "", "", [](S s) -> double { return s.auto_driver_integral; }},
    Quantity{QuantityId::BatteryWh, "battery_wh", "Wh", "0.0", [](S s) -> double { return s.battery_wh; }},
    Quantity{QuantityId::BatteryPercent, "battery_percent", "%", "0.0", [](S s) -> double { return s.battery_percent; }},
    Quantity{QuantityId::BatteryCurrentA, "battery_current_a", "A", "0.0", [](S s) -> double { return s.battery_current_a; }},
    Quantity{QuantityId::BatteryVoltageV, "battery_voltage_v", "V", "0.0", [](S s) -> double { return s.battery_voltage_v; }},
    Quantity{QuantityId::AcCurrentA, "ac_current_a", "A", "", [](S s) -> double { return s.ac_current_a; }},
    Quantity{QuantityId::ChargeCurrentA, "charge_current_a", "A", "", [](S s) -> double { return s.charge_current_a; }},
    Quantity{QuantityId::FuelLitres, "fuel_litres", "L", "0.000", [](S s) -> double { return s.fuel_litres; }},
    Quantity{QuantityId::FuelStartLitres, "fuel_start_litres", "L", "", [](S s) -> double { return s.fuel_start_litres; }},
    Quantity{QuantityId::ElapsedTimeS, "elapsed_time_s", "s", "", [](S s) -> double { return s.elapsed_time_s; }},
    Quantity{QuantityId::ShiftHoldS, "shift_hold_s", "s", "0", [](S s) -> double { return s.shift_hold_s; }},
    Quantity{QuantityId::RouteRunning, "route_running", "", "0", [](S s) { return flag(s.route_running); }},
    Quantity{QuantityId::RouteSegment, "route_segment", "", "0", [](S s) -> double { return s.route_segment; }},
    Quantity{QuantityId::RouteTimeS, "route_time_s", "s", "", [](S s) -> double { return s.route_time_s; }},
    Quantity{QuantityId::TargetSpeedKmh, "target_speed_kmh", "km/h", "", [](S s) -> double { return s.target_speed_kmh; }},
    Quantity{QuantityId::AnalogZeroVolts, "analog_zero_volts", "V", "", [](S s) -> double { return s.analog_zero_volts; }},
    Quantity{QuantityId::AnalogOut1Volts, "analog_out1_volts", "V", "", [](S s) -> double { return s.analog_out1_volts; }},
};
}  // namespace quantity_table
using quantity_table::kQuantities;

constexpr const Quantity& quantity(QuantityId id) { return kQuantities[static_cast<size_t>(id)]; }
constexpr double quantity_value(QuantityId id, const SimulationState& s) { return quantity(id).value(s); }

// Each row sits at its id's place, so a look-up is an index.
constexpr bool quantities_in_id_order() {
    for (size_t i = 0; i < kQuantities.size(); ++i)
        if (static_cast<size_t>(kQuantities[i].id) != i) return false;
    return true;
}
static_assert(quantities_in_id_order());
constexpr bool quantity_names_differ() {
    for (size_t i = 0; i < kQuantities.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (std::string_view(kQuantities[i].name) == kQuantities[j].name) return false;
    return true;
}
static_assert(quantity_names_differ());
static_assert(kQuantities.size() == static_cast<size_t>(QuantityId::AnalogOut1Volts) + 1);

}  // namespace velorin
